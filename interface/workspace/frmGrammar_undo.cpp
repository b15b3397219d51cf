// The grammar window's side of the undo store: what the editor shows goes in, a step coming
// back is shown, re-coloured in its own notation, and marked as changed unless it is the text
// the file holds: after Save, an Undo must not let the window close without asking.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include "frmGrammar.h"
#include "workspace_state.h"
#include "pipeline.h"

UndoStore::Step frmGrammar::shownStep() const { return {rtfText.Text(), rtfText.SelStart(), iGrmNotation}; }

namespace {

std::size_t hashOf(const std::string& text) { return std::hash<std::string>{}(text); }

} // namespace

void frmGrammar::MarkSaved()
{
    Tag = Number();
    // Without steps to go back to, the text is hashed at the first transformation.
    if (Store.Count() > 0) savedTextHash_ = hashOf(rtfText.Text());
    else savedTextHash_.reset();
}

void frmGrammar::rtfStoreAdd()
{
    const UndoStore::Step shown = shownStep();
    if (!Changed() && !savedTextHash_) savedTextHash_ = hashOf(shown.text);
    Store.Add(shown);
    SetButtonValue();
}

void frmGrammar::rtfStoreSettle()
{
    if (Store.Count() > 0 && Store.At(Store.Count()).text == rtfText.Text() && Store.TakeBackAdd())
        SetButtonValue();
}

void frmGrammar::rtfUndo()
{
    if (auto step = Store.Undo(shownStep())) showStep(*step);
    SetButtonValue();
}

void frmGrammar::rtfRedo()
{
    if (auto step = Store.Redo(shownStep())) showStep(*step);
    SetButtonValue();
}

void frmGrammar::showStep(const UndoStore::Step& step)
{
    bHoldUnChanged = true;
    rtfText.SetText(step.text);
    rtfText.SetSelStart(step.caret);
    Tag = savedTextHash_ && *savedTextHash_ == hashOf(step.text) ? Number() : -Number();
    ws_.State.layout.TitlesCached = false;
    iGrmNotation = step.notation;
    NotationLanguageSwitch();
    const auto caret = rtfText.SelStart();
    if (ws_.ActiveGrammar) ws_.ActiveGrammar->SetFont();
    if (ws_.pipeline) ws_.pipeline->ParseGrammarForFonts();
    rtfText.SetSelStart(caret);
    rtfText.SetSelLength(1);
    rtfText.SetSelLength(0);
    if (ws_.Frame) {
        ws_.Frame->SetPanel1Text(QStringLiteral("Line %1").arg(rtfText.GetLineFromChar(rtfText.SelStart()) + 1));
        if (QMdiSubWindow* sub = subWindow()) {
            sub->showNormal();
            if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
        }
    }
    bHoldUnChanged = false;
}

void frmGrammar::SetButtonValue()
{
    if (!ws_.Frame) return;
    const UndoStore::Buttons b = Store.ButtonState();
    ws_.Frame->ShowUndoState(QLatin1String(b.undoImage), b.undoEnabled, QLatin1String(b.redoImage), b.redoEnabled);
}
