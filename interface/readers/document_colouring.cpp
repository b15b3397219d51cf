/*
 * Colours a grammar result document by recursive descent on the one-character lookahead LL1,
 * making style calls and no builder calls. Most procedures enter a named node and test LL1 against
 * a first set. They then either fail with the text of the characters they would have taken, or
 * read their parts and complete the node. After a Fail, the bad flag makes every caller return at
 * once. A token's colour is set by two style calls: the text font at the position where it starts
 * and the token's own font where it ends.
 */
#include "document_colouring.h"

#include <vector>

namespace readers {

namespace {

// The base characters: SetChar reads these through a "<Basic set>" node and kBasicSubs, and other
// characters of a set with a plain Consume.
constexpr CharSet kBase = Codes({{0, 8},
                                 {11, 12},
                                 {14, 31},
                                 {35, 35},
                                 {37, 38},
                                 {40, 44},
                                 {46, 46},
                                 {48, 59},
                                 {61, 61},
                                 {63, 90},
                                 {92, 92},
                                 {94, 95},
                                 {97, 122},
                                 {126, 255}});
// Name characters stop at tab, LF, CR and the closing ">" or backquote, so a name cannot run
// across a line.
constexpr CharSet kNameChar = AllBut({9, 10, 13, '>'});
constexpr CharSet kActionChar = AllBut({9, 10, 13, '`'});
constexpr CharSet kLineChar = AllBut({10, 13});
constexpr CharSet kPlainTerminal = Codes({{0, 8},
                                          {11, 12},
                                          {14, 31},
                                          {33, 33},
                                          {35, 38},
                                          {40, 44},
                                          {46, 59},
                                          {61, 90},
                                          {92, 92},
                                          {94, 95},
                                          {97, 122},
                                          {126, 255}});
// A label stops at "<", where the rule's nonterminal begins; blanks, quotes, "!", "$", "/", "`"
// and "|" are also outside it.
constexpr CharSet kLabelChar =
    Codes({{0, 8}, {11, 12}, {14, 31}, {35, 35}, {37, 38}, {40, 46}, {48, 59}, {61, 95}, {97, 123}, {125, 255}});
constexpr CharSet kNotationStart = Codes({{0, 9}, {11, 12}, {14, 33}, {35, 35}, {37, 46}, {48, 255}});
constexpr CharSet kRuleStart = Codes({{0, 8}, {11, 12}, {14, 31}, {35, 35}, {37, 38}, {40, 46}, {48, 95}, {97, 255}});
// A right part may begin with a blank, a CR or "|", so the first-set test lets an empty
// alternative such as the one in "<A> ::=\r\n" through to GrammaticalSymbols. "-", "[", "]", "{",
// "}" and LF cannot start one.
constexpr CharSet kRightPart = Codes({{0, 9}, {11, 44}, {46, 90}, {92, 92}, {94, 122}, {124, 124}, {126, 255}});
constexpr CharSet kSymbolStart =
    Codes({{0, 8}, {11, 12}, {14, 31}, {33, 44}, {46, 90}, {92, 92}, {94, 122}, {126, 255}});
// After a terminal, anything that may open a right part ends it; only "-" goes on to a range.
constexpr CharSet kTermRangeEnd = kRightPart;
constexpr CharSet kDigits = Codes({{'0', '9'}});
constexpr CharSet kBlank = Codes({{9, 9}, {32, 32}});
constexpr CharSet kStatementStart = AllBut({10});

// Kept as a macro so that each caller can join its own extra characters to it by literal
// concatenation; it spells out kBase for error texts.
#define DOC_BASE_EXPECTED "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) # %-& (-, . 0-; = ?-Z \\ ^-_ a-z ~-" READERS_YA
constexpr std::string_view kNotationExpected =
    "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(33) # %-. 0-" READERS_YA " finish";
constexpr std::string_view kSymbolsExpected =
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) !-, .-Z \\ ^-z ~-" READERS_YA " chr(13) |";
constexpr std::string_view kLineContentsExpected = "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(255) chr(13)";

// Each entry pairs a code range with the node name that ConsumeVia is given for a base character.
constexpr RangeProc kBasicSubs[] = {
    {'0', '9', "<$0-9>"},   {'A', 'Z', "<$A-Z>"},       {'a', 'z', "<$a-z>"},
    {0, 8, "<$chr0-chr8>"}, {14, 31, "<$chr14-chr31>"}, {127, 255, "<$chr127-chr255>"},
};

} // namespace

void BNFSetDocFonts2(std::string_view SourceStr, std::string& ErrorMsg, StyleHooks& style)
{
    DocumentColouring({nullptr, &style, nullptr}).BNFSetDocFonts2(SourceStr, ErrorMsg);
}

// An empty text, with LL1 already fin, is not failed here but passed to Notation. ErrorMsg is set
// from ErrMsg on every path.
void DocumentColouring::BNFSetDocFonts2(std::string_view SourceStr, std::string& ErrorMsg)
{
    Start(SourceStr);
    const Node n = Enter({1, ""}, "<BNFSetDocFonts2>");
    if (LL1 != fin && !kNotationStart.has(LL1)) {
        Fail(n, kNotationExpected);
    } else {
        Notation(n);
        if (!bad) Complete(n);
    }
    ErrorMsg = ErrMsg;
}

// One round per line: a rule or a lone nonterminal, an action definition, a comment or an error.
void DocumentColouring::Notation(const Node& p)
{
    const auto blanks = [&](const Node& n) { Blanks(n); };
    Lines(p, kNotationStart, kNotationExpected, "<Notation contents>", blanks, [&](const Node& c) {
        // kRuleStart holds neither "`", "'" nor "!", so the first character alone picks the line
        // kind. A round's node is pushed for nesting only after a clean read.
        if (kRuleStart.has(LL1)) {
            Rule(c);
        } else if (LL1 == '`') {
            Action(c);
        } else if (LL1 == '\'' || LL1 == '!') {
            LineComment(c, LL1 == '!');
        } else {
            Fail(c, "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) # %-& (-. 0-_ a-" READERS_YA " ` ' ! finish");
        }
        if (!bad) PushNested(c);
        return c;
    });
}

void DocumentColouring::Blanks(const Node& p)
{
    CharList(p, "<Blanks>", kBlank, AllBut({10}), true,
             "chr(9) ' ' chr(0)-chr(8) chr(11)-chr(31) !-" READERS_YA " finish");
}

void DocumentColouring::Rule(const Node& p)
{
    // There are two line forms: a label (possibly empty), a "<...>" head and its definition, as in
    // "lbl <A> ::= x | y"; or a continuation line starting with "|". Both must end with CR and
    // then LF.
    const Node n = Enter(p, "<Rule>");
    if (kLabelChar.has(LL1) || LL1 == '<') {
        Label(n);
        if (bad) return;
        Nonterminal(n);
        if (bad) return;
        Blanks(n);
        if (bad) return;
        Definition(n);
        if (bad) return;
    } else if (LL1 == '|') {
        Consume(n);
        RightPart(n);
        if (bad) return;
        RightParts(n);
        if (bad) return;
    } else {
        Fail(n, "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) # %-& (-. 0-_ a-{ }-" READERS_YA " |");
        return;
    }
    if (!Expect(n, '\r') || !Expect(n, '\n')) return;
    Complete(n);
}

void DocumentColouring::Action(const Node& p)
{
    const Node n = Enter(p, "<Action>");
    if (LL1 != '`') {
        Fail(n, "`");
        return;
    }
    ActionSymbol(n);
    // Blanks may come before each of ":", ":" and "=", so ": : =" is read as "::=". No blanks are
    // skipped after "=", so any that follow become the start of the statement.
    for (int c : {':', ':', '='}) {
        if (bad) return;
        Blanks(n);
        if (bad || !Expect(n, c)) return;
    }
    Statement(n);
    if (bad) return;
    Complete(n);
}

// A "'" comment line (comments' font) or a "!" error line (errors' font).
void DocumentColouring::LineComment(const Node& p, bool error)
{
    const int mark = error ? '!' : '\'';
    const Node n = Enter(p, error ? "<Error>" : "<Comment>");
    if (LL1 != mark) {
        Fail(n, error ? "!" : "'");
        return;
    }
    // The mark is consumed after the text-font call, so it is coloured together with the contents,
    // in the comment or the error font.
    S().ApplyTextsFont(indSrc);
    Consume(n);
    LineContents(n, "<Comment contents>");
    if (bad) return;
    if (error) S().ApplyErrorFont(indSrc);
    else S().ApplyCnsFont(indSrc);
    if (!Expect(n, '\r') || !Expect(n, '\n')) return;
    Complete(n);
}

void DocumentColouring::Label(const Node& p)
{
    // Each label character is followed by a run of blanks. When "<" comes first, the label is
    // empty.
    List(p, "<Label>", [&](const Node& n) {
        if (kLabelChar.has(LL1)) {
            SetChar(n, "<Label set>", kLabelChar, DOC_BASE_EXPECTED " - > [ ] { }");
            if (!bad) Blanks(n);
            return Next::More;
        }
        if (LL1 != '<')
            Fail(n, "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) # %-& (-. 0-; =-_ a-{ }-" READERS_YA " <");
        return Next::Done;
    });
}

void DocumentColouring::Nonterminal(const Node& p)
{
    StyledToken(p, "<Nonterminal>", '<', &StyleHooks::ApplyNtmFont, [&](const Node& n) {
        Name(n, false);
        if (!bad) Expect(n, '>');
    });
}

// "::=" or "->" and the alternatives, or nothing: a nonterminal alone on its line.
void DocumentColouring::Definition(const Node& p)
{
    const Node n = Enter(p, "<Rule ::=...>");
    // Only the CR is tested here; Rule itself reads the CR and the LF.
    if (LL1 == '\r') {
        Complete(n);
        return;
    }
    if (LL1 != ':' && LL1 != '-') {
        Fail(n, ": - chr(13)");
        return;
    }
    if (!DefinitionSign(n, [&](const Node& m) { Blanks(m); })) return;
    RightPart(n);
    if (bad) return;
    RightParts(n);
    if (bad) return;
    Complete(n);
}

void DocumentColouring::RightPart(const Node& p)
{
    const Node n = Enter(p, "<Right part>");
    if (!kRightPart.has(LL1)) {
        Fail(n, "chr(0)-chr(9) chr(11)-chr(44) .-Z \\ ^-z | ~-" READERS_YA);
        return;
    }
    Blanks(n);
    if (bad) return;
    GrammaticalSymbols(n);
    if (bad) return;
    Complete(n);
}

void DocumentColouring::RightParts(const Node& p)
{
    BarList(p, "<Right parts>", Codes({{13, 13}}), "| chr(13)", [&](const Node& n) { RightPart(n); });
}

void DocumentColouring::ActionSymbol(const Node& p)
{
    StyledToken(p, "<Action symbol>", '`', &StyleHooks::ApplyActFont, [&](const Node& n) {
        Name(n, true);
        if (!bad) Expect(n, '`');
    });
}

void DocumentColouring::Statement(const Node& p)
{
    const Node n = Enter(p, "<Statement>");
    if (!kStatementStart.has(LL1)) {
        Fail(n, "chr(0)-chr(9) chr(11)-chr(255)");
        return;
    }
    S().ApplyTextsFont(indSrc);
    LineContents(n, "<Statement contents>");
    if (bad) return;
    S().ApplyActFont(indSrc);
    if (!Expect(n, '\r') || !Expect(n, '\n')) return;
    Complete(n);
}

void DocumentColouring::LineContents(const Node& p, std::string_view name)
{
    // Without a tree sink no node per character is needed, so the line is skipped as one run. With
    // tracing, every character gets its own "<Statement set>" node, comment lines included. Both
    // paths fail unless a CR follows, so a last line without a CR is an error.
    if (!Tracing()) {
        const Node n = Enter(p, name);
        SkipRun(kLineChar);
        if (LL1 != '\r') Fail(n, kLineContentsExpected);
        return;
    }
    List(p, name, [&](const Node& n) {
        if (kLineChar.has(LL1)) {
            SetChar(n, "<Statement set>", kLineChar, DOC_BASE_EXPECTED " chr(9) ' '-chr(34) $ ' - / < > [ ] ` {-}");
            return Next::More;
        }
        if (LL1 != '\r') Fail(n, kLineContentsExpected);
        return Next::Done;
    });
}

// A name may be empty here: "<>" is a nonterminal.
void DocumentColouring::Name(const Node& p, bool action)
{
    const std::string_view name = action ? "<Action name>" : "<Nonterminal name>";
    const CharSet& set = action ? kActionChar : kNameChar;
    const int close = action ? '`' : '>';
    List(p, name, [&](const Node& n) {
        // The two SetChar calls differ only in the node name and the expected text, since "`" may
        // stand in a nonterminal name and ">" in an action name.
        if (set.has(LL1)) {
            if (action) SetChar(n, "<Action set>", set, DOC_BASE_EXPECTED " ' '-chr(34) $ ' - / < > [ ] {-}");
            else SetChar(n, "<Nonterminal set>", set, DOC_BASE_EXPECTED " ' '-chr(34) $ ' - / < [ ] ` {-}");
            return Next::More;
        }
        if (LL1 != close)
            Fail(n, action ? "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(95) a-" READERS_YA " `"
                           : "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(61) ?-" READERS_YA " >");
        return Next::Done;
    });
}

void DocumentColouring::GrammaticalSymbols(const Node& p)
{
    // Each symbol is followed by blanks; the list ends at the CR or "|" that ends the alternative.
    List(p, "<Grammatical symbols>", "<Grammatical symbols list>", [&](const Node& n) {
        if (kSymbolStart.has(LL1)) {
            GrammaticalSymbol(n);
            if (!bad) Blanks(n);
            return Next::More;
        }
        if (LL1 != '\r' && LL1 != '|') Fail(n, kSymbolsExpected);
        return Next::Done;
    });
}

void DocumentColouring::GrammaticalSymbol(const Node& p)
{
    const Node n = Enter(p, "<Grammatical symbol>");
    // Example "a-z": Terminal reads "a", the "-" is taken under "<Terminal range>" and Terminal
    // reads "z". Because "-" is not a plain terminal, it can only join a range; without "-", the
    // next character must be one that may follow a terminal.
    if (LL1 == '<') {
        Nonterminal(n);
    } else if (kPlainTerminal.has(LL1) || LL1 == '\'' || LL1 == '"') {
        Terminal(n);
        if (bad) return;
        const Node r = Enter(n, "<Terminal range>");
        if (LL1 == '-') {
            Consume(r);
            Terminal(r);
            if (bad) return;
        } else if (!kTermRangeEnd.has(LL1)) {
            Fail(r, "- chr(0)-chr(9) chr(11)-chr(44) .-Z \\ ^-z | ~-" READERS_YA);
            return;
        }
        Complete(r);
    } else if (LL1 == '`') {
        ActionSymbol(n);
    } else {
        Fail(n, "< chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) !-, .-; =-Z \\ ^-_ a-z ~-" READERS_YA " `");
        return;
    }
    if (bad) return;
    Complete(n);
}

// A plain character, 'x', "x", ''n'' or ""n"": the character or the digits in the terminals'
// font, the quotes in the text font.
void DocumentColouring::Terminal(const Node& p)
{
    const Node n = Enter(p, "<Terminal>");
    if (kPlainTerminal.has(LL1)) {
        S().ApplyTextsFont(indSrc);
        SetChar(n, "<Terminal set1>", kPlainTerminal, DOC_BASE_EXPECTED " ! $ / >");
        if (bad) return;
        S().ApplyTrmFont(indSrc);
    } else if (LL1 == '\'' || LL1 == '"') {
        Consume(n);
        // After Consume, LL0 is the opening quote, so QuoteContents knows which quote must close
        // the terminal.
        QuoteContents(n, LL0);
        if (bad) return;
    } else {
        Fail(n,
             "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) ! #-& (-, .-; =-Z \\ ^-_ a-z ~-" READERS_YA " ' chr(34)");
        return;
    }
    Complete(n);
}

void DocumentColouring::QuoteContents(const Node& p, int quote)
{
    // Two forms follow the opening quote: one character and the closing quote ("'x'"), or a second
    // quote, digits and two closing quotes. The one character may be anything but the quote, CR
    // and LF included. Trace of "''65''": Terminal consumed the first quote, so LL1 is the second
    // one, which is consumed here. Integer then reads 65, and the quotes are matched at the two
    // Expect calls.
    const bool single = quote == '\'';
    const Node n = Enter(p, single ? "<Quote contents>" : "<Double quote contents>");
    const CharSet inQuotes = AllBut({quote});
    if (inQuotes.has(LL1)) {
        S().ApplyTextsFont(indSrc);
        if (single)
            SetChar(n, "<Terminal set2>", inQuotes,
                    DOC_BASE_EXPECTED " chr(9)-chr(10) chr(13) ' '-chr(34) $ - / < > [ ] ` {-}");
        else
            SetChar(n, "<Terminal set3>", inQuotes,
                    DOC_BASE_EXPECTED " chr(9)-chr(10) chr(13) ' '-! $ ' - / < > [ ] ` {-}");
        if (bad) return;
        S().ApplyTrmFont(indSrc);
    } else if (LL1 == quote) {
        Consume(n);
        S().ApplyTextsFont(indSrc);
        Integer(n);
        if (bad) return;
        S().ApplyTrmFont(indSrc);
        if (!Expect(n, quote)) return;
    } else {
        Fail(n, single ? "chr(0)-chr(38) (-" READERS_YA " '" : "chr(0)-chr(33) #-" READERS_YA " chr(34)");
        return;
    }
    if (!Expect(n, quote)) return;
    Complete(n);
}

void DocumentColouring::Integer(const Node& p)
{
    List(p, "<Integer>", [&](const Node& n) {
        if (kDigits.has(LL1)) {
            CharProc(n, "<Digit>", kDigits, "0-9");
            return Next::More;
        }
        // Either quote ends the digits; a quote that does not match is then failed by the Expect
        // in QuoteContents.
        if (LL1 != '\'' && LL1 != '"') Fail(n, "0-9 chr(34) '");
        return Next::Done;
    });
}

void DocumentColouring::SetChar(const Node& p, std::string_view name, const CharSet& set, std::string_view expected)
{
    // The set test comes first, so a base character outside `set` still fails.
    const Node n = Enter(p, name);
    if (!set.has(LL1)) {
        Fail(n, expected);
        return;
    }
    if (kBase.has(LL1)) ConsumeVia(Enter(n, "<Basic set>"), kBasicSubs);
    else Consume(n);
    Complete(n);
}

} // namespace readers
