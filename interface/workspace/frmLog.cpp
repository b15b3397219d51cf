/*
 * Builds the Process window as a read-only, unwrapped text editor that fills the whole form, and
 * keeps its font in step with the texts font in the workspace switches. When the window is
 * destroyed, the workspace's log window pointer is cleared if it still names this window.
 */
#include "frmLog.h"

#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "workspace_state.h"

frmLog::frmLog(Workspace& ws, QWidget* parent)
        : ChildForm(parent), editor(new QTextEdit(this)), rtfText(editor), ws_(ws)
{
    setWindowTitle(QStringLiteral("Process"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    editor->setReadOnly(true);
    editor->setLineWrapMode(QTextEdit::NoWrap);
    SetLogFont();
}

frmLog::~frmLog()
{
    if (ws_.LogWindow == this) ws_.LogWindow = nullptr;
}

void frmLog::SetLogFont()
{
    const QFont f = ModuleMain::FontOf(ws_.State.switches.Fonts.TextsFont);
    editor->setFont(f);
    // The default font covers text added later. The merge below reaches the text already in the
    // log.
    editor->document()->setDefaultFont(f);
    // The whole log takes the font, lines coloured or styled by a reading included; their
    // colours stay.
    QTextCharFormat format;
    // Only family, size, weight, italic, underline and strike-out are set, so each run's own
    // foreground colour is kept through the merge.
    format.setFontFamilies({f.family()});
    format.setFontPointSize(f.pointSizeF());
    format.setFontWeight(f.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.italic());
    format.setFontUnderline(f.underline());
    format.setFontStrikeOut(f.strikeOut());
    QTextCursor all(editor->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    editor->moveCursor(QTextCursor::End);
}
