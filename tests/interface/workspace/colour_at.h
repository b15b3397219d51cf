// The colour a test reads back from a rich text.
#pragma once

#include "rich_text.h"

namespace test_support {

// The colour of `length` characters from `at`, the caret put back at `at`; -1 when they are
// mixed.
inline std::int32_t ColourAt(RichText& t, readers::Pos at, readers::Pos length = 1)
{
    t.SetSelStart(at);
    t.SetSelLength(length);
    const auto c = t.SelColor();
    t.SetSelStart(at);
    return c.value_or(-1);
}

} // namespace test_support
