#pragma once
// CP1251 bytes to and from the windows' Unicode text.

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <string>

#include "code_page.h"
#include "syntax_error.h"

namespace samples {

// The samples' fixed-pitch font; where "Courier New" is not installed, the system's typewriter font.
inline QFont CourierNew()
{
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

inline QString ToQt(const std::string& bytes)
{
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) s.append(QChar(cp1251::charOf(static_cast<unsigned char>(c))));
    return s;
}

// One byte for each UTF-16 unit, so positions stay the same; `missing` stands for a character
// the code page has no code for.
inline std::string FromQt(const QString& text, char missing = '?')
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        const int code = cp1251::codeOf(c.unicode());
        bytes += code < 0 ? missing : static_cast<char>(code);
    }
    return bytes;
}

// The sign shown for a character that a text box takes as a line break although a text holds
// it in its line (a CR without its LF, a paragraph separator, the two frame marks), or a null
// character.
inline QChar SignFor(QChar c)
{
    switch (c.unicode()) {
    case u'\r':
        return QChar(0x240D); // the symbol for carriage return
    case 0x2029:
        return QChar(0x00B6); // the pilcrow
    case 0xFDD0:
    case 0xFDD1:
        return QChar(0xFFFD);
    default:
        return QChar();
    }
}

// The marks that set the direction of the text after them: embeddings, overrides and isolates.
inline bool SetsDirection(QChar c)
{
    return (c.unicode() >= 0x202A && c.unicode() <= 0x202E) || (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
}

// A text as an error message quotes it: each character that the message's box would take as a
// line break, draw with no width (a form feed) or let reorder the characters after it, is shown
// by a sign, so the message keeps its lines and the "!" its place.
inline QString Quoted(QString text)
{
    for (QChar& c : text) {
        const QChar sign = c == u'\n'                 ? QChar(0x240A) // the symbol for line feed
                           : c == QChar::LineSeparator ? QChar(0x2424) // the symbol for newline
                           : c == u'\f'                ? QChar(0x240C) // the symbol for form feed
                           : SetsDirection(c)          ? QChar(0xFFFD)
                                                       : SignFor(c);
        if (!sign.isNull()) c = sign;
    }
    return text;
}

// Format characters (a soft hyphen, the zero-width spaces and joiners) and combining marks.
inline bool DrawnWithNoWidth(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Format || category == QChar::Mark_NonSpacing ||
           category == QChar::Mark_Enclosing;
}

// A character that a box draws with nothing to see: a control code other than a tab, or one
// drawn with no width.
inline bool ShowsNothing(char32_t c)
{
    return (QChar::category(c) == QChar::Other_Control && c != u'\t') || DrawnWithNoWidth(c);
}

// The found character of a message, "found "x"", named by its code when it shows nothing, so the
// message does not read as if nothing had been found.
inline void NameInvisibleFound(QString& shown)
{
    const QString found = "found \"";
    const qsizetype at = shown.indexOf(found) + found.size();
    if (at < found.size() || at + 1 >= shown.size() || shown[at + 1] != u'"' || !ShowsNothing(shown[at].unicode()))
        return;
    shown.replace(at, 1, QString("U+%1").arg(shown[at].unicode(), 4, 16, QChar('0')).toUpper());
}

// A parser's error text as the person sees it: `src` is what the parser read, made by FromQt from
// `typed`, so each byte stands for one character of `typed`. The context line and the character
// found show the characters as typed, also those that the code page lacks.
inline QString ShownError(const std::string& error, const std::string& src, const QString& typed, long indSrc)
{
    QString shown = ToQt(error);
    if (typed.size() != static_cast<qsizetype>(src.size())) {
        NameInvisibleFound(shown);
        return shown;
    }
    const QString found = "found \"";
    const qsizetype at = shown.indexOf(found);
    if (at >= 0 && indSrc >= 1 && indSrc <= typed.size() && !typed[indSrc - 1].isSurrogate() &&
        shown.mid(at + found.size(), 2) == ToQt(src.substr(static_cast<size_t>(indSrc - 1), 1)) + "\"")
        shown[at + found.size()] = typed[indSrc - 1];
    NameInvisibleFound(shown);
    // The context line is the last but one.
    const qsizetype marker = shown.lastIndexOf("\r\n");
    const qsizetype line = marker > 0 ? shown.lastIndexOf("\r\n", marker - 1) : -1;
    const ContextRange context = ErrorContext(src, indSrc);
    if (line < 0 || marker - line - 2 != context.length) return shown;
    shown.replace(line + 2, context.length, typed.mid(context.first, context.length));
    // The mark line has a blank for each character before the fault. The box draws some of them
    // wider or narrower than a blank (CJK, emoji, format characters): between tabs, the blanks are
    // as many as fill the width of the characters they stand for, or the "!" would drift off the
    // fault by part of a column for each of them.
    const qsizetype first = context.first;
    const qsizetype end = std::max<qsizetype>(first, std::min(context.first + context.length, indSrc - 1));
    const QFontMetricsF metrics(CourierNew());
    const qreal blank = metrics.horizontalAdvance(u' ');
    QString blanks;
    for (qsizetype from = first; from < end;) {
        qsizetype to = from;
        while (to < end && typed[to] != u'\t') ++to;
        const qreal width = metrics.horizontalAdvance(typed.mid(from, to - from));
        blanks += QString(blank > 0 ? qRound(width / blank) : to - from, u' ');
        if (to < end) blanks += u'\t';
        from = to + 1;
    }
    shown.replace(marker + 2, end - first, blanks);
    return shown;
}

} // namespace samples
