#include "output/output.h"
#include "output/result_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "store/grammar_store.h"

namespace mv {

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

std::string CannotWrite(const std::string& name, const std::string& why) {
  return "The file \"" + Printable(name) + "\" cannot be written: " + why;
}

}  // namespace

void OutputUnit::Fail(const std::string& text) {
  Error = text;
  if (Sink) *Sink = text;
}

bool OutputUnit::Open(const std::string& name) {
  Abandon();
  Error.clear();
  Why.clear();
  // A folder under the name could never be replaced: say so now, not after the writing.
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    Why = "A folder has that name.";
    Fail(CannotWrite(name, "a folder has that name."));
    return false;
  }
  // Nor is a read-only file: the folder's permission to rename is not the file's.
  if (S_ISREG(st.st_mode) && ((st.st_mode & 0222) == 0 || ::access(name.c_str(), W_OK) != 0)) {
    Why = "The file is read-only.";
    Fail(CannotWrite(name, "the file is read-only."));
    return false;
  }
  const size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::string temp = folder + "." + base + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Why = SystemReason(errno) + ".";
    Fail(CannotWrite(name, Why));
    return false;
  }
  // The permissions of the file replaced (a parser made executable or private stays so), else
  // those a newly created file would get.
  mode_t mode = st.st_mode & 0777;
  if (!S_ISREG(st.st_mode)) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  File = ::fdopen(fd, "wb");
  if (!File) {
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    Why = SystemReason(error) + ".";
    Fail(CannotWrite(name, Why));
    return false;
  }
  FileName = name;
  TempName = temp;
  Replaces = st.st_mode != 0;
  WriteErrno = 0;
  NewFree();
  return true;
}

bool OutputUnit::Close() {
  if (Lent) Reclaim();
  if (!File) return true;
  Drain();
  int error = WriteErrno;
  if (std::fflush(File) != 0 && error == 0) error = errno ? errno : EIO;
  if (std::fclose(File) != 0 && error == 0) error = errno ? errno : EIO;
  File = nullptr;
  NewFree();
  if (error == 0 && std::rename(TempName.c_str(), FileName.c_str()) != 0) error = errno;
  const std::string name = FileName;
  if (error != 0) ::unlink(TempName.c_str());
  FileName.clear();
  TempName.clear();
  WriteErrno = 0;
  if (error == 0) return true;
  Fail("The file \"" + Printable(name) + "\" could not be written: " + SystemReason(error) +
       (Replaces ? "; the old file is kept." : "; no old file was there."));
  return false;
}

void OutputUnit::Abandon() {
  if (Lent) Reclaim();
  Used = 0;
  if (!File) return;
  std::fclose(File);
  ::unlink(TempName.c_str());
  File = nullptr;
  NewFree();
  FileName.clear();
  TempName.clear();
  WriteErrno = 0;
}

void OutputUnit::Drain() {
  if (BlockMap && Used > 0) BlockMap(Block.get(), Used);
  if (File && WriteErrno == 0 && Used > 0 && std::fwrite(Block.get(), 1, Used, File) != Used)
    WriteErrno = errno ? errno : EIO;
  Used = 0;
  NewFree();
}

void OutputUnit::Reclaim() {
  Used = size_t(Lent->LentEnd() - Block.get());
  Lent->Unlend();
  Lent = nullptr;
  NewFree();
  if (LentGuardByte) GuardLentLines();
  LentGuard = nullptr;
  LentGuardByte.reset();
}

void OutputUnit::GuardLentLines() {
  constexpr size_t None = std::string_view::npos;
  const LineFix fix = LentGuard;
  const char byte = *LentGuardByte;
  // The line of a byte at `at`, which begins at or past `from`.
  const auto lineOf = [](std::string_view lines, size_t from, size_t at) {
    const size_t start = lines.rfind('\n', at);
    const size_t begin = start == None || start < from ? from : start + 1;
    return lines.substr(begin, lines.find('\n', at) - begin);
  };
  // Mostly no line holds the byte: one search, and the lines stay where they are, as do those
  // the guard leaves.
  const std::string_view block(Block.get(), Used);
  std::string_view line;
  for (size_t from = LentFrom;; from = size_t(line.data() - block.data()) + line.size() + 1) {
    const size_t at = block.find(byte, from);
    if (at == None) return;
    line = lineOf(block, from, at);
    if (fix(line, Fixed)) break;
  }
  // A changed line: it and the lines after it are written again, each as the guard has it.
  const size_t begin = size_t(line.data() - block.data()), end = begin + line.size();
  Guarded.assign(block.substr(end + 1));
  Used = begin;
  NewFree();
  WriteLine(Fixed);
  const std::string_view rest = Guarded;
  size_t done = 0;
  for (size_t at; (at = rest.find(byte, done)) != None; done = size_t(line.data() - rest.data()) + line.size() + 1) {
    line = lineOf(rest, done, at);
    Write(rest.substr(done, size_t(line.data() - rest.data()) - done));
    if (fix(line, Fixed)) WriteLine(Fixed);
    else WriteLine(line);
  }
  Write(rest.substr(done));
}

void OutputUnit::LendLine(LineBytes& line, LineFix fix, std::optional<char> byte) {
  if (Lent) Reclaim();
  const size_t least = LeastLent + LineBytes::Slack + 1;
  if (Free > 0 && Free < least) Drain();
  if (Free < least) return;
  line.Lend(Block.get() + Used, Free - 1 - LineBytes::Slack, LeastLent);
  Lent = &line;
  LentGuard = fix;
  LentGuardByte = byte;
  LentFrom = Used;
}

void OutputUnit::Write(std::string_view bytes) {
  if (Lent) Reclaim();
  if (!File || WriteErrno != 0) return;
  if (!Block) Block = std::make_unique_for_overwrite<char[]>(BlockSize);
  while (!bytes.empty()) {
    const size_t take = std::min(bytes.size(), BlockSize - Used);
    std::memcpy(Block.get() + Used, bytes.data(), take);
    Used += take;
    bytes.remove_prefix(take);
    if (Used == BlockSize) Drain();
  }
  NewFree();
}

std::string GrammarNameFault(std::string_view base) { return names::GrammarNameFault(base); }

std::string Printable(std::string_view name) { return names::Printable(name); }

Output::Output(RecordMemory& mem, GrammarStore& store, const RunSettings& run) : Eng{mem, store, run} {
  ResultUnit.ReportTo(&LastError);
  SourceUnit.ReportTo(&LastError);
}

void Output::InitRun() {
  // Files a stopped run left half written are dropped.
  ResultUnit.Abandon();
  SourceUnit.Abandon();
  LastError.clear();
  // A line a stopped run left pending is not the new run's.
  DropPendingLine();
  LineWrittenOn = false;
  CommentState = false;
  ListingLineNumber = 0;
  GrammarFileMode = false;
  ListingTitle.clear();
  for (auto& names : SpeltNames) names.clear();
}

bool LeavesWorkFolder(std::string_view name) {
  return name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos ||
         name == "." || name == "..";
}

bool Output::ResultFileName(const std::string& extension, std::string& name) {
  std::string base = names::ResultBase(Eng.store.ResultBaseName);
  name = names::ResultFileName(Eng.store.ResultBaseName, extension);
  // A control code (a zero, which would end the name early, or a line break) names no file
  // that a person can see or type.
  auto refused = [](const std::string& part) {
    for (char ch : part)
      if (ch == '/' || static_cast<unsigned char>(ch) < 32 || ch == 127) return true;
    return false;
  };
  if (refused(extension)) {
    LastError = "The extension \"" + Printable(extension) +
                "\" is refused as part of a file name: it may not contain \"/\" or a control code.";
    return false;
  }
  if (std::string fault = GrammarNameFault(base); !fault.empty()) {
    LastError = fault;
    return false;
  }
  if (name.empty()) {
    LastError = "The result file has no name.";
    return false;
  }
  return MayWrite(name);
}

bool Output::MayWrite(const std::string& name) {
  if (!WorkFolderFault.empty()) {
    LastError = WorkFolderFault;
    return false;
  }
  if (name.empty() || LeavesWorkFolder(name)) {
    LastError =
        "The file name \"" + Printable(name) + "\" is refused: the file would not be in the work folder.";
    return false;
  }
  struct stat st {};
  auto isGrammarFile = [&] {
    for (const auto& [device, inode] : GrammarFileIds)
      if (uint64_t(st.st_dev) == device && uint64_t(st.st_ino) == inode) return true;
    return false;
  };
  if (!GrammarFileIds.empty() && ::lstat(name.c_str(), &st) == 0 && isGrammarFile()) {
    LastError = "The result file \"" + Printable(name) + "\" would replace the grammar file \"" +
                Printable(GrammarFilePath) +
                "\": the run is refused. Save the grammar under another file name.";
    return false;
  }
  return true;
}

void Output::SetGrammarFile(const std::string& path) {
  GrammarFileIds.clear();
  GrammarFilePath = path;
  if (path.empty()) return;
  // The name itself (a link, when it is one) and the file it leads to.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) GrammarFileIds.emplace_back(st.st_dev, st.st_ino);
  if (::stat(path.c_str(), &st) == 0) GrammarFileIds.emplace_back(st.st_dev, st.st_ino);
}

bool Output::OpenResultFile(const std::string& extension) {
  std::string name;
  if (!ResultFileName(extension, name)) return false;
  if (ResultUnit.Open(name)) return true;
  LastError = "The result file \"" + Printable(name) + "\" cannot be opened. " + ResultUnit.Reason();
  return false;
}

void Output::WriteMessage(const std::string& routine, const std::string& message) {
  std::string text = message.substr(0, message.find('!'));
  std::string line = " MODULE " + Padded(routine, 6) + ": " + Padded(text, 64);
  // Kept also while a generator writes, so that a stopped generation is not taken for success.
  LastError = TrimmedRight(line.substr(1));
  if (!Eng.store.CollisionReportFlag) return;
  if (ResultUnit.IsOpen()) {
    ResultUnit.WriteLine("");
    ResultUnit.WriteLine(line);
  } else {
    // No result file is open between the result-file exports: the message goes to stderr.
    std::fputs(LineEnd, stderr);
    std::fputs((line + LineEnd).c_str(), stderr);
  }
}

}  // namespace mv
