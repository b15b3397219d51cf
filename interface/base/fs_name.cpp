/*
 * Converts file-system names between raw bytes and QString so that any byte sequence comes back
 * unchanged. Text decodes valid UTF-8 and turns each other byte into U+DC00 plus that byte, and
 * Bytes reverses this. Shown swaps those escapes for Latin-1 characters, for display only.
 * Absolute builds a slash-separated full path from a name and a folder.
 */
#include "fs_name.h"

#include <QStringList>

namespace fs_name {

namespace {

// ASCII bytes always decode, so only bytes 0x80–0xFF get escaped, landing in U+DC80..U+DCFF; a
// lone 0xE9 becomes U+DCE9.
constexpr char16_t EscapeBase = 0xDC00;

// The length of the UTF-8 character at i, 0 when the bytes there are not one.
int characterLength(const QByteArray& b, qsizetype i, char32_t& code)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char c = at(i);
    int length = 0;
    char32_t min = 0;
    if (c < 0x80) {
        code = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0) length = 2, code = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0) length = 3, code = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0) length = 4, code = c & 0x07, min = 0x10000;
    else return 0;
    // A character cut off by the end of the array is undecodable: its lead byte is escaped and the
    // next byte is tried on its own.
    if (i + length > b.size()) return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char t = at(i + k);
        if ((t & 0xC0) != 0x80) return 0;
        code = (code << 6) | (t & 0x3F);
    }
    // Overlong forms and surrogates are no characters: their bytes are kept as bytes.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

} // namespace

QString Text(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const int length = characterLength(bytes, i, code);
        if (length == 0) {
            text += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        const char32_t one[1] = {code};
        // fromUcs4 yields a surrogate pair for codes above U+FFFF.
        text += QString::fromUcs4(one, 1);
        i += length;
    }
    return text;
}

QString Shown(const QByteArray& bytes)
{
    QString text = Text(bytes);
    for (QChar& c : text)
        if (c.unicode() >= EscapeBase + 0x80 && c.unicode() <= EscapeBase + 0xFF)
            c = QChar(char16_t(c.unicode() - EscapeBase));
    return text;
}

QByteArray Bytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        // An escape becomes its single byte again, e.g. U+DCE9 gives 0xE9.
        if (c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF) {
            bytes += static_cast<char>(c - EscapeBase);
            ++i;
            continue;
        }
        // A surrogate pair is converted as one character so it becomes its 4-byte UTF-8 form.
        const qsizetype length =
            QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        bytes += text.mid(i, length).toUtf8();
        i += length;
    }
    return bytes;
}

QString Absolute(const QString& name, const QString& folder)
{
    const QString whole = name.startsWith('/') ? name : folder + '/' + name;
    QStringList parts;
    for (const QString& part : whole.split('/', Qt::SkipEmptyParts))
        if (part != QLatin1String(".")) parts << part;
    // Joining only the kept parts drops "." and repeated slashes: "a//./b" in folder "/x" gives
    // "/x/a/b", and no parts at all give "/".
    QString path = '/' + parts.join('/');
    // A name that ended as a folder's ("x/", "x/.") still does.
    if (path.size() > 1 && (whole.endsWith('/') || whole.endsWith(QLatin1String("/.")))) path += '/';
    return path;
}

} // namespace fs_name
