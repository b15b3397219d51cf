// Where the engine may write: a work folder that cannot be used writes nothing anywhere, a
// failed call says why through the latest error, and no call waits on the console.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/support/grammar_fixture.h"
#include "engine/support/small_disk.h"
#include "exports.h"
#include "support/library_calls.h"

namespace mv::testing {
namespace {

namespace fs = std::filesystem;

class FileSafety : public EngineFixture {};

TEST_F(FileSafety, AWorkFolderThatCannotBeUsedWritesNothingAnywhere) {
  std::ofstream(folder / "plain", std::ios::binary) << "x";
  const struct {
    std::string folder;
    const char* reason;
  } cases[] = {
      {(folder / "missing").string(), "cannot be entered"},
      {(folder / "plain").string(), "cannot be entered"},
      {(folder / std::string(300, 'd')).string(), "longer than 260"},
      // Cut at the zero code, the path would name the folder "work".
      {(folder / "work").string() + std::string(1, '\0') + "/../../elsewhere", "zero code"},
  };
  fs::create_directory(folder / "work");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // The previous run's folder is current: nothing may land there.
    Start(VisualBasic);
    const auto before = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    eng->BnfParserInit(VisualBasic, c.folder, 0, 0, 0);
    EXPECT_NE(eng->out.LastError.find(c.reason), std::string::npos) << eng->out.LastError;
    eng->reader.Morvantelisk("<S> ::= s ;\r\n");
    EXPECT_NE(eng->out.LastError.find(c.reason), std::string::npos) << eng->out.LastError;
    eng->codegen.TamberlixCode(VisualBasic);
    EXPECT_NE(eng->out.LastError.find(c.reason), std::string::npos) << eng->out.LastError;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), before);
    EXPECT_TRUE(fs::is_empty(folder / "work"));
  }
}

// A run that built no rule has nothing to generate: a parser of no rule is no parser.
TEST_F(FileSafety, CodeGenerationWithoutAGrammarWritesNothingAndFails) {
  const std::string work = folder.string();
  const int32_t language = CppProcedural;
  const int16_t off = 0;
  ::BnfParserInit(&language, work.data(), int32_t(work.size()), &off, &off, &off);
  const auto before = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
  ::TamberlixCode(&language);
  char error[80];
  ::GetEngineError(error, int32_t(sizeof error));
  EXPECT_NE(std::string(error, sizeof error).find("no grammar"), std::string::npos)
      << std::string(error, sizeof error);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), before);
}

// A grammar whose select sets were never found has no parser: one was written all the same,
// with calls of procedures it did not hold, or, after an analysed run, from that run's counts,
// and the generation was called a success.
TEST_F(FileSafety, CodeGenerationOfAGrammarNotAnalysedWritesNothingAndFails) {
  const int32_t language = CppProcedural;
  const int16_t off = 0;
  const std::string work = folder.string();
  auto start = [&] { ::BnfParserInit(&language, work.data(), int32_t(work.size()), &off, &off, &off); };
  auto build = [](const char* head) {
    char name[80];
    BKSACT();
    library_calls::Rule(head, {{"<T>", "+", "<" + std::string(head) + ">"}, {"<T>"}});
    library_calls::Rule("T", {{"x"}, {"(", "<" + std::string(head) + ">", ")"}});
    GetGrammarName(name, int32_t(sizeof name));
  };
  const struct {
    const char* steps;
    bool earlierRun, number, layout;
  } cases[] = {
      {"never analysed", false, false, false},
      {"numbered only", false, true, false},
      {"numbered and laid out", false, true, true},
      {"the run before analysed", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    if (c.earlierRun) {
      start();
      build("Before");
      ASSERT_EQ(library_calls::Analyse(), "");
    }
    start();
    build("E");
    if (c.number) library_calls::Number();
    char message[200];
    if (c.layout) InitMatrix(message, int32_t(sizeof message));
    const auto before = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    int32_t generate = language;
    ::TamberlixCode(&generate);
    GetEngineError(message, int32_t(sizeof message));
    EXPECT_NE(std::string(message, sizeof message).find("not built"), std::string::npos)
        << std::string(message, sizeof message);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), before);
    EXPECT_FALSE(Exists("e.cxx"));
  }
  // Analysed, it has its parser.
  library_calls::Analyse();
  int32_t generate = language;
  ::TamberlixCode(&generate);
  char message[200];
  GetEngineError(message, int32_t(sizeof message));
  EXPECT_EQ(TrimmedRight(std::string(message, sizeof message)), "");
  EXPECT_TRUE(Exists("e.cxx"));
}

TEST_F(FileSafety, AWorkFolderThatCannotBeWrittenFailsTheRunWithItsReason) {
  const fs::path readOnly = folder / "ro";
  fs::create_directory(readOnly);
  // Root writes into any folder: a read-only file system stands in for a folder without rights.
  const bool mounted = ::geteuid() == 0 &&
                       ::mount("tmpfs", readOnly.c_str(), "tmpfs", MS_RDONLY, "size=4k") == 0;
  if (!mounted) fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  if (!mounted && ::geteuid() == 0) GTEST_SKIP() << "root may write anywhere and cannot mount";
  Start(VisualBasic);
  const auto before = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
  eng->BnfParserInit(VisualBasic, readOnly.string(), 0, 0, 0);
  eng->reader.Morvantelisk("<S> ::= s ;\r\n");
  EXPECT_NE(eng->out.LastError.find("cannot be written"), std::string::npos) << eng->out.LastError;
  EXPECT_TRUE(fs::is_empty(readOnly));
  fs::current_path(folder);
  if (mounted) ::umount2(readOnly.c_str(), MNT_DETACH);
  else fs::permissions(readOnly, fs::perms::owner_all);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), before);
}

// A file made read-only is kept as it is: renamed over, it was replaced by a writable one,
// although the folder's permission to rename is not the file's.
TEST_F(FileSafety, AReadOnlyFileIsNotReplaced) {
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (const std::string name : {"S.rul", "S.bas"}) {
    SCOPED_TRACE(name);
    std::ofstream(folder / name, std::ios::binary) << "old";
    fs::permissions(folder / name, readOnly);
    eng->BnfParserInit(VisualBasic, folder.string(), 0, 0, 0);
    eng->reader.Morvantelisk("<S> ::= a <S> | b ;\r\n");
    EXPECT_EQ(ReadFile(name), "old");
    EXPECT_EQ(fs::status(folder / name).permissions(), readOnly);
    EXPECT_NE(eng->out.LastError.find("\"" + name + "\""), std::string::npos) << eng->out.LastError;
    EXPECT_NE(eng->out.LastError.find("read-only"), std::string::npos) << eng->out.LastError;
    // The other files of the run are written.
    EXPECT_TRUE(Exists("S.sel"));
    fs::remove(folder / name);
    fs::remove(folder / "S.sel");
  }
}

// A file replaced took a new file's permissions: a parser made executable became plain, and a
// private listing readable by all. A new file still takes those the umask leaves.
TEST_F(FileSafety, AReplacedFileKeepsItsPermissions) {
  using P = fs::perms;
  const struct {
    const char* name;
    P perms;
  } cases[] = {
      {"S.bas", P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec},
      {"S.rul", P::owner_read | P::owner_write},
      {"S.sel", P::owner_read | P::owner_write | P::group_read | P::group_write},
  };
  const mode_t mask = ::umask(022);
  for (const auto& c : cases) {
    std::ofstream(folder / c.name, std::ios::binary) << "old";
    fs::permissions(folder / c.name, c.perms);
  }
  eng->BnfParserInit(VisualBasic, folder.string(), 0, 0, 0);
  eng->reader.Morvantelisk("<S> ::= a <S> | b ;\r\n");
  ::umask(mask);
  EXPECT_EQ(eng->out.LastError, "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(ReadFile(c.name), "old");
    EXPECT_EQ(fs::symlink_status(folder / c.name).permissions(), c.perms);
  }
  EXPECT_EQ(fs::status(folder / "S.ntm").permissions(),
            P::owner_read | P::owner_write | P::group_read | P::others_read);
}

// A file that could not be written was said to keep its old file also where none was there.
TEST_F(FileSafety, AFailedWriteSaysWhetherAnOldFileIsKept) {
  std::ofstream(folder / "old.bas", std::ios::binary) << "old";
  const struct {
    const char* name;
    const char* said;
  } cases[] = {
      {"old.bas", "; the old file is kept."},
      {"new.bas", "; no old file was there."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(out().SourceUnit.Open(c.name));
    out().SourceUnit.Write(std::string(8192, 'x'));
    {
      SmallDisk::Filling full(1024);
      EXPECT_FALSE(out().SourceUnit.Close());
    }
    const std::string& failure = out().SourceUnit.Failure();
    ASSERT_GE(failure.size(), std::strlen(c.said)) << failure;
    EXPECT_EQ(failure.substr(failure.size() - std::strlen(c.said)), c.said) << failure;
  }
  EXPECT_EQ(ReadFile("old.bas"), "old");
  EXPECT_FALSE(Exists("new.bas"));
}

TEST_F(FileSafety, AWorkFolderInTheFileSystemsOwnBytesIsEntered) {
  for (const std::string name : {"grün", "дата", "文法", "папка с пробелом"}) {
    SCOPED_TRACE(name);
    fs::create_directory(folder / name);
    eng->BnfParserInit(VisualBasic, (folder / name).string(), 0, 0, 0);
    eng->reader.Morvantelisk("<S> ::= s ;\r\n");
    EXPECT_EQ(eng->out.LastError, "");
    EXPECT_TRUE(fs::exists(folder / name / "S.bas"));
  }
}

// Every failure of an export, an exception of any kind included, is the latest error and drops
// the file it was writing; a stopped run keeps its fatal message.
TEST_F(FileSafety, AnExceptionInAnExportIsReportedAsItsFailure) {
  const std::string work = folder.string();
  const int32_t language = VisualBasic;
  const int16_t off = 0;
  ::BnfParserInit(&language, work.data(), int32_t(work.size()), &off, &off, &off);
  std::ofstream(folder / "p.bas", std::ios::binary) << "old";
  const struct {
    void (*raise)();
    const char* text;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, "not enough memory"},
      {[] { throw std::out_of_range("basic_string::substr"); }, "basic_string::substr"},
      {[] { throw 7; }, "Internal failure"},
  };
  Engine& process = ProcessEngine();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Guarded([&](Engine& e) {
      ASSERT_TRUE(e.out.SourceUnit.Open("p.bas"));
      e.out.SourceUnit.WriteLine("half");
      c.raise();
    });
    EXPECT_NE(process.out.LastError.find(c.text), std::string::npos) << process.out.LastError;
    EXPECT_FALSE(process.out.SourceUnit.IsOpen());
    EXPECT_EQ(ReadFile("p.bas"), "old");
    // The next call that succeeds reports no failure.
    Guarded([](Engine&) {});
    EXPECT_EQ(process.out.LastError, "");
  }
}

TEST_F(FileSafety, AParserFileThatCannotBeWrittenAsksNoOne) {
  Rule("s", {{"a"}});
  eng->store.TakeGrammarName();
  fs::create_directory(folder / "s.bas");
  EXPECT_EQ(eng->codegen.ReadReply, nullptr);
  ::testing::internal::CaptureStdout();
  eng->codegen.TamberlixCode(VisualBasic);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed.find("OUTPUT FILE"), std::string::npos) << printed;
  EXPECT_NE(eng->out.LastError.find("s.bas"), std::string::npos) << eng->out.LastError;
  EXPECT_NE(ReadFile("s.log").find("s.bas"), std::string::npos);
}

// The procedural C++ parser includes a header of the user's own under the name the class
// parser gives its header: a class build replaced it, and the user's declarations were lost. A
// header the generator wrote is replaced as before.
TEST_F(FileSafety, AClassBuildReplacesOnlyAHeaderItWrote) {
  const std::string users = "// my declarations\nbool SErrh(int, const char *, const char *);\n";
  const std::string work = folder.string();
  const int32_t language = CppClass;
  const int16_t off = 0;
  auto batch = [&] {
    ::BnfParserInit(&language, work.data(), int32_t(work.size()), &off, &off, &off);
    const std::string text = "<S> ::= a <S> | b ;\r\n";
    ::Morvantelisk(text.data(), int32_t(text.size()));
  };
  auto library = [&] {
    ::BnfParserInit(&language, work.data(), int32_t(work.size()), &off, &off, &off);
    BKSACT();
    library_calls::Rule("S", {{"a", "<S>"}, {"b"}});
    char name[80];
    GetGrammarName(name, int32_t(sizeof name));
    ASSERT_EQ(library_calls::Analyse(), "");
    int32_t generate = language;
    ::TamberlixCode(&generate);
  };
  auto error = [] {
    char buffer[300];
    GetEngineError(buffer, int32_t(sizeof buffer));
    return TrimmedRight(std::string(buffer, sizeof buffer));
  };
  const struct {
    const char* way;
    std::function<void()> run;
  } ways[] = {{"batch run", batch}, {"library calls", library}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    for (const char* name : {"s.h", "s.cpp", "S.log"}) fs::remove(folder / name);
    std::ofstream(folder / "s.h", std::ios::binary) << users;
    w.run();
    EXPECT_EQ(ReadFile("s.h"), users);
    EXPECT_FALSE(Exists("s.cpp"));
    const std::string failure = error();
    EXPECT_NE(failure.find("\"s.h\""), std::string::npos) << failure;
    EXPECT_NE(failure.find("the run is refused"), std::string::npos) << failure;
    // A header of the generator's, edited or not, is its own to write again.
    fs::remove(folder / "s.h");
    w.run();
    ASSERT_EQ(error(), "");
    std::ofstream(folder / "s.h", std::ios::app | std::ios::binary) << "// edited\n";
    w.run();
    EXPECT_EQ(error(), "");
    EXPECT_EQ(ReadFile("s.h").find("// edited"), std::string::npos);
    EXPECT_TRUE(Exists("s.cpp"));
  }
  // A link of that name is replaced, and the file it leads to stays as it was.
  std::ofstream(folder / "mine.h", std::ios::binary) << users;
  fs::remove(folder / "s.h");
  fs::create_symlink("mine.h", folder / "s.h");
  batch();
  EXPECT_EQ(error(), "");
  EXPECT_EQ(ReadFile("mine.h"), users);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "s.h")));
}

// The window program's way: the cleaning finds the start symbol dead; the generation that
// follows writes no parser of what is left and says why.
TEST_F(FileSafety, ADeadStartSymbolFoundByTheCleaningGivesNoParser) {
  const int32_t language = VisualBasic;
  const int16_t off = 0;
  const std::string dir = folder.string();
  ::BnfParserInit(&language, dir.data(), int32_t(dir.size()), &off, &off, &off);
  BKSACT();
  library_calls::Rule("S", {{"a", "<S>"}});  // <S> ::= a <S>: no sentence
  library_calls::Rule("B", {{"b"}});
  char buffer[200];
  GetGrammarName(buffer, 80);
  int32_t deadHead = 0, deadTail = 0, aliveHead = 0, aliveTail = 0;
  Alive(&deadHead, &deadTail, &aliveHead, &aliveTail);
  const std::string failure = "The start symbol <S> derives no sentence: no parser is written.";
  auto error = [&] {
    GetEngineError(buffer, int32_t(sizeof buffer));
    return TrimmedRight(std::string(buffer, sizeof buffer));
  };
  EXPECT_EQ(error(), failure);
  DeleteNonterminals(&deadHead, &deadTail);
  int32_t generate = VisualBasic;
  TamberlixCode(&generate);
  EXPECT_EQ(error(), failure);
  EXPECT_FALSE(Exists("S.bas"));
  EXPECT_EQ(ReadFile("S.log"), failure + "\n");
}

}  // namespace
}  // namespace mv::testing
