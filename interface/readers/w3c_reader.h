// Grammars in the W3C notation: bare names, "( )" groups with "?", "*" and "+", "[ ]"
// character classes, "#x" and "#d" codes, quoted strings and "/* */" comments. Terminals are
// read here, not by the terminal reader.
#pragma once

#include "line_notation.h"

namespace readers {

class W3CReader : public LineNotationReader {
public:
    explicit W3CReader(const ReaderHooks& hooks);

    // ErrorMsg: "" when the text was read, else the text of the first syntax error.
    void BNF_W3C(std::string_view SourceStr, std::string& ErrorMsg);

    struct QuoteKind;

private:
    void Space(const Node& p) override;
    void Label(const Node& p) override;
    void LabelCharacterList(const Node& p);
    void Rule(const Node& p) override;
    void RightPart(const Node& p) override;
    void Gap(const Node& p) override;
    void GrammaticalSymbols(const Node& p) override;
    void GrammaticalSymbol(const Node& p) override;
    void Nonterminal(const Node& p) override;
    void Exp(const Node& p, bool afterNonterminal);
    void Group(const Node& n);
    void BracketsContent(const Node& p);
    void BracketsContentList(const Node& p);
    void Blanks(const Node& p);
    void BlanksStar(const Node& p);
    void BlankCharacter(const Node& p);
    void Comment(const Node& p);
    void CommentContent(const Node& p);
    void CommentLine(const Node& p) override; // "<Separate comment>"
    void StringTerminal(const Node& p);
    void QuotedContent(const Node& p, const QuoteKind& k);
    void CharacterClass(const Node& n);
    void Negation(const Node& p);
};

// The entry as the other readers have it.
void BNF_W3C(std::string_view SourceStr, std::string& ErrorMsg, const ReaderHooks& hooks);

} // namespace readers
