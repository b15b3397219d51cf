// Ordinary mistakes in every notation: a refused text always has a message, and the message
// names the line and puts its "!" under the character it says it found; a text that reads has
// no message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"

namespace {

constexpr int T = readers::Typical, W = readers::W3C, M = readers::MSDN, S = readers::MSDNWithSemicolon;

struct Mistake {
    int notation;
    const char* what;
    std::string text;
};

// Gives each parameterised case its what text as its label in gtest's output.
void PrintTo(const Mistake& m, std::ostream* os) { *os << m.what; }

// count copies of line, end to end; a count of 0 gives an empty text.
std::string Lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += line;
    return text;
}

// Every text must be refused as a syntax error in its notation. The NUL cases pass a length to
// std::string, so the bytes after the NUL are kept.
const Mistake kMistakes[] = {
    {T, "no ::=", "<A> x\r\n"},
    {W, "no ::=", "a x\r\n"},
    {M, "no ::=", "<A> x\r\n"},
    {S, "no ::=", "<A> x ;\r\n"},
    {T, "unclosed quote", "<A> ::= 'abc\r\n"},
    {W, "unclosed quote", "a ::= 'abc\r\n"},
    {M, "unclosed quote", "<A> ::= \"abc\r\n"},
    {S, "unclosed quote", "<A> ::= 'abc ;\r\n"},
    {T, "unclosed group", "<A> ::= [ a\r\n"},
    {W, "unclosed group", "a ::= ( b\r\n"},
    {M, "unclosed group", "<A> ::= { a\r\n"},
    {S, "unclosed group", "<A> ::= { a ;\r\n"},
    {T, "unclosed name", "<A> ::= <B\r\n"},
    {T, "unbalanced ]", "<A> ::= a ]\r\n"},
    {W, "unbalanced )", "a ::= b )\r\n"},
    {M, "unbalanced }", "<A> ::= a }\r\n"},
    {S, "unbalanced ]", "<A> ::= a ] ;\r\n"},
    {T, "stray line", "<A> ::= a\r\n@\r\n"},
    {S, "missing ; before the next rule", "<A> ::= a\r\n<B> ::= b\r\n"},
    {T, "mistake on the last line without its line end", "<A> ::= a\r\n<B> :- b"},
    {S, "mistake on the last line without its line end", "<A> ::= a ;\r\n<B> :- b ;"},
    {T, "LF line ends", "<A> ::= a\n<B> ::= b\n"},
    {W, "lone CR line ends", "a ::= b\rc ::= d\r"},
    {T, "tabs before the mistake", "\t<A>\t::=\t:- b\r\n"},
    {W, "tabs before the mistake", "\ta\t::=\t:: d\r\n"},
    {M, "code-page letters before the mistake", "<\xC0\xE1> ::= \xE9 :- b\r\n"},
    {T, "UTF-8 letters before the mistake", "<\xC3\xA9> ::= \xE2\x82\xAC :- b\r\n"},
    {T, "mistake at the end of a very long line", "<A> ::= " + std::string(100000, 'a') + " :- b\r\n"},
    {W, "mistake after many lines", Lines(5000, "a ::= b\r\n") + "c :: d\r\n"},
    {S, "mistake after many lines", Lines(5000, "<A> ::= b ;\r\n") + "<B> :- b ;\r\n"},
    {T, "string of several characters as a range's upper bound", "<A> ::= a-'bc'\r\n"},
    {M, "negated list as a range's lower bound", "<A> ::= ''^b''-z\r\n"},
    {S, "negated list as a range's upper bound", "<A> ::= a-\"\"^62\"\" ;\r\n"},
    {T, "NUL before the mistake", std::string("<A> ::= a\0b :- c\r\n", 18)},
    {W, "NUL alone", std::string("\0", 1)},
    {T, "comment without its line end", "! only a comment"},
    {S, "option keyword misspelt", "<A> ::= a ;\r\n$titel ::= x\r\n"},
    // Read in any case, and named as written.
    {M, "option keyword in capitals misspelt", "$TITEL ::= x\r\n"},
    {W, "code radix in capitals misspelt", "a ::= #Q41\r\n"},
    {T, "code radix in capitals misspelt in a class", "<A> ::= ''#Q41''\r\n"},
};

// The character a message names as found, as the text holds it at a position.
std::string Spelt(const std::string& text, std::size_t at)
{
    // Positions at or past the end are spelt "end marker", and bytes below 32 as chr and their
    // code, so a tab is "chr(9)"; any other byte is spelt as itself.
    if (at >= text.size()) return "end marker";
    const auto c = static_cast<unsigned char>(text[at]);
    return c < 32 ? "chr(" + std::to_string(c) + ")" : std::string(1, static_cast<char>(c));
}

class Mistakes : public ::testing::TestWithParam<Mistake> {};

TEST_P(Mistakes, TheMessageNamesTheLineAndColumnOfWhatItFound)
{
    const Mistake& m = GetParam();
    std::string error;
    ASSERT_EQ(readers::ParseGrammarByNotation(m.notation, m.text, error, {}), readers::ReadStatus::SyntaxError);
    // The message is taken apart by its fixed pieces: the number after "Line ", the found text
    // between 'found "' and the quote before ' when expecting ', the quoted line between the first
    // and last CR LF, and the marker after the last CR LF.
    ASSERT_EQ(error.rfind("Line ", 0), 0u) << error;
    const std::size_t line = std::stoul(error.substr(5));
    const std::size_t foundAt = error.find("found \"") + 7;
    const std::string found = error.substr(foundAt, error.find("\" when expecting ") - foundAt);
    const std::size_t quotedAt = error.find("\r\n") + 2;
    const std::size_t markerAt = error.rfind("\r\n") + 2;
    const std::string quoted = error.substr(quotedAt, markerAt - 2 - quotedAt);
    const std::string marker = error.substr(markerAt);
    // The marker is blanks followed by one "!", so its length less one is the column of the found
    // character.
    ASSERT_EQ(marker.find_first_not_of(' '), marker.size() - 1) << marker;
    ASSERT_EQ(marker.back(), '!');

    // Lines are counted by LF alone: start moves past one LF for each line before the named one.
    std::size_t start = 0;
    for (std::size_t l = 1; l < line; ++l) {
        start = m.text.find('\n', start);
        ASSERT_NE(start, std::string::npos) << "the text has no line " << line;
        ++start;
    }
    EXPECT_EQ(m.text.compare(start, quoted.size(), quoted), 0) << quoted;
    // The quoted line must open the named line, and the byte under the marker must be the one the
    // message names; for a marker "    !" that is the byte four after the line's start.
    EXPECT_EQ(Spelt(m.text, start + marker.size() - 1), found);
}

INSTANTIATE_TEST_SUITE_P(Cases, Mistakes, ::testing::ValuesIn(kMistakes));

// What only looks wrong reads, and leaves no message.
TEST(Mistakes, TextsThatReadLeaveNoMessage)
{
    const std::pair<int, std::string> texts[] = {
        {T, ""}, {W, ""}, {M, ""}, {S, ""},
        {T, " \t "}, {W, "\r\n\t\r\n"}, {M, "  \r\n"}, {S, "\r\n \r\n"},
        {T, "! only a comment\r\n"}, {W, "/* only a comment */"}, {M, "// only\r\n"}, {S, "' only\r\n"},
        {T, "<A> ::=\r\n"}, {W, "a ::=\r\n"}, {M, "<A> ::=\r\n"}, {S, "<A> ::= ;"},
    };
    for (const auto& [notation, text] : texts) {
        // Starts non-empty, so every text that reads must clear it; the texts are empty, blank,
        // comment-only, or rules with nothing after "::=".
        std::string error = "left from before";
        EXPECT_EQ(readers::ParseGrammarByNotation(notation, text, error, {}), readers::ReadStatus::Read) << text;
        EXPECT_EQ(error, "") << text;
    }
}

} // namespace
