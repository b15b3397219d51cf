// The program's folder and the font helpers that every layer above uses.
#include "program_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

#include "rich_text.h"

namespace ModuleMain {

QString ProgramFolder()
{
    const QString dir = QCoreApplication::applicationDirPath();
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

double TwipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

bool NeverSaved(const QString& caption)
{
    const QString head = caption.left(8);
    return head == QLatin1String("Unsaved ") || head == QLatin1String("Untitled");
}

QFont FontOf(const FontRec& rec)
{
    QFont f(QString::fromStdString(rec.FontName));
    f.setPointSize(rec.FontSize > 0 ? rec.FontSize : 10);
    f.setBold(rec.FontBold);
    f.setItalic(rec.FontItalic);
    f.setUnderline(rec.FontUnderline);
    f.setStrikeOut(rec.FontStrikethru);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

void ApplyTextsFontToAll(RichText& t, const FontRec& textsFont)
{
    // A restyling is no edit of the text: Edit/Undo must not step through it. It joins the
    // user's last edit, and a text with nothing to undo keeps nothing to undo.
    QTextDocument* doc = t.document();
    const bool undoable = doc->isUndoAvailable();
    QTextCursor step(doc);
    step.joinPreviousEditBlock();
    t.SetHoldUnchanged(true);
    t.SetSelStart(0);
    t.SetSelLength(t.TextLength());
    t.SetSelFontName(textsFont.FontName);
    t.SetSelFontSize(textsFont.FontSize);
    t.SetSelColor(textsFont.FontColor);
    t.SetSelBold(textsFont.FontBold);
    t.SetSelItalic(textsFont.FontItalic);
    t.SetSelUnderline(textsFont.FontUnderline);
    t.SetSelStrikeThru(textsFont.FontStrikethru);
    t.SetSelStart(0);
    step.endEditBlock();
    if (!undoable) doc->clearUndoRedoStacks(QTextDocument::UndoStack);
    t.SetHoldUnchanged(false);
}

} // namespace ModuleMain
