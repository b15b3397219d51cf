// A run gives the same result files, parser texts and answers whatever ran before it in the
// same engine: each run under test is done once in a fresh engine and once after other runs,
// in the same work folder, and the two are compared byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"
#include "engine/store/builder_groups_support.h"
#include "support/work_folder.h"

namespace mv::testing {
namespace {

namespace fs = std::filesystem;

enum Language : int32_t {
  VisualBasic = 1, Fortran90 = 3, Fortran77 = 4, Java = 5, Pascal = 7, CppProcedural = 8,
  CppClass = 9,
};

// How a run goes.
enum class Way {
  Build,      // read, cleaned, analysed, its parser generated (the window program's Build)
  Test,       // read, cleaned, analysed, the select sets written (the LL(1) test)
  Transform,  // the test, the transformations, the analysis again and the parser
  Batch,      // the engine's own reader and its batch run
  Aborted,    // a reading that stops midway: nothing after it
};

struct RunOf {
  Way way;
  int32_t language;
  // A builder script (see Script) or, for Batch, a grammar text.
  std::string grammar;
  // Whether the reading begins with BKSACT, as the readers' do; the library lets a caller
  // build without it.
  bool begins = true;
};

// What a run leaves: every file of its work folder, and the engine's answers along the way.
struct Outcome {
  std::map<std::string, std::string> Files;
  std::vector<std::string> Answers;
};

// Builder calls written as blank-separated tokens: those of the group tests' scripts (rule
// heads, | ; ε, terminals, nonterminals, @ spellings, BKS entries), and
//   `x`       action x
//   {x}=text  action x defined with one line of text
//   $title=t  the title option (BKSPRG, then BKSS per character)
//   =text     BKSS per character, no text selected
//   BKSACB BKSDEC
void Script(Engine& eng, const std::string& script) {
  Builder& b = eng.builder;
  auto spell = [&b](const std::string& name) {
    b.BKSNAI();
    for (unsigned char c : name) b.BKSSYM(c);
  };
  std::istringstream in(script);
  std::string tok;
  while (in >> tok) {
    if (tok.size() > 2 && tok.front() == '`' && tok.back() == '`') {
      spell(tok.substr(1, tok.size() - 2));
      b.BKSACR();
    } else if (tok.front() == '{' && tok.find("}=") != std::string::npos) {
      const size_t close = tok.find("}=");
      spell(tok.substr(1, close - 1));
      b.BKSACL();
      b.BKSACB();
      for (unsigned char c : tok.substr(close + 2)) b.BKSSTS(c);
      b.BKSSTM();
    } else if (tok.rfind("$title=", 0) == 0) {
      b.SelectText(TargetTitle);
      for (unsigned char c : tok.substr(7)) b.BKSS(c);
    } else if (tok.size() > 1 && tok.front() == '=') {
      for (unsigned char c : tok.substr(1)) b.BKSS(c);
    } else if (tok == "BKSDEC") {
      b.OpenOptionLine(TargetDeclarations);
    } else if (tok == "BKSACB") {
      b.BKSACB();
    } else {
      test::RunScript(eng, tok);
    }
  }
}

std::string Joined(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& n : names) all += n + " ";
  return all;
}

// The window program's cleaning and analysis, each step's answers noted.
void Analyse(Engine& eng, Outcome& o, const std::string& selectExtension) {
  auto note = [&](const std::string& step, const std::string& answer) {
    o.Answers.push_back(step + ": " + answer + " | " + eng.out.LastError);
    eng.out.LastError.clear();
  };
  note("identical", std::to_string(eng.extra.IdenticalRules().First != 0));
  Chain dead, alive;
  const int32_t start = eng.store.Grammar.First;
  eng.extra.Alive(dead, alive);
  eng.codegen.CheckDeadStart(start, dead);
  eng.out.WriteResultFile(ResultFileKind::Rules, dead.First, dead.Last, "dead", ".dead");
  if (dead.First != 0) eng.extra.DeleteNonterminals(dead.First, dead.Last);
  note("dead", eng.codegen.StartSymbolFault);
  Chain unreachable, reachable;
  eng.extra.UnReachable(unreachable, reachable);
  eng.out.WriteResultFile(ResultFileKind::Rules, unreachable.First, unreachable.Last, "unr", ".unr");
  if (unreachable.First != 0) eng.extra.DeleteNonterminals(unreachable.First, unreachable.Last);
  note("unreachable", "");
  eng.out.WriteResultFile(ResultFileKind::Rules, eng.store.Grammar.First, eng.store.Grammar.Last, "rules",
                          ".rul");
  const Chain nullable = eng.an.Nullable();
  eng.out.WriteResultFile(ResultFileKind::Nonterminals, nullable.First, nullable.Last, "nullable", ".nul");
  note("nullable", "");
  const int32_t n = eng.an.NtmNumbering(), t = eng.an.TrmNumbering(), r = eng.an.RulesNumbering();
  note("numbers", std::to_string(n) + " " + std::to_string(t) + " " + std::to_string(r));
  std::vector<std::string> names;
  int32_t cursor = 0;
  for (int32_t i = 0; i < n; ++i) names.push_back(eng.an.GetNtmName(cursor));
  cursor = 0;
  for (int32_t i = 0; i < t; ++i) names.push_back(eng.an.GetTrmName(cursor));
  note("names", Joined(names));
  note("layout", eng.an.InitMatrix());
  if (!eng.an.LayoutFits()) return;
  eng.an.IsEndOf();
  eng.an.IsFollowedDirectlyBy();
  eng.an.EndOf_FolDirBy_Prod();
  eng.an.BeginsWith();
  eng.an.IsFollowedBy();
  for (Analysis::Matrix m : {Analysis::Matrix::EndOf, Analysis::Matrix::FolDirBy, Analysis::Matrix::BeginsWith,
                             Analysis::Matrix::FollowedBy})
    note("matrix", eng.an.MatrixText(m));
  int16_t verdict = 0;
  eng.an.FileSetOfSelect(selectExtension, verdict);
  note("LL(1)", std::to_string(verdict));
}

void Generate(Engine& eng, Outcome& o, int32_t language) {
  // As the export: no grammar, no parser.
  if (eng.store.Grammar.First != 0) eng.codegen.TamberlixCode(language);
  o.Answers.push_back("parser: " + Joined(eng.codegen.WrittenFiles) + " | " + eng.out.LastError);
}

// One run in `folder`, which it finds empty.
Outcome Perform(Engine& eng, const RunOf& run, const fs::path& folder) {
  Outcome o;
  // The date of the parsers' header lines: the same on either side of a midnight.
  eng.codegen.FixedDate = "12.12.2026";
  eng.BnfParserInit(run.language, folder.string(), 0, 0, 0);
  if (run.way == Way::Batch) {
    eng.reader.Morvantelisk(run.grammar);
    o.Answers.push_back("batch: " + std::to_string(eng.reader.ErrorMark()) + " | " + eng.out.LastError);
  } else {
    if (run.begins) eng.builder.BKSACT();
    Script(eng, run.grammar);
    if (run.way != Way::Aborted) {
      o.Answers.push_back("grammar: " +
                          (eng.store.TakeGrammarName() ? TrimmedRight(eng.store.ResultBaseName) : "none"));
      Analyse(eng, o, ".sel");
    }
    if (run.way == Way::Transform) {
      const bool factored = eng.trans.LeftFactoring();
      const bool recursion = eng.trans.SelfRecursion();
      const bool loops = eng.trans.RecursiveLoops();
      int32_t substitutions = 0, repeats = 0;
      eng.trans.SubstOfAmbigCorner(substitutions, repeats);
      o.Answers.push_back("transformed: " + std::to_string(factored) + std::to_string(recursion) +
                          std::to_string(loops) + " " + std::to_string(substitutions) + " " +
                          std::to_string(repeats) + " | " + eng.out.LastError);
      eng.out.WriteResultFile(ResultFileKind::Grammar, eng.store.Grammar.First, eng.store.Grammar.Last,
                              "transformed", ".trn");
      Analyse(eng, o, ".se2");
    }
    if (run.way == Way::Build || run.way == Way::Transform) Generate(eng, o, run.language);
  }
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    o.Files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return o;
}

// Where two outcomes part, file by file and answer by answer; empty when they are the same.
std::string Differences(const Outcome& fresh, const Outcome& again) {
  std::ostringstream d;
  std::set<std::string> names;
  for (const auto& [name, bytes] : fresh.Files) names.insert(name);
  for (const auto& [name, bytes] : again.Files) names.insert(name);
  for (const std::string& name : names) {
    auto a = fresh.Files.find(name), b = again.Files.find(name);
    if (a == fresh.Files.end() || b == again.Files.end()) {
      d << name << " written only " << (a == fresh.Files.end() ? "after the earlier runs" : "in a fresh engine")
        << "\n";
      continue;
    }
    if (a->second == b->second) continue;
    size_t at = 0;
    while (at < a->second.size() && at < b->second.size() && a->second[at] == b->second[at]) ++at;
    const size_t from = at < 40 ? 0 : at - 40;
    d << name << " differs at byte " << at << ":\n  fresh: " << a->second.substr(from, 100)
      << "\n  after: " << b->second.substr(from, 100) << "\n";
  }
  for (size_t i = 0; i < std::max(fresh.Answers.size(), again.Answers.size()); ++i) {
    const std::string a = i < fresh.Answers.size() ? fresh.Answers[i] : "(none)";
    const std::string b = i < again.Answers.size() ? again.Answers[i] : "(none)";
    if (a != b) d << "answer " << i << ":\n  fresh: " << a.substr(0, 300) << "\n  after: " << b.substr(0, 300) << "\n";
  }
  return d.str();
}

// Lists, classes, groups, an action and an option (the option last: its text stays selected).
const std::string Lists =
    "{count}=n=n+1 "
    "Prog: | <Item> BKSBCO | ';' <Item> ; BKSBCN ; "
    "Item: | <Num> ; | 'x' BKSBRO | '+' <Num> ; BKSBRC ; "
    "| `count` '\"' BKSBRS BKSNEG @\" BKSTRL BKSPOS BKSWBC '\"' ; "
    "Num: | BKSBRS @0 BKSTRB @9 BKSTRF BKSPOS BKSWBC BKSBCO | BKSBRS @0 BKSTRB @9 BKSTRF BKSPOS BKSWBC ; "
    "BKSBCN ; "
    "$title=Lists";

const std::string Expression =
    "E: | <T> <E1> ; E1: | '+' <T> <E1> ; | ε ; T: | <F> <T1> ; T1: | '*' <F> <T1> ; | ε ; "
    "F: | '(' <E> ')' ; | 'i' ;";

// Left recursion, common prefixes, a dead and an unreachable nonterminal.
const std::string Knotted =
    "S: | <S> '+' <A> ; | <A> ; A: | 'ab' ; | 'ac' ; | <B> 'd' ; B: | 'b' ; | ε ; "
    "D: | <D> 'd' ; U: | 'u' ;";

const std::string CalcText =
    "' An expression grammar in the engine's own notation.\r\n"
    "$title= Calc\r\n"
    "<Calc> ::= <Term> <Terms> ;\r\n"
    "<Terms> ::= + <Term> <Terms> {add} | - <Term> <Terms> | ;\r\n"
    "<Term> ::= <Factor> <Factors> ;\r\n"
    "<Factors> ::= * <Factor> <Factors> | / <Factor> <Factors> | ;\r\n"
    "<Factor> ::= <Digit> | ( <Calc> ) ;\r\n"
    "<Digit> ::= 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 ;\r\n"
    "{add} ::= sum = sum + 1\r\n";

// A chain of many nonterminals, each with a list of its own.
std::string Chain300() {
  std::string s;
  for (int i = 0; i < 300; ++i) {
    const std::string n = "N" + std::to_string(i), next = "N" + std::to_string(i + 1);
    s += n + ": | '" + std::string(1, char('a' + i % 26)) + "' <" + next + "> ; | 'z' ; ";
  }
  return s + "N300: | 'q' ;";
}

// More terminals than the generated scanners' usual end code.
std::string ManyTerminals() {
  std::string s = "W:";
  for (int i = 0; i < 4200; ++i) s += " | @t" + std::to_string(i) + " BKSTRM ;";
  return s;
}

TEST(RunIndependence, ARunGivesWhatItGivesInAFreshEngine) {
  const std::vector<RunOf> subjects = {
      {Way::Build, Java, Lists},
      {Way::Build, Fortran90, Expression},
      {Way::Build, Pascal, Expression},
      {Way::Transform, VisualBasic, Knotted},
      {Way::Batch, Fortran77, CalcText},
      {Way::Batch, CppClass, CalcText},
      // A caller that builds without BKSACT and sends characters before selecting a text.
      {Way::Build, CppProcedural,
       "=stray Prog: | <Item> BKSBCO | ';' <Item> ; BKSBCN ; "
       "Item: | 'x' BKSBRO | '+' 'y' ; BKSBRC ; | BKSBRS @0 BKSTRB @9 BKSTRF BKSPOS BKSWBC ;",
       false},
  };
  const std::vector<RunOf> everyTarget = {
      {Way::Build, VisualBasic, Lists}, {Way::Build, Fortran90, Lists}, {Way::Build, Fortran77, Lists},
      {Way::Build, Java, Lists},        {Way::Build, Pascal, Lists},    {Way::Build, CppProcedural, Lists},
      {Way::Build, CppClass, Lists},
  };
  const struct {
    const char* what;
    std::vector<RunOf> runs;
  } earlier[] = {
      {"a parser in every target", everyTarget},
      {"an LL(1) test", {{Way::Test, CppProcedural, Knotted}}},
      {"a transformation", {{Way::Transform, Java, Knotted}}},
      {"a reading stopped by a syntax error", {{Way::Batch, Pascal, "<S> ::= a | <B ;\r\n"}}},
      {"a reading left midway",
       {{Way::Aborted, CppClass,
         "S: | 'a' BKSBRO | BKSBRS BKSNEG @q BKSTRL @r BKSTRB @t BKSDEC @x BKSTRM BKSACB 'c' @pending"}}},
      {"a bigger grammar", {{Way::Build, CppClass, Chain300()}}},
      {"a grammar of many terminals", {{Way::Build, CppProcedural, ManyTerminals()}}},
  };

  test_support::WorkFolder work("run-independence");
  const fs::path subjectFolder = work.Path() / "subject";
  auto emptied = [](const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
  };
  std::vector<Outcome> fresh;
  for (const RunOf& subject : subjects) {
    Engine eng;
    fresh.push_back(Perform(eng, subject, emptied(subjectFolder)));
    ASSERT_FALSE(fresh.back().Files.empty());
  }
  for (const auto& before : earlier) {
    for (size_t s = 0; s < subjects.size(); ++s) {
      Engine eng;
      int k = 0;
      for (const RunOf& run : before.runs) Perform(eng, run, emptied(work.Path() / ("earlier" + std::to_string(k++))));
      const Outcome again = Perform(eng, subjects[s], emptied(subjectFolder));
      EXPECT_EQ(Differences(fresh[s], again), "") << "subject " << s << " after " << before.what;
    }
  }
}

}  // namespace
}  // namespace mv::testing
