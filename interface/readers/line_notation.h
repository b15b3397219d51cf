// The procedures that the line-oriented grammar notations have in common: the loop over their
// lines, "::=", nonterminal and action names, action definitions, option lines and comment
// lines. A notation supplies its own "<Space>", its kinds of line and the character classes of
// its names and statements.
#pragma once

#include "line_procedures.h"
#include "terminal_reader.h"

namespace readers {

// Character classes and expected-set texts in which the notations differ.
struct LineLexicon {
    CharSet statementStart; // "<Statement>"
    std::string_view statementExpected;
    CharSet lineChar; // a character of a statement or comment line
    std::string_view lineContentExpected;
    std::string_view lineCharExpected; // "<Statement character>"
    CharSet actionChar; // a character of an action name
    std::string_view actionNameExpected, actionListExpected, actionCharExpected;
    // A name may spell a code it cannot hold as "chr(" one to three digits ")".
    bool spelledCodes = false;
};

// The kinds of line of a notation: what may open a line, and what opens a rule or action line
// (its label first), a rule behind the label, and a comment line.
struct LineKinds {
    CharSet lineStart; // "<Notation>", besides the end
    std::string_view lineExpected;
    CharSet labelStart;
    std::string_view labelExpected;
    CharSet ruleStart; // behind the label; "`" opens an action
    std::string_view ruleActionExpected;
    CharSet commentStart;
    std::string_view contentExpected;
};

class LineNotationReader : public LineProcedures {
public:
    // Groups may nest this deep, which fits a stack of 1 MB; beyond it the reading stops with
    // a ReaderFailure instead of exhausting the stack.
    static constexpr int MaxGroupDepth = 1000;

protected:
    LineNotationReader(const ReaderHooks& hooks, const LineLexicon& lexicon, const LineKinds& lines,
                       int maxGroupDepth = MaxGroupDepth);

    // Resets the per-run state and reads the first character.
    void Begin(std::string_view source)
    {
        groupDepth_ = 0;
        ruleHeadRead_ = false;
        Start(source);
    }

    // The whole text from `start` on: BKSACT and the notation's lines, unless its first character
    // can open no line.
    void ReadText(std::string_view source, std::string& ErrorMsg, std::string_view start);

    // A rule or action line's label, and the rule behind it.
    virtual void Label(const Node& p) = 0;
    virtual void Rule(const Node& p) = 0;
    // A comment line; that of the Typical-style notations is "!", "'" or "//" and the rest of
    // the line.
    virtual void CommentLine(const Node& p);
    virtual void Nonterminal(const Node& p) = 0;
    // The blanks behind BKSNL, the symbols of one alternative, one alternative.
    virtual void Gap(const Node& p) = 0;
    virtual void GrammaticalSymbol(const Node& p) = 0;
    virtual void GrammaticalSymbols(const Node& p) = 0;
    virtual void RightPart(const Node& p) = 0;

    // The head of a rule: its nonterminal, BKSNLI, BKSGMN, space and "::=".
    void RuleHead(const Node& n);
    // A line that starts with "|": its "|" consumed when a rule head was read before, else a
    // syntax error (the alternatives would belong to no rule), expecting `heads`.
    void Continuation(const Node& n, std::string_view heads);
    // One alternative ("<Right part>") opening on `start`: BKSNL, the symbols, BKSEND; with
    // `oneAtLeast` it holds at least one symbol.
    // Inline: a group nested in a group costs one more of the frame it is read in.
    [[gnu::always_inline]] void Alternative(const Node& p, std::string_view name, const CharSet& start,
                                            std::string_view expected, bool oneAtLeast = false)
    {
        const Node n = Enter(p, name);
        if (!start.has(LL1)) {
            Fail(n, expected);
            return;
        }
        B().BKSNL();
        Gap(n);
        if (bad) return;
        if (oneAtLeast) {
            GrammaticalSymbol(n);
            if (bad) return;
            Gap(n);
            if (bad) return;
        }
        GrammaticalSymbols(n);
        if (bad) return;
        B().BKSEND();
        Complete(n);
    }
    // "<Right parts>": further alternatives behind "|", up to the rule's CR LF, or up to the
    // ";" that the rule itself matches.
    void RightParts(const Node& p, bool semicolon = false);

    void NameCharacters(const Node& p, bool action) override;
    void Statement(const Node& p) override;
    // "<Statement content>" or "<Comment content>": the rest of the line up to its CR, each
    // character to BKSS when `build` is set.
    void LineContent(const Node& p, std::string_view name, bool build);

    // Around every group: counts the nesting.
    void OpenGroup();
    void CloseGroup() { --groupDepth_; }

    const LineLexicon& lx_;
    const LineKinds& lines_;

private:
    // One round per line: a rule or action line behind its label, an option or a comment.
    void Notation(const Node& p);

    int groupDepth_ = 0;
    const int maxGroupDepth_;
    bool ruleHeadRead_ = false;
};

// What the notations whose rules use "<" ">" names read differently: the start symbol, the
// character classes that open or end a construct, and the expected-set texts.
struct BracketDialect {
    bool semicolon; // a rule ends with ";", not with its line
    std::string_view start;
    const LineKinds& lines;
    CharSet rightPartStart;
    std::string_view rightPartExpected;
    CharSet symbolStart;
    CharSet symbolsEnd;
    std::string_view symbolsExpected;
    CharSet plainTerminal;
    std::string_view symbolExpected;
    std::string_view terminalCharExpected;
    CharSet bracketsStart;
    std::string_view bracketsExpected;
    void (Builder::*braceOpen)(); // what "{" opens
};

// The notations whose rules use "<" ">" names and whose terminals the terminal reader reads:
// lines of labels, rules, actions, options and comments; a notation supplies its dialect and
// how its groups open and close.
class BracketNotationReader : public LineNotationReader {
protected:
    BracketNotationReader(const ReaderHooks& hooks, const LineLexicon& lexicon, const BracketDialect& dialect,
                          int maxGroupDepth = MaxGroupDepth);

    // The whole text from the dialect's start symbol on.
    void Read(std::string_view SourceStr, std::string& ErrorMsg);

    void Space(const Node& p) override;
    void Nonterminal(const Node& p) override; // "<" name ">"
    // What may follow a nonterminal symbol, after its BKSNTM.
    virtual void AfterNonterminal(const Node&) {}
    // "<Right bracket>" of a group.
    virtual void RightBracket(const Node& p) = 0;
    void Blanks(const Node& p);

    const BracketDialect& d_;

private:
    void Label(const Node& p) override;
    void Rule(const Node& p) override;
    void RightPart(const Node& p) override;
    void GrammaticalSymbols(const Node& p) override;
    void GrammaticalSymbol(const Node& p) override;
    void LeftBracket(const Node& p);
    [[gnu::always_inline]] inline void BracketsContent(const Node& p);
    void BracketsContentList(const Node& p);
    // "<Blanks>", or "<Space>" where rules end with ";".
    void Gap(const Node& p) override;
    // A terminal: the terminal reader reads it, then "<Terminal character>" consumes its first
    // character here.
    void Terminal(const Node& p);
    // Hands the builder the names a few "<" ">" ahead of the one at LL1, each once: in a large
    // grammar looking a name up waits on memory, unless the engine asked for it a while before.
    void HintNamesAhead();

    TerminalReader terminal_;
    // How many names ahead are hinted, and where the text was scanned for them up to.
    static constexpr int HintDistance = 2;
    std::size_t hinted_ = 0;
    // A smaller text keeps the engine's names in the caches, where a hint only costs.
    static constexpr std::size_t HintFromBytes = std::size_t(8) << 20;
    // Only for a builder that takes hints is the text scanned for them.
    const bool hintable_;
    bool hinting_ = false;
};

// The lexicon of the notations whose rules use "<" ">" names; that of the Typical notation also
// reads spelt codes in names.
extern const LineLexicon kBracketLexicon;
extern const LineLexicon kTypicalLexicon;
// The lines of those whose rules end with their line.
extern const LineKinds kBracketLines;

} // namespace readers
