// The notation readers over any text, with the recording builder, colouring and a derivation
// tree: a reading ends with a result, a syntax error or a reported failure, never a crash;
// without the tree it builds and fails the same; and a syntax error shows the line it names
// with its "!" under the character it says it found.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "checking_style.h"
#include "readers.h"

namespace {

// Every hook the readers call, each doing nothing but checking its positions.
struct CheckingHooks final : fuzz::CheckingStyle, readers::TreeHooks {
    void NewNode(readers::Pos parentIndex, std::string_view, readers::Pos thisIndex,
                 std::string_view) override
    {
        Check(parentIndex);
        Check(thisIndex);
    }
    void NewLeaf(readers::Pos thisIndex, std::string_view, readers::Pos indSrc, int) override
    {
        Check(thisIndex);
        Check(indSrc);
    }
    void CompleteNode(readers::Pos thisIndex, std::string_view, readers::Pos indSrc) override
    {
        Check(thisIndex);
        Check(indSrc);
    }
};

// Whether an error text's line, context and "!" agree with the text read: the "!" stands on
// that line (at most at its line end) under what the text says was found, a character as the
// readers spell it, the end marker past the text, or a whole number as written.
bool MarksWhatItFound(const std::string& text, const std::string& error)
{
    const std::size_t first = error.find("\r\n");
    const std::size_t second = first == std::string::npos ? first : error.find("\r\n", first + 2);
    if (second == std::string::npos || error.compare(0, 5, "Line ") != 0) return false;
    const std::string head = error.substr(0, first), context = error.substr(first + 2, second - first - 2),
                      mark = error.substr(second + 2);
    if (mark.empty() || mark.find_first_not_of(' ') != mark.size() - 1 || mark.back() != '!') return false;
    const std::size_t open = head.find("found \"") + 7, close = head.find("\" when expecting");
    if (open < 7 || close == std::string::npos || close < open) return false;
    const std::string found = head.substr(open, close - open);
    std::size_t lineStart = 0;
    for (long line = std::strtol(head.c_str() + 5, nullptr, 10); line > 1; --line) {
        lineStart = text.find('\n', lineStart);
        if (lineStart == std::string::npos) return false;
        ++lineStart;
    }
    const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    const std::size_t at = lineStart + mark.size() - 1;
    if (at > lineEnd) return false;
    std::string line = text.substr(lineStart, lineEnd - lineStart);
    if (lineEnd < text.size() && !line.empty() && line.back() == '\r') line.pop_back();
    if (context != line && !(lineEnd == text.size() && context == text.substr(lineStart, at - lineStart))) return false;
    if (at >= text.size()) return found == "end marker";
    const auto c = static_cast<unsigned char>(text[at]);
    if (found == readers::ReaderFrame::Spelt(c)) return true;
    if (found.size() == 1) return readers::kLowerCodes[static_cast<unsigned char>(found[0])] == readers::kLowerCodes[c];
    return found.size() > 1 && text.compare(at, found.size(), found) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    readers::RecordingBuilder builder;
    CheckingHooks hooks;
    hooks.length = static_cast<readers::Pos>(size);
    // Every notation through the dispatch: Typical, W3C, MSDN and MSDN with ";".
    // Each is read again with no tree sink, where no node is kept: it must build and fail alike.
    for (int notation : {readers::Typical, readers::W3C, readers::MSDN, readers::MSDNWithSemicolon}) {
        builder.clear();
        std::string error;
        const auto status = readers::ParseGrammarByNotation(notation, text, error, {&builder, &hooks, &hooks});
        readers::RecordingBuilder untraced;
        std::string untracedError;
        const auto untracedStatus =
            readers::ParseGrammarByNotation(notation, text, untracedError, {&untraced, &hooks, nullptr});
        if (untracedStatus != status || untracedError != error || untraced.trace != builder.trace) __builtin_trap();
        if (status == readers::ReadStatus::SyntaxError && !MarksWhatItFound(text, error)) __builtin_trap();
    }
    return 0;
}
