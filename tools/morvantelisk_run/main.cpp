// morvantelisk_run: the engine's batch run on a grammar file in the engine's own notation, for
// those who use the engine library without the window program. The result files and the
// parser are written into the work folder, by default the grammar file's folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine_client.h"
#include "output/result_name.h"
#include "output/text_file.h"
#include "store/targets.h"

namespace {

const char UsageText[] =
      "usage: morvantelisk_run [-l CODE] GRAMMAR_FILE [WORK_FOLDER]\n"
      "  Reads GRAMMAR_FILE (the engine's own notation), writes the result files\n"
      "  (.dead .unr .lfact .tmp .rul .ntm .sel .log) and the parser into WORK_FOLDER,\n"
      "  by default the grammar file's folder.\n"
      "  -l CODE  target language: 1 Visual Basic (default), 3 Fortran 90, 4 Fortran 77,\n"
      "           5 Java, 7 Object Pascal, 8 C++, 9 C++ class\n";

int Usage() {
  std::fputs(UsageText, stderr);
  return 2;
}

// The reader counts positions in CR LF text: a line feed alone gets its carriage return. The
// reader wants every comment, option and action line ended, so a last line without a line end
// (as many editors save it) gets one.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  if (!out.empty() && out.back() != '\n') out += out.back() == '\r' ? "\n" : "\r\n";
  return out;
}

// The exports of the library this program is linked with.
EngineExports LinkedExports() {
  EngineExports table;
#define MORVANTELISK_RUN_LINK(name) table.name = &::name;
  TAMBERLIX_ENGINE_EXPORTS(MORVANTELISK_RUN_LINK)
#undef MORVANTELISK_RUN_LINK
  return table;
}

using mv::names::Printable;

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "morvantelisk_run: %s\n", Printable(message).c_str());
  return status;
}

bool ReadGrammar(const std::string& path, std::string& text, std::string& failure) {
  return mv::files::ReadTextFile(path, mv::files::MaxGrammarBytes, mv::files::Links::Follow, text, failure);
}

// The files of a folder and their identities. A result file that the run wrote is a new file
// put in place of the old one, so a name whose identity did not change was not written.
using FolderFiles = std::map<std::string, ino_t>;

FolderFiles FilesOf(const std::string& folder) {
  FolderFiles files;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return files;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
      files.emplace(entry->d_name, st.st_ino);
  }
  ::closedir(dir);
  return files;
}

// What stands at a name that was not written: nothing, a folder, or an old file.
enum class Standing { Nothing, Folder, File };

Standing StandingAt(const std::string& folder, const std::string& name) {
  struct stat st {};
  if (::fstatat(AT_FDCWD, (folder + "/" + name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Standing::Nothing;
  return S_ISDIR(st.st_mode) ? Standing::Folder : Standing::File;
}

bool WrittenByRun(const std::string& folder, const std::string& name, const FolderFiles& before) {
  struct stat st {};
  if (::fstatat(AT_FDCWD, (folder + "/" + name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const auto old = before.find(name);
  return old == before.end() || old->second != st.st_ino;
}

// The files of a run that failed with `failure` and were not written: a failed write does not
// stop the run, so after one every file of a whole run is due; after any other failure the
// files before the last one written are.
std::vector<std::string> UnwrittenFiles(const std::string& folder, const std::string& grammarName,
                                        int32_t language, const std::string& failure,
                                        const FolderFiles& before) {
  namespace names = mv::names;
  std::vector<std::string> due;
  for (const char* extension : {".dead", ".unr", ".lfact", ".tmp", ".rul", ".ntm", ".sel"})
    due.push_back(names::ResultFileName(grammarName, extension));
  const std::string first = names::FirstParserFileName(grammarName, language);
  const std::string parser = names::ParserFileName(grammarName, language);
  if (first != parser) due.push_back(first);
  due.push_back(parser);
  size_t reached = 0;
  for (size_t i = 0; i < due.size(); ++i)
    if (WrittenByRun(folder, due[i], before)) reached = i + 1;
  const bool writeFailed = failure.find("could not be written") != std::string::npos ||
                           failure.find("cannot be written") != std::string::npos ||
                           failure.find("cannot be opened") != std::string::npos;
  if (writeFailed) {
    reached = due.size() + 1;
    due.push_back(names::ResultFileName(grammarName, ".log"));
  }
  std::vector<std::string> unwritten;
  for (size_t i = 0; i < due.size() && i < reached; ++i)
    if (!WrittenByRun(folder, due[i], before)) unwritten.push_back(due[i]);
  return unwritten;
}

// A syntax error as the engine printed it (a heading line, the source line, a line with "!"
// under the position), with every control code spelled out as in the messages on standard
// error. The source line loses the carriage return of its line end, and the "!" stays under the
// character it points at.
std::string SpeltSyntaxError(const std::string& printed) {
  std::string text;
  std::string source;  // the source line as printed, before spelling
  int part = 0;        // of the lines of one error: 1 the source line, 2 the marker line
  size_t from = 0;
  const auto nextLine = [&] {
    size_t end = printed.find('\n', from);
    if (end == std::string::npos) end = printed.size();
    std::string line = printed.substr(from, end - from);
    from = end + 1;
    return line;
  };
  const auto heading = [](const std::string& line) {
    return line.rfind("  Line", 0) == 0 && line.find(", syntax error, found '") != std::string::npos;
  };
  while (from < printed.size()) {
    std::string line = nextLine();
    const bool isHeading = part != 1 && heading(line);
    // The character found or expected is printed as it is: a line feed there does not end the
    // heading, which goes on to the next line.
    while (isHeading && from < printed.size() && (line.ends_with("found '") || line.ends_with("when expecting '")))
      line += '\n' + nextLine();
    if (part == 1) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      source = line;
    } else if (part == 2 && line.size() >= 2 && line.back() == '!') {
      // " ", as many blanks as characters before the position, "!".
      const size_t at = line.size() - 2;
      const std::string ahead = source.size() > 1 ? source.substr(1, at) : std::string();
      line = " " + std::string(Printable(ahead).size() + (at - ahead.size()), ' ') + "!";
    }
    // The line after a heading is its source line, whatever it holds.
    part = part == 1 ? 2 : isHeading ? 1 : 0;
    text += Printable(line);
    text += '\n';
  }
  return text;
}

// Standard output of the engine while `body` runs, taken instead of printed; nothing is taken
// (the engine prints itself) when no place for it can be made.
template <class Body>
std::string EngineOutput(Body&& body) {
  std::fflush(stdout);
  const int taken = ::memfd_create("morvantelisk_run-output", MFD_CLOEXEC);
  const int saved = taken >= 0 ? ::dup(STDOUT_FILENO) : -1;
  if (saved < 0 || ::dup2(taken, STDOUT_FILENO) < 0) {
    if (taken >= 0) ::close(taken);
    if (saved >= 0) ::close(saved);
    body();
    return {};
  }
  body();
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  std::string text;
  char block[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(taken, block, sizeof block, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(block, size_t(n));
    at += n;
  }
  ::close(taken);
  return text;
}

// Whether the grammar uses an action: an action definition "{a} ::= ..." or an action "{a}" in
// a rule, found where the engine's reader finds them (a quoted terminal, a name, a comment or an
// option holds none).
bool UsesActions(const std::string& text) {
  const size_t n = text.size();
  bool inRule = false;
  for (size_t i = 0; i < n;) {
    const char c = text[i];
    if (c == '{') return true;
    if (!inRule) {
      if (c == '\'' || c == '$') {
        while (i < n && text[i] != '\n') ++i;
      } else if (c == '<') {
        inRule = true;
      } else {
        ++i;
      }
      continue;
    }
    if (c == ';') {
      inRule = false;
      ++i;
    } else if (c == '<') {
      i = text.find('>', i);
      if (i == std::string::npos) return false;
      ++i;
    } else if ((c == '\'' || c == '"') && i + 1 < n && text[i + 1] == c) {
      // A code in doubled quotes: ''59''.
      for (i += 2; i < n && text[i] >= '0' && text[i] <= '9';) ++i;
      i += 2;
    } else {
      // A quoted terminal is one character between its quotes.
      i += c == '\'' || c == '"' ? 3 : 1;
    }
  }
  return false;
}

// A grammar that is not LL(1) gets its parser all the same (it takes the first choice that
// fits); the log says where the choices clash, and a person at the command line is told too.
void WarnOfClashes(const std::string& folder, const std::string& grammarName) {
  std::string log, failure;
  if (!mv::files::ReadTextFile(folder + "/" + mv::names::ResultFileName(grammarName, ".log"), mv::files::MaxGrammarBytes,
                               mv::files::Links::Refuse, log, failure))
    return;
  static constexpr std::string_view Lead = "The grammar is not LL(1)";
  for (size_t from = 0; from < log.size();) {
    size_t end = log.find('\n', from);
    if (end == std::string::npos) end = log.size();
    const std::string_view line = std::string_view(log).substr(from, end - from);
    if (line.starts_with(Lead)) Fail(0, "warning: " + std::string(line));
    from = end + 1;
  }
}

}  // namespace

int Run(int argc, char** argv) {
  // Asked for, the usage is the answer: not a file named "--help".
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::fputs(UsageText, stdout);
      return 0;
    }
  int32_t language = 1;
  int arg = 1;
  if (arg + 1 < argc && std::string(argv[arg]) == "-l") {
    char* end = nullptr;
    long code = std::strtol(argv[arg + 1], &end, 10);
    // A code of no target would quietly write the default one.
    if (!end || *end != '\0' || code < 0 || code > 99 || !mv::TargetRowOf(int32_t(code))) return Usage();
    language = int32_t(code);
    arg += 2;
  }
  if (arg >= argc || argc - arg > 2) return Usage();
  std::error_code ec;
  const std::filesystem::path grammar = std::filesystem::absolute(argv[arg], ec);
  if (ec) return Fail(2, std::string("cannot read ") + argv[arg] + ": " + ec.message());
  std::string raw;
  std::string failure;
  if (!ReadGrammar(grammar.string(), raw, failure)) return Fail(2, failure);
  // A file saved as UTF-8 may begin with a byte-order mark, which the notation does not take and
  // a terminal does not show: the syntax error at the first character gets its reason.
  const bool byteOrderMark = raw.starts_with("\xEF\xBB\xBF");
  const std::string text = WithCrLf(raw);
  raw.clear();
  if (text.size() > size_t(INT32_MAX)) return Fail(2, "the grammar file is too large");
  const std::filesystem::path work =
      arg + 1 < argc ? std::filesystem::absolute(argv[arg + 1], ec) : grammar.parent_path();
  if (ec || !std::filesystem::is_directory(work, ec))
    return Fail(2, work.string() + " is no folder");

  // The engine takes the folder without trailing blanks: a folder whose name ends in one
  // would be taken for another.
  const std::string folder = work.string();
  if (folder.back() == ' ')
    return Fail(2, "the work folder \"" + folder +
                       "\" ends in a blank, which the engine cannot take: choose another folder");
  const EngineExports exports = LinkedExports();
  const EngineClient engine(exports);
  // The user's actions go into the parser, as the window program puts them by default; the
  // parser of a grammar without actions stays as it was, with no class of actions to supply.
  engine.Start(language, folder, UsesActions(text), false, false);
  failure = engine.LastError();
  if (!failure.empty()) return Fail(1, failure);
  // No result file may replace the grammar file.
  engine.SetGrammarFile(grammar.string());
  const FolderFiles before = FilesOf(folder);
  const std::string printed = EngineOutput([&] { Morvantelisk(text.data(), int32_t(text.size())); });
  std::fputs(SpeltSyntaxError(printed).c_str(), stdout);

  failure = engine.LastError();
  const std::string grammarName = engine.GrammarName().value_or(std::string());
  if (!failure.empty()) {
    // The engine names the latest failure only: every file that failed is named here, apart
    // as an old file of its name is there (kept as it was), a folder of its name, or nothing.
    std::string kept, folders, missing;
    if (!grammarName.empty())
      for (const std::string& name : UnwrittenFiles(folder, grammarName, language, failure, before)) {
        const Standing at = StandingAt(folder, name);
        std::string& list = at == Standing::File ? kept : at == Standing::Folder ? folders : missing;
        list += (list.empty() ? "" : ", ") + name;
      }
    Fail(1, failure);
    if (byteOrderMark)
      Fail(1, "the file begins with a UTF-8 byte-order mark (EF BB BF), which is no grammar text: the grammar "
              "is read as CP1251 bytes; save it without the mark");
    if (!kept.empty()) Fail(1, "not written (an old file keeps its contents): " + kept);
    if (!folders.empty()) Fail(1, "not written (a folder has that name): " + folders);
    if (!missing.empty()) Fail(1, "not written (no old file was there): " + missing);
    return 1;
  }
  if (grammarName.empty()) return Fail(1, "the text holds no rule; nothing was written");
  std::printf("%s: result files written to %s\n", Printable(grammarName).c_str(),
              Printable(folder).c_str());
  WarnOfClashes(folder, grammarName);
  return 0;
}

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("morvantelisk_run: there is not enough memory for the grammar file\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvantelisk_run: %s\n", Printable(e.what()).c_str());
  }
  return 1;
}
