// The busy flag a run holds, put back however the run ends.
#include <gtest/gtest.h>

#include <stdexcept>

#include "run_guard.h"

TEST(BusyScope, IdleComesBackToWhatItWasHoweverTheScopeEnds)
{
    for (const bool before : {true, false}) {
        bool idle = before;
        try {
            const BusyScope busy(idle);
            EXPECT_FALSE(idle);
            throw std::runtime_error("out");
        } catch (const std::runtime_error&) {}
        EXPECT_EQ(idle, before);
    }
}
