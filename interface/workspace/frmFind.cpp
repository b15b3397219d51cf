#include "frmFind.h"

#include <QAbstractScrollArea>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <algorithm>

#include "child_form.h"
#include "colouring.h"
#include "cp1251.h"
#include "find_text.h"
#include "frmDocument.h"
#include "frmGrammar.h"
#include "readers.h"
#include "run_guard.h"
#include "workspace_state.h"

frmFind::frmFind(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws)
{
    setWindowTitle(QStringLiteral("Find"));
    txtFind = new QLineEdit(this);
    txtReplace = new QLineEdit(this);
    chkCase = new QCheckBox(QStringLiteral("Match &case"), this);
    optUp = new QRadioButton(QStringLiteral("&Up"), this);
    optDown = new QRadioButton(QStringLiteral("&Down"), this);
    cmdFind = new QPushButton(QStringLiteral("&Find Next"), this);
    cmdReplace = new QPushButton(QStringLiteral("&Replace"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* grid = new QGridLayout(this);
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(txtFind);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(txtFind, 0, 1);
    grid->addWidget(cmdFind, 0, 2);
    Label2 = new QLabel(QStringLiteral("Replace  &With:"), this);
    Label2->setBuddy(txtReplace);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txtReplace, 1, 1);
    grid->addWidget(cmdReplace, 1, 2);
    grid->addWidget(chkCase, 2, 0);
    grid->addWidget(optUp, 2, 1, Qt::AlignRight);
    grid->addWidget(optDown, 3, 1, Qt::AlignRight);
    grid->addWidget(cancel, 2, 2);
    optDown->setChecked(true);
    cmdFind->setDefault(true);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    // Cancel (and Esc) keeps what the dialog shows for Find Next; the case and the direction
    // count at once.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkCase, &QCheckBox::toggled, this, [this](bool on) { ws_.State.find.FindMatchCase = on; });
    connect(optDown, &QRadioButton::toggled, this, [this](bool down) { ws_.State.find.FindDirection = down ? 1 : 2; });
    connect(txtFind, &QLineEdit::textEdited, this, [this] { ws_.State.find.FindRestart = true; });
    // Nothing to find: Find Next waits for a text.
    connect(txtFind, &QLineEdit::textChanged, this, [this] { followActiveWindow(); });
    cmdFind->setEnabled(false);
}

void frmFind::takeState()
{
    ws_.State.find.FindText = txtFind->text();
    ws_.State.find.FindMatchCase = chkCase->isChecked();
    ws_.State.find.FindDirection = optDown->isChecked() ? 1 : 2;
}

void frmFind::ShowFind()
{
    setWindowTitle(ws_.State.find.FindOnly ? QStringLiteral("Find") : QStringLiteral("Replace"));
    txtReplace->setVisible(!ws_.State.find.FindOnly);
    Label2->setVisible(!ws_.State.find.FindOnly);
    cmdReplace->setText(ws_.State.find.FindOnly ? QStringLiteral("&Replace...") : QStringLiteral("&Replace"));
    followActiveWindow();
    ws_.State.find.FindShown = true;
    show();
    raise();
    // Typing goes to the text to find, never into the text being searched.
    activateWindow();
    txtFind->setFocus();
}

// A matrix or the derivation tree has no text to search, and a read-only listing takes no
// replacement: a press there would do nothing, or only find.
void frmFind::followActiveWindow()
{
    const bool text = ws_.ActiveChild && ws_.ActiveChild->rtf();
    cmdFind->setEnabled(text && !txtFind->text().isEmpty());
    cmdReplace->setEnabled(text && !LockedListing(ws_.ActiveChild));
}

// The user comes back to the dialog from whatever window is active now.
bool frmFind::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) followActiveWindow();
    return QDialog::event(event);
}

void frmFind::cmdFind_Click()
{
    takeState();
    if (!ws_.State.find.FindText.isEmpty()) FindNextInText(ws_);
}

void frmFind::cmdReplace_Click()
{
    if (ws_.State.find.FindOnly) {
        ws_.State.find.FindOnly = false;
        ShowFind();
        return;
    }
    if (!ws_.ActiveChild || !ws_.ActiveChild->rtf()) return;
    RichText& t = *ws_.ActiveChild->rtf();
    ws_.State.run.Idle = false;
    takeState();
    // Only an occurrence of the searched text is replaced: a selection the user made elsewhere
    // is left alone, and the press then only finds the next occurrence; so does every press in
    // a read-only listing.
    const QString sel = cp1251::toUnicode(t.SelText());
    const Qt::CaseSensitivity cs = ws_.State.find.FindMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (!LockedListing(ws_.ActiveChild) && !sel.isEmpty() && !ws_.State.find.FindText.isEmpty() &&
        sel.compare(ws_.State.find.FindText, cs) == 0 && sel != txtReplace->text()) {
        const RichText::Pos start = t.SelStart();
        replaceSelection(t);
        // The search goes on from the replacement's end downwards and from its start upwards:
        // the inserted text is never found again, and an occurrence right after a deleted one is.
        if (ws_.State.find.FindDirection == 1) {
            ws_.State.find.FindRestart = true;
        } else {
            t.SetSelStart(start);
            ws_.State.find.FindStart = static_cast<std::int32_t>(start);
            ws_.State.find.FindRestart = false;
        }
    }
    FindNextInText(ws_);
    ws_.State.run.Idle = true;
}

// The selection becomes the replacement; in a grammar window the caret's line is read again by
// the grammar's notation reader, only to colour it, and a syntax error on it is marked.
void frmFind::replaceSelection(RichText& t)
{
    t.SetSelText(cp1251::fromUnicode(txtReplace->text()));
    // The document does not see the change as typing (Idle is cleared), yet it is the user's:
    // closing must ask before the replaced text goes.
    if (auto* d = dynamic_cast<frmDocument*>(ws_.ActiveChild)) d->MarkChanged();
    const RichText::Pos P = t.SelStart();
    auto* g = dynamic_cast<frmGrammar*>(ws_.ActiveChild);
    if (!g) return;
    const std::string T = t.Text() + "\r\n";
    const std::size_t before = P > 0 ? T.rfind('\n', static_cast<std::size_t>(P - 1)) : std::string::npos;
    const std::size_t A = before == std::string::npos ? 0 : before + 1; // the line's first character
    std::size_t E = T.find('\r', std::max<std::size_t>(A, P > 0 ? static_cast<std::size_t>(P - 1) : 0));
    if (E == std::string::npos) E = T.size() - 2;
    t.view()->setUpdatesEnabled(false);
    // The text stays as replaced whatever happens here; only its colouring may be incomplete.
    // The colours are laid over the text, so that the replacement is the one step Undo takes
    // back.
    std::int32_t& styleBase = ws_.State.run.StyleBase;
    const std::int32_t base = styleBase;
    RunLogged(ws_.Frame, QStringLiteral("the replacement's colouring"), [&] {
        styleBase = static_cast<std::int32_t>(A);
        Colouring colouring(t, ws_.State);
        colouring.SetCaret(static_cast<RichText::Pos>(A));
        std::string err;
        const std::string line = T.substr(A, E - A + 2);
        colouring.Read(g->iGrmNotation, line, err, nullptr);
        const std::size_t lastLf = err.rfind('\n');
        const std::size_t k = err.empty() ? 0 : err.size() - (lastLf == std::string::npos ? 0 : lastLf + 1);
        if (k > 0) {
            // 1-based positions in T: the line starts after p, its CR is at e, the error at q.
            styleBase = 0;
            const std::size_t p = A;
            const std::size_t e = T.find('\r', p) + 1;
            std::size_t q = p + k;
            if (q == e) q = A + 1;
            colouring.SetCaret(static_cast<RichText::Pos>(A));
            colouring.ApplyTextsFont(static_cast<RichText::Pos>(q));
            colouring.ApplyErrorFont(static_cast<RichText::Pos>(e));
        }
        colouring.Finish();
    });
    styleBase = base;
    t.SetSelStart(P);
    t.view()->setUpdatesEnabled(true);
    t.view()->viewport()->update();
}

void frmFind::reject()
{
    takeState();
    QDialog::reject();
}

void frmFind::hideEvent(QHideEvent* event)
{
    ws_.State.find.FindShown = false;
    QDialog::hideEvent(event);
}
