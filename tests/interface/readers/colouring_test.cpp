// The colouring parsers of result documents: the terminal list and grammar documents.
#include <gtest/gtest.h>

#include "fakes.h"

using namespace readers_test;

namespace {

// The outcome of one colouring run: map has one letter per character of the text as FakeRichText
// reports it, and error is the parser's message, empty when it reads the whole text.
struct Coloured {
    std::string map;
    std::string error;
};

// The same FontSet goes to the styler and to Map, and the map is read only after the entry
// returns, so it shows every style the parse set.
template <class Entry>
Coloured Colour(const std::string& text, Entry entry)
{
    const readers::FontSet fonts = DistinctFonts();
    FakeRichText rich(text.size());
    readers::TextStyler styler(fonts, &rich);
    Coloured c;
    entry(text, c.error, styler);
    c.map = rich.Map(fonts);
    return c;
}

Coloured TerminalList(const std::string& text)
{
    // The lambda takes the styler as StyleHooks&, so both entry points fit Colour's call.
    return Colour(text, [](const std::string& t, std::string& e, readers::StyleHooks& s) {
        readers::SetTerminalListFont(t, e, s);
    });
}

Coloured Document(const std::string& text)
{
    return Colour(text, [](const std::string& t, std::string& e, readers::StyleHooks& s) {
        readers::BNFSetDocFonts2(t, e, s);
    });
}

// A line as the pipeline writes it: number in 7 columns, ten blanks, the terminal, blanks,
// "chr(" code ")".
std::string Line(int number, unsigned char terminal)
{
    // For Line(1, 'a') this gives six blanks and 1, ten blanks, a at index 17, eighteen blanks,
    // chr(97) and CR LF: 45 characters in all.
    std::string n = std::to_string(number);
    return std::string(7 - n.size(), ' ') + n + std::string(10, ' ') + static_cast<char>(terminal) +
           std::string(18, ' ') + "chr(" + std::to_string(terminal) + ")\r\n";
}

TEST(SetTerminalListFont, OnlyTheTerminalTakesTheTerminalsFont)
{
    const std::string text = Line(1, 'a');
    const Coloured c = TerminalList(text);
    EXPECT_EQ(c.error, "");
    // The 17 number and blank columns read x, the terminal at index 17 reads T, and everything
    // after it, chr(97) and the line end included, stays as loaded.
    EXPECT_EQ(c.map, std::string(17, 'x') + "T" + std::string(text.size() - 18, '.'));
}

TEST(SetTerminalListFont, EveryCodeIsATerminal)
{
    std::string text;
    // Blank, CR, LF and the digits also stand in the terminal column here, so the count of 256
    // shows the terminal is taken by its position, not by its value.
    for (int code = 0; code < 256; ++code) text += Line(code + 1, static_cast<unsigned char>(code));
    const Coloured c = TerminalList(text);
    EXPECT_EQ(c.error, "");
    std::size_t terminals = 0;
    for (char m : c.map) terminals += m == 'T';
    EXPECT_EQ(terminals, 256u);
    EXPECT_EQ(c.map[17], 'T');
}

TEST(SetTerminalListFont, ALineThatDoesNotFitEndsTheColouring)
{
    // Nine blanks put b at index 16, where the reader wants the tenth blank, so the error mark
    // follows sixteen blanks.
    const std::string bad = "      2         b" + std::string(18, ' ') + "chr(98)\r\n";  // nine blanks
    const std::string text = Line(1, 'a') + bad + Line(3, 'c');
    const Coloured c = TerminalList(text);
    EXPECT_EQ(c.error, "Line 2, syntax error, found \"b\" when expecting \" \"\r\n" + bad.substr(0, bad.size() - 2) +
                           "\r\n" + std::string(16, ' ') + "!");
    EXPECT_EQ(c.map.substr(0, 18), std::string(17, 'x') + "T");
    EXPECT_EQ(c.map.find('T', 18), std::string::npos);
}

TEST(SetTerminalListFont, EmptyDocumentIsAnError)
{
    const Coloured c = TerminalList("");
    // A line can only begin with a blank or a digit of the right-aligned number.
    EXPECT_EQ(c.error, "Line 1, syntax error, found \"end marker\" when expecting <SetTerminalListFont> with one "
                       "of: ' ' 0-9\r\n\r\n!");
}

struct DocCase {
    const char* what;
    std::string text;
    std::string map;
};

void PrintTo(const DocCase& c, std::ostream* os) { *os << c.what; }

// In the rule case the names read N; the blanks, ::=, | and the quote marks read x; a, the quoted
// x and the code 65 read T; and from the closing doubled quotes on, nothing is coloured. A line
// end between lines reads x, while the text's final CR LF stays as loaded in every case.
const DocCase kDocs[] = {
    {"rule", "<A> ::= a <B> | 'x' ''65''\r\n", "NNNxxxxxTxNNNxxxxTxxxxTT...."},
    {"nonterminal alone", "<A>\r\n", "NNN.."},
    {"range", "<A> -> a-z\r\n", "NNNxxxxTxT.."},
    {"error line", "! conflict here\r\n", "EEEEEEEEEEEEEEE.."},
    {"comment line", "' note\r\n", "CCCCCC.."},
    {"empty name", "<> ::= x\r\n", "NNxxxxxT.."},
    {"action definition and use", "`f` ::= go\r\n<A> ::= `f` \"y\"\r\n", "AAAxxxxAAAxxNNNxxxxxAAAxxT..."},
    {"label and continuation", "12 <A> ::= x\r\n    | y\r\n", "xxxNNNxxxxxTxxxxxxxxT.."},
};

class DocumentColouring : public ::testing::TestWithParam<DocCase> {};

TEST_P(DocumentColouring, StyleMap)
{
    const DocCase& c = GetParam();
    const Coloured r = Document(c.text);
    EXPECT_EQ(r.error, "") << c.what;
    EXPECT_EQ(r.map, c.map) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentColouring, ::testing::ValuesIn(kDocs));

TEST(BNFSetDocFonts2, AnEmptyLineStopsTheColouring)
{
    const Coloured r = Document("<A> ::= a\r\n\r\n<B> ::= b\r\n");
    EXPECT_EQ(r.error, "Line 2, syntax error, found \"chr(13)\" when expecting <Notation> with one of: chr(0)-chr(9) "
                       "chr(11)-chr(12) chr(14)-chr(33) # %-. 0-\xFF finish\r\n\r\n!");
    EXPECT_EQ(r.map, "NNNxxxxxT" + std::string(15, '.'));
}

TEST(BNFSetDocFonts2, ALastLineWithoutItsLineEndIsAnError)
{
    // The comment contents need a CR to close them, so the end of the text comes too soon.
    const Coloured r = Document("' note");
    EXPECT_NE(r.error.find("found \"end marker\" when expecting <Comment contents>"), std::string::npos) << r.error;
}

TEST(BNFSetDocFonts2, FastWorkLeavesTheLoadedFont)
{
    // This is built by hand because Colour gives no way to set FastWork; with FastWork set the
    // parse still succeeds, yet no character's font changes.
    const std::string text = "<A> ::= a\r\n";
    const readers::FontSet fonts = DistinctFonts();
    FakeRichText rich(text.size());
    readers::TextStyler styler(fonts, &rich);
    styler.FastWork = true;
    std::string error;
    readers::BNFSetDocFonts2(text, error, styler);
    EXPECT_EQ(error, "");
    EXPECT_EQ(rich.Map(fonts), std::string(text.size(), '.'));
}

} // namespace
