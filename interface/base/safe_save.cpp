#include "safe_save.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fs_name.h"

namespace safe_save {

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool writeAll(int fd, const std::string& bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The base of a temporary name: at most this many bytes of the file's own name.
constexpr qsizetype TemporaryBaseBytes = 16;
constexpr char TemporaryMark = '~';

// Removes the temporaries of earlier saves of `path` that a kill left: regular files of ours
// under the temporary pattern, other than `keep`.
void removeStaleTemporaries(const QByteArray& path, const QByteArray& keep)
{
    const QByteArray pattern = TemporaryPattern(path);
    const qsizetype slash = pattern.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : pattern.left(slash + 1);
    const QByteArray stem = pattern.mid(slash + 1).chopped(6);
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != stem.size() + 6 || !name.startsWith(stem)) continue;
        const QByteArray full = (slash < 0 ? QByteArray() : folder) + name;
        if (full == keep) continue;
        struct stat st {};
        if (::lstat(full.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(full.constData());
    }
    ::closedir(dir);
}

} // namespace

QByteArray TemporaryPattern(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return path.left(slash + 1) + '.' + path.mid(slash + 1).left(TemporaryBaseBytes) + TemporaryMark + "XXXXXX";
}

std::optional<Stamp> StampOf(const QString& path)
{
    struct stat st {};
    if (::stat(fs_name::Bytes(path).constData(), &st) != 0) return std::nullopt;
    Stamp s;
    s.size = st.st_size;
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.inode = st.st_ino;
    return s;
}

bool WriteWhole(const QString& path, const std::string& bytes, QString& reason, Links links)
{
    QByteArray name = fs_name::Bytes(path);
    struct stat old {};
    bool existed = ::lstat(name.constData(), &old) == 0;
    if (existed && S_ISLNK(old.st_mode)) {
        if (links == Links::WriteThrough) {
            // Through a link to the file it names, as an editor would.
            char resolved[PATH_MAX];
            if (::realpath(name.constData(), resolved)) {
                name = resolved;
                existed = ::stat(name.constData(), &old) == 0;
            } else {
                existed = false; // a dangling link is replaced by the file
            }
        } else {
            existed = false; // the link goes, the file takes its place
        }
    }
    if (existed && !S_ISREG(old.st_mode)) {
        reason = QStringLiteral("it is not a regular file");
        return false;
    }
    // A read-only file stays read-only: its folder's permission to rename is not the file's.
    if (existed && ((old.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0)) {
        reason = QStringLiteral("the file is read-only");
        return false;
    }
    QByteArray temporary = TemporaryPattern(name);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    int error = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    if (error == 0) {
        mode_t mode = 0666;
        if (existed) {
            mode = old.st_mode & 07777;
            // Another owner is kept where the process may set it; elsewhere the file is ours.
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
        if (::fchmod(fd, mode) != 0) error = errno;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.constData(), name.constData()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        reason = systemReason(error);
        return false;
    }
    removeStaleTemporaries(name, temporary);
    return true;
}

} // namespace safe_save
