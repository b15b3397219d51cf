/*
 * Reads a file's size, modification time and inode through stat, and writes whole files through
 * whole_file under the file system's bytes of a name, turning a failure reason back into text.
 */
#include "safe_save.h"

#include <sys/stat.h>

#include "fs_name.h"

namespace safe_save {

std::optional<Stamp> StampOf(const QString& path)
{
    struct stat st {};
    if (::stat(fs_name::Bytes(path).constData(), &st) != 0) return std::nullopt;
    Stamp s;
    s.size = st.st_size;
    // Whole nanoseconds: 3 s and 7 ns give 3000000007.
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.inode = st.st_ino;
    return s;
}

bool WriteWhole(const QString& path, const std::string& bytes, QString& reason, Links links)
{
    const QByteArray name = fs_name::Bytes(path);
    std::string why;
    if (whole_file::Write(std::string(name.constData(), static_cast<std::size_t>(name.size())), bytes, why, links))
        return true;
    reason = QString::fromLocal8Bit(why);
    return false;
}

} // namespace safe_save
