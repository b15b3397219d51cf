/*
 * Holds the grammar window's text box and its bookkeeping: the line ends of the grammar's file,
 * the window's key in the status bar and navigation tree, and the unload question. LoadFileBytes
 * notes the file's ends before the text goes in. FileBytes turns the editor's CR LF text back into
 * those ends, line by line when the file mixed them. FileWritten makes newly written bytes the
 * reference for a mixed file. rtfText_GotFocus makes the window the active grammar only while
 * Idle. closeEvent asks about the grammar, then each result document, before anything closes.
 */
#include "frmGrammar.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "code_page_edit.h"
#include "cp1251.h"
#include "frmDocument.h"
#include "frmSwitch.h"
#include "language_table.h"
#include "workspace_state.h"
#include "ui_services.h"

frmGrammar::frmGrammar(Workspace& ws, QWidget* parent)
        : ChildForm(parent), editor(new CodePageEdit(this)), rtfText(editor), ws_(ws)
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
    // rightJustified pads without cutting: 7 gives "Root  7", 12 gives "Root 12", and 1234 stays
    // "Root1234".
    return QStringLiteral("Root") + QString::number(number).rightJustified(3, ' ');
}
QString frmGrammar::Key() const { return KeyOf(Number()); }

void frmGrammar::SetCaption(const QString& caption) { setWindowTitle(caption); }

QString frmGrammar::RunName() const { return Run.Named() ? cp1251::toUnicode(Run.Base()) : GrammarName; }

QMdiSubWindow* frmGrammar::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

std::string frmGrammar::FileBytes() const
{
    // The editor's text breaks lines with CR LF. The loop turns each pair into the window's one
    // end; a CR without an LF after it is copied as it is.
    const std::string crlf = const_cast<RichText&>(rtfText).Text();
    if (!mixedEnds_.empty()) return withMixedEnds(crlf);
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

namespace {

std::vector<std::string_view> linesOf(std::string_view crlf)
{
    std::vector<std::string_view> lines;
    for (std::size_t i = 0;;) {
        // n breaks give n+1 lines, so a text ending in a break has an empty last line, and an
        // empty text is one empty line.
        const std::size_t k = crlf.find("\r\n", i);
        lines.push_back(crlf.substr(i, k == std::string_view::npos ? std::string_view::npos : k - i));
        if (k == std::string_view::npos) return lines;
        i = k + 2;
    }
}

const char* endText(frmGrammar::LineEnds e)
{
    return e == frmGrammar::LineEnds::CRLF ? "\r\n" : e == frmGrammar::LineEnds::CR ? "\r" : "\n";
}

} // namespace

// Lines before and after the edited ones keep the ends they had in the file; the edited ones
// take the file's most common end.
std::string frmGrammar::withMixedEnds(const std::string& crlf) const
{
    // same counts the equal leading lines, tail the equal trailing lines after them, so the two
    // runs never overlap.
    const std::vector<std::string_view> now = linesOf(crlf), was = linesOf(mixedText_);
    std::size_t same = 0;
    while (same < now.size() && same < was.size() && now[same] == was[same]) ++same;
    std::size_t tail = 0;
    while (tail < now.size() - same && tail < was.size() - same &&
           now[now.size() - 1 - tail] == was[was.size() - 1 - tail])
        ++tail;
    std::string out;
    out.reserve(crlf.size());
    for (std::size_t j = 0; j < now.size(); ++j) {
        out.append(now[j]);
        if (j + 1 == now.size()) break;
        // The break after line j of the text; in the file, a break before a line of the same tail.
        const auto shifted = static_cast<std::ptrdiff_t>(j + was.size()) - static_cast<std::ptrdiff_t>(now.size());
        LineEnds e = lineEnds;
        if (j < same && j < mixedEnds_.size()) e = mixedEnds_[j];
        else if (j + 1 >= now.size() - tail && shifted >= 0) e = mixedEnds_[static_cast<std::size_t>(shifted)];
        out += endText(e);
    }
    return out;
}

void frmGrammar::noteLineEnds(const std::string& bytes)
{
    mixedEnds_.clear();
    mixedText_.clear();
    std::vector<LineEnds> ends;
    // Indexed by the enum's value: LF 0, CRLF 1, CR 2.
    std::size_t count[3] = {0, 0, 0};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        LineEnds e = LineEnds::LF;
        // A CR LF pair is one break and skips its LF; a lone CR is a break of its own; any other
        // byte is passed over.
        if (bytes[i] == '\r') {
            const bool pair = i + 1 < bytes.size() && bytes[i + 1] == '\n';
            e = pair ? LineEnds::CRLF : LineEnds::CR;
            i += pair ? 1 : 0;
        } else if (bytes[i] != '\n') {
            continue;
        }
        ends.push_back(e);
        ++count[static_cast<int>(e)];
    }
    // With no break at all, lineEnds keeps the value the caller left, and nothing is recorded as
    // mixed.
    if (ends.empty()) return;
    // The most common end; on a tie CR LF, then LF.
    lineEnds = LineEnds::CRLF;
    for (const LineEnds e : {LineEnds::LF, LineEnds::CR})
        if (count[static_cast<int>(e)] > count[static_cast<int>(lineEnds)]) lineEnds = e;
    // When every break ends the same way, FileBytes needs no line-by-line record.
    if (count[static_cast<int>(lineEnds)] == ends.size()) return;
    mixedEnds_ = std::move(ends);
    // Kept in RichText::AsShown's form, so that withMixedEnds compares it line by line with the
    // editor's text.
    mixedText_ = RichText::AsShown(bytes);
}

void frmGrammar::FileWritten(const std::string& bytes)
{
    if (!mixedEnds_.empty()) noteLineEnds(bytes);
}

void frmGrammar::LoadFileBytes(std::string bytes)
{
    // A file without any line break is written back with LF.
    lineEnds = LineEnds::LF;
    noteLineEnds(bytes);
    bHoldUnChanged = true;
    // A long file's document is built while the grammar is read.
    rtfText.SetTextAside(std::move(bytes));
    bHoldUnChanged = false;
}

bool frmGrammar::TextEmpty() const { return rtfText.Empty(); }

void frmGrammar::NotationLanguageSwitch() { ws_.SetNotationBuildImages(iGrmNotation, iGrmLanguage); }

void frmGrammar::sbSwitch(bool bRemove)
{
    // Without the main window there is no status bar to change.
    if (!ws_.Frame) return;
    const QString k = Key();
    if (bRemove) {
        ws_.Frame->RemovePanel(k);
        ws_.State.run.ActiveGrammarName.clear();
        return;
    }
    // The previous active grammar's panel loses its inset, so that only one panel is inset at a
    // time.
    if (!ws_.State.run.ActiveGrammarName.isEmpty()) ws_.Frame->SetPanelInset(ws_.State.run.ActiveGrammarName, false);
    ws_.Frame->SetPanelInset(k, true);
    ws_.State.run.ActiveGrammarName = k;
}

void frmGrammar::WSwitch(bool bRemove)
{
    const QString k = Key();
    sbSwitch(bRemove);
    // sbSwitch has already run, so the status bar follows even when the navigation tree is hidden.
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
    // One is added to the line number the RichText gives for the caret before it is shown.
    if (ws_.Frame)
        ws_.Frame->SetPanel1Text(QStringLiteral("Line %1").arg(rtfText.GetLineFromChar(rtfText.SelStart()) + 1));
}

void frmGrammar::rtfText_GotFocus()
{
    // Focus that arrives during a run leaves the active grammar and the status bar as they are.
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
            // The frame's save commands are run with this window as the active grammar; a failed
            // save gives back the grammar that was active before.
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
    // Every document is asked before any change is forgotten, so a Cancel on a later document
    // still keeps the changes of the earlier ones.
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
    // Both pointers are cleared before closed is emitted, so a grammar the frame makes active in
    // its handler is not overwritten.
    ws_.ActiveGrammar = nullptr;
    ws_.ActiveChild = nullptr;
    // The frame forgets the window and makes the next grammar the active one.
    emit closed(Number());
    // When no other grammar became active, the undo steps go and the toolbar buttons are set for
    // no grammar.
    if (!ws_.ActiveGrammar) {
        Store.Clear();
        SetButtonValue();
    }
}
