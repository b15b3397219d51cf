/*
 * Reads one terminal from a caller's text at a given position and reports where it ends. A
 * terminal is a bare character, a quoted string, or code content between doubled quotes (a number,
 * '#' and a code, or '^' and a negated list), and '-' with an upper bound may follow to make a
 * range. ParseTerminal loads the frame's state and returns the error text, the bad flag and the
 * end position; the procedures under it call the builder and style hooks as they read. upperBound_
 * limits a bound to one character without a negated list, and listRead_ keeps a negated list from
 * opening a range.
 */
#include "terminal_reader.h"

#include <vector>

namespace readers {

namespace {

// While a tree sink listens, a CharProc whose set holds a whole range consumes its characters
// under a node of the range's name: code 200 goes under "<~-chr255>".
constexpr RangeProc kRangeProcs[] = {
    {0, 8, "<chr0-chr8>"},
    {10, 12, "<chr10-chr12>"},
    {14, 31, "<chr14-chr31>"},
    {126, 255, "<~-chr255>"},
};

constexpr CharSet kNotSpace = AllBut({9, 10, 13, 32});
// A bare one-character terminal may be any code but tab, LF, CR, space and the two quotes, which
// open strings.
constexpr CharSet kSingle = Codes({{0, 8}, {11, 12}, {14, 31}, {33, 33}, {35, 38}, {40, 255}});
constexpr CharSet kAll = Codes({{0, 255}});
constexpr CharSet kNotDash = AllBut({'-'});
constexpr CharSet kNotLineEnd = AllBut({10, 13});
// A list's first member may be anything but a line end or '#', which starts a list of codes.
constexpr CharSet kListFirst = AllBut({10, 13, '#'});
constexpr CharSet kDigits = Codes({{'0', '9'}});
constexpr CharSet kHexDigits = Codes({{'0', '9'}, {'A', 'F'}, {'a', 'f'}});
constexpr CharSet kHash = Codes({{'#', '#'}});
constexpr CharSet kQuotes = Codes({{'"', '"'}, {'\'', '\''}});

// After a code's digits may come either quote, '#' or '-'; with hex codes "<Hex digit>" reads 0-9
// itself rather than through "<Digit>".
const CodeForm kCodeForm{Codes({{'"', '#'}, {'\'', '\''}, {'-', '-'}}), "0-9 chr(34)-# ' -",
                         "0-9 A-F a-f chr(34)-# ' -", false};

// The members of a negated list "''^...''": codes, or characters.
constexpr MemberForm kUpperCode{"<ASCII Terminal second>", kHash, "#", {}, {}, &kCodeForm, nullptr};
// A code member is followed by '-' and an upper code, or by a quote or '#'; the upper code opens
// no range of its own.
constexpr RangeForm kCodeRange{"<ASCII Terminal range>", Codes({{'"', '#'}, {'\'', '\''}}), "- chr(34)-# '",
                               kUpperCode};
constexpr MemberForm kCode{"<ASCII Terminal>", kHash, "#", {}, {}, &kCodeForm, &kCodeRange};
constexpr MemberListForm kCodes{"<ASCII Terminal list>", kCode, "<ASCII Terminal*>", kCode, kQuotes, "# chr(34) '"};

constexpr MemberForm kRegularSecond{
    "<Regular Terminal second>",
    kNotLineEnd,
    "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(255)",
    "<^Second character>",
    "chr(0)-chr(8) chr(9) chr(11)-chr(12) ' '-} chr(14)-chr(31) ~-" READERS_YA,
    nullptr,
    nullptr,
};
constexpr RangeForm kRegularRange{
    "<Regular Terminal range>",
    kNotLineEnd,
    "- chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(44) .-" READERS_YA,
    kRegularSecond,
};
// The first member may be the quote or "-".
constexpr MemberForm kRegularFirst{
    "<Regular Terminal first>",
    kListFirst,
    "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(34) $-" READERS_YA,
    "<^First character>",
    "chr(0)-chr(8) chr(9) chr(11)-chr(12) ' '-chr(34) $-} chr(14)-chr(31) ~-" READERS_YA,
    nullptr,
    &kRegularRange,
};
constexpr MemberForm kSingleRegular{
    "<''Regular Terminal''>",
    AllBut({10, 13, '\'', '-'}),
    "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(38) (-, .-" READERS_YA,
    "<''^Terminal character''>",
    "chr(0)-chr(8) chr(9) chr(11)-chr(12) ' '-& (-, .-} chr(14)-chr(31) ~-" READERS_YA,
    nullptr,
    &kRegularRange,
};
constexpr MemberListForm kSingleRegulars{
    "<''Regular Terminal list''>", kRegularFirst,
    "<''Regular Terminal''*>",     kSingleRegular,
    Codes({{'\'', '\''}}),         "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(38) (-, .-" READERS_YA " '",
};
constexpr MemberForm kDoubleRegular{
    "<\"Regular Terminal\">",
    AllBut({10, 13, '"', '-'}),
    "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(33) #-, .-" READERS_YA,
    "<\"^Terminal character\">",
    "chr(0)-chr(8) chr(9) chr(11)-chr(12) ' '-! #-, .-} chr(14)-chr(31) ~-" READERS_YA,
    nullptr,
    &kRegularRange,
};
constexpr MemberListForm kDoubleRegulars{
    "<\"Regular Terminal list\">", kRegularFirst,
    "<\"Regular Terminal\"*>",     kDoubleRegular,
    Codes({{'"', '"'}}),           "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(33) #-, .-" READERS_YA " chr(34)",
};

} // namespace

// Everything that differs between the two quote characters: node names, error expected sets, what
// a string may hold, and the list form of a negated list.
struct TerminalReader::QuoteKind {
    int quote;
    std::string_view content, list, character, codes, termList;
    std::string_view contentExpected, characterExpected, codesExpected;
    std::string_view boundExpected; // a range's upper bound: no negated list
    CharSet inString; // all but LF, CR and the quote
    const MemberListForm& regular;
};

namespace {

const TerminalReader::QuoteKind kSingleQuote{
    '\'',
    "<Quote content>",
    "<''String list''>",
    "<''String character''>",
    "<$Quote content_''>",
    "<''Terminal list''>",
    "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(38) (-" READERS_YA " '",
    "chr(0)-chr(8) chr(9) chr(11)-chr(12) ' '-& (-} chr(14)-chr(31) ~-" READERS_YA,
    "0-9 # ^",
    "0-9 #",
    AllBut({10, 13, '\''}),
    kSingleRegulars,
};

const TerminalReader::QuoteKind kDoubleQuote{
    '"',
    "<Double quote content>",
    "<\"String list\">",
    "<\"String character\">",
    "<$Double quote content_\">",
    "<\"Terminal list\">",
    "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(33) #-" READERS_YA " chr(34)",
    "chr(0)-chr(8) chr(9) chr(11)-chr(12) ' '-! #-} chr(14)-chr(31) ~-" READERS_YA,
    "0-9 A-F a-f # ^",
    "0-9 A-F a-f #",
    AllBut({10, 13, '"'}),
    kDoubleRegulars,
};

} // namespace

TerminalReader::TerminalReader(const ReaderHooks& hooks) : ReaderFrame(hooks, kRangeProcs) {}

void TerminalReader::ParseTerminal(std::string_view callerSrc, Pos& callerInd, std::string& callerErrMsg,
                                   bool& callerBad, Pos parentIndex, std::string_view parentNode)
{
    // The terminal begins at a character of the text, or at its end (where it is missing).
    if (callerInd < 1 || callerInd > static_cast<Pos>(callerSrc.size()) + 1)
        throw ReaderFailure("A terminal is read from position " + std::to_string(callerInd) + ", outside the text of " +
                            std::to_string(callerSrc.size()) + " characters.");
    ListenToTree();
    Src = callerSrc;
    indSrc = 0;
    LenSrc = static_cast<Pos>(Src.size());
    ErrMsg.clear();
    bad = false;
    LowCase = false;
    upperBound_ = false;
    listRead_ = false;
    // One short, so that Scan steps to callerInd and loads its character; a callerInd of size + 1
    // loads fin at once.
    indSrc = callerInd - 1;
    Scan();
    Terminals({parentIndex, parentNode});
    callerErrMsg = ErrMsg;
    // After an error the terminal's end is unknown; the error position is the honest answer.
    callerInd = bad ? indSrc : TerminalEnd;
    callerBad = bad;
}

void TerminalReader::Terminals(const Node& p)
{
    const Node n = Enter(p, "<Terminals>");
    if (!kNotSpace.has(LL1)) {
        Fail(n, "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) !-" READERS_YA);
        return;
    }
    Terminal(n);
    if (bad) return;
    TerminalRange(n);
    if (bad) return;
    Complete(n);
}

void TerminalReader::Terminal(const Node& p)
{
    const Node n = Enter(p, "<Terminal>");
    if (kSingle.has(LL1)) {
        NamedChar(n, "<Terminal Character>", kSingle,
                  "chr(0)-chr(8) chr(11)-chr(12) ! #-& (-} chr(14)-chr(31) ~-" READERS_YA);
    } else if (LL1 == '\'' || LL1 == '"') {
        Consume(n);
        // LL0 is the quote just consumed and picks the kind: single quotes read decimal codes,
        // double quotes hex codes.
        QuoteContent(n, LL0 == '\'' ? kSingleQuote : kDoubleQuote);
    } else {
        Fail(n, "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) ! #-& (-" READERS_YA " ' chr(34)");
        return;
    }
    if (bad) return;
    Complete(n);
}

void TerminalReader::TerminalRange(const Node& p)
{
    const Node n = Enter(p, "<Terminal range>");
    if (LL1 == '-') {
        // A negated list, read in CodeContent, cannot be a range's lower bound, so a '-' after it
        // fails.
        if (listRead_) {
            Fail(n, "chr(0)-chr(44) .-" READERS_YA " finish");
            return;
        }
        B().BKSTRB();
        Consume(n);
        upperBound_ = true;
        Terminal(n);
        upperBound_ = false;
        if (bad) return;
        B().BKSTRE();
        // indSrc stands on the character after the bound: for "a-z " read from 1, indSrc is 4 and
        // TerminalEnd 3, the bound's last character.
        TerminalEnd = indSrc - 1;
        // The next Scan gives the end marker: the character after the terminal is read
        // only for the tree.
        LenSrc = indSrc - 1;
        CharProc(n, "<Exit character range>", kAll,
                 "chr(0)-chr(8) chr(9) chr(13) ' '-} chr(10)-chr(12) chr(14)-chr(31) ~-" READERS_YA);
    } else if (LL1 != fin) {
        B().BKSTRM();
        // For "a b" read from 1, indSrc is 2 after 'a', so TerminalEnd and LenSrc are 1; the space
        // is read as the exit character and the next Scan gives fin.
        TerminalEnd = indSrc - 1;
        LenSrc = indSrc - 1;
        CharProc(n, "<Exit character>", kNotDash,
                 "chr(0)-chr(8) chr(9) chr(13) ' '-, .-} chr(10)-chr(12) chr(14)-chr(31) ~-" READERS_YA);
    } else {
        // At the end of the text indSrc is size + 1, so TerminalEnd is the text's last character
        // and no exit character is read.
        B().BKSTRM();
        TerminalEnd = indSrc - 1;
    }
    if (bad) return;
    Complete(n);
}

void TerminalReader::QuoteContent(const Node& p, const QuoteKind& k)
{
    const Node n = Enter(p, k.content);
    if (k.inString.has(LL1)) {
        S().ApplyTextsFont(indSrc);
        // Text before the first content character is styled as text; the content takes the
        // terminal font at the closing quote, and BKSSYM gets each character as LL0.
        B().BKSNAI();
        CharProc(n, k.character, k.inString, k.characterExpected);
        if (bad) return;
        B().BKSSYM(LL0);
        // A string's further characters would stand outside the range.
        if (upperBound_ && LL1 != k.quote) {
            Match(n, k.quote);
            return;
        }
        StringList(n, k);
        if (bad) return;
        S().ApplyTrmFont(indSrc);
        if (!Match(n, k.quote)) return;
    } else if (LL1 == k.quote) {
        // Two quotes in a row open code content, not an empty string; CodeContent then matches the
        // two closing quotes.
        Consume(n);
        CodeContent(n, k);
        if (bad) return;
    } else {
        Fail(n, k.contentExpected);
        return;
    }
    Complete(n);
}

void TerminalReader::StringList(const Node& p, const QuoteKind& k)
{
    Node n = Enter(p, k.list);
    const NodeStack::Mark base = NestedBase();
    for (;;) {
        if (k.inString.has(LL1)) {
            B().BKSTRM();
            B().BKSNAI();
            CharProc(n, k.character, k.inString, k.characterExpected);
            if (bad) return;
            B().BKSSYM(LL0);
            // Each further character is a new level nested in the last; a tree sink sees the
            // waiting levels completed innermost first at the quote.
            PushNested(n);
            Descend(n, k.list);
            continue;
        }
        if (LL1 == k.quote) break;
        // LF, CR or the end of the text before the closing quote; the pushed levels are left
        // uncompleted.
        Fail(n, k.contentExpected);
        return;
    }
    CompleteNested(n, base);
}

void TerminalReader::CodeContent(const Node& p, const QuoteKind& k)
{
    const Node n = Enter(p, k.codes);
    const bool hex = k.quote == '"';
    if (hex ? kHexDigits.has(LL1) : kDigits.has(LL1)) {
        S().ApplyTextsFont(indSrc);
        B().BKSNAI();
        CodeValue = 0;
        Number(n, hex, kCodeForm);
        if (bad) return;
        B().BKSSYM(CodeValue);
        S().ApplyTrmFont(indSrc);
    } else if (LL1 == '#') {
        // Only the character after '#' is lower-cased, since Consume scans it with LowCase on: 'X'
        // and 'D' reach Ascii as 'x' and 'd'.
        LowCase = true;
        Consume(n);
        LowCase = false;
        Ascii(n, kCodeForm);
        if (bad) return;
    } else if (LL1 == '^' && !upperBound_) {
        // Set before the list is read so that TerminalRange refuses a following '-'; it stays set
        // until the next ParseTerminal.
        listRead_ = true;
        B().BKSBRS();
        Consume(n);
        B().BKSNEG();
        ClassMembers(n, k.termList, "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(34) $-" READERS_YA " #", kCodes,
                     k.regular);
        if (bad) return;
        B().BKSPOS();
        B().BKSWBC();
    } else {
        Fail(n, upperBound_ ? k.boundExpected : k.codesExpected);
        return;
    }
    // Code content closes with two quotes, matching the two that opened it.
    if (!Match(n, k.quote)) return;
    if (!Match(n, k.quote)) return;
    Complete(n);
}

} // namespace readers
