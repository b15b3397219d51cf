/*
 * Builds one grammar window over its own workspace for each test and takes it down afterwards,
 * with helpers to load or read text and to read colours back. SetUp installs a quiet UI, a
 * scripted modal runner and settings kept in a fresh work folder. It then builds the pipeline over
 * the workspace and registers one window as grammar 1 before showing it. TearDown marks that
 * window saved, deletes the sub-windows and then empties the workspace's window list.
 */
#include "grammar_window_fixture.h"

#include "colour_at.h"

#include <QApplication>
#include <regex>

#include "settings.h"
#include "ui_services.h"

namespace {

class QuietUi final : public ui::UiServices {
public:
    ui::Answer messageBox(const QString&, const QString&, ui::Buttons buttons, ui::Icon) override
    {
        // An OK-only box is answered OK; any other set of buttons gets No, so every question is
        // declined.
        return buttons == ui::Buttons::Ok ? ui::Ok : ui::No;
    }
    std::optional<QByteArray> openFileName(const ui::FileDialog&) override { return std::nullopt; }
    std::optional<QByteArray> saveFileName(const ui::FileDialog&) override { return std::nullopt; }
    bool printDialog(QPrinter&, const QString&, bool) override { return false; }
    // Each call returns one more than the last, starting at 0, so timings are small and repeatable
    // without a real clock.
    std::int64_t tickCount() override { return clock_++; }
    void processEvents() override {}

private:
    std::int64_t clock_ = 0;
};

} // namespace

void WorkspaceTest::SetUp()
{
    folder_ = std::make_unique<test_support::WorkFolder>("workspace");
    ui::SetUi(std::make_unique<QuietUi>());
    auto modal = std::make_unique<dialogs::ScriptedModal>();
    modal_ = modal.get();
    dialogs::SetModalRunner(std::move(modal));
    SetAppSettings(std::make_unique<Settings>(QString::fromStdString((folder_->Path() / "settings.ini").string())));
    pipeline_ = std::make_unique<Pipeline>(ws_);
    ws_.pipeline = pipeline_.get();

    // Made as the frame makes a new grammar window.
    auto* g = new frmGrammar(ws_);
    ws_.GrammarCount = 1;
    // Slot 0 stays null because windows are counted from 1, matching the Tag set below.
    ws_.Grammars = {nullptr, g};
    g->Tag = 1;
    g->SetCaption(QStringLiteral("Untitled 1"));
    ws_.ActiveGrammar = g;
    ws_.ActiveChild = g;
    frame_.AddSubWindow(g)->show();
    frame_.area.show();
    pipeline_->ResetForNewGrammar();
    g->iGrmLanguage = ws_.State.switches.CurLanguage;
    g->NotationLanguageSwitch();
}

void WorkspaceTest::TearDown()
{
    // Marked saved first so that closing the window finds no unsaved changes.
    if (frmGrammar* g = ws_.ActiveGrammar) g->MarkSaved();
    // The windows go before the workspace they refer to.
    for (QMdiSubWindow* sub : frame_.area.subWindowList()) delete sub;
    ws_.ActiveGrammar = nullptr;
    ws_.ActiveChild = nullptr;
    ws_.Grammars = {nullptr};
    ws_.GrammarCount = 0;
    QApplication::processEvents();
    ui::SetUi(nullptr);
    dialogs::SetModalRunner(nullptr);
    SetAppSettings(nullptr);
    folder_.reset();
}

void WorkspaceTest::SetGrammar(const std::string& text)
{
    active()->LoadFileBytes(text);
    // Without this the load would leave the window changed, and tests expect a fresh load to be
    // unchanged.
    active()->MarkSaved();
}

void WorkspaceTest::ReadGrammar(int notation, const std::string& text)
{
    active()->iGrmNotation = notation;
    active()->NotationLanguageSwitch();
    SetGrammar(text);
    pipeline().Parse(0);
}

readers::Pos WorkspaceTest::FirstInErrorFont(RichText& t, readers::Pos end)
{
    // Probes one character at a time; since ColourAt returns the caret to the probe, the caret
    // ends at the returned position or, when none matches, at end - 1.
    for (readers::Pos i = 0; i < end; ++i)
        if (ColourAt(t, i) == ws_.State.switches.Fonts.ErrorFont.FontColor) return i;
    return end;
}

std::int32_t WorkspaceTest::ColourAt(RichText& t, readers::Pos at, readers::Pos length)
{
    return test_support::ColourAt(t, at, length);
}

std::string WorkspaceTest::MaskedLog() const
{
    // For example "12:34:56 ... syntax error" becomes "TT:TT:TT ... syntax error", so logs compare
    // equal across runs.
    static const std::regex time("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]");
    return std::regex_replace(frame_.log, time, "TT:TT:TT");
}
