#include "source_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "qt_text.h"

namespace kelvantroc {

namespace {

// The character that a sign stands for.
constexpr int HeldCharacter = QTextFormat::UserProperty + 1;
// Marks the sign itself: text typed beside a sign takes its format, but never its object type.
constexpr int SignObject = QTextFormat::UserObject + 1;

using samples::SignFor;

bool IsSign(QChar c) { return c.unicode() == 0x240D || c.unicode() == 0x00B6 || c.unicode() == 0xFFFD; }

bool HoldsSigned(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !SignFor(c).isNull(); });
}

void Insert(QTextCursor& cursor, const QString& text)
{
    const QTextCharFormat plain;
    QString run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue; // the LF breaks the line
        const QChar sign = SignFor(c);
        if (sign.isNull()) {
            run += c;
            continue;
        }
        cursor.insertText(run, plain);
        run.clear();
        QTextCharFormat held;
        held.setObjectType(SignObject);
        held.setProperty(HeldCharacter, static_cast<int>(c.unicode()));
        cursor.insertText(QString(sign), held);
    }
    cursor.insertText(run, plain);
}

} // namespace

SourceBox::SourceBox(QWidget* parent) : QPlainTextEdit(parent) {}

void SourceBox::SetText(const QString& text)
{
    document()->setUndoRedoEnabled(false);
    document()->clear();
    QTextCursor cursor(document());
    // One edit, laid out once: a line holding many signs would be laid out again at each.
    cursor.beginEditBlock();
    Insert(cursor, text);
    cursor.endEditBlock();
    document()->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(document()));
}

QString SourceBox::Text() const { return TextBetween(0, document()->characterCount()); }

// Each sign is given back as its character. The raw text keeps a place for each position.
QString SourceBox::TextBetween(int from, int to) const
{
    QString text = document()->toRawText().mid(from, to - from);
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QChar::ParagraphSeparator) text[i] = u'\n';
        else if (first < 0 && IsSign(text[i])) first = i;
    }
    if (first < 0) return text;
    // The formats are read by fragments: a cursor at each sign would lay out the sign's line.
    const int end = from + static_cast<int>(text.size());
    for (QTextBlock block = document()->findBlock(from + static_cast<int>(first));
         block.isValid() && block.position() < end; block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QVariant held = format.property(HeldCharacter);
            if (format.objectType() != SignObject || !held.isValid()) continue;
            const QChar character(static_cast<char16_t>(held.toInt()));
            const int last = std::min(fragment.position() + fragment.length(), end);
            for (int at = std::max(fragment.position(), from); at < last; ++at)
                if (text[at - from] == SignFor(character)) text[at - from] = character;
        }
    }
    return text;
}

void SourceBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly()) return;
    InsertOverSelection(source->text(), false);
}

void SourceBox::InsertOverSelection(const QString& text, bool typed)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    // Typed in overwrite mode, it takes the place of the character under the cursor, as the box
    // types any other character.
    if (typed && overwriteMode() && !cursor.hasSelection() && !cursor.atBlockEnd()) cursor.deleteChar();
    cursor.removeSelectedText();
    Insert(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

// A typed paragraph separator would break the line as the box's own key handling inserts it.
void SourceBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (isReadOnly() || typed.isEmpty() || !typed[0].isPrint() || !HoldsSigned(typed)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    InsertOverSelection(typed, true);
    event->accept();
}

// The text an input method commits is taken as pasted text is, in the place the method names;
// the word it is still composing is left to the box.
void SourceBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (isReadOnly() || !HoldsSigned(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QTextCursor replaced = cursor;
    replaced.setPosition(cursor.position() + event->replacementStart());
    replaced.setPosition(replaced.position() + event->replacementLength(), QTextCursor::KeepAnchor);
    replaced.removeSelectedText();
    Insert(replaced, event->commitString());
    cursor.endEditBlock();
    setTextCursor(replaced);
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&composing);
    event->accept();
}

QMimeData* SourceBox::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(TextBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

} // namespace kelvantroc
