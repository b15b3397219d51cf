// A text file read whole, as the batch program and the window program read grammars and
// results: a regular file of bounded size, opened without waiting (a FIFO cannot block the
// reader) and, where asked, without following a link. Anything else is refused with a message.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace mv::files {

// Grammar files are text: anything larger is refused before it is read.
inline constexpr std::uint64_t MaxGrammarBytes = std::uint64_t(64) << 20;

enum class Links { Follow, Refuse };

// The file's bytes into `text`; false with `failure` ("<path> is no regular file: ...") when
// it is not a regular file, is larger than `maxBytes` or cannot be read.
inline bool ReadTextFile(const std::string& path, std::uint64_t maxBytes, Links links, std::string& text,
                         std::string& failure) {
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    failure = errno == ELOOP && links == Links::Refuse ? path + " is a link, not the file written"
                                                       : "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    failure = "cannot read " + path + ": " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    failure = path + " is no regular file: give the grammar file itself";
    ok = false;
  } else if (std::uint64_t(st.st_size) > maxBytes) {
    failure = path + " is too large for a grammar file (" + std::to_string(st.st_size) + " bytes, at most " +
              std::to_string(maxBytes) + ")";
    ok = false;
  }
  if (ok) {
    text.clear();
    text.reserve(std::size_t(st.st_size));
    char block[65536];
    for (;;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = "cannot read " + path + ": " + std::strerror(errno);
        ok = false;
        break;
      }
      if (n == 0) break;
      text.append(block, std::size_t(n));
      if (text.size() > maxBytes) {
        failure = path + " grew past " + std::to_string(maxBytes) + " bytes while read";
        ok = false;
        break;
      }
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace mv::files
