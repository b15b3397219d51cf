// Names of files as the file system holds them: bytes, which need not be UTF-8. A byte that
// is no part of a UTF-8 character is held in the text as a lone code from U+DC80 to U+DCFF
// and given back as that byte, so that every name read from the system reaches it again.
#pragma once

#include <QByteArray>
#include <QString>

namespace fs_name {

QString Text(const QByteArray& bytes);
QByteArray Bytes(const QString& text);

} // namespace fs_name
