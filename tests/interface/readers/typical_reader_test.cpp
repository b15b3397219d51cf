// The Typical notation: builder calls in reading order, error texts, colouring.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "fakes.h"

using namespace readers_test;

namespace {

// One parameterised case: a label printed with any failure, the grammar text to read, and the
// short trace of builder calls that ReadTypical must record for it.
struct TraceCase {
    const char* what;
    std::string text;
    std::string trace;
};

// Expected trace of a rule head: the head's name trace, then NLI and GMN; for example, Rule("A")
// is Name("A") followed by " NLI GMN".
std::string Rule(const std::string& head) { return Name(head) + " NLI GMN"; }

// Head trace shared by every case whose rule head is <A>.
const std::string A = Rule("A");

// Every trace starts with ACT, even for an empty text, and lines holding only blanks or comments
// add nothing after it. Each alternative of a rule opens with NL and closes with END, and an empty
// alternative is NUL. So "<A> ::= <B> |" gives B NTM END, then NL NUL END. Option lines give a
// keyword call followed by one S(code) per character, including the blank after ::=; "$TITLE ::=
// My" gives PRG S(32) S(77) S(121).
const TraceCase kTraces[] = {
    {"empty text", "", "ACT"},
    {"blank lines only", " \r\n\t\r\n", "ACT"},
    {"one terminal", "<A> ::= x\r\n", "ACT " + A + " NL " + Name("x") + " TRM END"},
    {"arrow for ::=", "<A> -> x\r\n", "ACT " + A + " NL " + Name("x") + " TRM END"},
    {"::= spread over blanks and tabs", "<A> : \t: = x\r\n",
     "ACT " + A + " NL " + Name("x") + " TRM END"},
    {"empty second alternative", "<A> ::= <B> |\r\n",
     "ACT " + A + " NL " + Name("B") + " NTM END NL NUL END"},
    {"empty only alternative", "<A> ::=\r\n", "ACT " + A + " NL NUL END"},
    {"label skipped", "12 <A> ::= x\r\n", "ACT " + A + " NL " + Name("x") + " TRM END"},
    {"line starting with |", "<A> ::= a\r\n| b\r\n",
     "ACT " + A + " NL " + Name("a") + " TRM END NL " + Name("b") + " TRM END"},
    {"nonterminal names with blanks", "<Notation content> ::= <B c>\r\n",
     "ACT " + Rule("Notation content") + " NL " + Name("B c") + " NTM END"},
    {"several symbols", "<S> ::= <A> b `act`\r\n",
     "ACT " + Rule("S") + " NL " + Name("A") + " NTM " + Name("b") + " TRM " + Name("act") +
         " ACR END"},
    {"optional group of one symbol", "<A> ::= [ a ]\r\n",
     "ACT " + A + " NL BRO NL " + Name("a") + " TRM NUL END BRC END"},
    {"repetition with alternatives", "<A> ::= { a b | <C> }+\r\n",
     "ACT " + A + " NL BCO NL " + Name("a") + " TRM " + Name("b") + " TRM END NL " + Name("C") +
         " NTM NUL END BC1 END"},
    {"brackets are not paired", "<A> ::= [ a }*\r\n",
     "ACT " + A + " NL BRO NL " + Name("a") + " TRM NUL END BCN END"},
    {"repeat marks 0 and 1", "<A> ::= {a}0 {b} 1\r\n",
     "ACT " + A + " NL BCO NL " + Name("a") + " TRM NUL END BCN BCO NL " + Name("b") +
         " TRM NUL END BC1 END"},
    {"nested groups", "<A> ::= [ { a }* ]\r\n",
     "ACT " + A + " NL BRO NL BCO NL " + Name("a") + " TRM NUL END BCN NUL END BRC END"},
    {"quoted string and range", "<A> ::= 'ab' a-z\r\n",
     "ACT " + A + " NL " + Name("a") + " TRM " + Name("b") + " TRM " + Name("a") + " TRB " +
         Name("z") + " TRE END"},
    {"action definition", "`act` ::= x = 1;\r\n",
     "ACT " + Name("act") + " ACL ACB S(32) S(120) S(32) S(61) S(32) S(49) S(59) STM"},
    {"option line keeps the text's case, blank after ::= included", "$TITLE ::= My\r\n",
     "ACT PRG S(32) S(77) S(121)"},
    {"option keywords in any case", "$Declare ::= a\r\n$ERRJOB->b\r\n$next::=c\r\n"
                                    "$Pre-Step ::= d\r\n$post-STEP ::= e\r\n",
     "ACT DEC S(32) S(97) ERJ S(98) NXT S(99) BEG S(32) S(100) POST S(32) S(101)"},
    {"comments reach no builder entry", "! one\r\n' two\r\n// three\r\n<A> ::= x\r\n",
     "ACT " + A + " NL " + Name("x") + " TRM END"},
    // A code spelt chr(NN) in a name is that code; texts that only look like it are themselves.
    {"spelt codes in names", "<A> ::= <$Bchr(62)> `chr(96)chr(13)` <chr(99)hr(1)>\r\n",
     "ACT " + A + " NL " + Name("$B>") + " NTM " + Name("`\r") + " ACR " + Name("chr(1)") + " NTM END"},
    {"texts that are no spelt code", "<A> ::= <chr(256)chr(0062)chr()chr(6>\r\n",
     "ACT " + A + " NL " + Name("chr(256)chr(0062)chr()chr(6") + " NTM END"},
};

// Runs each kTraces entry as its own test, labelled by its position in the table.
class TypicalTrace : public ::testing::TestWithParam<TraceCase> {};

// Both the error text and the whole trace are compared, so a case fails on an error even when its
// trace happens to match.
TEST_P(TypicalTrace, BuilderCallsInReadingOrder)
{
    const TraceCase& c = GetParam();
    const Reading r = ReadTypical(c.text);
    EXPECT_EQ(r.error, "") << c.what;
    EXPECT_EQ(r.trace, c.trace) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypicalTrace, ::testing::ValuesIn(kTraces));

// The error field holds the whole expected text: line number, what was found, what was expected,
// CR LF, the context line, CR LF, and a marker line with "!" under the failing column.
struct ErrorCase {
    const char* what;
    std::string text;
    std::string error;
};

// Expected-set text for <Blanks>, used where a rule line ends without its CR LF.
const std::string kBlanksExpected = "chr(9) ' ' chr(0)-chr(8) chr(10)-chr(31) !-\xFF";

// The marker line has one blank per character before the failing column. In "<A> ::= x", nine
// characters come before the end marker, so "!" follows nine blanks; in "12 | x", "!" sits under
// the "|" after three blanks.
const ErrorCase kErrors[] = {
    {"alternative before any rule head", "| x\r\n",
     "Line 1, syntax error, found \"|\" when expecting <Rule> with one of: <\r\n| x\r\n!"},
    {"alternative before the first rule head, after a comment and a label", "! c\r\n12 | x\r\n",
     "Line 2, syntax error, found \"|\" when expecting <Rule> with one of: <\r\n12 | x\r\n   !"},
    {"rule line without its CR LF", "<A> ::= x",
     "Line 1, syntax error, found \"end marker\" when expecting <Blanks> with one of: " +
         kBlanksExpected + "\r\n<A> ::= x\r\n         !"},
    {"comment without its CR LF", "! note",
     "Line 1, syntax error, found \"end marker\" when expecting <Comment content> with one of: "
     "chr(0)-chr(12) chr(14)-chr(255) chr(13)\r\n! note\r\n      !"},
    {"option line without its CR LF", "$title ::= T",
     "Line 1, syntax error, found \"end marker\" when expecting <Statement content> with one of: "
     "chr(0)-chr(12) chr(14)-chr(255) chr(13)\r\n$title ::= T\r\n            !"},
    {"unclosed group", "<A> ::= [ a\r\n",
     "Line 1, syntax error, found \"chr(13)\" when expecting <Brackets content list> with one of: "
     "| ] }\r\n<A> ::= [ a\r\n           !"},
    {"missing >", "<A ::= x\r\n<B> ::= y\r\n",
     "Line 1, syntax error, found \"chr(13)\" when expecting <Nonterminal character list> with one "
     "of: chr(0)-chr(12) chr(14)-chr(61) ?-\xFF >\r\n<A ::= x\r\n        !"},
    {"wrong keyword letter", "\r\n\r\n$titel ::= x\r\n",
     "Line 3, syntax error, found \"e\" when expecting \"l\"\r\n$titel ::= x\r\n    !"},
    {"bad repeat mark", "<A> ::= { a }x\r\n",
     "Line 1, syntax error, found \"x\" when expecting <Exp> with one of: * 0 + 1\r\n"
     "<A> ::= { a }x\r\n             !"},
    {"second character of ::=", "<A> :- x\r\n",
     "Line 1, syntax error, found \"-\" when expecting \":\"\r\n<A> :- x\r\n     !"},
    {"label before an option", "12 $title ::= x\r\n",
     "Line 1, syntax error, found \"$\" when expecting <Label> with one of: chr(0)-chr(8) "
     "chr(11)-chr(12) chr(14)-chr(31) chr(34)-# %-& (-. 0-; =-_ a-{ }-\xFF < ` |\r\n"
     "12 $title ::= x\r\n   !"},
    {"empty nonterminal name", "<> ::= x\r\n",
     "Line 1, syntax error, found \">\" when expecting <Nonterminal name> with one of: "
     "chr(0)-chr(12) chr(14)-chr(61) ?-\xFF\r\n<> ::= x\r\n !"},
    {"error inside a terminal names the terminal's procedure", "<A> ::= x- \r\n",
     "Line 1, syntax error, found \" \" when expecting <Terminal> with one of: chr(0)-chr(8) "
     "chr(11)-chr(12) chr(14)-chr(31) ! #-& (-\xFF ' chr(34)\r\n<A> ::= x- \r\n          !"},
};

// Runs each kErrors entry; only the error text is checked, not the trace.
class TypicalError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TypicalError, FirstErrorText)
{
    const ErrorCase& c = GetParam();
    // Only the first error is expected, so the whole text must match exactly.
    EXPECT_EQ(ReadTypical(c.text).error, c.error) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypicalError, ::testing::ValuesIn(kErrors));

TEST(TypicalReader, BuilderKeepsWhatWasBuiltBeforeAnError)
{
    // The first rule is whole; the second opens a group that its line never closes, so reading
    // stops at that line's CR.
    const Reading r = ReadTypical("<A> ::= x\r\n<B> ::= [ y\r\n");
    EXPECT_NE(r.error, "");
    // The trace ends after the group's alternative (NUL END), with no BRC and no closing END:
    // calls already made stay recorded and nothing more follows.
    EXPECT_EQ(r.trace, "ACT " + A + " NL " + Name("x") + " TRM END " + Rule("B") + " NL BRO NL " +
                           Name("y") + " TRM NUL END");
}

// Keeps the names hinted and the runs of name characters handed over apart from the calls, which
// it records as a RecordingBuilder does; says that it takes hints, or not.
class CallKeeper final : public readers::Builder {
public:
    // takes fixes the answer TakesHints gives for this keeper's whole life.
    explicit CallKeeper(bool takes) : takes_(takes) {}
    // Receives every builder entry, so Short(calls) can be compared with the trace ReadTypical
    // records.
    readers::RecordingBuilder calls;
    // hints gets each HintName argument and runs gets each SpellName byte run, both in call order.
    std::vector<std::string> hints, runs;
// The two macros expand over the builder's entry lists, giving one override per entry that
// forwards the call, with its code where there is one, to calls.
#define CALL_KEEPER_PLAIN(name)                                                                                        \
    void name() override { calls.name(); }
#define CALL_KEEPER_CODE(name)                                                                                         \
    void name(std::int32_t code) override { calls.name(code); }
    READERS_BUILDER_ENTRIES(CALL_KEEPER_PLAIN)
    READERS_BUILDER_CODE_ENTRIES(CALL_KEEPER_CODE)
#undef CALL_KEEPER_PLAIN
#undef CALL_KEEPER_CODE
    void SpellName(std::string_view bytes) override
    {
        // Keeps a copy of the run, then leaves it to Builder::SpellName as usual, so the recorded
        // calls still match those of the plain reader.
        runs.emplace_back(bytes);
        Builder::SpellName(bytes);
    }
    // Hints are only stored, never passed to calls, so they cannot change the trace.
    void HintName(std::string_view name) override { hints.emplace_back(name); }
    bool TakesHints() const override { return takes_; }

private:
    const bool takes_;
};

// Only a large text is hinted: a long comment line makes it one.
const std::string& HintedText()
{
    // Built once and shared by both hint tests. The 8 << 20 dashes of the last comment make the
    // text large enough to be hinted. The line "! <not closed" places a "<" inside a comment, and
    // <chr(65)b> holds a spelt code.
    static const std::string text = "<S> ::= <A> 'x' [ <B c> ] `act`\r\n! <not closed\r\n<A> ::= <S> | <chr(65)b>\r\n"
                                    "<B c> ::= <\xff> y\r\n! " +
                                    std::string(std::size_t(8) << 20, '-') + "\r\n";
    return text;
}

// Names still to come are hinted, each at most once, in reading order; a "<" that opens no whole
// name on its line (it takes a name's turn) and a spelt code give none; the calls stay the same.
TEST(TypicalReader, NamesAheadAreHintedOnceAndChangeNoCall)
{
    const std::string& text = HintedText();
    CallKeeper keeper(true);
    std::string error;
    // Only the builder slot of the options is filled, so the reader neither colours nor builds a
    // tree.
    readers::ParseGrammarByNotation(readers::Typical, text, error, {&keeper});
    EXPECT_EQ(error, "");
    // The keeper's calls must equal the trace of the same text read without hints.
    EXPECT_EQ(Short(keeper.calls), ReadTypical(text).trace);
    // The head <S> at the very start is absent, while the later <S> on the third line is present;
    // "A" and "B c" each appear twice, once per line they are hinted on.
    EXPECT_EQ(keeper.hints, (std::vector<std::string>{"A", "B c", "A", "S", "B c", "\xff"}));
}

// The scan ahead is spent only on a builder that takes what it finds.
TEST(TypicalReader, BuilderThatTakesNoHintsGetsNone)
{
    // A keeper that declines hints reads the same text; hints must stay empty while the calls
    // still match.
    CallKeeper keeper(false);
    std::string error;
    readers::ParseGrammarByNotation(readers::Typical, HintedText(), error, {&keeper});
    EXPECT_EQ(error, "");
    EXPECT_EQ(Short(keeper.calls), ReadTypical(HintedText()).trace);
    EXPECT_EQ(keeper.hints, std::vector<std::string>{});
}

// The plain characters of a name go to the builder as runs, at one call each; a spelt code ends a
// run and goes on its own.
TEST(TypicalReader, NameCharactersGoOverInRuns)
{
    CallKeeper keeper(false);
    std::string error;
    // "calc " is a run ended by the spelt code chr(65), and "c" is the next run. <chr(66)> holds
    // only a spelt code and the terminal x is no name, so neither gives a run; the action name
    // "act" gives one.
    readers::ParseGrammarByNotation(readers::Typical, "<calc chr(65)c> ::= <chr(66)> x `act`\r\n", error, {&keeper});
    EXPECT_EQ(error, "");
    EXPECT_EQ(keeper.runs, (std::vector<std::string>{"calc ", "c", "act"}));
}

// The map has one letter per text byte, as the cases show: N for nonterminal bytes, T for terminal
// characters, C for comments, A for action text, and x for all other bytes.
struct StyleCase {
    const char* what;
    std::string text;
    std::string map;
};

// "<A> ::= x\r\n" maps "<A>" to NNN, " ::= " to five x, "x" to T and CR LF to xx. In the option
// case the first ten bytes "$title ::=" are plain and " T" is AA. In ''65'' only the digits are T.
const StyleCase kStyles[] = {
    {"rule", "<A> ::= x\r\n", "NNNxxxxxTxx"},
    {"quoted string: quotes plain, characters terminal", "<A> ::= 'ab'\r\n", "NNNxxxxxxTTxxx"},
    {"comment", "! hi\r\n", "CCCCxx"},
    {"action definition", "`f` ::= go\r\n", "AAAxxxxAAAxx"},
    {"action in a rule", "<A> ::= `f` <B>\r\n", "NNNxxxxxAAAxNNNxx"},
    {"option", "$title ::= T\r\n", "xxxxxxxxxxAAxx"},
    {"code terminal", "<A> ::= ''65''\r\n", "NNNxxxxxxxTTxxxx"},
};

class TypicalStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(TypicalStyle, StyleMap)
{
    const StyleCase& c = GetParam();
    const readers::FontSet fonts = DistinctFonts();
    // The fake rich text is sized to the text so the map has one entry per byte.
    FakeRichText rich(c.text.size());
    readers::TextStyler styler(fonts, &rich);
    std::string error;
    // Only the styler slot of the options is filled, so no builder or tree is involved.
    readers::BNF_Typical(c.text, error, {nullptr, &styler, nullptr});
    EXPECT_EQ(error, "");
    EXPECT_EQ(rich.Map(fonts), c.map) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypicalStyle, ::testing::ValuesIn(kStyles));

TEST(TypicalReader, RecolouringWritesNothing)
{
    const std::string text = "<S> ::= <A> 'b' `c` | [ d ]\r\n! note\r\n";
    const readers::FontSet fonts = DistinctFonts();
    FakeRichText rich(text.size());
    readers::TextStyler styler(fonts, &rich);
    std::string error;
    readers::BNF_Typical(text, error, {nullptr, &styler, nullptr});
    ASSERT_EQ(error, "");
    const std::string first = rich.Map(fonts);
    // After one full colouring the map must contain no '.'.
    EXPECT_EQ(first.find('.'), std::string::npos);
    // Resetting the write count makes it count only the second pass.
    rich.writes = 0;
    rich.SetSelStart(0);
    readers::BNF_Typical(text, error, {nullptr, &styler, nullptr});
    // A second pass over the unchanged text must make no write and leave the map as it was.
    EXPECT_EQ(rich.writes, 0);
    EXPECT_EQ(rich.Map(fonts), first);
}

} // namespace
