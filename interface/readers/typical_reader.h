// Grammars in the "Typical" notation, read into the engine through the builder.
#pragma once

#include "line_notation.h"

namespace readers {

class TypicalReader : public BracketNotationReader {
public:
    explicit TypicalReader(const ReaderHooks& hooks);

    // ErrorMsg: "" when the text was read, else the text of the first syntax error.
    void BNF_Typical(std::string_view SourceStr, std::string& ErrorMsg);

    // Groups may nest this deep; beyond it the reading stops with a ReaderFailure instead of
    // exhausting the stack.
    static constexpr int MaxGroupDepth = 2000;

private:
    void RightBracket(const Node& p) override;
    void Exp(const Node& p);
};

} // namespace readers
