// Grammars in the "MSDN" notation ("[ ]" optional, "{ }" one of, "..." repeats), with rules
// ended by the line end or, in its second form, by ";".
#pragma once

#include "line_notation.h"

namespace readers {

class MsdnReader : public BracketNotationReader {
public:
    explicit MsdnReader(const ReaderHooks& hooks, bool semicolon = false);

    // ErrorMsg: "" when the text was read, else the text of the first syntax error.
    void BNF_multipoint(std::string_view SourceStr, std::string& ErrorMsg);
    void BNF_multipoint_commapoint(std::string_view SourceStr, std::string& ErrorMsg);

private:
    void AfterNonterminal(const Node& p) override;
    void Repeater(const Node& p);
    void RightBracket(const Node& p) override;
    void OptionalRepeater(const Node& p);
};

} // namespace readers

namespace readers {

// The entries as the other readers have them.
void BNF_multipoint(std::string_view SourceStr, std::string& ErrorMsg, const ReaderHooks& hooks);
void BNF_multipoint_commapoint(std::string_view SourceStr, std::string& ErrorMsg, const ReaderHooks& hooks);

} // namespace readers
