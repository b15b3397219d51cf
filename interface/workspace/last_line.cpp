/*
 * Adds a line break at the end of the text when the caret is on a last line that has none. The
 * step waits on a zero-delay timer owned by context, then checks again, clears idle and raises
 * hold while it inserts, and puts the caret back.
 */
#include "last_line.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "run_guard.h"

void KeepEmptyLastLine(QObject* context, RichText& text, bool& hold, bool& idle)
{
    const std::string now = text.Text();
    if (now.empty() || now.back() == '\n') return;
    if (text.GetLineFromChar(text.SelStart()) != text.GetLineFromChar(text.TextLength())) return;
    // Added after the edit: the editor would otherwise move its caret past the new line.
    QTimer::singleShot(0, context, [&text, &hold, &idle] {
        const std::string after = text.Text();
        // The text may have changed before the timer fired.
        if (after.empty() || after.back() == '\n') return;
        const RichText::Pos caret = text.SelStart();
        const BusyScope busy(idle);
        hold = true;
        QTextCursor end(text.document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("\n"));
        text.SetSelStart(caret);
        hold = false;
    });
}
