/*
 * Reads grammars in the W3C notation by giving the line-notation reader this notation's character
 * sets and error texts and overriding its per-rule readers. Most methods Enter a named tree node,
 * test LL1 against a set, Consume or call a sub-reader, and on an unexpected character Fail with
 * the text of what could have come there. Callers test bad after each step and return at once, so
 * nothing more is read after a failure. Right-recursive rules, such as symbol lists and comment
 * bodies, run as loops that PushNested and Descend, then CompleteNested back to a saved mark.
 */
#include "w3c_reader.h"

#include <vector>

namespace readers {

namespace {

// Codes 9, 10, 13 and 32; a '/' in the same place starts a comment instead (see Space).
constexpr CharSet kSpaceChar = Codes({{9, 10}, {13, 13}, {32, 32}});
// Everything except whitespace codes and the notation's operator, bracket and quote characters, so
// a name ends at the first of these.
constexpr CharSet kNameChar =
    AllBut({9, 10, 13, 32, '"', '!', '#', '$', '\'', '(', ')', '*', '+', '-', '/', ':', '?', '[', ']', '^', '`', '|'});
constexpr CharSet kLabelPrefix =
    Codes({{'"', '#'}, {'\'', '+'}, {'-', '-'}, {':', ':'}, {'?', '?'}, {'[', '['}, {']', '^'}});
constexpr CharSet kContentStart = AllBut({9, 10, 13, 32, '!', '$', '/'});
constexpr CharSet kLabelChar = AllBut({9, 32, '/'});
constexpr CharSet kRightPartStart = AllBut({10, '!', '$', ')', '*', '+', '-', ':', '?', ']', '^'});
constexpr CharSet kBracketsStart = AllBut({10, 13, '!', '$', '*', '+', '-', ':', '?', ']', '^'});
constexpr CharSet kSymbolOpen = AllBut({9, 10, 13, 32, '!', '$', ')', '*', '+', '-', '/', ':', '?', ']', '^', '|'});
// A symbol list may end only at code 13, ')' or '|'.
constexpr CharSet kSymbolsEnd = Codes({{13, 13}, {')', ')'}, {'|', '|'}});
// Codes 9 and 32 plus '/', since a comment may stand wherever a blank does.
constexpr CharSet kBlankChar = Codes({{9, 9}, {32, 32}, {'/', '/'}});
// The characters that may follow a run of blanks without error; any other one fails in BlanksStar.
constexpr CharSet kBlanksStarEnd =
    Codes({{0, 8}, {11, 31}, {34, 35}, {37, 41}, {44, 44}, {46, 46}, {48, 57}, {59, 62}, {64, 92}, {95, 255}});
// Characters that may end a nonterminal name once at least one name character has been read.
constexpr CharSet kNameEnd =
    Codes({{9, 10}, {13, 13}, {32, 32}, {')', '+'}, {'-', '-'}, {'/', '/'}, {':', ':'}, {'?', '?'}, {'|', '|'}});
constexpr CharSet kExpEnd = Codes({{9, 9}, {13, 13}, {32, 32}, {')', ')'}, {'/', '/'}, {'|', '|'}});
constexpr CharSet kCodeEnd =
    Codes({{9, 9}, {13, 13}, {32, 32}, {'#', '#'}, {')', ')'}, {'-', '-'}, {'/', '/'}, {']', ']'}, {'|', '|'}});
constexpr CharSet kNotStar = AllBut({'*'});
constexpr CharSet kNotStarSlash = AllBut({'*', '/'});
constexpr CharSet kNegationEmpty = AllBut({9, 10, 13, '^'});
constexpr CharSet kSimpleFirst = AllBut({9, 10, 13, '#', '^'});
constexpr CharSet kSimpleNext = AllBut({9, 10, 13, '-', ']'});
constexpr CharSet kSimpleSecond = AllBut({9, 10, 13});
const CodeForm kCodeForm{kCodeEnd, "0-9 chr(9) chr(13) ' ' # ) - / ] |", "0-9 A-F a-f chr(9) chr(13) ' ' # ) - / ] |",
                         true};
constexpr CharSet kHash = Codes({{'#', '#'}});
constexpr CharSet kClassEnd = Codes({{']', ']'}});

// A macro rather than a constant so it can be joined by literal concatenation with further
// expected characters in Rule, GrammaticalSymbol and Nonterminal.
#define W3C_NAME_EXPECTED "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) %-& , . 0-9 ;-> @-Z \\ _ a-{ }-" READERS_YA
constexpr std::string_view kNameExpected = W3C_NAME_EXPECTED;
constexpr std::string_view kSymbolsExpected =
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) chr(34)-# %-( , . 0-9 ;-> @-\\ _-{ }-" READERS_YA " chr(13) ) |";
constexpr std::string_view kExpExpected = "* + ? chr(9) chr(13) ' ' ) / |";
constexpr std::string_view kBlankExpected = "chr(9) ' ' /";
constexpr std::string_view kCommentContentExpected = "chr(0)-chr(41) +-" READERS_YA " *";
constexpr std::string_view kSimpleListExpected = "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(34) $-] _-" READERS_YA;

// The members of a character class "[...]": codes, or characters. A code alone is a terminal too.
constexpr MemberForm kSingleCode{"<Simple ASCII Terminal>", kHash, "#", {}, {}, &kCodeForm, nullptr};
// Its upper bound is kSingleCode, whose range pointer is null, so a code range cannot chain into
// another range.
constexpr RangeForm kCodeRange{"<ASCII Terminal range>", Codes({{'#', '#'}, {']', ']'}}), "- # ]", kSingleCode};
constexpr MemberForm kCode{"<ASCII Terminal>", kHash, "#", {}, {}, &kCodeForm, &kCodeRange};
// Both the first and the following members use kCode, and the list stops at ']'.
constexpr MemberListForm kCodes{"<ASCII Terminal list>", kCode, "<ASCII Terminal*>", kCode, kClassEnd, "# ]"};

// The upper bound of a range is the character alone, without a node of its own.
constexpr MemberForm kSecondChar{
    {},
    kSimpleSecond,
    {},
    "<Terminal character second>",
    "chr(0)-chr(8) chr(11)-chr(12) ' '-} chr(14)-chr(31) ~-" READERS_YA,
    nullptr,
    nullptr,
};
// Both character forms point here; the upper bound kSecondChar has a null range pointer, so
// "a-c-e" cannot form a chained range.
constexpr RangeForm kCharRange{
    "<Simple Terminal range>",
    kSimpleSecond,
    "- chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(44) .-" READERS_YA,
    kSecondChar,
};
// kSimpleFirst refuses '#' and '^' but admits '-' and ']', while kSimpleNext does the reverse for
// these four, so '-' or ']' can stand as a member only in first place.
constexpr MemberForm kFirstChar{
    "<Simple Terminal first>",
    kSimpleFirst,
    kSimpleListExpected,
    "<Terminal character first>",
    "chr(0)-chr(8) chr(11)-chr(12) ' '-chr(34) $-] _-} chr(14)-chr(31) ~-" READERS_YA,
    nullptr,
    &kCharRange,
};
constexpr MemberForm kNextChar{
    "<Simple Terminal>",
    kSimpleNext,
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(44) .-\\ ^-" READERS_YA,
    "<Terminal character>",
    "chr(0)-chr(8) chr(11)-chr(12) ' '-, .-\\ ^-} chr(14)-chr(31) ~-" READERS_YA,
    nullptr,
    &kCharRange,
};
constexpr MemberListForm kChars{
    "<Simple Terminal list>",
    kFirstChar,
    "<Simple Terminal*>",
    kNextChar,
    kClassEnd,
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(44) .-\\ ^-" READERS_YA " ]",
};

// Line-level sets with their expected texts; one is kNameChar extended by '|', the two ways Rule
// can begin.
const LineKinds kW3CLines{
    Codes({{0, 255}}),
    "chr(0)-chr(255) finish",
    kContentStart,
    "chr(34)-# '-+ - : ? [ ]-^ chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) %-& , . 0-9 ;-> @-Z \\ _-" READERS_YA,
    CharSet(kNameChar).add('|', '|'),
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) %-& , . 0-9 ;-> @-Z \\ _ a-" READERS_YA " `",
    Codes({{'!', '!'}}),
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(31) chr(34)-# %-. 0-" READERS_YA " $ ! finish",
};

const LineLexicon kW3CLexicon{
    AllBut({10}),
    "chr(0)-chr(9) chr(11)-chr(255)",
    AllBut({10, 13}),
    "chr(0)-chr(9) chr(11)-chr(12) chr(14)-chr(255) chr(13)",
    "chr(0)-chr(8) chr(9) chr(11)-chr(12) ' '-} chr(14)-chr(31) ~-" READERS_YA,
    AllBut({9, 10, 13, '`'}),
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(95) a-" READERS_YA,
    "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(95) a-" READERS_YA " `",
    "chr(0)-chr(8) chr(11)-chr(12) ' '-_ a-} chr(14)-chr(31) ~-" READERS_YA,
};

} // namespace

// Everything that differs between single and double quoted strings: the closing quote, node names,
// expected texts and the characters allowed inside.
struct W3CReader::QuoteKind {
    int quote;
    std::string_view content, list, character;
    std::string_view contentExpected, listExpected, characterExpected;
    CharSet inString;
};

namespace {

// inString excludes only the single quote, so double quotes and line-break codes may stand inside.
const W3CReader::QuoteKind kSingleQuote{
    '\'',
    "<Quoted content>",
    "<Quoted terminal list>",
    "<Quoted character>",
    "chr(0)-chr(38) (-" READERS_YA,
    "chr(0)-chr(38) (-" READERS_YA " '",
    "chr(0)-chr(8) chr(9)-chr(13) ' '-& (-} chr(14)-chr(31) ~-" READERS_YA,
    AllBut({'\''}),
};

const W3CReader::QuoteKind kDoubleQuote{
    '"',
    "<Double quoted content>",
    "<Double quoted terminal list>",
    "<Double quoted character>",
    "chr(0)-chr(33) #-" READERS_YA,
    "chr(0)-chr(33) #-" READERS_YA " chr(34)",
    "chr(0)-chr(8) chr(9)-chr(13) ' '-! #-} chr(14)-chr(31) ~-" READERS_YA,
    AllBut({'"'}),
};

} // namespace

// The reader lives only for this one call, so nothing it holds carries over to the next text.
void BNF_W3C(std::string_view SourceStr, std::string& ErrorMsg, const ReaderHooks& hooks)
{
    W3CReader(hooks).BNF_W3C(SourceStr, ErrorMsg);
}

W3CReader::W3CReader(const ReaderHooks& hooks) : LineNotationReader(hooks, kW3CLexicon, kW3CLines) {}

void W3CReader::BNF_W3C(std::string_view SourceStr, std::string& ErrorMsg)
{
    ReadText(SourceStr, ErrorMsg, "<BNF_W3C>");
}

// Space characters and comments, possibly none.
void W3CReader::Space(const Node& p)
{
    // Each pass consumes one space character or reads one whole comment; any other character ends
    // the list without failing here.
    List(p, "<Space>", [&](const Node& n) {
        if (kSpaceChar.has(LL1)) Consume(n);
        else if (LL1 == '/') Comment(n);
        else return Next::Done;
        return Next::More;
    });
}

// A production number such as "[12]": read and shown in the tree only.
void W3CReader::Label(const Node& p)
{
    // A prefix character starts a label, whose characters and blanks follow; with no label, LL1
    // must instead be able to start a rule or be '`'.
    const Node n = Enter(p, "<Label>");
    if (kLabelPrefix.has(LL1)) {
        const Node prefix = Enter(n, "<Label prefix>");
        Consume(prefix);
        Complete(prefix);
        LabelCharacterList(n);
        if (bad) return;
        Blanks(n);
        if (bad) return;
    } else if (!lines_.ruleStart.has(LL1) && LL1 != '`') {
        Fail(n, lines_.labelExpected);
        return;
    }
    Complete(n);
}

void W3CReader::LabelCharacterList(const Node& p)
{
    // Label characters run until code 9, code 32 or '/', the characters that begin the blanks
    // Label reads next.
    List(p, "<Label character list>", [&](const Node& n) {
        if (kLabelChar.has(LL1)) {
            CharProc(n, "<Label character>", kLabelChar,
                     "chr(0)-chr(8) chr(10)-chr(13) !-. 0-} chr(14)-chr(31) ~-" READERS_YA);
            return Next::More;
        }
        if (!kBlankChar.has(LL1)) Fail(n, "chr(0)-chr(8) chr(10)-chr(31) !-. 0-" READERS_YA " chr(9) ' ' /");
        return Next::Done;
    });
}

void W3CReader::Rule(const Node& p)
{
    const Node n = Enter(p, "<Rule>");
    // A name starts a new rule head and '|' continues the previous rule's alternatives; both forms
    // then read one right part and any further ones.
    if (kNameChar.has(LL1)) {
        RuleHead(n);
        if (bad) return;
    } else if (LL1 == '|') {
        Continuation(n, kNameExpected);
        if (bad) return;
    } else {
        Fail(n, W3C_NAME_EXPECTED " |");
        return;
    }
    RightPart(n);
    if (bad) return;
    RightParts(n);
    if (bad) return;
    Complete(n);
}

void W3CReader::RightPart(const Node& p)
{
    Alternative(p, "<Right part>", kRightPartStart,
                "chr(0)-chr(9) chr(11)-' ' chr(34)-# %-( , .-9 ;-> @-\\ _-" READERS_YA);
}

// <Grammatical symbols> ::= <Grammatical symbol> <Symbols with blanks> | (empty: BKSNUL)
// <Symbols with blanks> ::= <Blanks> <Grammatical symbols list> | (empty)
// <Grammatical symbols list> ::= <Grammatical symbol> <Symbols with blanks> | (empty)
void W3CReader::GrammaticalSymbols(const Node& p)
{
    // The three rules above are unrolled: each symbol pushes its node, and blanks after it push a
    // "<Symbols with blanks>" node and descend into a new list node. For "a b)", a is read, the
    // blanks descend, b is read, ')' completes everything back to outer.
    Node n = Enter(p, "<Grammatical symbols>");
    const NodeStack::Mark outer = NestedBase();
    // Stays true only when the list ends before any symbol, the sole case that calls BKSNUL; a
    // list ending right after blanks calls nothing extra.
    bool first = true;
    for (;;) {
        if (kSymbolOpen.has(LL1)) {
            GrammaticalSymbol(n);
            if (bad) return;
            PushNested(n);
            const Node w = Enter(n, "<Symbols with blanks>");
            if (kBlankChar.has(LL1)) {
                Blanks(w);
                if (bad) return;
                PushNested(w);
                Descend(n, w, "<Grammatical symbols list>");
                first = false;
                continue;
            }
            // A symbol followed directly by an end character completes the pending "<Symbols with
            // blanks>" node as empty, together with every pushed node.
            if (kSymbolsEnd.has(LL1)) {
                CompleteNested(w, outer);
                return;
            }
            Fail(w, "chr(9) ' ' / chr(13) ) |");
            return;
        }
        if (kSymbolsEnd.has(LL1)) {
            if (first) B().BKSNUL();
            break;
        }
        Fail(n, kSymbolsExpected);
        return;
    }
    CompleteNested(n, outer);
}

void W3CReader::GrammaticalSymbol(const Node& p)
{
    // Name characters are tested first, but none of '#', '[', '(', '`' or the quotes is a name
    // character, so this order hides no branch.
    const Node n = Enter(p, "<Grammatical symbol>");
    if (kNameChar.has(LL1)) {
        Nonterminal(n);
        if (bad) return;
        Exp(n, true);
        if (bad) return;
    } else if (LL1 == '#') {
        ClassMember(n, kSingleCode);
        if (bad) return;
        // A lone code becomes a terminal through BKSTRM; kSingleCode admits no range, so
        // "#x41-#x5A" needs brackets.
        B().BKSTRM();
    } else if (LL1 == '[') {
        CharacterClass(n);
        if (bad) return;
    } else if (LL1 == '(') {
        Group(n);
        if (bad) return;
    } else if (LL1 == '`') {
        ActionSymbol(n);
        if (bad) return;
        B().BKSACR();
    } else if (LL1 == '"' || LL1 == '\'') {
        StringTerminal(n);
        if (bad) return;
    } else {
        Fail(n, W3C_NAME_EXPECTED " # chr(34) ' [ ( `");
        return;
    }
    Complete(n);
}

void W3CReader::Nonterminal(const Node& p)
{
    const Node n = Enter(p, "<Nonterminal>");
    if (!kNameChar.has(LL1)) {
        Fail(n, kNameExpected);
        return;
    }
    // BKSNAI runs once per name, then BKSSYM once per character with LL0; ApplyTextsFont and
    // ApplyNtmFont bracket the name's span from indSrc.
    S().ApplyTextsFont(indSrc);
    B().BKSNAI();
    bool first = true;
    List(n, "<Nonterminal name>", "<Nonterminal character list>", [&](const Node& m) {
        if (kNameChar.has(LL1)) {
            CharProc(m, "<Nonterminal character>", kNameChar,
                     "chr(0)-chr(8) chr(11)-chr(12) %-& , . 0-9 ;-> @-Z \\ _ a-{ } chr(14)-chr(31) ~-" READERS_YA);
            if (!bad) B().BKSSYM(LL0);
            first = false;
            return Next::More;
        }
        // An empty name fails with name characters expected; after one character only kNameEnd may
        // follow, so "abc)" ends cleanly while "abc!" fails.
        if (first || !kNameEnd.has(LL1))
            Fail(m, first ? kNameExpected : W3C_NAME_EXPECTED " chr(9)-chr(10) chr(13) ' ' )-+ - / : ? |");
        return Next::Done;
    });
    if (bad) return;
    S().ApplyNtmFont(indSrc);
    Complete(n);
}

// Closes a group or class: once, zero or more, one or more, or zero or one time. After a
// nonterminal ("<NtmExp>") the nonterminal is plain, or wrapped in a group of its own.
void W3CReader::Exp(const Node& p, bool afterNonterminal)
{
    // No suffix calls BKSNTM after a nonterminal or BKSW3C otherwise. With a suffix a nonterminal
    // first calls BKSNEX, then '*' calls BKSWBR, '+' BKSW3C and '?' BKSWBQ, and '*' or '+' add
    // BKSRPT. So "a+" calls BKSNEX, BKSW3C, BKSRPT, while a bare "(x)" calls only BKSW3C.
    const Node n = Enter(p, afterNonterminal ? "<NtmExp>" : "<Exp>");
    if (kExpEnd.has(LL1)) {
        if (afterNonterminal) B().BKSNTM();
        else B().BKSW3C();
    } else if (LL1 == '*' || LL1 == '+' || LL1 == '?') {
        if (afterNonterminal) B().BKSNEX();
        if (LL1 == '*') B().BKSWBR();
        else if (LL1 == '+') B().BKSW3C();
        else B().BKSWBQ();
        if (LL1 != '?') B().BKSRPT();
        Consume(n);
    } else {
        Fail(n, kExpExpected);
        return;
    }
    Complete(n);
}

void W3CReader::Group(const Node& n)
{
    // CloseGroup below runs whatever happens, so each OpenGroup is matched even after a failure.
    OpenGroup();
    const Node left = Enter(n, "<Left bracket>");
    Consume(left);
    B().BKSWBO();
    Complete(left);
    BracketsContent(n);
    // The later steps are skipped through !bad tests rather than returns, so that CloseGroup is
    // still reached.
    if (!bad) BracketsContentList(n);
    if (!bad) {
        const Node right = Enter(n, "<Right bracket>");
        if (LL1 != ')') Fail(right, ")");
        else {
            Consume(right);
            Complete(right);
        }
    }
    if (!bad) Exp(n, false);
    CloseGroup();
}

void W3CReader::BracketsContent(const Node& p)
{
    Alternative(p, "<Brackets content>", kBracketsStart,
                "chr(0)-chr(9) chr(11)-chr(12) chr(14)-' ' chr(34)-# %-) , .-9 ;-> @-\\ _-" READERS_YA);
}

// Gaps may be empty, unlike Blanks, which needs at least one blank character.
void W3CReader::Gap(const Node& p) { BlanksStar(p); }

void W3CReader::BracketsContentList(const Node& p)
{
    // Further alternatives follow '|' until ')', each read as one more brackets content.
    BarList(p, "<Brackets content list>", Codes({{')', ')'}}), "| )", [&](const Node& n) { BracketsContent(n); });
}

void W3CReader::Blanks(const Node& p)
{
    // At least one blank character is required here; BlanksStar then takes any more.
    const Node n = Enter(p, "<Blanks>");
    if (!kBlankChar.has(LL1)) {
        Fail(n, kBlankExpected);
        return;
    }
    BlankCharacter(n);
    if (bad) return;
    BlanksStar(n);
    if (bad) return;
    Complete(n);
}

void W3CReader::BlanksStar(const Node& p)
{
    List(p, "<Blanks*>", [&](const Node& n) {
        if (kBlankChar.has(LL1)) {
            BlankCharacter(n);
            return Next::More;
        }
        // Only a character that can follow blanks may end the run; "a ;" passes, since ';' is in
        // kBlanksStarEnd.
        if (!kBlanksStarEnd.has(LL1))
            Fail(n, "chr(9) ' ' / chr(0)-chr(8) chr(11)-chr(31) chr(34)-# %-) , . 0-9 ;-> @-\\ _-" READERS_YA);
        return Next::Done;
    });
}

void W3CReader::BlankCharacter(const Node& p)
{
    const Node n = Enter(p, "<Blank character>");
    if (LL1 == 9 || LL1 == ' ') {
        Consume(n);
    } else if (LL1 == '/') {
        Comment(n);
        if (bad) return;
    } else {
        Fail(n, kBlankExpected);
        return;
    }
    Complete(n);
}

void W3CReader::Comment(const Node& p)
{
    // The opening '/' is read and styled with ApplyCnsFont; the body is read only if Match finds
    // '*' right after it.
    StyledToken(p, "<Comment>", '/', &StyleHooks::ApplyCnsFont, [&](const Node& n) {
        if (Match(n, '*')) CommentContent(n);
    });
}

// <Comment content> ::= <Comment character> <Comment content> | * <After asterisk>
// <After asterisk> ::= * <After asterisk> | / | <Any character exept * /> <Comment content>
void W3CReader::CommentContent(const Node& p)
{
    Node n = Enter(p, "<Comment content>");
    const NodeStack::Mark outer = NestedBase();
    for (;;) {
        if (LL1 == '*') {
            Consume(n);
            PushNested(n);
            Node a = Enter(n, "<After asterisk>");
            for (;;) {
                if (LL1 == '*') {
                    Consume(a);
                    PushNested(a);
                    Descend(a, "<After asterisk>");
                } else if (LL1 == '/') {
                    Consume(a);
                    CompleteNested(a, outer);
                    return;
                } else if (kNotStarSlash.has(LL1)) {
                    CharProc(a, "<Any character exept * />", kNotStarSlash,
                             "chr(0)-chr(8) chr(9)-chr(13) ' '-) +-. 0-} chr(14)-chr(31) ~-" READERS_YA);
                    if (bad) return;
                    PushNested(a);
                    Descend(n, a, "<Comment content>");
                    break;
                } else {
                    Fail(a, "chr(0)-chr(41) +-. 0-" READERS_YA " * /");
                    return;
                }
            }
            continue;
        }
        // Without tracing, one step skips the whole run of non-'*' characters and builds no
        // per-character nodes; with tracing, each character gets its own node and nesting level
        // below.
        if (kNotStar.has(LL1) && !Tracing()) {
            // Nothing but the run's end is seen: the node stays "<Comment content>".
            SkipRun(kNotStar);
            continue;
        }
        if (kNotStar.has(LL1)) {
            CharProc(n, "<Comment character>", kNotStar,
                     "chr(0)-chr(8) chr(9)-chr(13) ' '-) +-} chr(14)-chr(31) ~-" READERS_YA);
            if (bad) return;
            PushNested(n);
            Descend(n, "<Comment content>");
            continue;
        }
        Fail(n, kCommentContentExpected);
        return;
    }
}

void W3CReader::CommentLine(const Node& p)
{
    // Must start with '!' and end with code 13 then code 10; if either is missing, the node is
    // returned without being completed.
    const Node n = Enter(p, "<Separate comment>");
    if (LL1 != '!') {
        Fail(n, "!");
        return;
    }
    S().ApplyTextsFont(indSrc);
    Consume(n);
    LineContent(n, "<Statement content>", false);
    if (bad) return;
    S().ApplyCnsFont(indSrc);
    if (!Match(n, '\r') || !Match(n, '\n')) return;
    Complete(n);
}

void W3CReader::StringTerminal(const Node& p)
{
    const Node n = Enter(p, "<String Terminal>");
    if (LL1 != '"' && LL1 != '\'') {
        Fail(n, "' chr(34)");
        return;
    }
    // The opening character picks the kind, and the same quote must close, so in 'say "x"' the
    // double quotes are ordinary characters.
    const QuoteKind& k = LL1 == '\'' ? kSingleQuote : kDoubleQuote;
    Consume(n);
    QuotedContent(n, k);
    if (bad || !Match(n, k.quote)) return;
    Complete(n);
}

// A quoted string: one terminal per character, no escapes, never empty.
void W3CReader::QuotedContent(const Node& p, const QuoteKind& k)
{
    // An empty string fails here because its first character must be in inString. For "ab", each
    // character in turn calls BKSNAI, BKSSYM(LL0) and BKSTRM.
    const Node n = Enter(p, k.content);
    if (!k.inString.has(LL1)) {
        Fail(n, k.contentExpected);
        return;
    }
    S().ApplyTextsFont(indSrc);
    const auto character = [&](const Node& m) {
        B().BKSNAI();
        CharProc(m, k.character, k.inString, k.characterExpected);
        if (bad) return;
        B().BKSSYM(LL0);
        B().BKSTRM();
    };
    character(n);
    if (bad) return;
    List(n, k.list, [&](const Node& m) {
        if (k.inString.has(LL1)) {
            character(m);
            return Next::More;
        }
        if (LL1 != k.quote) Fail(m, k.listExpected);
        return Next::Done;
    });
    if (bad) return;
    S().ApplyTrmFont(indSrc);
    Complete(n);
}

// "[", BKSBRS, an optional "^", the members, BKSPOS, "]", then closed as a group.
void W3CReader::CharacterClass(const Node& n)
{
    // GrammaticalSymbol has already entered the node, so Consume takes the '['. For "[^a]?" the
    // calls run BKSBRS, BKSNEG, the member calls, BKSPOS, then BKSWBQ from Exp.
    Consume(n);
    B().BKSBRS();
    Negation(n);
    if (bad) return;
    // Both member list forms are passed, the code list and the character list, and the expected
    // text covers simple characters and '#'.
    ClassMembers(n, "<Terminal list>", "chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(34) $-] _-" READERS_YA " #", kCodes,
                 kChars);
    if (bad) return;
    B().BKSPOS();
    if (!Match(n, ']')) return;
    Exp(n, false);
}

void W3CReader::Negation(const Node& p)
{
    const Node n = Enter(p, "<Negation>");
    // Without '^' the node completes empty; only codes 9, 10 and 13 fail here.
    if (LL1 == '^') {
        Consume(n);
        B().BKSNEG();
    } else if (!kNegationEmpty.has(LL1)) {
        Fail(n, "^ chr(0)-chr(8) chr(11)-chr(12) chr(14)-chr(93) _-" READERS_YA);
        return;
    }
    Complete(n);
}

} // namespace readers
