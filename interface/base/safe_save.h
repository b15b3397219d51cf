// Files the window program writes (grammars, parser documents): whole or not at all.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "whole_file.h"

namespace safe_save {

// What a link under the name stands for (see whole_file::Links).
using Links = whole_file::Links;

// The bytes written whole or not at all (whole_file::Write), under a name as the window
// program holds it; `reason` in the system's words.
bool WriteWhole(const QString& path, const std::string& bytes, QString& reason,
                Links links = Links::WriteThrough);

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
