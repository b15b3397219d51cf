// The analysis exports as the GUI calls them: buffers, capacities and the error text.
#include <cstring>
#include <filesystem>
#include <vector>

#include "analysis_fixture.h"
#include "exports.h"
#include "support/library_calls.h"

namespace mv::testing {
namespace {

class Exports : public AnalysisFixture {
protected:
  void StartRun() {
    int32_t language = 0;
    int16_t no = 0;
    std::string dir = folder.string();
    BnfParserInit(&language, dir.data(), int32_t(dir.size()), &no, &no, &no);
  }
  // S = a S | b, through the builder exports.
  void BuildSmall() {
    BKSACT();
    library_calls::Name("S");
    BKSNLI();
    BKSGMN();
    BKSNL();
    library_calls::Name("a");
    BKSTRM();
    library_calls::Name("S");
    BKSNTM();
    BKSEND();
    BKSNL();
    library_calls::Name("b");
    BKSTRM();
    BKSEND();
  }
  std::string ErrorText() {
    char buffer[200];
    GetEngineError(buffer, 200);
    return TrimmedRight(std::string(buffer, 200));
  }
};

TEST_F(Exports, RunOfTheGui) {
  StartRun();
  BuildSmall();
  char name[16];
  GetGrammarName(name, 16);
  int32_t head = -1, tail = -1, n = 0, t = 0, r = 0;
  Nullable(&head, &tail);
  EXPECT_EQ(head, 0);
  NtmNumbering(&n);
  TrmNumbering(&t);
  RulesNumbering(&r);
  EXPECT_EQ(std::vector<int32_t>({n, t, r}), std::vector<int32_t>({1, 2, 2}));
  char text[8];
  int32_t cursor = 0;
  GetTrmName(text, 8, &cursor);
  EXPECT_EQ(std::string(text, 8), "a       ");
  EXPECT_EQ(cursor, 1);
  cursor = 0;
  GetNtmName(text, 8, &cursor);
  EXPECT_EQ(std::string(text, 8), "S       ");

  char message[100];
  std::memset(message, 'x', 100);
  InitMatrix(message, 100);
  EXPECT_EQ(std::string(message, 100), std::string(100, ' '));
  IsEndOf();
  IsFollowedDirectlyBy();
  EndOf_FolDirBy_Prod();
  BeginsWith();
  IsFollowedBy();
  // (S+1) x N = 4 bytes; a smaller array is left alone and the reason can be read.
  char matrix[5] = {'x', 'x', 'x', 'x', 'x'};
  GetIsFollowedBy(matrix, 3);
  EXPECT_EQ(std::string(matrix, 5), "xxxxx");
  EXPECT_NE(ErrorText(), "");
  GetIsFollowedBy(matrix, 5);
  EXPECT_EQ(std::string(matrix, 5), "   *x");
  std::memset(matrix, 'x', 5);
  GetBeginsWith(matrix, 5);
  EXPECT_EQ(std::string(matrix, 5), "***xx");

  int16_t verdict = 5;
  FileSetOfSelect(&verdict, ".sel", 4);
  EXPECT_EQ(verdict, -1);
  EXPECT_EQ(ErrorText(), "");
  EXPECT_EQ(ReadFile("S.sel"), "        1\t<S>::=a<S>\t\t\t\"a\"\n        2\t<S>::=b\t\t\t\"b\"\n");
}

TEST_F(Exports, NoMatrixAfterAFailedLayout) {
  StartRun();
  BuildSmall();
  int32_t n = 0, t = 0, r = 0;
  NtmNumbering(&n);
  TrmNumbering(&t);
  RulesNumbering(&r);
  ProcessEngine().store.Counts.N = 2000;
  ProcessEngine().store.Counts.S = 2000;
  char message[100];
  InitMatrix(message, 100);
  EXPECT_EQ(std::string(message, 32), " Fatal error: no room of memory.");
  ProcessEngine().store.Counts.N = 1;
  ProcessEngine().store.Counts.S = 3;
  IsEndOf();
  char matrix[8] = "xxxxxxx";
  GetIsEndOf(matrix, 8);
  EXPECT_EQ(std::string(matrix), "xxxxxxx");
  EXPECT_NE(ErrorText(), "");
  // Nor a verdict of LL(1) from select sets that were never found.
  int16_t verdict = -1;
  FileSetOfSelect(&verdict, ".sel", 4);
  EXPECT_EQ(verdict, 0);
  EXPECT_EQ(ErrorText(), "FileSetOfSelect: the relation matrices are not laid out.");
  EXPECT_FALSE(std::filesystem::exists("S.sel"));
}

// A null array was said to hold its capacity in bytes, which sent the caller after its size.
TEST_F(Exports, ANullArrayIsNamedAsSuch) {
  StartRun();
  BuildSmall();
  char name[16];
  GetGrammarName(name, 16);
  ASSERT_EQ(library_calls::Analyse(), "");
  const struct {
    void (*get)(char*, int32_t);
    const char* said;
  } cases[] = {
      {GetIsEndOf, "GetIsEndOf: the array is a null pointer, the matrix needs 1."},
      {GetIsFolDirBy, "GetIsFolDirBy: the array is a null pointer, the matrix needs 3."},
      {GetBeginsWith, "GetBeginsWith: the array is a null pointer, the matrix needs 3."},
      {GetIsFollowedBy, "GetIsFollowedBy: the array is a null pointer, the matrix needs 4."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    c.get(nullptr, 100);
    EXPECT_EQ(ErrorText(), c.said);
  }
  // An array too small is still told by its size.
  char matrix[2];
  GetIsFollowedBy(matrix, 2);
  EXPECT_EQ(ErrorText(), "GetIsFollowedBy: the array holds 2 bytes, the matrix needs 4.");
}

// The counts survive the next run's start (GetGrammarParam still tells them): a layout taken
// from them would hold the earlier grammar's matrices, and the select sets of the new grammar,
// whose symbols have no numbers, came out empty, with a verdict of LL(1).
TEST_F(Exports, NoLayoutBeforeTheRunsGrammarIsNumbered) {
  StartRun();
  BKSACT();
  library_calls::Rule("E", {{"<T>", "+", "<E>"}, {"<T>"}});
  library_calls::Rule("T", {{"x"}, {"(", "<E>", ")"}});
  char name[16];
  GetGrammarName(name, 16);
  ASSERT_EQ(library_calls::Analyse(), "");

  const struct {
    const char* steps;
    bool nonterminals, terminals, rules;
  } cases[] = {
      {"none", false, false, false},
      {"no RulesNumbering", true, true, false},
      {"no TrmNumbering", true, false, true},
      {"no NtmNumbering", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    StartRun();
    BuildSmall();
    GetGrammarName(name, 16);
    int32_t count = 0;
    if (c.nonterminals) NtmNumbering(&count);
    if (c.terminals) TrmNumbering(&count);
    if (c.rules) RulesNumbering(&count);
    char message[100];
    std::memset(message, 'x', 100);
    InitMatrix(message, 100);
    const std::string said = TrimmedRight(std::string(message, 100));
    EXPECT_NE(said.find("not numbered"), std::string::npos) << said;
    EXPECT_EQ(ErrorText(), said);
    IsEndOf();
    IsFollowedDirectlyBy();
    EndOf_FolDirBy_Prod();
    BeginsWith();
    IsFollowedBy();
    char matrix[8] = "xxxxxxx";
    GetBeginsWith(matrix, 8);
    EXPECT_EQ(std::string(matrix), "xxxxxxx");
    int16_t verdict = -1;
    FileSetOfSelect(&verdict, ".sel", 4);
    EXPECT_EQ(verdict, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "S.sel"));
  }
}

// Laid out but not built, the relations hold nothing: every select set came out empty, the
// grammar below was called LL(1), and the corner substitution found no clash to replace.
TEST_F(Exports, NoSelectSetsFromRelationsThatWereNotBuilt) {
  using Step = void (*)();
  const struct {
    const char* steps;
    std::vector<Step> relations;
  } cases[] = {
      {"none", {}},
      {"no BeginsWith", {IsEndOf, IsFollowedDirectlyBy, EndOf_FolDirBy_Prod, IsFollowedBy}},
      {"no IsFollowedBy", {IsEndOf, IsFollowedDirectlyBy, EndOf_FolDirBy_Prod, BeginsWith}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    StartRun();
    // S = A x | A y, A = a: both alternatives select a.
    BKSACT();
    library_calls::Rule("S", {{"<A>", "x"}, {"<A>", "y"}});
    library_calls::Rule("A", {{"a"}});
    char name[16];
    GetGrammarName(name, 16);
    library_calls::Number();
    char message[100];
    InitMatrix(message, 100);
    ASSERT_EQ(TrimmedRight(std::string(message, 100)), "");
    for (Step step : c.relations) step();
    int16_t verdict = -1;
    FileSetOfSelect(&verdict, ".sel", 4);
    EXPECT_EQ(verdict, 0);
    EXPECT_NE(ErrorText().find("not built"), std::string::npos) << ErrorText();
    EXPECT_FALSE(std::filesystem::exists(folder / "S.sel"));
    int32_t substitutions = -1, loops = -1;
    SubstOfAmbigCorner(&substitutions, &loops);
    EXPECT_NE(ErrorText().find("not built"), std::string::npos) << ErrorText();
    EXPECT_FALSE(std::filesystem::exists(folder / "S.temp"));
  }
  // Built, they find the clash.
  library_calls::Analyse();
  int16_t verdict = -1;
  FileSetOfSelect(&verdict, ".sel", 4);
  EXPECT_EQ(verdict, 0);
  EXPECT_EQ(ErrorText(), "");
  int32_t substitutions = 0, loops = -1;
  SubstOfAmbigCorner(&substitutions, &loops);
  EXPECT_EQ(substitutions, 2);
  EXPECT_EQ(loops, 0);
}

// A grammar built on after its analysis is not the grammar analysed: the select sets and the
// parser came from the numbering before, and the clash added below was called LL(1).
TEST_F(Exports, BuildingOnAfterTheAnalysisAsksForANewOne) {
  StartRun();
  BuildSmall();
  char name[16];
  GetGrammarName(name, 16);
  ASSERT_EQ(library_calls::Analyse(), "");
  // The library's true is -1.
  int16_t verdict = 5;
  FileSetOfSelect(&verdict, ".sel", 4);
  ASSERT_EQ(verdict, -1);
  std::filesystem::remove(folder / "S.sel");

  // T = a | a: both alternatives select a.
  library_calls::Rule("T", {{"a"}, {"a"}});
  verdict = 5;
  FileSetOfSelect(&verdict, ".sel", 4);
  EXPECT_EQ(verdict, 0);
  EXPECT_NE(ErrorText(), "");
  EXPECT_FALSE(std::filesystem::exists(folder / "S.sel"));
  int32_t cpp = 8;
  TamberlixCode(&cpp);
  EXPECT_NE(ErrorText(), "");
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_NE(entry.path().extension(), ".cxx") << entry.path();

  // Analysed again, the clash is found.
  ASSERT_EQ(library_calls::Analyse(), "");
  verdict = 5;
  FileSetOfSelect(&verdict, ".sel", 4);
  EXPECT_EQ(verdict, 0);
  EXPECT_EQ(ErrorText(), "");
  EXPECT_TRUE(std::filesystem::exists(folder / "S.sel"));
}

}  // namespace
}  // namespace mv::testing
