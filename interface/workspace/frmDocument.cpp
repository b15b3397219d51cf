#include "frmDocument.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <fstream>

#include "code_page_edit.h"
#include "last_line.h"
#include "run_files.h"
#include "run_guard.h"
#include "workspace_state.h"
#include "safe_save.h"
#include "ui_services.h"

frmDocument::frmDocument(Workspace& ws, ChildForm* owner, std::function<QString()> saveFolder,
                         std::function<bool(const QString&)> grammarFile, QWidget* parent)
        : ChildForm(parent),
          editor(new CodePageEdit(this)),
          rtfText(editor),
          owner_(owner),
          saveFolder_(std::move(saveFolder)),
          grammarFile_(std::move(grammarFile)),
          ws_(ws)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFont f = ModuleMain::FontOf(ws_.State.switches.Fonts.TextsFont);
    setFont(f);
    editor->document()->setDefaultFont(f);
    editor->setReadOnly(true);
    connect(editor, &QPlainTextEdit::textChanged, this, [this] { rtfText_Change(); });
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, [this] { rtfText_SelChange(); });
    editor->installEventFilter(this);
    // A waiting text is filled in before the box first paints.
    editor->viewport()->installEventFilter(this);
    bTextChanged = false;
}

frmDocument::~frmDocument()
{
    if (ws_.ActiveChild == this) ws_.ActiveChild = owner_.data();
}

bool LockedListing(const ChildForm* w)
{
    const auto* d = dynamic_cast<const frmDocument*>(w);
    return d && d->Locked();
}

int frmDocument::Number() const { return Tag.mid(10).trimmed().toInt(); }
bool frmDocument::Locked() const { return editor->isReadOnly(); }
void frmDocument::SetLocked(bool locked) { editor->setReadOnly(locked); }

bool frmDocument::LoadFile(const std::string& path, Colour colour)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Show(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absoluteFilePath(), std::move(bytes),
         std::move(colour));
    return true;
}

void frmDocument::Show(const QString& path, std::string bytes, Colour colour)
{
    FilePath = path;
    SetTextLater(std::move(bytes), std::move(colour));
}

void frmDocument::SetTextLater(std::string bytes, Colour colour)
{
    rtfText.FillLater([this, bytes = std::move(bytes), colour = std::move(colour)] {
        // Neither the text nor the caret the colouring moves counts as the user's: a document
        // first painted while the program is idle changes no status panel or find position.
        const BusyScope busy(ws_.State.run.Idle);
        rtfText.SetText(bytes);
        if (colour) colour(*this, fillShowsProgress_);
    });
}

void frmDocument::Fill()
{
    fillShowsProgress_ = true;
    rtfText.Settle();
    fillShowsProgress_ = false;
}

// A user's edit; loading, replacing and restyling run with Idle cleared and do not count.
void frmDocument::rtfText_Change()
{
    if (!ws_.State.run.Idle || bHoldUnChanged || rtfText.HoldUnchanged() || editor->document()->isEmpty()) return;
    KeepEmptyLastLine(this, rtfText, bHoldUnChanged, ws_.State.run.Idle);
    bTextChanged = true;
}

void frmDocument::rtfText_SelChange()
{
    if (!ws_.State.run.Idle || bHoldUnChanged || rtfText.HoldUnchanged()) return;
    const int line = rtfText.GetLineFromChar(rtfText.SelStart()) + 1;
    if (line != lLastLine) {
        lLastLine = line;
        if (ws_.Frame) ws_.Frame->SetPanel1Text(QStringLiteral("Line %1").arg(line));
    }
    ws_.State.find.FindStart = static_cast<std::int32_t>(rtfText.SelStart());
    ws_.State.find.FindRestart = true;
    ws_.State.find.FindWrapAnswer = 0;
}

void frmDocument::rtfText_GotFocus()
{
    if (ws_.State.run.Idle) {
        ws_.ActiveChild = this;
        if (ws_.Frame)
            ws_.Frame->SetPanel1Text(QStringLiteral("Line %1").arg(rtfText.GetLineFromChar(rtfText.SelStart()) + 1));
    }
    ws_.ActiveNodeKey = Tag;
    emit activated();
}

void frmDocument::focusInEvent(QFocusEvent* event)
{
    ChildForm::focusInEvent(event);
    rtfText_GotFocus();
}

bool frmDocument::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor && event->type() == QEvent::FocusIn) rtfText_GotFocus();
    if (watched == editor->viewport() && event->type() == QEvent::Paint) rtfText.Settle();
    return ChildForm::eventFilter(watched, event);
}

ui::Answer frmDocument::QuerySave()
{
    if (!bTextChanged) return ui::No;
    const QString caption = windowTitle();
    const int blank = caption.lastIndexOf(' ');
    QString s = blank < 0 ? caption : caption.mid(blank + 1);
    // A document with a file of its own shows that file after the " - " of its caption, as the
    // run or Save Parser As named it: the whole of it, blanks and all. The grammar's name before
    // it may hold " - " too.
    if (const int named = caption.indexOf(QLatin1String(" - ")); !FilePath.isEmpty() && named >= 0)
        s = CaptionFile.isEmpty() ? caption.mid(named + 3) : CaptionFile;
    const ui::Answer a = ui::Ui().messageBox(QStringLiteral("Save changes to the ") + s + "?",
                                             ws_.Frame ? ws_.Frame->DialogOwner()->windowTitle() : ui::AppTitle(),
                                             ui::Buttons::YesNoCancel, ui::Icon::Exclamation);
    if (a != ui::Yes) return a == ui::Cancel ? ui::Cancel : ui::No;
    // A failed write keeps the window, its text and the old file, and says why.
    // A document made here has no file of its own: it goes under the last word of its
    // caption into its grammar's folder, never into whatever folder is current.
    const QString folder = saveFolder_ ? saveFolder_() : RunFiles::UntitledFolder(ws_.UntitledWorkFolder);
    const QString path = FilePath.isEmpty() ? folder + s : FilePath;
    QString reason;
    // A result file of a run is replaced, never written through a link planted there, and never
    // when the grammar was saved under its name.
    const bool grammars = grammarFile_ && grammarFile_(path);
    if (grammars) reason = QStringLiteral("it is the grammar's own file");
    if (grammars || !safe_save::WriteWhole(path, rtfText.Text(), reason, safe_save::Links::Replace)) {
        ui::Ui().messageBox(QStringLiteral("The file \"") + path + QStringLiteral("\" could not be written: ") + reason,
                            ui::AppTitle(), ui::Buttons::Ok, ui::Icon::Exclamation);
        return ui::Cancel;
    }
    bTextChanged = false;
    return ui::Yes;
}

void frmDocument::closeEvent(QCloseEvent* event)
{
    if (QuerySave() == ui::Cancel) {
        ws_.State.run.CloseCancelled = true;
        event->ignore();
        return;
    }
    event->accept();
    // The grammar that owns the document forgets it, whichever grammar is active now.
    emit closed(Number());
}
