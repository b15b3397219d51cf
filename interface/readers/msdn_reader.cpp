/*
 * Reads MSDN-notation grammars in one of two dialects, picked once in the constructor: rules ended
 * by their line, or rules ended by ";". Both entry points go through Read, which starts from the
 * dialect's start symbol. The overrides add what the shared bracket reader leaves open. A
 * nonterminal may be followed by "...", and the closing bracket alone decides the builder call
 * that closes a group: BKSBRT or BKSBRC after "]", and BKSBCC followed by a repeater after "}".
 */
#include "msdn_reader.h"

#include <vector>

namespace readers {

namespace {

// Shared by both dialects as the set that may open a right part.
constexpr CharSet kRightPart = Codes({{0, 45}, {47, 92}, {94, 124}, {126, 255}});

// No line opens with "|": a rule runs on over its lines up to its ";".
constexpr LineKinds kSemicolonLines{
    AllBut({'|'}),
    "chr(0)-chr(123) }-" READERS_YA " finish",
    Codes({{0, 8}, {11, 12}, {14, 31}, {34, 35}, {37, 38}, {40, 46}, {48, 123}, {125, 255}}),
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) chr(34)-# %-& (-. 0-; =-_ a-{ }-" READERS_YA " < `",
    Codes({{'<', '<'}}),
    "< `",
    Codes({{'!', '!'}, {'\'', '\''}, {'/', '/'}}),
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) chr(34)-# %-& (-. 0-{ }-" READERS_YA " $ ! ' / finish",
};

// Line-ended form: its lines are kBracketLines and its start symbol is "<BNF_multipoint>".
constexpr BracketDialect kLineEnded{
    false,
    "<BNF_multipoint>",
    kBracketLines,
    kRightPart,
    "chr(0)-chr(45) /-\\ ^-| ~-" READERS_YA,
    Codes({{0, 8}, {10, 12}, {14, 31}, {33, 45}, {47, 92}, {94, 123}, {126, 255}}),
    Codes({{13, 13}, {']', ']'}, {'|', '|'}, {'}', '}'}}),
    "chr(0)-chr(8) chr(10)-chr(12) chr(14)-chr(31) !-- /-\\ ^-{ ~-" READERS_YA " chr(13) ] |-}",
    Codes({{0, 8}, {10, 12}, {14, 31}, {33, 45}, {47, 59}, {61, 90}, {92, 92}, {94, 95}, {97, 122}, {126, 255}}),
    "< chr(0)-chr(8) chr(10)-chr(12) chr(14)-chr(31) !-- /-; =-Z \\ ^-_ a-z ~-" READERS_YA " ` [ {",
    "chr(0)-chr(8) chr(10)-chr(12) !-- /-; =-Z \\ ^-_ a-z chr(14)-chr(31) ~-" READERS_YA,
    Codes({{0, 12}, {14, 45}, {47, 92}, {94, 123}, {126, 255}}),
    "chr(0)-chr(12) chr(14)-chr(45) /-\\ ^-{ ~-" READERS_YA,
    &Builder::BKSBCR,
};

// Semicolon form: ";" is among the characters that end a run of symbols, where the line-ended form
// has code 13. Its lines are kSemicolonLines. In both dialects "{" opens with BKSBCR.
constexpr BracketDialect kSemicolonEnded{
    true,
    "<BNF_multipoint_commapoint>",
    kSemicolonLines,
    kRightPart,
    "chr(0)-chr(45) /-\\ ^-| ~-" READERS_YA,
    Codes({{0, 8}, {11, 12}, {14, 31}, {33, 45}, {47, 58}, {60, 92}, {94, 123}, {126, 255}}),
    Codes({{';', ';'}, {']', ']'}, {'|', '|'}, {'}', '}'}}),
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) !-- /-: <-\\ ^-{ ~-" READERS_YA " ; ] |-}",
    Codes({{0, 8}, {11, 12}, {14, 31}, {33, 45}, {47, 58}, {61, 90}, {92, 92}, {94, 95}, {97, 122}, {126, 255}}),
    "< chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) !-- /-: =-Z \\ ^-_ a-z ~-" READERS_YA " ` [ {",
    "chr(0)-chr(8) chr(11)-chr(12) !-- /-: =-Z \\ ^-_ a-z chr(14)-chr(31) ~-" READERS_YA,
    Codes({{0, 45}, {47, 58}, {60, 92}, {94, 123}, {126, 255}}),
    "chr(0)-chr(45) /-: <-\\ ^-{ ~-" READERS_YA,
    &Builder::BKSBCR,
};

} // namespace

// Both dialects are namespace-scope constants, so the reference that the base keeps to the chosen
// one stays valid for the reader's lifetime.
MsdnReader::MsdnReader(const ReaderHooks& hooks, bool semicolon)
        : BracketNotationReader(hooks, kBracketLexicon, semicolon ? kSemicolonEnded : kLineEnded)
{}

// The dialect chosen at construction decides what is read. On a reader built with `semicolon` set,
// this entry reads the ";" form too.
void MsdnReader::BNF_multipoint(std::string_view SourceStr, std::string& ErrorMsg) { Read(SourceStr, ErrorMsg); }

void MsdnReader::BNF_multipoint_commapoint(std::string_view SourceStr, std::string& ErrorMsg)
{
    Read(SourceStr, ErrorMsg);
}

// Any nonterminal may carry a repeater.
void MsdnReader::AfterNonterminal(const Node& p) { Repeater(p); }

// "..." behind a nonterminal or "}": BKSRPT as soon as the first "." is seen.
void MsdnReader::Repeater(const Node& p)
{
    const Node n = Enter(p, "<Repeater>");
    if (LL1 == '.') {
        B().BKSRPT();
        Consume(n);
        // "..x" fails at the second Match. The repeat has already been reported to the builder by
        // then.
        if (!Match(n, '.') || !Match(n, '.')) return;
    } else if (LL1 == fin) {
        Fail(n, ". chr(0)-chr(45) /-" READERS_YA);
        return;
    }
    Complete(n);
}

// The closing bracket alone decides how the group closes: "[" and "}" need not pair.
void MsdnReader::RightBracket(const Node& p)
{
    const Node n = Enter(p, "<Right bracket>");
    if (LL1 == ']') {
        Consume(n);
        OptionalRepeater(n);
        if (bad) return;
    } else if (LL1 == '}') {
        // BKSBCC is called before "}" is consumed, and the repeater's BKSRPT follows it.
        B().BKSBCC();
        Consume(n);
        Repeater(n);
        if (bad) return;
    } else {
        Fail(n, "] }");
        return;
    }
    Complete(n);
}

void MsdnReader::OptionalRepeater(const Node& p)
{
    const Node n = Enter(p, "<]...repeater>");
    // "]..." closes with BKSBRT. A plain "]" followed by anything but the end closes with BKSBRC
    // and consumes nothing more.
    if (LL1 == '.') {
        B().BKSBRT();
        Consume(n);
        if (!Match(n, '.') || !Match(n, '.')) return;
    } else if (LL1 != fin) {
        B().BKSBRC();
    } else {
        Fail(n, ". chr(0)-chr(45) /-" READERS_YA);
        return;
    }
    Complete(n);
}

} // namespace readers
