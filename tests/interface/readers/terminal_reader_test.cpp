// One terminal read from its caller's text and position.
#include <gtest/gtest.h>

#include "fakes.h"

using namespace readers_test;

namespace {

struct Outcome {
    std::string trace;
    readers::Pos end;
    std::string error;
    bool bad;
};

// Runs one ParseTerminal call with a fresh reader that has only a recording builder, so each case
// starts from an empty trace. The caller's line number is 1 and its name is "<Caller>". The
// position starts at `start`, and the reader moves it to where it stopped.
Outcome Read(const std::string& text, readers::Pos start = 1)
{
    readers::RecordingBuilder b;
    readers::TerminalReader reader({&b, nullptr, nullptr});
    Outcome o{"", start, "", false};
    reader.ParseTerminal(text, o.end, o.error, o.bad, 1, "<Caller>");
    o.trace = Short(b);
    return o;
}

struct TraceCase {
    std::string text;  // the terminal; a blank follows it
    std::string trace;
};

// The expected builder calls for each written form of a terminal. A quoted string gives one TRM
// per character. The doubled quotes hold a code: decimal in '' (65), hexadecimal in "" ("41" is
// also 65), or marked with #d or #x. A range gives TRB and TRE. A negated list is wrapped in BRS
// NEG … POS WBC TRM. A bare byte 0xE9 gives SYM(233).
const TraceCase kForms[] = {
    {"x", Name("x") + " TRM"},
    {"'abc'", Name("a") + " TRM " + Name("b") + " TRM " + Name("c") + " TRM"},
    {"\"a'b\"", Name("a") + " TRM " + Name("'") + " TRM " + Name("b") + " TRM"},
    {"''65''", "NAI SYM(65) TRM"},
    {"\"\"41\"\"", "NAI SYM(65) TRM"},
    {"''#d65''", "NAI SYM(65) TRM"},
    {"''#D65''", "NAI SYM(65) TRM"},
    {"\"\"#X41\"\"", "NAI SYM(65) TRM"},
    {"\"\"#x4a\"\"", "NAI SYM(74) TRM"},
    {"''0''", "NAI SYM(0) TRM"},
    {"''255''", "NAI SYM(255) TRM"},
    {"\"\"0FF\"\"", "NAI SYM(255) TRM"},
    {"''000065''", "NAI SYM(65) TRM"},
    {"a-z", Name("a") + " TRB " + Name("z") + " TRE"},
    {"'a'-'z'", Name("a") + " TRB " + Name("z") + " TRE"},
    {"''65''-''90''", "NAI SYM(65) TRB NAI SYM(90) TRE"},
    {"''^ab-d''", "BRS NEG " + Name("a") + " TRL " + Name("b") + " TRB " + Name("d") +
                      " TRF POS WBC TRM"},
    {"''^#x41-#x5A''", "BRS NEG NAI SYM(65) TRB NAI SYM(90) TRF POS WBC TRM"},
    {"\"\"^#d48#x41\"\"", "BRS NEG NAI SYM(48) TRL NAI SYM(65) TRL POS WBC TRM"},
    {"''^-a''", "BRS NEG " + Name("-") + " TRL " + Name("a") + " TRL POS WBC TRM"},
    {"\"\"^'x\"\"", "BRS NEG " + Name("'") + " TRL " + Name("x") + " TRL POS WBC TRM"},
    {"\xE9", "NAI SYM(233) TRM"},
};

class TerminalForms : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TerminalForms, BuilderCallsAndEnd)
{
    const TraceCase& c = GetParam();
    // The blank and CR LF end the terminal as a grammar line would, so the case text itself must
    // not hold the separator.
    const Outcome o = Read(c.text + " \r\n");
    EXPECT_EQ(o.error, "") << c.text;
    EXPECT_FALSE(o.bad);
    EXPECT_EQ(o.trace, c.trace) << c.text;
    // The caller is left on the terminal's last character.
    EXPECT_EQ(o.end, static_cast<readers::Pos>(c.text.size())) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalForms, ::testing::ValuesIn(kForms));

TEST(TerminalReader, PositionsAreThoseOfTheCallersText)
{
    // Position 9 is the opening quote. The string covers 9 to 13.
    const std::string text = "<A> ::= 'abc' x\r\n";
    const Outcome o = Read(text, 9);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.end, 13);  // the closing quote
}

TEST(TerminalReader, TerminalAtTheVeryEndOfTheText)
{
    // Nothing follows the terminal, so the end of the text itself must close it.
    const Outcome o = Read("x");
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.trace, Name("x") + " TRM");
    EXPECT_EQ(o.end, 1);
}

struct ErrorCase {
    const char* what;
    std::string text;
    readers::Pos start;
    std::string error;
    readers::Pos position;  // handed back to the caller
};

// Each error text gives the line number, what was found and what was expected. It then repeats the
// offending line, followed by a marker line whose '!' stands under the reported column. For
// example, "''#d300''" reports "300" at position 5, which is four blanks and then '!'. When the
// found value is a number, the whole number is reported, not just its first digit.
const ErrorCase kErrors[] = {
    {"second terminal of a range missing", "x- \r\n", 1,
     "Line 1, syntax error, found \" \" when expecting <Terminal> with one of: chr(0)-chr(8) "
     "chr(11)-chr(12) chr(14)-chr(31) ! #-& (-\xFF ' chr(34)\r\nx- \r\n  !",
     3},
    {"closing quote missing", "'ab\r\n", 1,
     "Line 1, syntax error, found \"chr(13)\" when expecting <''String list''> with one of: "
     "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(38) (-\xFF '\r\n'ab\r\n   !",
     4},
    {"negated list: the first item decides the kind", "''^#x41 b''\r\n", 1,
     "Line 1, syntax error, found \" \" when expecting <Hex*> with one of: 0-9 A-F a-f "
     "chr(34)-# ' -\r\n''^#x41 b''\r\n       !",
     8},
    {"decimal code above 255: the whole number is what was found", "''#d300''\r\n", 1,
     "Line 1, syntax error, found \"300\" when expecting <Dec> with one of: 0-255\r\n"
     "''#d300''\r\n    !",
     5},
    {"bare decimal code above 255", "''256''\r\n", 1,
     "Line 1, syntax error, found \"256\" when expecting <Dec> with one of: 0-255\r\n"
     "''256''\r\n  !",
     3},
    {"hexadecimal code above 255", "\"\"100\"\"\r\n", 1,
     "Line 1, syntax error, found \"100\" when expecting <Hex> with one of: 0-FF\r\n"
     "\"\"100\"\"\r\n  !",
     3},
    {"long code in a negated list", "''^#x1FF-#x20''\r\n", 1,
     "Line 1, syntax error, found \"1FF\" when expecting <Hex> with one of: 0-FF\r\n"
     "''^#x1FF-#x20''\r\n     !",
     6},
    {"range at the very end of the text", "a-z", 1,
     "Line 1, syntax error, found \"end marker\" when expecting <Exit character range> with one "
     "of: chr(0)-chr(8) chr(9) chr(13) ' '-} chr(10)-chr(12) chr(14)-chr(31) ~-\xFF\r\na-z\r\n   !",
     4},
    // A range's bounds are single characters or codes: a string or a negated list there
    // was read as terminals of its own around a range of its neighbours.
    {"string of several characters as a range's upper bound", "a-'bc' \r\n", 1,
     "Line 1, syntax error, found \"c\" when expecting \"'\"\r\na-'bc' \r\n    !", 5},
    {"double-quoted string of several characters as a range's upper bound", "'a'-\"yz\" \r\n", 1,
     "Line 1, syntax error, found \"z\" when expecting \"\"\"\r\n'a'-\"yz\" \r\n      !", 7},
    {"negated list as a range's upper bound", "a-''^b'' \r\n", 1,
     "Line 1, syntax error, found \"^\" when expecting <$Quote content_''> with one of: 0-9 #\r\n"
     "a-''^b'' \r\n    !",
     5},
    {"negated list as a range's lower bound", "\"\"^#x62\"\"-z \r\n", 1,
     "Line 1, syntax error, found \"-\" when expecting <Terminal range> with one of: chr(0)-chr(44) "
     ".-\xFF finish\r\n\"\"^#x62\"\"-z \r\n         !",
     10},
    {"error in the caller's second line", "<A> ::= a\r\n<B> ::= ''#q''\r\n", 20,
     "Line 2, syntax error, found \"q\" when expecting <ASCII> with one of: x d\r\n"
     "<B> ::= ''#q''\r\n           !",
     23},
};

class TerminalErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TerminalErrors, ErrorTextAndPosition)
{
    const ErrorCase& c = GetParam();
    const Outcome o = Read(c.text, c.start);
    EXPECT_TRUE(o.bad) << c.what;
    EXPECT_EQ(o.error, c.error) << c.what;
    EXPECT_EQ(o.end, c.position) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalErrors, ::testing::ValuesIn(kErrors));

// The digits fail before any SYM call, so the trace holds only the NAI that opened the name.
TEST(TerminalReader, AHugeCodeNeitherOverflowsNorReachesTheBuilder)
{
    const Outcome o = Read("''#d99999999999999999999''\r\n");
    EXPECT_TRUE(o.bad);
    EXPECT_EQ(o.trace, "NAI");
}

// Two calls on one reader check that the second call's error position does not carry over from the
// first call.
TEST(TerminalReader, ErrorAfterAnEarlierTerminalGivesTheErrorPosition)
{
    readers::RecordingBuilder b;
    readers::TerminalReader reader({&b, nullptr, nullptr});
    const std::string text = "abc 'x\r\n";
    readers::Pos at = 1;
    std::string error;
    bool bad = false;
    reader.ParseTerminal(text, at, error, bad, 1, "<Caller>");
    ASSERT_FALSE(bad);
    // A bare character is one terminal, so reading "abc" from 1 stops on 'a'.
    EXPECT_EQ(at, 1);
    at = 5;
    reader.ParseTerminal(text, at, error, bad, 1, "<Caller>");
    EXPECT_TRUE(bad);
    // Counting the characters: 'a' is 1, the blank is 4, the quote is 5, 'x' is 6 and the CR is 7.
    EXPECT_EQ(at, 7);  // the CR where the closing quote is missing, not the old terminal's end
}

// The text here is a view of "ab" without its first character, so it is one character long.
TEST(TerminalReader, APositionOutsideTheTextIsRefused)
{
    readers::RecordingBuilder b;
    readers::TerminalReader reader({&b, nullptr, nullptr});
    const std::string text = "ab";
    // 0, -5 and 4 all lie outside the view. Each throws ReaderFailure, and the position and error
    // the caller passed in are left exactly as they were.
    for (readers::Pos at : {readers::Pos{0}, readers::Pos{-5}, readers::Pos{4}}) {
        readers::Pos position = at;
        std::string error = "before";
        bool bad = false;
        EXPECT_THROW(reader.ParseTerminal(std::string_view(text).substr(1), position, error, bad, 1,
                                          "<Caller>"),
                     readers::ReaderFailure)
            << at;
        EXPECT_EQ(position, at);
        EXPECT_EQ(error, "before");
    }
    // No refused call reached the builder.
    EXPECT_EQ(b.trace, "");
    // The end of the text is a position: the terminal is missing there.
    readers::Pos end = 3;
    std::string error;
    bool bad = false;
    reader.ParseTerminal(text, end, error, bad, 1, "<Caller>");
    EXPECT_TRUE(bad);
    EXPECT_NE(error.find("found \"end marker\""), std::string::npos);
}

// Here the reader has only a styler, no builder, so only fonts are recorded.
TEST(TerminalReader, StylesQuotesAsTextAndCharactersAsTerminals)
{
    const readers::FontSet fonts = DistinctFonts();
    const std::string text = "'ab' ''^x-z'' c-d ''#x41''\r\n";
    FakeRichText rich(text.size());
    readers::TextStyler styler(fonts, &rich);
    readers::TerminalReader reader({nullptr, &styler, nullptr});
    readers::Pos at = 1;
    std::string error;
    bool bad = false;
    // The four starts are the first character of each terminal: 'ab' at 1, ''^x-z'' at 6, c-d at
    // 15 and ''#x41'' at 19.
    for (readers::Pos start : {1, 6, 15, 19}) {
        at = start;
        reader.ParseTerminal(text, at, error, bad, 1, "<Caller>");
        ASSERT_FALSE(bad) << error;
    }
    // The final ApplyTextsFont call is given one past the text's last position before the map is
    // read.
    styler.ApplyTextsFont(static_cast<readers::Pos>(text.size()) + 1);
    // 'T' marks a character in the terminals' font and 'x' one in the text font. Quotes, the
    // caret, the dash, the "#x" prefix, blanks and the CR LF are all 'x'. Only the terminal
    // characters a, b, x, z, c, d and the code's digits "41" are 'T'.
    EXPECT_EQ(rich.Map(fonts), "xTTxxxxxTxTxxxTxTxxxxxTTxxxx");
}

} // namespace
