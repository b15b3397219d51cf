// Style hooks for the fuzz targets that do nothing but check that every position a reading
// hands them lies inside its text.
#pragma once

#include "readers.h"

namespace fuzz {

struct CheckingStyle : readers::StyleHooks {
    readers::Pos length = 0;
    void Check(readers::Pos p) const
    {
        if (p < 0 || p > length + 2) __builtin_trap();
    }
#define FUZZ_STYLE(name) \
    void name(readers::Pos at) override { Check(at); }
    FUZZ_STYLE(ApplyTextsFont)
    FUZZ_STYLE(ApplyCnsFont)
    FUZZ_STYLE(ApplyNtmFont)
    FUZZ_STYLE(ApplyActFont)
    FUZZ_STYLE(ApplyTrmFont)
    FUZZ_STYLE(ApplyErrorFont)
#undef FUZZ_STYLE
};

} // namespace fuzz
