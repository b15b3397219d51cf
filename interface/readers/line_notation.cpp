/*
 * Reads line-based grammar notations, driving the builder with the grammar it reads and the style
 * hooks with each token's colour. LineNotationReader holds what these notations share: the loop
 * over lines, labels, "$" options, comment lines, statements and name characters. Its sets and
 * error texts come from a LineLexicon and a LineKinds table. BracketNotationReader adds the
 * bracket dialects from a BracketDialect: "<...>" heads, "|" continuations, an optional ";" end,
 * "[ ]" and "{ }" groups under a depth limit, and hints of names further on. A syntax error sets
 * bad and ErrMsg, and a group nested too deep throws ReaderFailure.
 */
#include "line_notation.h"

#include <algorithm>
#include <cstring>

namespace readers {

namespace {

// Code ranges, each with the node name LineProcedures is given for it.
constexpr RangeProc kRangeProcs[] = {
    {0, 8, "<chr0-chr8>"},
    {14, 31, "<chr14-chr31>"},
    {126, 255, "<~-chr255>"},
};

constexpr CharSet kSpace = Codes({{9, 10}, {13, 13}, {32, 32}});
// Nonterminal characters: every code but CR and ">".
constexpr CharSet kNameChar = Codes({{0, 12}, {14, 61}, {63, 255}});
constexpr CharSet kAllCodes = Codes({{0, 255}});
constexpr CharSet kBlank = Codes({{9, 9}, {32, 32}});
// Label characters leave out blanks, line ends, "!", "$", "'", "/", "<", "`" and "|", so a label
// stops where a rule, an action or a comment mark begins.
constexpr CharSet kLabelChar =
    Codes({{0, 8}, {11, 12}, {14, 31}, {34, 35}, {37, 38}, {40, 46}, {48, 59}, {61, 95}, {97, 123}, {125, 255}});

// The two lexicons built from this differ only in spelledCodes, the last field.
constexpr LineLexicon BracketLexicon(bool spelledCodes)
{
    return {
        kAllCodes,
        "chr(0)-chr(255)",
        AllBut({13}),
        "chr(0)-chr(12) chr(14)-chr(255) chr(13)",
        "chr(0)-chr(8) chr(9)-chr(12) ' '-} chr(14)-chr(31) ~-" READERS_YA,
        Codes({{0, 12}, {14, 95}, {97, 255}}),
        "chr(0)-chr(12) chr(14)-chr(95) a-" READERS_YA,
        "chr(0)-chr(12) chr(14)-chr(95) a-" READERS_YA " `",
        "chr(0)-chr(8) chr(9)-chr(12) ' '-_ a-} chr(14)-chr(31) ~-" READERS_YA,
        spelledCodes,
    };
}

// A name's "chr(", one to three digits of a value up to 255 and ")" at `at` (0-based) stands
// for that one code, the way the engine prints a code that cannot stand in the name: its
// length (and the code), else 0.
std::size_t CodeSpellingAt(std::string_view src, std::size_t at, int& code)
{
    // Example: at the "c" of "chr(65)", the loop reads 6 and 5, finds ")" and returns 7 with code
    // 65. "chr(256)", "chr()" and "chr(1234)" (a fourth digit where ")" must be) all return 0 and
    // leave code as it was.
    constexpr std::string_view open = "chr(";
    if (src.substr(at, open.size()) != open) return 0;
    std::size_t i = at + open.size();
    int value = 0, digits = 0;
    while (i < src.size() && digits < 3 && src[i] >= '0' && src[i] <= '9') {
        value = value * 10 + (src[i++] - '0');
        ++digits;
    }
    if (digits == 0 || value > 255 || i >= src.size() || src[i] != ')') return 0;
    code = value;
    return i + 1 - at;
}

} // namespace

// The bracket lexicon reads "chr(" in a name as plain characters; the typical lexicon reads it as
// a spelt code.
constinit const LineLexicon kBracketLexicon = BracketLexicon(false);
constinit const LineLexicon kTypicalLexicon = BracketLexicon(true);

constinit const LineKinds kBracketLines{
    kAllCodes,
    "chr(0)-chr(255) finish",
    Codes({{0, 8}, {11, 12}, {14, 31}, {34, 35}, {37, 38}, {40, 46}, {48, 255}}),
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) chr(34)-# %-& (-. 0-; =-_ a-{ }-" READERS_YA " < ` |",
    Codes({{'<', '<'}, {'|', '|'}}),
    "< | `",
    Codes({{'!', '!'}, {'\'', '\''}, {'/', '/'}}),
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) chr(34)-# %-& (-. 0-" READERS_YA " $ ! ' / finish",
};

LineNotationReader::LineNotationReader(const ReaderHooks& hooks, const LineLexicon& lexicon, const LineKinds& lines,
                                       int maxGroupDepth)
        : LineProcedures(hooks, kRangeProcs), lx_(lexicon), lines_(lines), maxGroupDepth_(maxGroupDepth)
{}

void LineNotationReader::OpenGroup()
{
    // The depth is raised before the test, so with a limit of 3 the fourth nested bracket throws.
    // The message gives the limit and indSrc.
    if (++groupDepth_ > maxGroupDepth_)
        throw ReaderFailure("Groups are nested more than " + std::to_string(maxGroupDepth_) + " deep at character " +
                            std::to_string(indSrc) + ".");
}

void LineNotationReader::ReadText(std::string_view source, std::string& ErrorMsg, std::string_view start)
{
    Begin(source);
    const Node n = Enter({1, ""}, start);
    // BKSACT is made unless the first character fails the line-start test, so an empty text (LL1
    // fin) gets it too. The closing text-font call ends the last coloured span.
    if (LL1 != fin && !lines_.lineStart.has(LL1)) {
        Fail(n, lines_.lineExpected);
    } else {
        B().BKSACT();
        Notation(n);
        if (!bad) {
            S().ApplyTextsFont(indSrc);
            Complete(n);
        }
    }
    ErrorMsg = ErrMsg;
}

void LineNotationReader::Notation(const Node& p)
{
    const auto space = [&](const Node& n) { Space(n); };
    Lines(p, lines_.lineStart, lines_.lineExpected, "<Notation content>", space, [&](const Node& c) {
        // A labelled line gets a "<Rule|Action>" node under its content node. Both nodes are
        // pushed and the inner one is handed back to Lines, one level deeper than an unlabelled
        // line.
        if (lines_.labelStart.has(LL1)) {
            Label(c);
            if (bad) return c;
            const Node ra = Enter(c, "<Rule|Action>");
            if (lines_.ruleStart.has(LL1)) {
                Rule(ra);
            } else if (LL1 == '`') {
                Action(ra);
            } else {
                Fail(ra, lines_.ruleActionExpected);
            }
            if (!bad) {
                PushNested(c);
                PushNested(ra);
            }
            return ra;
        }
        if (LL1 == '$') {
            Option(c);
        } else if (lines_.commentStart.has(LL1)) {
            CommentLine(c);
        } else {
            Fail(c, lines_.contentExpected);
        }
        if (!bad) PushNested(c);
        return c;
    });
}

void LineNotationReader::RuleHead(const Node& n)
{
    Nonterminal(n);
    if (bad) return;
    // BKSNLI and BKSGMN follow the head's name. ruleHeadRead_ then lets later "|" lines through
    // Continuation, which fails such a line if it comes before any head.
    B().BKSNLI();
    B().BKSGMN();
    ruleHeadRead_ = true;
    Space(n);
    if (bad) return;
    Definition(n);
}

void LineNotationReader::Continuation(const Node& n, std::string_view heads)
{
    if (ruleHeadRead_) Consume(n);
    else Fail(n, heads);
}

void LineNotationReader::RightParts(const Node& p, bool semicolon)
{
    List(p, "<Right parts>", [&](const Node& n) {
        if (LL1 == '|') {
            Consume(n);
            RightPart(n);
            return Next::More;
        }
        // In the line dialect, the CR and LF that end the rule are read here. In the ";" dialect,
        // the ";" is left for Rule to match: "<A> ::= x | y;" takes " y" as the last right part
        // and stops at ";".
        if (!semicolon && LL1 == '\r') {
            Consume(n);
            Match(n, '\n');
        } else if (!semicolon || LL1 != ';') {
            Fail(n, semicolon ? "| ;" : "| chr(13)");
        }
        return Next::Done;
    });
}

// The characters of a nonterminal or action name: at least one, each handed to BKSSYM.
void LineNotationReader::NameCharacters(const Node& p, bool action)
{
    const CharSet& set = action ? lx_.actionChar : kNameChar;
    const bool spelled = lx_.spelledCodes;
    const int close = action ? '`' : '>';
    const std::string_view listName = action ? "<Action character list>" : "<Nonterminal character list>";
    const std::string_view charName = action ? "<Action character>" : "<Nonterminal character>";
    const std::string_view charExpected =
        action ? lx_.actionCharExpected : "chr(0)-chr(8) chr(9)-chr(12) ' '-= ?-} chr(14)-chr(31) ~-" READERS_YA;
    const std::string_view nameExpected =
        action ? lx_.actionNameExpected : "chr(0)-chr(12) chr(14)-chr(61) ?-" READERS_YA;
    const std::string_view listExpected =
        action ? lx_.actionListExpected : "chr(0)-chr(12) chr(14)-chr(61) ?-" READERS_YA " >";

    Node n = Enter(p, action ? "<Action name>" : "<Nonterminal name>");
    const NodeStack::Mark base = NestedBase();
    // Where a spelt code begins, the run of plain characters ends.
    const auto spelling = [&](Pos at) {
        int code = 0;
        const std::size_t i = static_cast<std::size_t>(at - 1);
        return spelled && Src[i] == 'c' && CodeSpellingAt(Src, i, code) != 0;
    };
    bool first = true;
    for (;;) {
        // Without a tree sink a plain character is a Scan and its code: the levels are not
        // seen, so a run of them goes to the builder at one go.
        if (!Tracing()) {
            const std::string_view run = SkipRun(set, spelling);
            if (!run.empty()) {
                // Lower-cased codes are not the text's bytes: those go one at a time.
                if (LowCase) {
                    for (const unsigned char c : run) B().BKSSYM(kLowerCodes[c]);
                } else {
                    B().SpellName(run);
                }
                // n now stands for a list level at the run's end, the same name that Descend gives
                // in the per-character path, and the name is no longer empty.
                n.index = indSrc;
                n.name = listName;
                first = false;
            }
        }
        if (set.has(LL1)) {
            // A spelt code is read character by character, as the name's characters always
            // were, and built as the one code it stands for.
            int code = LL1;
            // With spelled codes, "<chr(65)>" gives a spelling of 7: the seven characters each
            // take a "<Nonterminal character>" node one list level deeper, and a single BKSSYM(65)
            // follows. Where "chr(" is not a full spelling, CodeSpellingAt gives 0, spelling stays
            // 1 and the "c" is a plain character whose code is LL0.
            std::size_t spelling = 1;
            if (spelled && LL1 == 'c' && indSrc >= 1)
                spelling = std::max<std::size_t>(1, CodeSpellingAt(Src, static_cast<std::size_t>(indSrc - 1), code));
            for (std::size_t k = 0; k < spelling; ++k) {
                CharProc(n, charName, set, charExpected);
                if (bad) return;
                if (spelling == 1) code = LL0;
                if (k + 1 < spelling) {
                    PushNested(n);
                    Descend(n, listName);
                }
            }
            B().BKSSYM(code);
            PushNested(n);
            Descend(n, listName);
            first = false;
            continue;
        }
        // The closing character ends the name only after at least one character, so "<>" fails
        // with the name's first expected text.
        if (!first && LL1 == close) break;
        Fail(n, first ? nameExpected : listExpected);
        return;
    }
    CompleteNested(n, base);
}

void LineNotationReader::Statement(const Node& p)
{
    const Node n = Enter(p, "<Statement>");
    if (!lx_.statementStart.has(LL1)) {
        Fail(n, lx_.statementExpected);
        return;
    }
    S().ApplyTextsFont(indSrc);
    LineContent(n, "<Statement content>", true);
    if (bad) return;
    S().ApplyActFont(indSrc);
    if (!Match(n, '\r') || !Match(n, '\n')) return;
    Complete(n);
}

void LineNotationReader::LineContent(const Node& p, std::string_view name, bool build)
{
    // With build set, the per-character path is always taken, since each character goes to BKSS;
    // only unbuilt contents without tracing are skipped as one run.
    if (!build && !Tracing()) {
        const Node n = Enter(p, name);
        SkipRun(lx_.lineChar);
        if (LL1 != '\r') Fail(n, lx_.lineContentExpected);
        return;
    }
    List(p, name, [&](const Node& n) {
        if (lx_.lineChar.has(LL1)) {
            CharProc(n, "<Statement character>", lx_.lineChar, lx_.lineCharExpected);
            if (!bad && build) B().BKSS(LL0);
            return Next::More;
        }
        if (LL1 != '\r') Fail(n, lx_.lineContentExpected);
        return Next::Done;
    });
}

void LineNotationReader::CommentLine(const Node& p)
{
    const Node n = Enter(p, "<Comment>");
    if (LL1 != '!' && LL1 != '\'' && LL1 != '/') {
        Fail(n, "! ' /");
        return;
    }
    S().ApplyTextsFont(indSrc);
    CommentPrefix(n);
    if (bad) return;
    // LineContent gets build false, so the comment's characters make no BKSS calls.
    LineContent(n, "<Comment content>", false);
    if (bad) return;
    S().ApplyCnsFont(indSrc);
    if (!Match(n, '\r') || !Match(n, '\n')) return;
    Complete(n);
}

// Hints are wanted only when a builder is present and takes them; this is settled once, here.
BracketNotationReader::BracketNotationReader(const ReaderHooks& hooks, const LineLexicon& lexicon,
                                             const BracketDialect& dialect, int maxGroupDepth)
        : LineNotationReader(hooks, lexicon, dialect.lines, maxGroupDepth), d_(dialect), terminal_(hooks),
          hintable_(hooks.builder && hooks.builder->TakesHints())
{}

void BracketNotationReader::Read(std::string_view SourceStr, std::string& ErrorMsg)
{
    // hinted_ starts at 0 for each text, and texts shorter than HintFromBytes are read without
    // hints.
    hinted_ = 0;
    hinting_ = hintable_ && SourceStr.size() >= HintFromBytes;
    ReadText(SourceStr, ErrorMsg, d_.start);
}

void BracketNotationReader::Label(const Node& p)
{
    List(p, "<Label>", [&](const Node& n) {
        // Every label character is followed by a gap; the label ends where a rule or an action
        // starts.
        if (kLabelChar.has(LL1)) {
            CharProc(n, "<Label character>", kLabelChar,
                     "chr(0)-chr(8) chr(11)-chr(12) chr(34)-# %-& (-. 0-; =-_ a-{ } chr(14)-chr(31) ~-" READERS_YA);
            if (!bad) Gap(n);
            return Next::More;
        }
        if (!lines_.ruleStart.has(LL1) && LL1 != '`') Fail(n, lines_.labelExpected);
        return Next::Done;
    });
}

void BracketNotationReader::Rule(const Node& p)
{
    const Node n = Enter(p, "<Rule>");
    if (LL1 == '<') {
        RuleHead(n);
        if (bad) return;
    } else if (LL1 == '|' && !d_.semicolon) {
        Continuation(n, "<");
        if (bad) return;
    } else {
        Fail(n, d_.semicolon ? "<" : "< |");
        return;
    }
    RightPart(n);
    if (bad) return;
    RightParts(n, d_.semicolon);
    if (bad) return;
    if (d_.semicolon && !Match(n, ';')) return;
    Complete(n);
}

void BracketNotationReader::RightPart(const Node& p)
{
    Alternative(p, "<Right part>", d_.rightPartStart, d_.rightPartExpected);
}

// "<Grammatical symbols>", then "<Grammatical symbols list>" for every further symbol; only an
// empty first level gives BKSNUL. The lists on the way from one group into the next are loops of
// their own, not List: every group nesting costs their frames once more.
void BracketNotationReader::GrammaticalSymbols(const Node& p)
{
    Node n = Enter(p, "<Grammatical symbols>");
    const NodeStack::Mark base = NestedBase();
    bool first = true;
    for (;;) {
        if (d_.symbolStart.has(LL1)) {
            GrammaticalSymbol(n);
            if (bad) return;
            Gap(n);
            if (bad) return;
            PushNested(n);
            Descend(n, "<Grammatical symbols list>");
            first = false;
            continue;
        }
        if (!d_.symbolsEnd.has(LL1)) {
            Fail(n, d_.symbolsExpected);
            return;
        }
        if (first) B().BKSNUL();
        break;
    }
    CompleteNested(n, base);
}

inline void BracketNotationReader::BracketsContent(const Node& p)
{
    Alternative(p, "<Brackets content>", d_.bracketsStart, d_.bracketsExpected, true);
}

void BracketNotationReader::GrammaticalSymbol(const Node& p)
{
    const Node n = Enter(p, "<Grammatical symbol>");
    if (LL1 == '<') {
        Nonterminal(n);
        if (bad) return;
        B().BKSNTM();
        AfterNonterminal(n);
        if (bad) return;
    } else if (d_.plainTerminal.has(LL1)) {
        Terminal(n);
        if (bad) return;
    } else if (LL1 == '`') {
        ActionSymbol(n);
        if (bad) return;
        B().BKSACR();
    } else if (LL1 == '[' || LL1 == '{') {
        // CloseGroup runs even when a part failed, so the depth count is back where it was before
        // the error is passed up.
        OpenGroup();
        LeftBracket(n);
        if (!bad) BracketsContent(n);
        if (!bad) BracketsContentList(n);
        if (!bad) RightBracket(n);
        CloseGroup();
        if (bad) return;
    } else {
        Fail(n, d_.symbolExpected);
        return;
    }
    Complete(n);
}

void BracketNotationReader::LeftBracket(const Node& p)
{
    const Node n = Enter(p, "<Left bracket>");
    if (LL1 == '[') {
        Consume(n);
        B().BKSBRO();
    } else if (LL1 == '{') {
        Consume(n);
        (B().*d_.braceOpen)();
    } else {
        Fail(n, "[ {");
        return;
    }
    Complete(n);
}

void BracketNotationReader::BracketsContentList(const Node& p)
{
    Node n = Enter(p, "<Brackets content list>");
    const NodeStack::Mark base = NestedBase();
    while (LL1 == '|') {
        Consume(n);
        BracketsContent(n);
        if (bad) return;
        PushNested(n);
        Descend(n, "<Brackets content list>");
    }
    // Either closer ends the list here, whatever the opener was.
    if (LL1 != ']' && LL1 != '}') {
        Fail(n, "| ] }");
        return;
    }
    CompleteNested(n, base);
}

void BracketNotationReader::Gap(const Node& p)
{
    // In the ";" dialect a rule may run over several lines, so gaps include CR and LF. Without ";"
    // the CR ends the rule, so gaps are tabs and spaces only.
    if (d_.semicolon) Space(p);
    else Blanks(p);
}

void BracketNotationReader::Blanks(const Node& p)
{
    CharList(p, "<Blanks>", kBlank, kAllCodes, false, "chr(9) ' ' chr(0)-chr(8) chr(10)-chr(31) !-" READERS_YA);
}

void BracketNotationReader::Space(const Node& p) { CharList(p, "<Space>", kSpace, kAllCodes, true, {}); }

void BracketNotationReader::Nonterminal(const Node& p)
{
    // No hints are given while LowCase is on, since the engine then gets lower-cased codes rather
    // than the text's bytes.
    if (hinting_ && !LowCase) HintNamesAhead();
    StyledToken(p, "<Nonterminal>", '<', &StyleHooks::ApplyNtmFont, [&](const Node& n) {
        B().BKSNAI();
        NameCharacters(n, false);
        if (!bad) Match(n, '>');
    });
}

// The scan only ever moves on, so that each byte of the text is looked at once. What it takes
// for a name may be none (a "<" in a terminal or a comment): a hint changes nothing. A name
// whose bytes would not be its codes (a spelt "chr(" code) is left out.
void BracketNotationReader::HintNamesAhead()
{
    const std::size_t size = Src.size();
    const std::size_t here = static_cast<std::size_t>(indSrc); // just past this name's "<"
    // When the scan has fallen level with or behind this name, up to HintDistance names are hinted
    // at once. When it is already ahead, only one more is hinted, so it keeps a lead without
    // passing over the text twice.
    std::size_t at = std::max(hinted_, here);
    for (int k = hinted_ <= here ? HintDistance : 1; k > 0 && at < size; --k) {
        const void* open = std::memchr(Src.data() + at, '<', size - at);
        if (!open) {
            at = size;
            break;
        }
        const std::size_t first = static_cast<std::size_t>(static_cast<const char*>(open) - Src.data()) + 1;
        std::size_t end = first;
        bool plain = true;
        // A name ends at ">" or CR. Any "(" in it, not only a spelt code, leaves it unhinted, as
        // do an empty name and one cut off by a CR. Example: with "<B> <C(x)>" ahead, "B" is
        // hinted, "C(x)" is passed over, and at ends on its ">".
        for (; end < size && Src[end] != '>' && Src[end] != '\r'; ++end) plain &= Src[end] != '(';
        at = end;
        if (plain && end > first && end < size && Src[end] == '>') B().HintName(Src.substr(first, end - first));
    }
    hinted_ = at;
}

void BracketNotationReader::Terminal(const Node& n)
{
    // terminal_ is handed the source, the position, the error text, the bad flag and this node's
    // index and name. The CharProc that follows reads one character of the plain-terminal set.
    terminal_.ParseTerminal(Src, indSrc, ErrMsg, bad, n.index, n.name);
    CharProc(n, "<Terminal character>", d_.plainTerminal, d_.terminalCharExpected);
}

} // namespace readers
