// Left factoring, left-recursion loops, immediate left recursion and corner substitution on
// small grammars, each result as its exact grammar-file listing.
#include <unistd.h>

#include <fstream>
#include <utility>

#include "engine/support/child_run.h"
#include "engine/support/small_disk.h"
#include "engine/transform/transform_fixture.h"
#include "exports.h"
#include "support/library_calls.h"

namespace mv::testing {
namespace {

using Alternatives = std::vector<std::vector<std::string>>;
// Every worked example keeps the strings of up to this length that it derives.
constexpr size_t MaxLength = 6;
using RuleList = std::vector<std::pair<std::string, Alternatives>>;

// One worked example: the label SCOPED_TRACE shows, the rules that Build enters in list order, and
// the exact grammar-file listing the transformation must leave, with continuation alternatives
// indented by six blanks and a bar.
struct Case {
  const char* what;
  RuleList rules;
  std::string listing;
};

class TransformTest : public TransformFixture {
protected:
  // Each call starts a fresh engine, so no case sees another's grammar; an alternative {""} is
  // entered as the empty element, as the expected listings show.
  void Build(const RuleList& rules) {
    Start(CppProcedural);
    for (const auto& [head, alts] : rules) Rule(head, alts);
  }
  // The clash history that corner substitution keeps is read from the result base name, trailing
  // blanks trimmed, with ".temp" appended.
  std::string HistoryFile() { return ReadFile(TrimmedRight(eng->store.ResultBaseName) + ".temp"); }
};

TEST_F(TransformTest, LeftFactoring) {
  // Worked example for the first case: ab is common to the first two alternatives, so E keeps ab
  // followed by a new nonterminal named from the head and the prefix, $E_ab, whose alternatives
  // are the remainders c and d; e stays in E.
  const Case cases[] = {
      {"a common prefix of two, the rest apart",
       {{"E", {{"a", "b", "c"}, {"a", "b", "d"}, {"e"}}}},
       "<E>::=ab<$E_ab>\n      |e\n<$E_ab>::=c\n      |d\n"},
      {"the scanned alternative's own last element joins the prefix",
       {{"E", {{"a", "b"}, {"a", "b", "c"}}}},
       "<E>::=ab<$E_ab>\n<$E_ab>::=\n      |c\n"},
      {"a later alternative's last element ends the prefix before it; the new one is factored",
       {{"E", {{"a", "b", "c"}, {"a", "b"}}}},
       "<E>::=a<$E_a>\n<$E_a>::=b<$$E_a_b>\n<$$E_a_b>::=c\n      |\n"},
      {"three alternatives, one group with K = 1",
       {{"E", {{"a", "b"}, {"a", "c"}, {"a", "d"}}}},
       "<E>::=a<$E_a>\n<$E_a>::=b\n      |c\n      |d\n"},
      {"an empty first element is never a group member",
       {{"E", {{""}, {"a", "b"}, {"a", "c"}}}},
       "<E>::=\n      |a<$E_a>\n<$E_a>::=b\n      |c\n"},
      {"a prefix of mixed kinds is taken whole",
       {{"E", {{"a", "<B>", "x"}, {"a", "<B>", "y"}}}, {"B", {{"b"}}}},
       "<E>::=a<B><$E_aB>\n<B>::=b\n<$E_aB>::=x\n      |y\n"},
      {"an action followed by a terminal",
       {{"E", {{"`s`", "a", "x"}, {"`s`", "a", "y"}}}},
       "<E>::=`s`a<$E_sa>\n<$E_sa>::=x\n      |y\n`s`::=\n"},
      {"> and an apostrophe in the new name",
       {{"E", {{">", "'", "x"}, {">", "'", "y"}}}},
       "<E>::=>\"'\"<$E_chr(62)''>\n<$E_chr(62)''>::=x\n      |y\n"},
      {"nothing in common: unchanged",
       {{"E", {{"a"}, {"b", "<F>"}}}, {"F", {{"f", "g"}}}},
       "<E>::=a\n      |b<F>\n<F>::=fg\n"},
      {"a terminal ab and the prefix a b get names of their own",
       {{"E", {{"ab", "x"}, {"ab", "y"}, {"a", "b", "z"}, {"a", "b", "w"}}}},
       "<E>::=ab<$E_ab>\n      |ab<$E_ab_2>\n<$E_ab>::=x\n      |y\n<$E_ab_2>::=z\n      |w\n"},
      {"a nonterminal of the user's with the new name is left alone",
       {{"E", {{"a", "x"}, {"a", "y"}, {"<$E_a>"}}}, {"$E_a", {{"q"}}}},
       "<E>::=a<$E_a_2>\n      |<$E_a>\n<$E_a>::=q\n<$E_a_2>::=x\n      |y\n"},
  };
  // The language up to MaxLength is taken before the call and compared after it, so every case
  // also proves that the rewrite derives the same short strings.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.rules);
    const std::set<std::string> language = Language(MaxLength);
    EXPECT_TRUE(t().LeftFactoring());
    EXPECT_EQ(Listing(), c.listing);
    EXPECT_EQ(Language(MaxLength), language);
    // No dead, unreachable or undefined nonterminal may be left behind by the new names.
    EXPECT_TRUE(Extraneous().empty());
  }
  // A started engine with no rules makes the step report false.
  Start(CppProcedural);
  EXPECT_FALSE(t().LeftFactoring());
}

TEST_F(TransformTest, RecursiveLoops) {
  // Trace of the first case: A's corner S is numbered lower, so S's alternatives <A>a and b
  // replace it in <S>d, giving <A>ad and bd after A's existing <A>c. The immediate left recursion
  // that this leaves is for SelfRecursion.
  const Case cases[] = {
      {"a lower-numbered corner is substituted after the existing alternatives",
       {{"S", {{"<A>", "a"}, {"b"}}}, {"A", {{"<A>", "c"}, {"<S>", "d"}}}},
       "<S>::=<A>a\n      |b\n<A>::=<A>c\n      |<A>ad\n      |bd\n"},
      {"only the first of two lower-numbered corners in one call",
       {{"S", {{"<B>"}, {"<A>"}, {"s"}}}, {"B", {{"b"}}}, {"A", {{"<S>", "x"}, {"<B>", "y"}, {"z"}}}},
       "<S>::=<B>\n      |<A>\n      |s\n<B>::=b\n"
       "<A>::=<B>y\n      |z\n      |<B>x\n      |<A>x\n      |sx\n"},
      {"the last alternative with a one-alternative corner goes on being scanned",
       {{"S", {{"<B>", "q"}}}, {"B", {{"<A>"}, {"b"}}}, {"A", {{"c"}, {"<S>", "x"}}}},
       "<S>::=<B>q\n<B>::=<A>\n      |b\n<A>::=c\n      |<A>qx\n      |bqx\n"},
      {"leading actions are kept, an empty alternative of the corner leaves the rest",
       {{"S", {{"<A>"}, {""}}}, {"A", {{"`x`", "<S>", "y"}, {"a"}}}},
       "<S>::=<A>\n      |\n<A>::=a\n      |`x`<A>y\n      |`x`y\n`x`::=\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.rules);
    const std::set<std::string> language = Language(MaxLength);
    EXPECT_TRUE(t().RecursiveLoops());
    EXPECT_EQ(Listing(), c.listing);
    EXPECT_EQ(Language(MaxLength), language);
    EXPECT_TRUE(Extraneous().empty());
  }
  // An empty grammar makes the step report false.
  Start(CppProcedural);
  EXPECT_FALSE(t().RecursiveLoops());
}

TEST_F(TransformTest, RecursiveLoopsEndOnACycleOfDeadCorners) {
  // B and C are dead: substituting one for the other would never end.
  Build({{"S", {{"<B>"}, {"<C>"}, {"<A>"}, {"s"}}}, {"B", {{"<C>"}}}, {"C", {{"<B>"}}},
         {"A", {{"<B>", "x"}}}});
  // Only termination and the listing are checked: B and C derive no terminal string before or
  // after, so Extraneous would report them either way.
  EXPECT_TRUE(t().RecursiveLoops());
  EXPECT_EQ(Listing(),
            "<S>::=<B>\n      |<C>\n      |<A>\n      |s\n<B>::=<C>\n<C>::=<C>\n<A>::=<C>x\n");
}

TEST_F(TransformTest, SelfRecursion) {
  // Trace of the first case: the non-recursive T starts E and is followed by the new $E; each
  // recursive tail (+<T>, -<T>) loops through $E, and the empty alternative ends it. The listing
  // quotes "-".
  const Case cases[] = {
      {"E -> E + T | E - T | T",
       {{"E", {{"<E>", "+", "<T>"}, {"<E>", "-", "<T>"}, {"<T>"}}}, {"T", {{"t"}}}},
       "<E>::=<T><$E>\n<T>::=t\n<$E>::=+<T><$E>\n      |\"-\"<T><$E>\n      |\n"},
      {"A -> A a | b", {{"A", {{"<A>", "a"}, {"b"}}}}, "<A>::=b<$A>\n<$A>::=a<$A>\n      |\n"},
      {"two left-recursive alternatives",
       {{"A", {{"<A>", "a"}, {"<A>", "b"}, {"c"}}}},
       "<A>::=c<$A>\n<$A>::=a<$A>\n      |b<$A>\n      |\n"},
      {"A -> A goes with the actions around it",
       {{"A", {{"`x`", "<A>", "`y`"}, {"a"}}}},
       "<A>::=a\n`x`::=\n`y`::=\n"},
      {"A -> A A is no cycle: it derives more than A when A is nullable",
       {{"A", {{"<A>", "<A>"}, {"a"}, {""}}}},
       "<A>::=a<$A>\n      |<$A>\n<$A>::=<A><$A>\n      |\n"},
      {"all alternatives left-recursive: unchanged",
       {{"S", {{"<A>"}, {"s"}}}, {"A", {{"<A>", "a"}, {"<A>", "b"}}}},
       "<S>::=<A>\n      |s\n<A>::=<A>a\n      |<A>b\n"},
      {"remembered leading actions go in front of the rebuilt alternative",
       {{"A", {{"`x`", "<A>", "a"}, {"b"}}}},
       "<A>::=`x`b<$A>\n<$A>::=a<$A>\n      |\n`x`::=\n"},
      {"the empty alternative becomes the empty element and $A",
       {{"A", {{"<A>", "a"}, {""}}}},
       "<A>::=<$A>\n<$A>::=a<$A>\n      |\n"},
      {"a nonterminal of the user's named $A is left alone",
       {{"A", {{"<A>", "a"}, {"<$A>"}}}, {"$A", {{"c"}}}},
       "<A>::=<$A><$A_2>\n<$A>::=c\n<$A_2>::=a<$A_2>\n      |\n"},
      {"every cycle of every nonterminal goes, side by side or apart",
       {{"S", {{"<S>"}, {"<S>"}, {"<A>", "s"}, {"<S>"}}}, {"A", {{"a"}, {"<A>"}}}},
       "<S>::=<A>s\n<A>::=a\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.rules);
    const std::set<std::string> language = Language(MaxLength);
    EXPECT_TRUE(t().SelfRecursion());
    EXPECT_EQ(Listing(), c.listing);
    // Extraneous is not checked in this loop: in the case where every alternative of A is
    // left-recursive, A stays unchanged and derives no terminal string.
    EXPECT_EQ(Language(MaxLength), language);
  }
  // An empty grammar makes the step report false.
  Start(CppProcedural);
  EXPECT_FALSE(t().SelfRecursion());
}

// The cycles A -> A went one at a time, each followed by a walk from the grammar's start: a
// grammar of many nonterminals with a cycle each took a square of its size (as a caller's
// calls can build it in a few kilobytes), minutes for the one below.
TEST_F(TransformTest, SelfRecursionTakesManyCyclesOutInOnePass) {
  // Each N_k gets N_k ::= <N_k> | <N_k+1>, the last one x instead, so every nonterminal has its
  // own cycle and all are reachable through the chain.
  constexpr int kNonterminals = 30000;
  Start(CppProcedural);
  for (int k = 0; k < kNonterminals; ++k) {
    // Rule takes the bare name: for "<N12>", substr(1, 5 - 2) gives "N12".
    const std::string name = "<N" + std::to_string(k) + ">";
    Rule(name.substr(1, name.size() - 2),
         {{name}, {k + 1 < kNonterminals ? "<N" + std::to_string(k + 1) + ">" : std::string("x")}});
  }
  // The work runs in a child process with a limit of 10, so a run that takes too long shows up as
  // TimedOut rather than hanging the suite.
  const ChildEnd end = RunInChild(
      [&] {
        // _exit codes 2 and 3 tell the parent which check failed, without running the child's
        // destructors.
        t().SelfRecursion();
        // Each nonterminal is left with the alternative that leads on.
        const RecordMemory& m = eng->mem;
        int nonterminals = 0;
        WalkGrammar(m, eng->store, [&](int32_t a) {
          ++nonterminals;
          // A first and last alternative that are the same record means one alternative is left:
          // the one that leads on to N_k+1, or x.
          if (m.IVLR(NonterminalPool, a, NtmFirstRule) != m.IVLR(NonterminalPool, a, NtmLastRule)) _exit(2);
        });
        // No nonterminal may disappear: each one is still reachable and productive through the
        // chain.
        if (nonterminals != kNonterminals) _exit(3);
      },
      10);
  EXPECT_TRUE(end.Succeeded()) << (end.TimedOut() ? "the cycles took too long " : "a cycle was left ") << end.Told();
}

TEST_F(TransformTest, CornerSubstitution) {
  // A corner-substitution case: the expected count of substitutions and the clashes expected in
  // ClashList, in order.
  struct SubstCase {
    const char* what;
    RuleList rules;
    int32_t substitutions;
    std::string listing;
    std::vector<ClashRecord> clashes;
  };
  const ClashSymbol B{KindNonterminal, "B"}, b{KindTerminal, "b"}, x{KindTerminal, "x"},
      a{KindTerminal, "a"}, empty{KindEmpty, ""};
  // In the snapshot case, A ::= <A>x | a substitutes A's alternatives as they stood before the
  // call, appending <A>xx and ax once instead of feeding on the alternatives it adds; that counts
  // as one substitution.
  const SubstCase cases[] = {
      {"an LL(1) grammar is left alone",
       {{"A", {{"a"}, {"<B>"}}}, {"B", {{"b"}}}}, 0, "<A>::=a\n      |<B>\n<B>::=b\n", {}},
      {"two corners clash: both substituted, the corner's rule goes",
       {{"A", {{"<B>", "x"}, {"<B>", "y"}}}, {"B", {{"b"}}}}, 2, "<A>::=bx\n      |by\n",
       {{B, B}}},
      {"a terminal against a corner: only the corner is substituted",
       {{"A", {{"b", "x"}, {"<B>", "y"}}}, {"B", {{"b"}}}}, 1, "<A>::=bx\n      |by\n",
       {{b, B}}},
      {"a nullable corner clashes with the empty alternative on the end marker",
       {{"A", {{"<B>"}, {""}}}, {"B", {{""}, {"x"}}}}, 1, "<A>::=\n      |\n      |x\n",
       {{B, empty}}},
      {"three alternatives with one first terminal: two clashes",
       {{"A", {{"a"}, {"a", "b"}, {"a", "c"}}}}, 0, "<A>::=a\n      |ab\n      |ac\n",
       {{a, a}, {a, a}}},
      {"a corner that is its own nonterminal is substituted from a snapshot",
       {{"A", {{"<A>", "x"}, {"a"}}}}, 1, "<A>::=a\n      |<A>xx\n      |ax\n",
       {{{KindNonterminal, "A"}, a}}},
      {"the elements after an empty element are copied",
       {{"A", {{"<B>", "x"}, {"x"}}}, {"B", {{"", "<C>"}}}, {"C", {{"x"}}}}, 1,
       "<A>::=x\n      |<C>x\n<C>::=x\n", {{B, x}}},
  };
  for (const SubstCase& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.rules);
    // The history from an earlier case is removed first, so a clash met before cannot be taken for
    // a loop; this is why loops is expected to be 0.
    std::filesystem::remove(folder / (TrimmedRight(eng->store.ResultBaseName) + ".temp"));
    Analyse();
    const std::set<std::string> language = Language(MaxLength);
    // Starting at -1 proves that the call writes both outputs.
    int32_t substitutions = -1, loops = -1;
    EXPECT_TRUE(t().SubstOfAmbigCorner(substitutions, loops));
    EXPECT_EQ(substitutions, c.substitutions);
    EXPECT_EQ(loops, 0);
    EXPECT_EQ(Listing(), c.listing);
    EXPECT_EQ(Language(MaxLength), language);
    ASSERT_EQ(t().ClashList.size(), c.clashes.size());
    std::string history;
    // The history file must hold one HistoryLine per clash, in ClashList order, each ended by a
    // newline.
    for (size_t i = 0; i < c.clashes.size(); ++i) {
      EXPECT_EQ(t().ClashList[i].First, c.clashes[i].First);
      EXPECT_EQ(t().ClashList[i].Second, c.clashes[i].Second);
      history += Transform::HistoryLine(c.clashes[i]) + "\n";
    }
    // An LL(1) grammar leaves no file behind.
    EXPECT_EQ(HistoryFile(), history);
    EXPECT_TRUE(Extraneous().empty());
  }
}

// The window program prints the grammar after a substitution through the list its last run
// kept; the substitution may have taken that list's last member out.
TEST_F(TransformTest, TheKeptGrammarListReadsAsTheGrammarAfterItsLastMemberWentOut) {
  Build({{"A", {{"<B>", "x"}, {"<B>", "y"}}}, {"B", {{"b"}}}});
  std::filesystem::remove(folder / (TrimmedRight(eng->store.ResultBaseName) + ".temp"));
  Analyse();
  // The pair of list ends is taken before the substitution, as the window program keeps it.
  const Chain kept = Grammar();
  // The first and last ends must differ, so the freed B record is the list's last end and not also
  // its first.
  ASSERT_NE(kept.First, kept.Last);
  int32_t substitutions = 0, loops = 0;
  t().SubstOfAmbigCorner(substitutions, loops);
  // Substituting both corners of B removes B's rule, so the kept last end now names a freed
  // record.
  ASSERT_FALSE(eng->mem.IsLiveRecord(NonterminalPool, kept.Last));
  const Chain now = ListingArgument(*eng, &kept.First, &kept.Last);
  EXPECT_EQ(now.First, Grammar().First);
  EXPECT_EQ(now.Last, Grammar().Last);
  // A list that is not the grammar's stays empty when a member is gone.
  const int32_t other = Grammar().First + 1000;
  EXPECT_EQ(ListingArgument(*eng, &other, &kept.Last).First, 0);
  // Nor does any other export take the kept list for the grammar.
  EXPECT_EQ(ListArgument(*eng, &kept.First, &kept.Last).First, 0);
}

TEST_F(TransformTest, AClashOfAnEarlierCycleIsALoopInEitherOrder) {
  // The second cycle starts from a fresh store, as the window program's does.
  const std::string longName(300, 'N');
  for (int cycle = 0; cycle < 2; ++cycle) {
    // Cycle 0 has the corner first and b second; cycle 1 swaps them, so the second clash is the
    // first one with its pair reversed.
    Build({{"A", {{cycle ? "b" : "<" + longName + ">", "x"}, {cycle ? "<" + longName + ">" : "b", "y"}}},
           {longName, {{"b"}}}});
    // Only cycle 0 removes the history, so cycle 1 finds the first clash through the .temp file
    // left in place, reports a loop and ends with two history entries.
    if (cycle == 0) std::filesystem::remove(folder / (TrimmedRight(eng->store.ResultBaseName) + ".temp"));
    Analyse();
    int32_t substitutions = 0, loops = 0;
    t().SubstOfAmbigCorner(substitutions, loops);
    EXPECT_EQ(substitutions, 1);
    EXPECT_EQ(loops, cycle);
    EXPECT_EQ(t().ClashHistory.size(), size_t(cycle + 1));
  }
  // A name longer than the field is kept whole.
  EXPECT_EQ(t().ClashHistory[0].First.Name, longName);
}

TEST_F(TransformTest, HistoryLinesKeepEveryName) {
  // The name holds a blank, a tab, a backslash and two bytes outside printable ASCII, which must
  // all round-trip.
  const std::string control = std::string("a b\t\\c") + char(1) + char(255);
  const ClashRecord records[] = {
      {{KindNonterminal, "E"}, {KindTerminal, "+"}},
      {{KindNonterminal, control}, {KindTerminal, " "}},
      {{KindTerminal, std::string(400, 'x')}, {0, ""}},
      {{KindEmpty, ""}, {KindNonterminal, "9lives"}},
  };
  for (const ClashRecord& r : records) {
    const std::string line = Transform::HistoryLine(r);
    // The explicit length 4 keeps the set to exactly tab, CR, LF and byte 1, none of which may
    // appear raw in a line.
    EXPECT_EQ(line.find_first_of(std::string("\t\r\n\x01", 4)), std::string::npos);
    ClashRecord back;
    ASSERT_TRUE(Transform::ParseHistoryLine(line, back)) << line;
    EXPECT_EQ(back.First, r.First);
    EXPECT_EQ(back.Second, r.Second);
  }
  // The fixed columns: kind in two, the name in 255.
  const std::string line = Transform::HistoryLine(records[0]);
  // Two fields of kind (2 columns) plus name (255 columns) make 2 + 255 + 2 + 255 = 514, and the
  // second kind starts at column 257.
  EXPECT_EQ(line.size(), 514u);
  EXPECT_EQ(line.substr(0, 3), " 1E");
  EXPECT_EQ(line.substr(257, 3), " 2+");
  ClashRecord unused;
  // Each of these is refused: the empty line, a line shorter than the fixed columns, and lines not
  // in the expected form.
  for (const char* bad : {"", "x", " 7E", " 1E", " 1a\\zz 2b"})
    EXPECT_FALSE(Transform::ParseHistoryLine(bad, unused)) << bad;
}

TEST_F(TransformTest, AHistoryLineMayEndInACarriageReturnOrBlanksButNoOtherByte) {
  const std::string line = Transform::HistoryLine({{KindNonterminal, "E"}, {KindTerminal, "+"}});
  std::string zeroInPadding = line;
  // Column 100 lies in the first name's padding, after "E" at column 2.
  zeroInPadding[100] = '\0';
  const struct {
    std::string line;
    bool read;
  } cases[] = {
      {line, true},
      {line + "\r", true},
      {line + "   ", true},
      {line + "\r\r", false},
      {line + " \t", false},
      {line + std::string(1, '\0'), false},
      {zeroInPadding, false},
  };
  for (const auto& c : cases) {
    ClashRecord back;
    EXPECT_EQ(Transform::ParseHistoryLine(c.line, back), c.read) << c.line.size();
    if (c.read) {
      EXPECT_EQ(back.Second, (ClashSymbol{KindTerminal, "+"}));
    }
  }
}

TEST_F(TransformTest, TheLoopCheckComparesKindsAndNames) {
  const ClashSymbol ntmX{KindNonterminal, "x"}, trmX{KindTerminal, "x"}, trmY{KindTerminal, "y"};
  // SamePair ignores the order of the two symbols but compares both kind and name.
  const ClashRecord clash{ntmX, trmY};
  EXPECT_TRUE(clash.SamePair({ntmX, trmY}));
  EXPECT_TRUE(clash.SamePair({trmY, ntmX}));
  // A terminal and a nonterminal of one name are two symbols.
  EXPECT_FALSE(clash.SamePair({trmX, trmY}));
  EXPECT_FALSE(clash.SamePair({trmY, trmX}));
  EXPECT_FALSE(clash.SamePair({ntmX, ntmX}));
}

TEST_F(TransformTest, AnUnreadableFirstLineIsAnEmptyHistory) {
  Build({{"A", {{"<B>", "x"}, {"<B>", "y"}}}, {"B", {{"b"}}}});
  {
    std::ofstream f(folder / (TrimmedRight(eng->store.ResultBaseName) + ".temp"));
    // The second line would be a clash of B with B, the very pair this grammar meets.
    f << "garbage\n" << Transform::HistoryLine({{KindNonterminal, "B"}, {KindNonterminal, "B"}}) << "\n";
  }
  Analyse();
  // loops starts at 1 to prove the call clears it: the unreadable first line discards the whole
  // file, so the B-B line does not count as a loop and both corners are substituted.
  int32_t substitutions = 0, loops = 1;
  t().SubstOfAmbigCorner(substitutions, loops);
  EXPECT_EQ(loops, 0);
  EXPECT_EQ(substitutions, 2);
}

TEST_F(TransformTest, AHistoryThatCannotBeWrittenWholeKeepsTheOldOneAndSaysSo) {
  Build({{"A", {{"<B>", "x"}, {"<B>", "y"}}}, {"B", {{"b"}}}});
  const std::string name = TrimmedRight(eng->store.ResultBaseName) + ".temp";
  std::ofstream(folder / name) << "old\n";
  Analyse();
  int32_t substitutions = 0, loops = 0;
  {
    // The disk is limited to 64 bytes while the call runs, and a 514-byte history line cannot fit.
    SmallDisk::Filling full(64);  // one history line is longer
    t().SubstOfAmbigCorner(substitutions, loops);
  }
  // The failed write leaves the previous file untouched, and LastError names it.
  EXPECT_EQ(HistoryFile(), "old\n");
  EXPECT_NE(eng->out.LastError.find(name), std::string::npos) << eng->out.LastError;
}

// The history file's block is kept from one cycle to the next: a write that failed leaves
// nothing of itself in the next cycle's file.
TEST_F(TransformTest, TheCycleAfterAFailedHistoryWritesItsHistoryWhole) {
  Build({{"A", {{"<B>", "x"}, {"<B>", "y"}}}, {"B", {{"b"}}}});
  const std::string name = TrimmedRight(eng->store.ResultBaseName) + ".temp";
  // With no file beforehand, the failed write must leave none at all.
  std::filesystem::remove(folder / name);
  Analyse();
  int32_t substitutions = 0, loops = 0;
  {
    SmallDisk::Filling full(64);
    t().SubstOfAmbigCorner(substitutions, loops);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / name));
  // The grammar is analysed again because the first substitution changed it; after that, A ::= bx
  // | by clashes on the terminal b.
  Analyse();
  t().SubstOfAmbigCorner(substitutions, loops);
  ASSERT_FALSE(t().ClashHistory.empty());
  std::string history;
  for (const ClashRecord& clash : t().ClashHistory) history += Transform::HistoryLine(clash) + "\n";
  EXPECT_EQ(HistoryFile(), history);
  // The second cycle met the clash of the two terminals the substitution left.
  EXPECT_EQ(t().ClashHistory.back().First, (ClashSymbol{KindTerminal, "b"}));
}

// Numbers left stale by a later edit: a clash is recorded with every alternative of the
// number that claimed the terminal first, in the alternatives' order.
TEST_F(TransformTest, AClashMeetsEveryAlternativeOfTheClaimingNumber) {
  // Alternatives in order: a, b, c, ax, by.
  Build({{"A", {{"a"}, {"b"}, {"c"}, {"a", "x"}, {"b", "y"}}}});
  Analyse();
  std::vector<int32_t> alternatives;
  WalkAlternatives(eng->mem, Grammar().First, [&](int32_t r) { alternatives.push_back(r); });
  ASSERT_EQ(alternatives.size(), 5u);
  // The third shares the first's number, the second the fourth's: the fourth meets the first
  // and the third on a, the fifth the second and the fourth on b.
  eng->mem.VLW(RulePool, alternatives[2], RuleNumber, eng->mem.IVLR(RulePool, alternatives[0], RuleNumber));
  // After these writes the first and third alternatives share a number, as do the second and
  // fourth, so ax meets a and c, and by meets b and ax. That gives {a,a}, {c,a}, {b,b}, {a,b}.
  eng->mem.VLW(RulePool, alternatives[1], RuleNumber, eng->mem.IVLR(RulePool, alternatives[3], RuleNumber));
  int32_t substitutions = 0, loops = 0;
  t().SubstOfAmbigCorner(substitutions, loops);
  const ClashSymbol a{KindTerminal, "a"}, b{KindTerminal, "b"}, c{KindTerminal, "c"};
  const std::vector<ClashRecord> expected = {{a, a}, {c, a}, {b, b}, {a, b}};
  ASSERT_EQ(t().ClashList.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(t().ClashList[i].First, expected[i].First) << i;
    EXPECT_EQ(t().ClashList[i].Second, expected[i].Second) << i;
  }
}

TEST_F(TransformTest, TheClaimTableGrowsWithTheTerminals) {
  Alternatives alts;
  // 5000 distinct terminals, plus a corner B that starts with the last of them, so the only clash
  // involves a terminal numbered near the end of the table.
  for (int i = 0; i < 5000; ++i) alts.push_back({"t" + std::to_string(i)});
  alts.push_back({"<B>"});
  Build({{"A", alts}, {"B", {{"t4999"}}}});
  Analyse();
  int32_t substitutions = 0, loops = 0;
  t().SubstOfAmbigCorner(substitutions, loops);
  ASSERT_EQ(t().ClashList.size(), 1u);
  EXPECT_EQ(t().ClashList[0].First, (ClashSymbol{KindTerminal, "t4999"}));
  EXPECT_EQ(t().ClashList[0].Second, (ClashSymbol{KindNonterminal, "B"}));
  EXPECT_EQ(substitutions, 1);
}

TEST_F(TransformTest, ExportsLeaveTheArgumentsOfAnEmptyGrammar) {
  // The calls take their arguments by pointer; lang 8 and the zero flags are passed as they stand.
  int32_t lang = 8;
  int16_t off = 0;
  const std::string dir = folder.string();
  ::BnfParserInit(&lang, dir.data(), int32_t(dir.size()), &off, &off, &off);
  ::BKSACT();
  // 77 and 78 are sentinel values: with no grammar, none of the four exports may write head or
  // tail.
  int32_t head = 77, tail = 78;
  ::LeftFactoring(&head, &tail);
  ::RecursiveLoops(&head, &tail);
  ::SelfRecursion(&head, &tail);
  ::SubstOfAmbigCorner(&head, &tail);
  EXPECT_EQ(head, 77);
  EXPECT_EQ(tail, 78);
  // With a grammar, the list comes back.
  ::BKSNAI();
  for (int32_t c : {'A'}) ::BKSSYM(&c);
  ::BKSNLI();
  ::BKSNL();
  ::BKSNAI();
  for (int32_t c : {'a'}) ::BKSSYM(&c);
  ::BKSTRM();
  ::BKSEND();
  ::SelfRecursion(&head, &tail);
  // With the single nonterminal A, the returned first and last ends are the same record.
  EXPECT_NE(head, 77);
  EXPECT_EQ(head, tail);
}

// A transformation changes the grammar that the numbering and the relations described: select
// sets and a parser taken from them afterwards were of a grammar no longer there (alternatives
// without numbers, a parser calling procedures it lacked), and were called a success.
TEST_F(TransformTest, ATransformationLeavesNoAnalysisOfTheGrammarBefore) {
  const struct {
    const char* step;
    // The lambdas capture nothing, so each one converts to a plain function pointer.
    void (*call)();
  } cases[] = {
      {"LeftFactoring", [] { int32_t h = 0, t = 0; ::LeftFactoring(&h, &t); }},
      {"RecursiveLoops", [] { int32_t h = 0, t = 0; ::RecursiveLoops(&h, &t); }},
      {"SelfRecursion", [] { int32_t h = 0, t = 0; ::SelfRecursion(&h, &t); }},
      {"SubstOfAmbigCorner", [] { int32_t s = 0, l = 0; ::SubstOfAmbigCorner(&s, &l); }},
  };
  const std::string dir = folder.string();
  // The engine error is copied into a fixed 300-byte buffer and then trimmed of its trailing
  // blanks, so "" means no error.
  auto error = [] {
    char text[300];
    ::GetEngineError(text, int32_t(sizeof text));
    return TrimmedRight(std::string(text, sizeof text));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    int32_t language = CppProcedural;
    const int16_t off = 0;
    ::BnfParserInit(&language, dir.data(), int32_t(dir.size()), &off, &off, &off);
    ::BKSACT();
    // A common prefix, immediate left recursion and a clash through the corner A.
    library_calls::Rule("S", {{"<A>", "x"}, {"<A>", "y"}, {"<S>", "z"}});
    library_calls::Rule("A", {{"a"}, {"a", "b"}});
    char name[80];
    ::GetGrammarName(name, int32_t(sizeof name));
    // The analysis is taken before the step, so the later refusals come from the step invalidating
    // it.
    ASSERT_EQ(library_calls::Analyse(), "");
    c.call();
    int16_t verdict = -1;
    ::FileSetOfSelect(&verdict, ".sel", 4);
    EXPECT_EQ(verdict, 0);
    EXPECT_NE(error(), "");
    EXPECT_FALSE(Exists("S.sel"));
    ::TamberlixCode(&language);
    EXPECT_NE(error(), "");
    EXPECT_FALSE(Exists("s.cxx"));
    // Analysed again, the grammar as it now stands has its select sets and its parser.
    ASSERT_EQ(library_calls::Analyse(), "");
    ::FileSetOfSelect(&verdict, ".sel", 4);
    EXPECT_EQ(error(), "");
    ::TamberlixCode(&language);
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(Exists("S.sel"));
    EXPECT_TRUE(Exists("s.cxx"));
    // Removing these files lets the next case's Exists checks start from nothing.
    for (const char* file : {"S.sel", "s.cxx", "S.temp"}) std::filesystem::remove(folder / file);
  }
}

}  // namespace
}  // namespace mv::testing
