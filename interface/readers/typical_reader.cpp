/*
 * Reads grammars in the Typical bracket notation by giving the shared bracket-notation reader one
 * dialect table and overriding only its right-bracket rule, plus a repetition suffix read after
 * '}'. BNF_Typical passes the whole text and the error string straight to Read. Group nesting is
 * capped at MaxGroupDepth through the base constructor.
 */
#include "typical_reader.h"

namespace readers {

namespace {

// Sets of code ranges and the texts listed as expected in syntax errors, ending with the member
// Builder::BKSBCO.
constexpr BracketDialect kTypical{
    false,
    "<BNF_Typical>",
    kBracketLines,
    Codes({{0, 92}, {94, 124}, {126, 255}}),
    "chr(0)-chr(92) ^-| ~-" READERS_YA,
    Codes({{0, 8}, {10, 12}, {14, 31}, {33, 92}, {94, 123}, {126, 255}}),
    Codes({{13, 13}, {']', ']'}, {'|', '|'}, {'}', '}'}}),
    "chr(0)-chr(8) chr(10)-chr(12) chr(14)-chr(31) !-\\ ^-{ ~-" READERS_YA " chr(13) ] |-}",
    Codes({{0, 8}, {10, 12}, {14, 31}, {33, 59}, {61, 90}, {92, 92}, {94, 95}, {97, 122}, {126, 255}}),
    "< chr(0)-chr(8) chr(10)-chr(12) chr(14)-chr(31) !-; =-Z \\ ^-_ a-z ~-" READERS_YA " ` [ {",
    "chr(0)-chr(8) chr(10)-chr(12) !-; =-Z \\ ^-_ a-z chr(14)-chr(31) ~-" READERS_YA,
    Codes({{0, 12}, {14, 92}, {94, 123}, {126, 255}}),
    "chr(0)-chr(12) chr(14)-chr(92) ^-{ ~-" READERS_YA,
    &Builder::BKSBCO,
};

} // namespace

TypicalReader::TypicalReader(const ReaderHooks& hooks)
        : BracketNotationReader(hooks, kTypicalLexicon, kTypical, MaxGroupDepth)
{}

void TypicalReader::BNF_Typical(std::string_view SourceStr, std::string& ErrorMsg) { Read(SourceStr, ErrorMsg); }

void TypicalReader::RightBracket(const Node& p)
{
    const Node n = Enter(p, "<Right bracket>");
    // A ']' closes with a single BKSBRC call, while a '}' must be followed by blanks and a suffix
    // that Exp reads and builds.
    if (LL1 == ']') {
        B().BKSBRC();
        Consume(n);
    } else if (LL1 == '}') {
        Consume(n);
        Blanks(n);
        if (bad) return;
        Exp(n);
        if (bad) return;
    } else {
        // On any other character the node fails with "] }" as the expected text and is never
        // completed.
        Fail(n, "] }");
        return;
    }
    Complete(n);
}

void TypicalReader::Exp(const Node& p)
{
    const Node n = Enter(p, "<Exp>");
    // '*' and '0' both call BKSBCN, and '+' and '1' both call BKSBC1, so "}*" and "}0" build the
    // same thing.
    if (LL1 == '*' || LL1 == '0') {
        B().BKSBCN();
        Consume(n);
    } else if (LL1 == '+' || LL1 == '1') {
        B().BKSBC1();
        Consume(n);
    } else {
        Fail(n, "* 0 + 1");
        return;
    }
    Complete(n);
}

} // namespace readers
