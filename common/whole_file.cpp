#include "whole_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace whole_file {

namespace {

bool writeAll(int fd, std::string_view bytes)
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
constexpr std::size_t TemporaryBaseBytes = 16;
constexpr char TemporaryMark = '~';

// Removes the temporaries of earlier saves of `path` that a kill left: regular files of ours
// under the temporary pattern, other than `keep`.
void removeStaleTemporaries(const std::string& path, const std::string& keep)
{
    const std::string pattern = TemporaryPattern(path);
    const std::size_t slash = pattern.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : pattern.substr(0, slash + 1);
    const std::size_t stemFrom = slash == std::string::npos ? 0 : slash + 1;
    const std::string stem = pattern.substr(stemFrom, pattern.size() - stemFrom - 6);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() != stem.size() + 6 || !name.starts_with(stem)) continue;
        const std::string full = (slash == std::string::npos ? std::string() : folder) + std::string(name);
        if (full == keep) continue;
        struct stat st {};
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(full.c_str());
    }
    ::closedir(dir);
}

} // namespace

std::string TemporaryPattern(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t base = slash == std::string_view::npos ? 0 : slash + 1;
    std::string pattern(path.substr(0, base));
    pattern += '.';
    pattern += path.substr(base, TemporaryBaseBytes);
    pattern += TemporaryMark;
    pattern += "XXXXXX";
    return pattern;
}

bool Write(std::string name, std::string_view bytes, std::string& reason, Links links)
{
    struct stat old {};
    bool existed = ::lstat(name.c_str(), &old) == 0;
    if (existed && S_ISLNK(old.st_mode)) {
        if (links == Links::WriteThrough) {
            // Through a link to the file it names, as an editor would.
            char resolved[PATH_MAX];
            if (::realpath(name.c_str(), resolved)) {
                name = resolved;
                existed = ::stat(name.c_str(), &old) == 0;
            } else {
                existed = false; // a dangling link is replaced by the file
            }
        } else {
            existed = false; // the link goes, the file takes its place
        }
    }
    if (existed && !S_ISREG(old.st_mode)) {
        reason = "it is not a regular file";
        return false;
    }
    // A read-only file stays read-only: its folder's permission to rename is not the file's.
    if (existed && ((old.st_mode & 0222) == 0 || ::access(name.c_str(), W_OK) != 0)) {
        reason = "the file is read-only";
        return false;
    }
    std::string temporary = TemporaryPattern(name);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        reason = std::strerror(errno);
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
    if (error == 0 && ::rename(temporary.c_str(), name.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        reason = std::strerror(error);
        return false;
    }
    removeStaleTemporaries(name, temporary);
    return true;
}

} // namespace whole_file
