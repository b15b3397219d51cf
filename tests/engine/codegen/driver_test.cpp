// The code-generation entry: the target of a language code, the file names, the log, and what
// happens when a file cannot be written.

#include <filesystem>
#include <map>
#include <memory>

#include "codegen/parser_writer.h"
#include "engine/codegen/codegen_fixture.h"
#include "engine/support/small_disk.h"
#include "exports.h"
#include "support/library_calls.h"

namespace mv::testing {
namespace {

class Driver : public CodegenFixture {};

TEST_F(Driver, LanguageCodesChooseTargetAndFiles) {
  struct Case {
    int32_t code;
    std::vector<std::string> files;
    std::string firstLine;
    std::string log = "   2 recursive procedures have been generated.\n";
  } cases[] = {
      {3, {"Expr.f90"}, "!  Subroutine Expr(Src)", "     2 procedures have been generated.\n"},
      {4, {"Expr.for"}, "!  SUBROUTINE Expr(Src)", "     2  simulations of recursive procedures have been generated.\n"},
      {5, {"ExprParser.java"}, "// Name: ExprParser.java"},
      {7, {"Expr.pas"}, "// procedure Expr(src: string);", "     2 procedures have been generated.\n"},
      {0, {"Expr.bas"}, "'  Sub Expr(Source, ErrMsg)"},
      {1, {"Expr.bas"}, "'  Sub Expr(Source, ErrMsg)"},
      {2, {"Expr.bas"}, "'  Sub Expr(Source, ErrMsg)"},
      {6, {"Expr.bas"}, "'  Sub Expr(Source, ErrMsg)"},
      {10, {"Expr.bas"}, "'  Sub Expr(Source, ErrMsg)"},
      {-1, {"Expr.bas"}, "'  Sub Expr(Source, ErrMsg)"},
      {8, {"expr.cxx"}, "// ///////////////////////////////////////////////////////////////"},
      {9, {"expr.h", "expr.cpp"}, "// ///////////////////////////////////////////////////////////////"},
  };
  for (auto& c : cases) {
    Start(c.code);
    Grammar("Expr = 'a' <B>\nB = 'b'");
    Generate(c.code);
    EXPECT_EQ(eng->codegen.WrittenFiles, c.files) << c.code;
    for (auto& file : c.files) EXPECT_EQ(Lines(ReadFile(file)).at(0), c.firstLine) << file;
    EXPECT_EQ(ReadFile("Expr.log"), c.log) << c.code;
    EXPECT_TRUE(eng->store.CollisionReportFlag);
    for (auto& file : c.files) std::filesystem::remove(folder / file);
  }
}

// Windows Cyrillic capitals are lowered in the C++ file names and kept elsewhere; the include
// guard is an identifier, and not one that begins as the C library's guards do ("__ASM_..._H").
TEST_F(Driver, CyrillicBaseNameInCppTargets) {
  const std::string name = "\xc0\xc1x";  // two capitals and a small Latin letter
  Start(CppClass);
  Grammar(name + " = 'a'");
  Generate(CppClass);
  EXPECT_EQ(eng->codegen.WrittenFiles, (std::vector<std::string>{"\xe0\xe1x.h", "\xe0\xe1x.cpp"}));
  EXPECT_NE(ReadFile("\xe0\xe1x.h").find("#ifndef L__X_H\n"), std::string::npos);
  EXPECT_TRUE(Exists(name + ".log"));
  Start(VisualBasic);
  Grammar(name + " = 'a'");
  Generate(VisualBasic);
  EXPECT_TRUE(Exists(name + ".bas"));
}

// A name of one sign or letter that no identifier holds makes the guard "__H" but for the "L":
// a program that includes the header and then <immintrin.h> would not compile.
TEST_F(Driver, GuardOfAOneSignNameIsNoImplementationName) {
  for (const std::string name : {"_", "-", "\xdf"}) {
    Start(CppClass);
    Grammar(name + " = 'a'");
    Generate(CppClass);
    const std::string header = ReadFile(eng->codegen.WrittenFiles.at(0));
    EXPECT_NE(header.find("#ifndef L__H\n#define L__H\n"), std::string::npos) << name << header;
  }
}

// A grammar name that reaches outside the work folder writes no file there.
TEST_F(Driver, NameWithPathIsRefused) {
  Start(CppProcedural);
  Grammar("x = 'a'");
  Analyse();
  eng->store.ResultBaseName = Padded("../escape", FileNameLength);
  eng->codegen.TamberlixCode(CppProcedural);
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.cxx"));
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.log"));
  EXPECT_TRUE(eng->codegen.WrittenFiles.empty());
  EXPECT_NE(eng->out.LastError.find("refused"), std::string::npos) << eng->out.LastError;
}

// Two dots, a control code or the name "." name no file: the run says why.
TEST_F(Driver, DotsAndControlCodesInANameAreRefused) {
  for (const std::string& name : {std::string("x..y"), std::string("t\tab"), std::string(".")}) {
    SCOPED_TRACE(name);
    Start(VisualBasic);
    Grammar("x = 'a'");
    Analyse();
    eng->store.ResultBaseName = Padded(name, FileNameLength);
    auto files = [&] {
      auto range = std::filesystem::directory_iterator(folder);
      return std::distance(begin(range), end(range));
    };
    const auto before = files();
    eng->codegen.TamberlixCode(VisualBasic);
    EXPECT_EQ(files(), before);
    EXPECT_NE(eng->out.LastError.find("is refused"), std::string::npos) << eng->out.LastError;
  }
}

// A file that cannot be opened: one more name is asked for only when a reply can be had; with
// none the failure goes to the log and the call returns.
TEST_F(Driver, UnopenableFileAsksOnceThenGivesUp) {
  Start(CppClass);
  Grammar("expr = 'a'");
  std::filesystem::create_directory(folder / "expr.cpp");  // the implementation file cannot be created
  eng->codegen.ReadReply = [](std::string&) { return false; };
  Generate(CppClass);
  EXPECT_EQ(eng->codegen.WrittenFiles, (std::vector<std::string>{"expr.h"}));
  const std::string failure = "The file \"expr.cpp\" cannot be written: a folder has that name.\n";
  EXPECT_EQ(ReadFile("expr.log"), failure);

  Start(CppClass);
  Grammar("expr = 'a'");
  eng->codegen.ReadReply = [](std::string& reply) {
    reply = "other.cpp";
    return true;
  };
  Generate(CppClass);
  EXPECT_EQ(eng->codegen.WrittenFiles, (std::vector<std::string>{"expr.h", "other.cpp"}));
  EXPECT_EQ(Lines(ReadFile("other.cpp")).at(1), "// Name: other.cpp");
  EXPECT_EQ(ReadFile("expr.log"), failure + "   1 recursive procedures have been generated.\n");
}

// A run that stops midway (record memory used up) leaves no file open and the report switch
// as it was.
TEST_F(Driver, StoppedRunRestoresTheReportSwitch) {
  std::string grammar = "S = 'a'";
  for (int i = 0; i < 500; ++i) grammar += " | 'a' 'b'";
  // The smallest memory that holds the grammar and its analysis: the 500 clashes that the
  // generation records then need more.
  bool stopped = false;
  for (int64_t pages = 20; pages < 400 && !stopped; pages += 2) {
    eng->mem.SetCapacityPages(pages);
    try {
      Start(CppProcedural);
      Grammar(grammar);
      Analyse();
    } catch (const RunStopped&) {
      continue;
    }
    try {
      eng->codegen.TamberlixCode(CppProcedural);
    } catch (const RunStopped&) {
      stopped = true;
    }
  }
  ASSERT_TRUE(stopped);
  EXPECT_TRUE(eng->store.CollisionReportFlag);
  EXPECT_FALSE(eng->out.SourceUnit.IsOpen());
  EXPECT_FALSE(eng->out.ResultUnit.IsOpen());
}

// The guard after a C++ comment that ends in a backslash is written with the file, not
// patched in afterwards: when the file cannot hold it, the old file stays and the run says so.
TEST_F(Driver, CommentGuardIsPartOfTheCheckedWrite) {
  const std::string grammar = "S = 'a' '\\'";
  Start(CppProcedural);
  Grammar(grammar);
  Generate(CppProcedural);
  const std::string whole = ReadFile("s.cxx");
  ASSERT_NE(whole.find("\n// <S>::=a\\\t\t\t\t\t\"this text prevents"), std::string::npos);

  eng = std::make_unique<Engine>();
  Start(CppProcedural);
  Grammar(grammar);
  {
    SmallDisk::Filling full(whole.size() - 1);
    Generate(CppProcedural);
  }
  EXPECT_EQ(ReadFile("s.cxx"), whole);
  EXPECT_NE(eng->out.LastError.find("could not be written"), std::string::npos) << eng->out.LastError;
  EXPECT_TRUE(eng->codegen.WrittenFiles.empty());
}

// The writers keep their tables from one generation to the next: a grammar generated after a
// larger one, whose names, terminals and actions lay on the same records, comes out as it did
// before the larger one, in every target.
TEST_F(Driver, AGrammarAfterALargerOneIsWrittenAsBefore) {
  const std::string small = "Top = 'a' <Rest> `act`\nRest = 'b' <Rest> | 'c'";
  std::string large = "Large = 'x' <N0> `first` | 'y'\n";
  for (int i = 0; i < 300; ++i)
    large += "N" + std::to_string(i) + " = '" + char('d' + i % 20) + "' <N" + std::to_string((i + 1) % 300) +
             "> `step" + std::to_string(i) + "` | \"q" + std::to_string(i) + "\" | 'z'\n";
  for (const int32_t language : {VisualBasic, Fortran90, Fortran77, Java, Pascal, CppProcedural, CppClass}) {
    auto files = [&] {
      std::map<std::string, std::string> bytes;
      for (const std::string& file : eng->codegen.WrittenFiles) bytes[file] = ReadFile(file);
      return bytes;
    };
    Start(language);
    Grammar(small);
    Generate(language, true);
    const auto before = files();
    ASSERT_FALSE(before.empty()) << language;
    Start(language);
    Grammar(large);
    Generate(language, true);
    Start(language);
    Grammar(small);
    Generate(language, true);
    EXPECT_EQ(files(), before) << language;
  }
}

// After a walk, a large table that the walk left mostly empty gives its room back; a large one
// in use and a small one keep theirs.
TEST(WriterTablesRoom, OnlyLargeTablesLeftMostlyEmptyAreGivenBack) {
  WriterTables tables;
  const size_t large = WriterTables::LargeTableBytes / sizeof(int64_t);
  tables.CodeAt.resize(large);
  tables.NumberAt.resize(large * 2);
  tables.CallLines.resize(1000);
  tables.Clear();
  tables.CodeAt.resize(large / 8);
  tables.NumberAt.resize(large * 2);
  tables.CallLines.resize(10);
  tables.GiveBackUnusedRoom();
  EXPECT_EQ(tables.CodeAt.capacity(), 0u);
  EXPECT_EQ(tables.NumberAt.size(), large * 2);
  EXPECT_EQ(tables.CallLines.size(), 10u);
  EXPECT_GE(tables.CallLines.capacity(), 1000u);
}

// The export, as the GUI calls it after the analysis exports.
TEST_F(Driver, ThroughTheLibraryExports) {
  int32_t language = CppProcedural;
  int16_t on = -1, off = 0;
  std::string dir = folder.string();
  BnfParserInit(&language, dir.data(), int32_t(dir.size()), &off, &on, &off);
  BKSACT();
  library_calls::Rule("Top", {{"x"}});
  char buffer[100];
  GetGrammarName(buffer, 80);
  library_calls::Analyse();
  TamberlixCode(&language);
  EXPECT_NE(ReadFile("top.cxx").find("\tTopNewLeaf(thisIndex, thisNode, indSrc, ll1);\n"), std::string::npos);
  EXPECT_EQ(ReadFile("Top.log"), "   1 recursive procedures have been generated.\n");
}

// The writers find each nonterminal's select sets once and put the clash records in place at
// the end of the walk. The files, the clash records with their fields, the free records and the
// records handed out afterwards are what a question at a time leaves: with a chain held from
// the report before, clashes that grow and shrink from one nonterminal to the next, cycles of
// tail calls (their members asked twice) and nonterminals that nothing calls; with no chain
// before, the records that questions took and gave back hold what the last of them wrote.
TEST_F(Driver, SelectSetsFoundOnceLeaveTheRecordsOfEachQuestion) {
  const std::string grammar =
      "S = <A> <S> | <B> | 'x' <C> | <E>\n"
      "D = 'd' | <D> 'e' | 'd' 'e' | <S> | <A> 'd' | <C> | <B> 'd'\n"
      "A = 'a' <B> | <C> | 'a' | <E> <E>\n"
      "B = 'b' <A> | <C> <B> | ~\n"
      "C = 'c' | 'a' <C> | <A> | <B> 'c'\n"
      "E = 'e' <E> | ~\n"
      "F = 'f' | 'f' 'g'";
  for (const auto& [language, report] : {std::pair{8, true}, {8, false}, {9, true}, {9, false}, {4, true},
                                          {4, false}, {3, true}, {5, false}, {7, true}, {1, false}}) {
    std::map<bool, std::map<std::string, std::string>> files;
    std::map<bool, std::unique_ptr<Engine>> engines;
    for (bool once : {true, false}) {
      eng = std::make_unique<Engine>();
      Start(language);
      Grammar(grammar);
      Analyse();
      if (report) {
        int16_t verdict = 0;
        ASSERT_TRUE(eng->an.FileSetOfSelect(".sel", verdict));
        ASSERT_EQ(verdict, 0);
        ASSERT_GE(eng->an.SelectCollisionList.First, 1);
      }
      eng->codegen.SelectSetsOnce = once;
      eng->codegen.FixedDate = "10.12.26";
      eng->codegen.TamberlixCode(language);
      ASSERT_GE(eng->an.SelectCollisionList.First, 1);
      for (const std::string& file : eng->codegen.WrittenFiles) files[once][file] = ReadFile(file);
      engines[once] = std::move(eng);
    }
    ASSERT_FALSE(files[true].empty());
    EXPECT_EQ(files[true], files[false]) << language;
    Engine& a = *engines[true];
    Engine& b = *engines[false];
    EXPECT_EQ(a.an.SelectCollisionList, b.an.SelectCollisionList) << language;
    EXPECT_EQ(a.an.SelectCollisions(), b.an.SelectCollisions()) << language;
    // Every record of the class, in use or free: the chain, the free chain and what each
    // given-back record still holds.
    constexpr int32_t pool = 4;
    EXPECT_EQ(a.mem.FreeChainHead(2), b.mem.FreeChainHead(2)) << language;
    ASSERT_EQ(a.mem.PagesInUse(), b.mem.PagesInUse());
    const int64_t records = b.mem.PagesInUse() * RecordMemory::PageLength / RecordMemory::SlotLength(pool);
    for (int32_t r = 1; r <= records; ++r)
      for (int32_t field = 1; b.mem.IsRecord(pool, r) && field <= pool; ++field)
        ASSERT_EQ(a.mem.IVLR(pool, r, field), b.mem.IVLR(pool, r, field)) << language << " " << r;
    for (int k = 0; k < 300; ++k) ASSERT_EQ(a.mem.IVLOFF(pool), b.mem.IVLOFF(pool)) << language << " " << k;
  }
}

}  // namespace
}  // namespace mv::testing

namespace mv::testing {
namespace {

class GenerationLog : public CodegenFixture {};

// A grammar that is not LL(1): the log says so after the count line and names the
// nonterminals whose choices clash, in every target.
TEST_F(GenerationLog, NamesTheNonterminalsThatAreNotLL1) {
  struct Case {
    int32_t language;
    std::string count;
  } cases[] = {
      {VisualBasic, "   3 recursive procedures have been generated."},
      // S and B call each other last: B's body is in S's cycle procedure, also where a target
      // whose compiler warns of a procedure nothing calls leaves B's own entry out.
      {Fortran90, "     3 procedures have been generated."},
      {Fortran77, "     3  simulations of recursive procedures have been generated."},
      {Java, "   3 recursive procedures have been generated."},
      {Pascal, "     3 procedures have been generated."},
      {CppProcedural, "   3 recursive procedures have been generated."},
  };
  for (auto& c : cases) {
    Start(c.language);
    Grammar("S = <A> <B>\nA = 'a' | 'a' 'b'\nB = <S> | 'c' | 'c' 'd'");
    Generate(c.language);
    EXPECT_EQ(ReadFile("S.log"), c.count + "\nThe grammar is not LL(1): the choices of <A>, <B> clash.\n")
        << c.language;
  }
}


// The count says how many nonterminals the parser holds the code of: a member of a cycle of
// tail calls that is only jumped to has its body in the cycle's procedure and counts, whether
// or not the target writes an entry procedure that nothing calls.
TEST_F(GenerationLog, CountsEveryNonterminalOfATailCallCycle) {
  struct Case {
    int32_t language;
    int width;
    std::string tail;
  } cases[] = {
      {VisualBasic, 4, " recursive procedures have been generated."},
      {Fortran90, 6, " procedures have been generated."},
      {Fortran77, 6, "  simulations of recursive procedures have been generated."},
      {Java, 4, " recursive procedures have been generated."},
      {Pascal, 6, " procedures have been generated."},
      {CppProcedural, 4, " recursive procedures have been generated."},
      {CppClass, 4, " recursive procedures have been generated."},
  };
  const struct {
    std::string text;
    int count;
  } grammars[] = {
      // M is reached from L only by its tail call.
      {"L = 'a' <M>\nM = ',' <L> | ~", 2},
      // L, M and N form one cycle that only L's procedure enters.
      {"S = <L> ';'\nL = 'a' <M>\nM = ',' <N> | ~\nN = 'b' <L>", 4},
  };
  for (auto& g : grammars)
    for (auto& c : cases) {
      Start(c.language);
      Grammar(g.text);
      Generate(c.language);
      const std::string number = std::to_string(g.count);
      const std::string line = std::string(size_t(c.width) - number.size(), ' ') + number + c.tail + "\n";
      EXPECT_EQ(ReadFile(Base() + ".log"), line) << c.language << "\n" << g.text;
    }
}

}  // namespace
}  // namespace mv::testing
