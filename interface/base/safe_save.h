// Files the window program writes (grammars, parser documents): whole or not at all.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace safe_save {

// What a link under the name stands for. A grammar the user opened through a link is saved
// to the file it names, as an editor does; a file of a run replaces the link itself, so that
// nothing planted beside a grammar is written through.
enum class Links { WriteThrough, Replace };

// Writes the bytes to a hidden temporary file in the same folder, flushed to the disk and
// given the old file's permissions and, where the process may, its owner, then renames it over
// the name. A file the user may not write (read-only) is refused. On failure the old file is
// left as it was and `reason` holds the system's words for it ("No space left on device").
// The temporaries an earlier, killed save of the name left are removed.
bool WriteWhole(const QString& path, const std::string& bytes, QString& reason,
                Links links = Links::WriteThrough);

// The hidden, short temporary name of a save of `path` ("dir/.base~XXXXXX", the base cut to
// a few bytes so that the longest names can still be saved), in the file system's bytes.
QByteArray TemporaryPattern(const QByteArray& path);

// What a file on disk looked like when it was read or written: changed by another program
// when the stamp differs now. Empty for a file that does not exist.
struct Stamp {
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t inode = 0;
    bool operator==(const Stamp&) const = default;
};
std::optional<Stamp> StampOf(const QString& path);

} // namespace safe_save
