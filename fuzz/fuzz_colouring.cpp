// The colouring parsers over any text: the grammar-document and terminal-list colourings and
// the word scans of generated code end on every input, with every hook position inside the
// text and every progress value inside the bar.
#include <cstddef>
#include <cstdint>
#include <string>

#include "checking_style.h"
#include "readers.h"

namespace {

// A progress bar of 100 steps over a text whose lines end at LF.
struct CheckingHost final : readers::CodeColouringHost {
    std::string_view text;
    void ShowProgressBar(bool) override {}
    double ProgressBarMax() const override { return 100; }
    void SetProgressValue(double value) override
    {
        if (!(value >= 0 && value <= 100)) __builtin_trap();
    }
    void SetStatusText(const std::string&) override {}
    readers::Pos GetLineFromChar(readers::Pos offset) const override
    {
        if (offset < 0 || offset > static_cast<readers::Pos>(text.size())) __builtin_trap();
        readers::Pos line = 0;
        for (readers::Pos i = 0; i < offset; ++i) line += text[static_cast<std::size_t>(i)] == '\n';
        return line;
    }
    readers::Pos SelStart() const override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::CheckingStyle hooks;
    hooks.length = static_cast<readers::Pos>(size);
    std::string error;
    readers::BNFSetDocFonts2(text, error, hooks);
    readers::SetTerminalListFont(text, error, hooks);
    CheckingHost host;
    host.text = text;
    readers::SetVBCodeFonts(text, hooks, &host);
    readers::SetCppCodeFonts(text, hooks, &host);
    // Without a host no progress is shown; the colouring is the same.
    readers::SetCppCodeFonts(text, hooks, nullptr);
    return 0;
}
