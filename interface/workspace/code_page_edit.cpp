#include "code_page_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "cp1251.h"

namespace {

QString inCodePage(const QString& text) { return cp1251::toUnicode(cp1251::fromUnicode(text)); }

// A line or paragraph separator is a line break, as the positions of the readers count it.
QString asBreaks(QString text)
{
    return text.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

} // namespace

// Pasted or dropped text: a character the code page lacks shows as the "?" it is saved as.
void CodePageEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) return;
    QMimeData plain;
    plain.setText(inCodePage(asBreaks(source->text())));
    QPlainTextEdit::insertFromMimeData(&plain);
}

// A typed character the code page lacks goes in as its "?" too.
void CodePageEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (!typed.isEmpty() && !isReadOnly() && inCodePage(typed) != typed &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        insertPlainText(inCodePage(typed));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// So does the text an input method commits.
void CodePageEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    const QString shown = isReadOnly() ? committed : inCodePage(asBreaks(committed));
    if (shown == committed) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent own(event->preeditString(), event->attributes());
    own.setCommitString(shown, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&own);
    event->accept();
}
