#pragma once
// Files written whole or not at all, for the programs that save what a person edits: the window
// program's grammars and documents and the sample's sources. No Qt; names are the file
// system's bytes.

#include <string>
#include <string_view>

namespace whole_file {

// What a link under the name stands for. A file the user opened through a link is saved to
// the file it names, as an editor does; with Replace the link itself gives way to the file, so
// that nothing planted beside a file is written through.
enum class Links { WriteThrough, Replace };

// Writes the bytes to a hidden temporary file in the same folder, flushed to the disk and
// given the old file's permissions and, where the process may, its owner, then renames it over
// the name. A file the user may not write (read-only) and anything but a regular file are
// refused. On failure the old file is left as it was and `reason` holds the words for it, the
// system's own where it gave them ("No space left on device"). The temporaries an earlier,
// killed save of the name left are removed.
bool Write(std::string name, std::string_view bytes, std::string& reason, Links links = Links::WriteThrough);

// The hidden, short temporary name of a save of `path` ("dir/.base~XXXXXX", the base cut to
// a few bytes so that the longest names can still be saved).
std::string TemporaryPattern(std::string_view path);

} // namespace whole_file
