// Select sets, clashes, the select-set report and the LL(1) verdict.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

#include "analysis_fixture.h"

namespace mv::testing {
namespace {

const std::string Separator = "      '" + std::string(63, '~') + "\n";

std::string Line(const std::string& text) { return "      " + text + "\n"; }

class Select : public AnalysisFixture {
protected:
  // owners[1..T+1] and the flag of one nonterminal.
  std::vector<int32_t> Owners(const std::string& name, int32_t& flag) {
    std::vector<int32_t> owners;
    eng->an.SelectSetOfAlternative(Nonterminal(name), owners, flag);
    return std::vector<int32_t>(owners.begin() + 1, owners.end() - 1);
  }
  int16_t Report(const std::string& grammar, const std::string& ext = ".sel") {
    Analyse(grammar);
    int16_t verdict = 7;
    EXPECT_TRUE(eng->an.FileSetOfSelect(ext, verdict));
    return verdict;
  }
};

TEST_F(Select, OwnersAndClashes) {
  struct Case {
    const char* grammar;
    std::vector<int32_t> owners;  // terminal index 1..T, then the end marker
    int32_t flag;
    std::vector<SelectCollision> clashes;
  } cases[] = {
      {"S = a X | b ; X = x", {1, 2, 0, 0}, -1, {}},
      // a begins A too: the second alternative clashes on a and keeps nothing.
      {"S = a | A ; A = a", {1, 0}, 0, {{1, 2}}},
      // A nullable alternative of the start symbol selects the end marker.
      {"S = a S | ~", {1, 2}, -1, {}},
      // Each clash is recorded as often as it is met.
      {"S = A | B | a ; A = a | ~ ; B = a", {1, 1}, 0, {{1, 2}, {1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grammar);
    eng->BnfParserInit(1, folder.string(), 0, 0, 0);
    Analyse(c.grammar);
    int32_t flag = 5;
    EXPECT_EQ(Owners("S", flag), c.owners);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(eng->an.SelectCollisions(), c.clashes);
  }
}

// The claims of one question are held in room kept from one question to the next: a grammar
// with more terminals than the last one, each claimed, needs all of it.
TEST_F(Select, ClaimsOfAGrammarWithMoreTerminalsThanTheLast) {
  Analyse("S = a");
  int32_t flag = 5;
  EXPECT_EQ(Owners("S", flag), std::vector<int32_t>({1, 0}));
  // X's alternatives are rules 2 (the empty one, which t0 follows) to 152.
  std::string grammar = "S = X t0 ; X = ~";
  for (int i = 1; i <= 150; ++i) grammar += " | t" + std::to_string(i);
  eng->BnfParserInit(1, folder.string(), 0, 0, 0);
  Analyse(grammar);
  std::vector<int32_t> owners = Owners("X", flag);
  ASSERT_EQ(owners.size(), 152u);
  EXPECT_EQ(owners.back(), 0);  // the end marker does not follow X
  owners.pop_back();
  std::sort(owners.begin(), owners.end());
  std::vector<int32_t> rules(151);
  for (size_t k = 0; k < rules.size(); ++k) rules[k] = int32_t(k) + 2;
  EXPECT_EQ(owners, rules);
  EXPECT_EQ(flag, -1);
  EXPECT_TRUE(eng->an.SelectCollisions().empty());
}

// A handle that names no nonterminal selects nothing and clashes nowhere.
TEST_F(Select, ForeignHandleSelectsNothing) {
  Analyse("S = a | A ; A = a");
  for (int32_t handle : {0, -3, 999999}) {
    std::vector<int32_t> owners;
    int32_t flag = 5;
    eng->an.SelectSetOfAlternative(handle, owners, flag);
    EXPECT_EQ(owners, std::vector<int32_t>(4, 0));
    EXPECT_EQ(flag, -1);
    EXPECT_TRUE(eng->an.SelectCollisions().empty());
  }
}

const char* const Expression =
    "E = T E' ; E' = + T E' | ~ ; T = F T' ; T' = * F T' | ~ ; F = ( E ) | i";

TEST_F(Select, ExpressionGrammarReport) {
  EXPECT_EQ(Report(Expression), -1);
  EXPECT_EQ(ReadFile("E.sel"), Line("  1\t<E>::=<T><E'>\t\t\t\"(\" \"i\"") + Separator +
                                   Line("  2\t<T>::=<F><T'>\t\t\t\"(\" \"i\"") + Separator +
                                   Line("  3\t<E'>::=+<T><E'>\t\t\t\"+\"") +
                                   Line("  4\t<E'>::=\t\t\t\")\" finish") + Separator +
                                   Line("  5\t<F>::=(<E>)\t\t\t\"(\"") +
                                   Line("  6\t<F>::=i\t\t\t\"i\"") + Separator +
                                   Line("  7\t<T'>::=*<F><T'>\t\t\t\"*\"") +
                                   Line("  8\t<T'>::=\t\t\t\")\" \"+\" finish"));
}

TEST_F(Select, DanglingElseIsNotLL1) {
  EXPECT_EQ(Report("S = i E t S S' | a ; S' = e S | ~ ; E = b"), 0);
  EXPECT_EQ(ReadFile("S.sel"),
            Line("  1\t<S>::=i<E>t<S><S'>\t\t\t\"i\"") + Line("  2\t<S>::=a\t\t\t\"a\"") +
                Separator + Line("  3\t<E>::=b\t\t\t\"b\"") + Separator +
                Line("  4\t<S'>::=e<S>\t\t\t\"e\"") +
                Line("! 5\t<S'>::=\t\t\t\"e\" brings ambiguity\t\t\tfinish"));
}

// Several clashes of a nonterminal: "bring"; a clash on the end marker shows as finish.
TEST_F(Select, SeveralClashesAndTheEndMarker) {
  EXPECT_EQ(Report("S = A | B ; A = a | ~ ; B = a | ~"), 0);
  EXPECT_EQ(ReadFile("S.sel"),
            Line("  1\t<S>::=<A>\t\t\t\"a\" finish") +
                Line("! 2\t<S>::=<B>\t\t\t\"a\" finish bring ambiguity\t\t\t") + Separator +
                Line("  3\t<A>::=a\t\t\t\"a\"") + Line("  4\t<A>::=\t\t\tfinish") + Separator +
                Line("  5\t<B>::=a\t\t\t\"a\"") + Line("  6\t<B>::=\t\t\tfinish"));
}

// Runs of consecutive codes, and the forms of blanks, quotes, apostrophes and control codes.
TEST_F(Select, CharacterFormsAndRuns) {
  struct Case {
    const char* terminals;  // the alternatives of S, one terminal each
    const char* set;        // the select set of the first alternative when all go to one
  } cases[] = {
      {"a b c d", "\"a\"-\"d\""},
      {"a c d x", "\"a\" \"c\"-\"d\" \"x\""},
      {"\\x20 \\x22 \\x27", "' ' '\"' \"'\""},
      {"\\x09 \\x0a \\x7f \\x91 \\xe9", "''9''-''10'' ''127'' ''145'' \"\xe9\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminals);
    eng->BnfParserInit(1, folder.string(), 0, 0, 0);
    // S = X ; X = each terminal, so S's one alternative selects them all.
    std::string alts;
    for (const std::string& w : Words(c.terminals)) alts += (alts.empty() ? "" : " | ") + w;
    EXPECT_EQ(Report("S = X ; X = " + alts), -1);
    std::string report = ReadFile("S.sel");
    EXPECT_EQ(report.substr(0, report.find('\n') + 1),
              Line("  1\t<S>::=<X>\t\t\t" + std::string(c.set)));
  }
}

TEST_F(Select, ClashingCharacterForms) {
  // Terminals tab, double quote and x each clash between S's two alternatives.
  EXPECT_EQ(Report("S = A | B ; A = \\x09 | \\x22 | x ; B = \\x09 | \\x22 | x"), 0);
  std::string report = ReadFile("S.sel");
  std::string second = report.substr(report.find('\n') + 1);
  EXPECT_EQ(second.substr(0, second.find('\n') + 1),
            Line("! 2\t<S>::=<B>\t\t\tchar(9) '\"' \"x\" bring ambiguity\t\t\t"));
}

// The code table goes by the first character of a terminal. A terminal that no alternative
// uses takes no code (it would hide ab behind its own a), nor does a code beyond the table.
TEST_F(Select, CodeTableTakesOnlyNumberedTerminalsWithinRange) {
  Build("S = ab | az | q");
  DropAlternative("S", 1);
  // The third alternative becomes a terminal whose first code is 5000.
  Builder& b = eng->builder;
  Name("S");
  b.BKSNLI();
  b.BKSNL();
  b.BKSNAI();
  for (int32_t code : {int32_t(5000), int32_t('q')}) b.BKSSYM(code);
  b.BKSTRM();
  b.BKSEND();
  AnalyseBuilt();
  int16_t verdict = 0;
  EXPECT_TRUE(eng->an.FileSetOfSelect(".sel", verdict));
  EXPECT_EQ(verdict, -1);
  EXPECT_EQ(ReadFile("S.sel"), Line("  1\t<S>::=ab\t\t\t\"a\"") + Line("  2\t<S>::=q\t\t\t\"q\"") +
                                   Line("  3\t<S>::=\x88q\t\t\t"));
}

// Codes above 255 in a select set are written as the line writes their codes (their low byte,
// 256 as the byte 0), between the plain codes around them.
TEST_F(Select, CodesAboveAByteInASelectSet) {
  Build("S = X ; X = a | z");
  Builder& b = eng->builder;
  Name("X");
  b.BKSNLI();
  for (int32_t code : {256, 300}) {
    b.BKSNL();
    b.BKSNAI();
    b.BKSSYM(code);
    b.BKSTRM();
    b.BKSEND();
  }
  AnalyseBuilt();
  int16_t verdict = 0;
  EXPECT_TRUE(eng->an.FileSetOfSelect(".sel", verdict));
  const std::string report = ReadFile("S.sel");
  EXPECT_EQ(report.substr(0, report.find('\n') + 1),
            Line("  1\t<S>::=<X>\t\t\t\"a\" \"z\" \"" + std::string(1, '\0') + "\" \",\""));
}

// A report that cannot be written still gives the verdict, and says why.
TEST_F(Select, UnwritableReportStillGivesTheVerdict) {
  std::filesystem::create_directory(folder / "S.sel");
  Analyse("S = i E t S S' | a ; S' = e S | ~ ; E = b");
  int16_t verdict = 5;
  EXPECT_FALSE(eng->an.FileSetOfSelect(".sel", verdict));
  EXPECT_EQ(verdict, 0);
  EXPECT_NE(eng->out.LastError, "");
}

// Without the report the verdict comes from the claims alone, and the clashes that the last
// nonterminal leaves are those a written report leaves.
TEST_F(Select, UnwritableReportVerdictsAndClashes) {
  struct Case {
    const char* grammar;
    int16_t verdict;
    bool clashesLeft;
  } cases[] = {
      {"S = A | B | a ; A = a | ~ ; B = a", 0, false},
      {"S = a X | b ; X = x | y", -1, false},
      {"S = a X | b ; X = x | x X", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grammar);
    int16_t verdicts[2] = {5, 5};
    std::vector<SelectCollision> clashes[2];
    for (int unwritable = 0; unwritable < 2; ++unwritable) {
      eng->BnfParserInit(1, folder.string(), 0, 0, 0);
      std::filesystem::remove_all(folder / "S.sel");
      if (unwritable) std::filesystem::create_directory(folder / "S.sel");
      Analyse(c.grammar);
      EXPECT_EQ(eng->an.FileSetOfSelect(".sel", verdicts[unwritable]), unwritable == 0);
      clashes[unwritable] = eng->an.SelectCollisions();
    }
    EXPECT_EQ(verdicts[0], c.verdict);
    EXPECT_EQ(verdicts[1], c.verdict);
    EXPECT_EQ(clashes[1], clashes[0]);
    EXPECT_EQ(clashes[1].empty(), !c.clashesLeft);
  }
}

TEST_F(Select, NullableRulesListing) {
  Build("A = B C x | B ; B = C ; C = ~ | y ; D = A x");
  eng->an.Nullable();
  EXPECT_EQ(ReadFile("A.tmp"), " " + std::string("     1") + std::string(10, ' ') + "<A>::=<B>\n" +
                                   "      2          <C>::=\n" + "      3          <B>::=<C>\n");
}

// A grammar left empty by the cleaning still gets its nullable listing, so that no listing of
// an earlier run is shown in its place.
TEST_F(Select, NullableListingOfAnEmptyGrammar) {
  {
    std::ofstream stale(folder / "S.tmp");
    stale << "      1          <S>::=\n";
  }
  // S is dead, so the cleaning leaves no grammar.
  Build("S = S a");
  Chain dead, alive, unreachable, reachable;
  eng->extra.Alive(dead, alive);
  eng->extra.DeleteNonterminals(dead.First, dead.Last);
  eng->extra.UnReachable(unreachable, reachable);
  ASSERT_EQ(eng->store.Grammar, Chain{});
  EXPECT_EQ(eng->an.Nullable(), Chain{});
  EXPECT_EQ(ReadFile("S.tmp"), "      1            LIST OF NONTERMINALS IS EMPTY\n");
  EXPECT_TRUE(eng->store.GiveBackSwitch);
}

// An alternative whose number was negative takes the positive one when the report passes it
// and is printed with the later alternative of that number, on its line.
TEST_F(Select, ReportPrintsEveryAlternativeOfANumber) {
  Analyse("S = a | b | c");
  const int32_t first = eng->mem.IVLR(NonterminalPool, Nonterminal("S"), NtmFirstRule);
  eng->mem.VLW(RulePool, first, RuleNumber, -3);
  int16_t verdict = 7;
  ASSERT_TRUE(eng->an.FileSetOfSelect(".sel", verdict));
  EXPECT_EQ(ReadFile("S.sel"), Line("  2\t<S>::=b\t\t\t\"b\"") +
                                   Line("  3\t<S>::=a<S>::=c\t\t\t\"c\""));
}

// Whatever numbers the alternatives carry, the line of each prints, in chain order, every
// alternative that has its number at that point of the report: those that had it from the
// start and those whose negative it was and that the report has passed.
TEST_F(Select, ReportLinesOfSharedAndTurnedNumbers) {
  const std::vector<std::vector<int32_t>> cases = {
      {1, 2, 3, 4, 5},  {2, 2, 2, 2, 2},  {-3, 2, 3, -3, 3}, {1, -1, 1, -1, 1},
      {0, 4, -4, 0, 4}, {-2, -2, 2, -1, 1}, {3, 1, 3, 1, -3}, {-5, -5, -5, 5, 2},
  };
  const std::string letters = "abcde";
  for (const std::vector<int32_t>& numbers : cases) {
    SCOPED_TRACE(::testing::PrintToString(numbers));
    TearDown();
    SetUp();
    Analyse("S = a | b | c | d | e");
    std::vector<int32_t> alternatives;
    for (int32_t r = eng->mem.IVLR(NonterminalPool, Nonterminal("S"), NtmFirstRule); r >= 1;
         r = eng->mem.IVLR(RulePool, r, RuleNext)) {
      alternatives.push_back(r);
      if (alternatives.size() == numbers.size()) break;
    }
    ASSERT_EQ(alternatives.size(), numbers.size());
    for (size_t k = 0; k < numbers.size(); ++k)
      eng->mem.VLW(RulePool, alternatives[k], RuleNumber, numbers[k]);
    int16_t verdict = 7;
    ASSERT_TRUE(eng->an.FileSetOfSelect(".sel", verdict));
    // The report as a walk over all the alternatives for each line would print it.
    std::vector<int32_t> now = numbers;
    std::string expected;
    for (size_t k = 0; k < now.size(); ++k) {
      if (now[k] <= 0) {
        now[k] = -now[k];
        continue;
      }
      std::string rules;
      for (size_t j = 0; j < now.size(); ++j)
        if (now[j] == now[k]) rules += "<S>::=" + letters.substr(j, 1);
      expected += std::to_string(now[k]) + "\t" + rules + "\n";
    }
    // Each line without its clash mark and its select set.
    std::istringstream lines(ReadFile("S.sel"));
    std::string printed;
    for (std::string line; std::getline(lines, line);) {
      ASSERT_GE(line.size(), 8u) << line;
      printed += line.substr(8, line.find("\t\t\t") - 8) + "\n";
    }
    EXPECT_EQ(printed, expected);
  }
}

// The clashes stand in records as if each nonterminal gave its chain back and took one record
// per clash: the same records with the same fields, and the same records handed out after,
// whether the next nonterminal has more clashes, fewer or none.
TEST_F(Select, ClashRecordsAsIfTakenOneByOne) {
  const char* const grammar =
      "S = A | A | A | D ; A = a | b | c | d ; B = a | a | ~ ; C = B | a | b ; "
      "D = a | C | B | A ; E = x | y ; F = A | B | C | D | a ; G = A | A";
  Analyse(grammar);
  std::unique_ptr<Engine> engine = std::move(eng);
  eng = std::make_unique<Engine>();
  eng->BnfParserInit(1, folder.string(), 0, 0, 0);
  Analyse(grammar);
  Engine& plain = *eng;
  constexpr int32_t pool = 4;
  Chain chain;
  std::vector<int32_t> owners;
  size_t most = 0;
  for (int32_t a = engine->store.Grammar.First; a >= 1;
       a = engine->mem.IVLR(NonterminalPool, a, NtmNext)) {
    int32_t flag = 0;
    engine->an.SelectSetOfAlternative(a, owners, flag);
    const std::vector<SelectCollision> clashes = engine->an.SelectCollisions();
    most = std::max(most, clashes.size());
    if (chain.First >= 1) plain.mem.ReleaseRecord(pool, chain.First, chain.Last);
    chain = Chain{};
    for (const SelectCollision& c : clashes) {
      const int32_t rec = plain.mem.AppendRecord(pool, 1, chain.First, chain.Last);
      plain.mem.VLW(pool, rec, 2, c.Index);
      plain.mem.VLW(pool, rec, 3, c.Rule);
    }
    ASSERT_EQ(engine->an.SelectCollisionList, chain);
    ASSERT_EQ(engine->mem.FreeChainHead(2), plain.mem.FreeChainHead(2));
    for (int32_t r = chain.First, k = 0; r >= 1 && k < 100; r = plain.mem.IVLR(pool, r, 1), ++k) {
      for (int32_t field = 1; field <= 4; ++field)
        ASSERT_EQ(engine->mem.IVLR(pool, r, field), plain.mem.IVLR(pool, r, field));
      if (r == chain.Last) break;
    }
    if (a == engine->store.Grammar.Last) break;
  }
  EXPECT_GE(most, 3u);
  for (int k = 0; k < 300; ++k) ASSERT_EQ(engine->mem.IVLOFF(pool), plain.mem.IVLOFF(pool)) << k;
}


// The claims and the clashes of each nonterminal in the order a walk meets them, one terminal
// index at a time: alternatives in chain order, each element's set in ascending order, a clash
// recorded as often as it is met. Alternatives that share a number, carry 0 or come in falling
// order keep that order too; sets that run over more than one word of the matrices as well.
TEST_F(Select, ClaimsAndClashesInTheOrderMet) {
  std::string wide1, wide2;
  for (int k = 0; k < 40; ++k) wide1 += (k ? " | x" : "x") + std::to_string(k);
  for (int k = 30; k < 80; ++k) wide2 += (k > 30 ? " | x" : "x") + std::to_string(k);
  const std::string grammars[] = {
      "S = A B | B c | A | a | c A ; A = a | b | ~ ; B = b | c | ~ ; T = S d S e",
      "S = L M | M | L | x35 | ~ | x70 ; L = " + wide1 + " ; M = " + wide2 + " | ~ ; W = S x70 S x5",
  };
  const std::vector<std::vector<int32_t>> numberings = {
      {}, {2, 2, 2, 2, 2, 2}, {6, 5, 4, 3, 2, 1}, {0, 3, 0, 3, 1, 0}, {-2, 4, -2, 1, 4, 7},
  };
  for (const std::string& grammar : grammars)
    for (const std::vector<int32_t>& numbers : numberings) {
      SCOPED_TRACE(grammar.substr(0, 20) + " " + ::testing::PrintToString(numbers));
      TearDown();
      SetUp();
      Analyse(grammar);
      int32_t rule = eng->mem.IVLR(NonterminalPool, Nonterminal("S"), NtmFirstRule);
      for (int32_t number : numbers) {
        eng->mem.VLW(RulePool, rule, RuleNumber, number);
        rule = eng->mem.IVLR(RulePool, rule, RuleNext);
      }
      const int32_t n = eng->store.Counts.N, t = eng->store.Counts.T;
      RecordMemory& m = eng->mem;
      for (int32_t a = eng->store.Grammar.First; a >= 1; a = m.IVLR(NonterminalPool, a, NtmNext)) {
        std::vector<int32_t> owner(size_t(t) + 3, 0);
        std::vector<std::pair<int32_t, int32_t>> claims, clashes;
        for (int32_t alt = m.IVLR(NonterminalPool, a, NtmFirstRule); alt >= 1; alt = m.IVLR(RulePool, alt, RuleNext)) {
          const int32_t r = m.IVLR(RulePool, alt, RuleNumber);
          const auto mark = [&](int32_t index) {
            if (owner[size_t(index)] == 0) {
              owner[size_t(index)] = r;
              if (r != 0) claims.push_back({index, r});
            } else if (owner[size_t(index)] != r) {
              clashes.push_back({index, r});
            }
          };
          bool ended = false;
          for (int32_t e = m.IVLR(RulePool, alt, RuleFirstElement); e >= 1 && !ended; e = m.IVLR(ElementPool, e, ElemNext)) {
            const int32_t ref = m.IVLR(ElementPool, e, ElemReferent);
            if (m.IVLR(ElementPool, e, ElemKind) == KindTerminal) {
              mark(m.IVLR(TerminalPool, ref, TrmNumber));
              ended = true;
            } else if (m.IVLR(ElementPool, e, ElemKind) == KindNonterminal) {
              for (int32_t i = 1; i <= t; ++i)
                if (eng->an.BeginsWithHolds(n + i, m.IVLR(NonterminalPool, ref, NtmNumber))) mark(i);
              ended = m.IVLR(NonterminalPool, ref, NtmNullable) != 1;
            }
            if (e == m.IVLR(RulePool, alt, RuleLastElement)) break;
          }
          if (!ended)
            for (int32_t i = 1; i <= t + 1; ++i)
              if (eng->an.FollowedByHolds(n + i, m.IVLR(NonterminalPool, a, NtmNumber))) mark(i);
          if (alt == m.IVLR(NonterminalPool, a, NtmLastRule)) break;
        }
        int32_t flag = 5;
        std::vector<std::pair<int32_t, int32_t>> gotClaims, gotClashes;
        for (const Analysis::SelectClaim& c : eng->an.SelectClaims(a, flag)) gotClaims.push_back({c.Index, c.Rule});
        for (const SelectCollision& c : eng->an.SelectCollisions()) gotClashes.push_back({c.Index, c.Rule});
        EXPECT_EQ(gotClaims, claims) << "nonterminal record " << a;
        EXPECT_EQ(gotClashes, clashes) << "nonterminal record " << a;
        EXPECT_EQ(flag, clashes.empty() ? -1 : 0);
        if (a == eng->store.Grammar.Last) break;
      }
    }
}

// The answers a report found are kept for the questions after it only while nothing they were
// read from changed; whenever one is kept, it is what a question asked now finds.
TEST_F(Select, KeptAnswersHoldOnlyWhileNothingTheyWereReadFromChanged) {
  const std::string grammar = "S = A b | a S | ~ ; A = a | ~ | c S";
  const auto alternative = [&](const std::string& name) {
    return eng->mem.IVLR(NonterminalPool, Nonterminal(name), NtmFirstRule);
  };
  const struct Case {
    const char* change;
    std::function<void()> before, after;  // around the report
    bool holds;
  } cases[] = {
      {"nothing", [] {}, [] {}, true},
      {"the relations built again", [] {}, [&] { Relations(); }, true},
      {"a number written", [] {}, [&] { eng->mem.VLW(RulePool, alternative("A"), RuleNumber, 9); }, false},
      {"IS-END-OF built where IS-FOLLOWED-BY was", [] {}, [&] { eng->an.IsEndOf(); }, false},
      {"a new run of the same grammar", [] {},
       [&] {
         eng->BnfParserInit(1, folder.string(), 0, 0, 0);
         Analyse(grammar);
       },
       false},
      // The report turns the number as it prints the last nonterminal.
      {"a number the report turned", [&] { eng->mem.VLW(RulePool, alternative("A"), RuleNumber, -4); }, [] {},
       false},
  };
  using Pairs = std::vector<std::pair<int32_t, int32_t>>;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    eng->BnfParserInit(1, folder.string(), 0, 0, 0);
    Analyse(grammar);
    c.before();
    int16_t verdict = 7;
    ASSERT_TRUE(eng->an.FileSetOfSelect(".sel", verdict));
    EXPECT_EQ(verdict, 0);
    c.after();
    EXPECT_EQ(eng->an.KeptSelectClaimsHold(), c.holds);
    int kept = 0;
    for (const char* name : {"S", "A"}) {
      std::span<const Analysis::SelectClaim> claims;
      std::span<const SelectCollision> clashes;
      if (!eng->an.KeptSelectClaims(Nonterminal(name), claims, clashes)) continue;
      ++kept;
      Pairs keptClaims, keptClashes, nowClaims, nowClashes;
      for (const auto& p : claims) keptClaims.push_back({p.Index, p.Rule});
      for (const auto& p : clashes) keptClashes.push_back({p.Index, p.Rule});
      int32_t flag = 5;
      for (const auto& p : eng->an.SelectClaims(Nonterminal(name), flag, false)) nowClaims.push_back({p.Index, p.Rule});
      for (const auto& p : eng->an.FoundClashes()) nowClashes.push_back({p.Index, p.Rule});
      EXPECT_EQ(keptClaims, nowClaims) << name;
      EXPECT_EQ(keptClashes, nowClashes) << name;
      EXPECT_EQ(flag, clashes.empty() ? -1 : 0) << name;
    }
    EXPECT_EQ(kept, c.holds ? 2 : 0);
  }
}

}  // namespace
}  // namespace mv::testing
