// Names of files as the file system holds them: bytes, which need not be UTF-8. A byte that
// is no part of a UTF-8 character is held in the text as a lone code from U+DC80 to U+DCFF
// and given back as that byte, so that every name read from the system reaches it again.
#pragma once

#include <QByteArray>
#include <QString>

namespace fs_name {

QString Text(const QByteArray& bytes);
QByteArray Bytes(const QString& text);
// How a name is shown to a person: as Text, but a byte that is no part of a UTF-8 character
// reads as the Latin-1 character of its code. Two names may read alike; only Text goes back.
QString Shown(const QByteArray& bytes);
// The full name of a file a person named: a relative name is taken in folder, and "." parts and
// repeated "/" go. ".." stays: through a link to a folder it need not mean the parent written.
QString Absolute(const QString& name, const QString& folder);

} // namespace fs_name
