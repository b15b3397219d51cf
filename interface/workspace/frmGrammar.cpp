#include "frmGrammar.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "frmDocument.h"
#include "frmSwitch.h"
#include "language_table.h"
#include "workspace_state.h"
#include "ui_services.h"

frmGrammar::frmGrammar(Workspace& ws, QWidget* parent)
        : ChildForm(parent), editor(new QPlainTextEdit(this)), rtfText(editor), ws_(ws)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    setAttribute(Qt::WA_DeleteOnClose, false);
    SetFont();
    iGrmNotation = ws_.State.switches.CurNotation;
    iGrmLanguage = ws_.State.switches.CurLanguage;
    connect(editor, &QPlainTextEdit::textChanged, this, [this] { rtfText_Change(); });
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, [this] { rtfText_SelChange(); });
}

QString frmGrammar::KeyOf(int number)
{
    return QStringLiteral("Root") + QString::number(number).rightJustified(3, ' ');
}
QString frmGrammar::Key() const { return KeyOf(Number()); }

void frmGrammar::SetCaption(const QString& caption) { setWindowTitle(caption); }

QMdiSubWindow* frmGrammar::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

std::string frmGrammar::FileBytes() const
{
    const std::string crlf = const_cast<RichText&>(rtfText).Text();
    if (lineEnds == LineEnds::CRLF) return crlf;
    std::string out;
    out.reserve(crlf.size());
    for (size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n') {
            out += lineEnds == LineEnds::CR ? '\r' : '\n';
            ++i;
        } else {
            out += crlf[i];
        }
    }
    return out;
}

void frmGrammar::LoadFileBytes(std::string bytes)
{
    if (bytes.find("\r\n") != std::string::npos) lineEnds = LineEnds::CRLF;
    else if (bytes.find('\n') == std::string::npos && bytes.find('\r') != std::string::npos) lineEnds = LineEnds::CR;
    else lineEnds = LineEnds::LF;
    bHoldUnChanged = true;
    // A long file's document is built while the grammar is read.
    rtfText.SetTextAside(std::move(bytes));
    bHoldUnChanged = false;
}

bool frmGrammar::TextEmpty() const { return rtfText.Empty(); }

void frmGrammar::NotationLanguageSwitch() { ws_.SetNotationBuildImages(iGrmNotation, iGrmLanguage); }

void frmGrammar::sbSwitch(bool bRemove)
{
    if (!ws_.Frame) return;
    const QString k = Key();
    if (bRemove) {
        ws_.Frame->RemovePanel(k);
        ws_.State.run.ActiveGrammarName.clear();
        return;
    }
    if (!ws_.State.run.ActiveGrammarName.isEmpty()) ws_.Frame->SetPanelInset(ws_.State.run.ActiveGrammarName, false);
    ws_.Frame->SetPanelInset(k, true);
    ws_.State.run.ActiveGrammarName = k;
}

void frmGrammar::WSwitch(bool bRemove)
{
    const QString k = Key();
    sbSwitch(bRemove);
    if (!ws_.State.layout.ShowNavigation || !ws_.NavWindow) return;
    if (bRemove) {
        ws_.NavWindow->RemoveNode(k);
        ws_.State.run.ActiveGrammarName.clear();
    } else {
        ws_.NavWindow->SelectNode(k);
        ws_.State.run.ActiveGrammarName = k;
    }
}

void frmGrammar::SetFont()
{
    bHoldUnChanged = true;
    const QFont f = ModuleMain::FontOf(ws_.State.switches.Fonts.TextsFont);
    setFont(f);
    // Each setting of it goes over every block of the text, even when nothing changes.
    if (editor->document()->defaultFont() != f) editor->document()->setDefaultFont(f);
    bHoldUnChanged = false;
}

void frmGrammar::ShowCaretLine()
{
    if (ws_.Frame)
        ws_.Frame->SetPanel1Text(QStringLiteral("Line %1").arg(rtfText.GetLineFromChar(rtfText.SelStart()) + 1));
}

void frmGrammar::rtfText_GotFocus()
{
    if (!ws_.State.run.Idle) return;
    ws_.ActiveGrammar = this;
    ws_.ActiveChild = this;
    ws_.State.layout.TitlesCached = false;
    if (!ws_.Frame) return;
    ShowCaretLine();
    WSwitch(false);
    SetButtonValue();
    NotationLanguageSwitch();
}

// Unload query, then unload. A changed grammar whose save is cancelled or fails stays open.
void frmGrammar::closeEvent(QCloseEvent* event)
{
    // A run in progress works on this window between its steps: it stays until the run ends,
    // and a closing of all windows stops as if cancelled.
    if (!ws_.State.run.Idle) {
        ws_.State.run.CloseCancelled = true;
        event->ignore();
        return;
    }
    if (Changed()) {
        const ui::Answer a = ui::Ui().messageBox(QStringLiteral("Save changes to the ") + Caption() + "?",
                                                 ws_.Frame ? ws_.Frame->DialogOwner()->windowTitle() : ui::AppTitle(),
                                                 ui::Buttons::YesNoCancel, ui::Icon::Exclamation);
        if (a == ui::Cancel) {
            ws_.State.run.CloseCancelled = true;
            event->ignore();
            return;
        }
        if (a == ui::Yes && ws_.Frame) {
            frmGrammar* previous = ws_.ActiveGrammar;
            ws_.ActiveGrammar = this;
            const bool saved =
                Caption().left(8) == QLatin1String("Untitled") ? ws_.Frame->SaveGrammarAs() : ws_.Frame->SaveGrammar();
            if (!saved) {
                ws_.ActiveGrammar = previous;
                ws_.State.run.CloseCancelled = true;
                event->ignore();
                return;
            }
        }
    }
    // The edited result documents are asked about before anything closes: a Cancel keeps the
    // grammar with all its documents.
    std::vector<frmDocument*> discarded;
    for (frmDocument* d : Documents()) {
        const ui::Answer a = d->QuerySave();
        if (a == ui::Cancel) {
            ws_.State.run.CloseCancelled = true;
            event->ignore();
            return;
        }
        if (a == ui::No && d->TextChanged()) discarded.push_back(d);
    }
    for (frmDocument* d : discarded) d->ForgetChanges();
    event->accept();
    // Unload.
    CloseTree();
    CloseAllDocuments();
    CloseAllGrids();
    WSwitch(true);
    ws_.ActiveGrammar = nullptr;
    ws_.ActiveChild = nullptr;
    // The frame forgets the window and makes the next grammar the active one.
    emit closed(Number());
    if (!ws_.ActiveGrammar) {
        Store.Clear();
        SetButtonValue();
    }
}
