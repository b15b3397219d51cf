// The ranges a colouring records before it writes them: a font record given whole is kept as
// the same one written attribute by attribute.
#include <gtest/gtest.h>

#include <functional>

#include "colouring.h"

namespace {

readers::FontRec Record(std::int32_t colour, bool bold)
{
    readers::FontRec r;
    r.FontName = "Courier New";
    r.FontSize = 11;
    r.FontColor = colour;
    r.FontBold = bold;
    return r;
}

TEST(DeferredColouring, ARecordGivenWholeIsTheOneWrittenAttributeByAttribute)
{
    const readers::FontRec blue = Record(0xFF0000, false), boldBlue = Record(0xFF0000, true);
    using Give = std::function<void(DeferredRichText&, const readers::FontRec&)>;
    const Give byAttribute = [](DeferredRichText& t, const readers::FontRec& r) {
        t.readers::RichTextTarget::SetSelRecord(r);
    };
    const Give whole = [](DeferredRichText& t, const readers::FontRec& r) { t.SetSelRecord(r); };
    // Another record given whole, then changed where it differs.
    const Give wholeThenChanged = [&](DeferredRichText& t, const readers::FontRec& r) {
        t.SetSelRecord(r == blue ? boldBlue : blue);
        t.SetSelBold(r.FontBold);
    };

    // Three ranges: blue, bold blue, blue again, the last two meeting.
    const auto record = [&](const Give& give) {
        DeferredRichText t(0);
        t.SetSelStart(0);
        t.SetSelLength(3);
        give(t, blue);
        t.SetSelStart(5);
        t.SetSelLength(2);
        give(t, boldBlue);
        t.SetSelStart(7);
        t.SetSelLength(4);
        give(t, blue);
        std::vector<std::tuple<readers::Pos, int, QTextCharFormat>> runs;
        for (const auto& r : t.Runs()) runs.emplace_back(r.start, r.length, t.Formats().at(static_cast<std::size_t>(r.format)));
        return runs;
    };

    const auto expected = record(byAttribute);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(std::get<2>(expected[0]), DeferredRichText::FormatOf(blue));
    EXPECT_EQ(std::get<2>(expected[1]), DeferredRichText::FormatOf(boldBlue));
    for (const auto& [name, give] : {std::pair{"whole", whole}, std::pair{"whole, then changed", wholeThenChanged}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(record(give), expected);
    }
}

} // namespace
