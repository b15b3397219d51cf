#include "frmError.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <string>
#include <string_view>

#include "frmGrammar.h"
#include "workspace_state.h"
#include "pipeline.h"
#include "readers.h"

// The marker line counts one blank for each character of the quoted line above it.
std::string frmError::MarkerUnderTabs(std::string text)
{
    const size_t lastBreak = text.rfind('\n');
    if (lastBreak == std::string::npos || lastBreak == 0) return text;
    const std::string_view marker = std::string_view(text).substr(lastBreak + 1);
    if (marker.empty() || marker.back() != '!' || marker.find_first_not_of(' ') != marker.size() - 1) return text;
    const size_t quotedEnd = text[lastBreak - 1] == '\r' ? lastBreak - 1 : lastBreak;
    const size_t before = quotedEnd == 0 ? std::string::npos : text.rfind('\n', quotedEnd - 1);
    const size_t quotedStart = before == std::string::npos ? 0 : before + 1;
    for (size_t i = 0; i + 1 < marker.size() && quotedStart + i < quotedEnd; ++i)
        if (text[quotedStart + i] == '\t') text[lastBreak + 1 + i] = '\t';
    return text;
}

frmError::Body::Body(QWidget* parent) : ChildForm(parent), editor(new QTextEdit(this)), rtfText(editor)
{
    editor->setObjectName(QStringLiteral("rtfText"));
    editor->setLineWrapMode(QTextEdit::NoWrap);
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    editor->setFont(f);
    editor->document()->setDefaultFont(f);
}

frmError::frmError(QWidget* parent) : QDialog(parent), body(new Body(this)), rtfText(body->rtfText)
{
    setObjectName(QStringLiteral("frmError"));
    setWindowTitle(QStringLiteral("Syntax error"));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    // The text is read, not edited: Enter reaches the OK button, which has the focus.
    body->editor->setReadOnly(true);
    body->editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    body->editor->setFocusPolicy(Qt::ClickFocus);
    Command1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &frmError::Command1_Click);
    // As designed: the text box on top, the button below it.
    body->setGeometry(0, 0, 560, 140);
    Command1->setGeometry(0, 150, 90, 28);
    resize(570, 190);
    Form_Load();
}

void frmError::Form_Load() { Form_Resize(); }

void frmError::Form_Resize()
{
    const double t = ModuleMain::TwipsPerPixel();
    const int w = width();
    // A window narrower than the margin leaves the text box empty rather than negative.
    body->resize(std::max(0, w - qRound(100 / t)), body->height());
    body->editor->setGeometry(0, 0, body->width(), body->height());
    Command1->move((w - Command1->width()) / 2, Command1->y());
}

void frmError::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmError::Command1_Click() { accept(); }

void frmError::SetErrorText(const std::string& errorText)
{
    rtfText.SetText(MarkerUnderTabs(errorText));
    ShowFromStart();
}

void frmError::ShowFromStart()
{
    QTextEdit* e = body->editor;
    rtfText.SetSelStart(0);
    e->horizontalScrollBar()->setValue(0);
    e->verticalScrollBar()->setValue(0);
    // The "!" under the error column ends the text; on a long line it lies beyond the right
    // edge. The caret goes to it then, so that the box keeps it in view when it is shown.
    const QTextDocument* doc = e->document();
    const QTextCursor marker = doc->find(QStringLiteral("!"), doc->characterCount() - 1, QTextDocument::FindBackward);
    if (marker.isNull() || marker.block() != doc->lastBlock()) return;
    QTextCursor at(marker);
    at.clearSelection();
    if (e->cursorRect(at).right() < e->viewport()->width()) return;
    e->setTextCursor(at);
    e->ensureCursorVisible();
}

void frmError::ColourQuotedText(Workspace& ws, RichText& text, const std::string& source, std::int32_t base)
{
    const int notation = ws.ActiveGrammar ? ws.ActiveGrammar->iGrmNotation : ws.State.switches.CurNotation;
    readers::TextStyler styler(ws.State.switches.Fonts, &text);
    styler.FastWork = ws.State.run.FastWork;
    styler.StyleBase = base;
    text.SetSelStart(base);
    std::string readingError;
    readers::ColourGrammarText(notation, source, readingError, styler);
    if (ws.pipeline) ws.pipeline->MarkSyntaxErrors(text, source, readingError);
}
