// One terminal inside a grammar text, read from the caller's position and built in the engine.
#pragma once

#include "reader_frame.h"

namespace readers {

class TerminalReader : public ReaderFrame {
public:
    explicit TerminalReader(const ReaderHooks& hooks);

    // Index of the last character of the terminal read last; kept between runs.
    Pos TerminalEnd = 0;

    // callerInd: on entry the index of the terminal's first character; on return the index of
    // its last character, or after a syntax error the position of the error.
    void ParseTerminal(std::string_view callerSrc, Pos& callerInd, std::string& callerErrMsg, bool& callerBad,
                       Pos parentIndex, std::string_view parentNode);

    struct QuoteKind;

private:
    void Terminals(const Node& p);
    void Terminal(const Node& p);
    void TerminalRange(const Node& p);
    void QuoteContent(const Node& p, const QuoteKind& k);
    void StringList(const Node& p, const QuoteKind& k);
    void CodeContent(const Node& p, const QuoteKind& k);

    // A range's bounds are one character or one code each.
    bool upperBound_ = false; // the terminal being read is a range's upper bound
    bool listRead_ = false;   // the terminal read is a negated list
};

} // namespace readers
