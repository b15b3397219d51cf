/*
 * Tests that drive the builder's exported calls with token scripts and check the grammar store
 * they leave behind: rules, terminals, actions, the grammar name and the name text. Each test runs
 * RunScript and then reads the single process-wide engine through ProcessEngine, comparing the
 * DumpRules, DumpTerminals or DumpActions text. Most scripts begin with INIT, and one test shows
 * that INIT drops the builder state of the previous run. Later tests check that hint calls, and
 * spelling by runs, build exactly what byte-by-byte calls build. Another checks that exhausted
 * record memory stops a run until the next INIT.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports.h"
#include "store_dump.h"

namespace {

using store_test::DumpActions;
using store_test::DumpRules;
using store_test::DumpTerminals;
using store_test::RunScript;

// GetGrammarName fills all 20 bytes of the buffer; the whole buffer becomes a string and
// mv::TrimmedRight removes the trailing padding, so a short name compares equal to its bare text.
std::string GrammarName() {
  char buf[20];
  GetGrammarName(buf, sizeof buf);
  return mv::TrimmedRight(std::string(buf, sizeof buf));
}

// One row of the table: a label printed on failure, the token script, and the exact DumpRules and
// DumpTerminals text expected after it.
struct ScriptCase {
  const char* what;
  const char* script;
  const char* rules;
  const char* terminals;
};

// Call sequences and the store they leave.
const ScriptCase kCases[] = {
    {"two rules, nonterminal used before its rule",
     "INIT ACT N:S NLI GMN NL N:A NTM END NL N:b TRM END N:A NLI GMN NL N:a TRM END",
     "<S> ::= <A>\n<S> ::= \"b\"\n<A> ::= \"a\"\n", "\"b\" \"a\""},
    {"a later rule for S appends its alternatives",
     "INIT ACT N:S NLI GMN NL N:A NTM END NL N:b TRM END N:A NLI GMN NL N:a TRM END "
     "N:S NLI GMN NL N:c TRM END",
     "<S> ::= <A>\n<S> ::= \"b\"\n<S> ::= \"c\"\n<A> ::= \"a\"\n", "\"b\" \"a\" \"c\""},
    {"NL right after NLI claims the opened alternative, a second NL opens another",
     "INIT ACT N:S NLI GMN NL NL N:x TRM END", "<S> ::=\n<S> ::= \"x\"\n", "\"x\""},
    {"a multi-character terminal is one terminal, found again by its spelling",
     "INIT ACT N:S NLI GMN NL N:ab TRM N:x TRM N:ab TRM END", "<S> ::= \"ab\" \"x\" \"ab\"\n",
     "\"ab\" \"x\""},
    {"empty alternative", "INIT ACT N:S NLI GMN NL NUL END NL N:a TRM END",
     "<S> ::= #\n<S> ::= \"a\"\n", "\"a\""},
    {"action element", "INIT ACT N:S NLI GMN NL N:a TRM N:act ACR END",
     "<S> ::= \"a\" `act`\n", "\"a\""},
    {"names colliding in a bucket and a prefix are told apart",
     "INIT ACT N:S NLI GMN NL N:ab NTM N:ba NTM N:a NTM N:ab NTM N:ba NTM END",
     "<S> ::= <ab> <ba> <a> <ab> <ba>\n<ab> ::= ?\n<ba> ::= ?\n<a> ::= ?\n", ""},
    {"a nonterminal and a terminal spelled alike are two symbols",
     "INIT ACT N:S NLI GMN NL N:a NTM N:a TRM END", "<S> ::= <a> \"a\"\n<a> ::= ?\n", "\"a\""},
    {"a code above 255 is part of the name",
     "INIT ACT N:S NLI GMN NL NAI C:97 C:300 TRM N:a TRM END", "<S> ::= \"a\\300\" \"a\"\n",
     "\"a\\300\" \"a\""},
    {"after ACT a rule head read before is a new nonterminal",
     "INIT ACT N:S NLI GMN NL N:a TRM END ACT N:S NLI GMN NL N:b TRM END",
     "<S> ::= \"a\"\n<S> ::= \"b\"\n", "\"a\" \"b\""},
    {"elements before any rule head belong to no rule", "INIT ACT N:a TRM END NUL END", "",
     "\"a\""},
    {"an empty terminal name adds nothing", "INIT ACT N:S NLI GMN NL NAI TRM END", "<S> ::=\n",
     ""},
    {"elements after END stay out of the rule until END again",
     "INIT ACT N:S NLI GMN NL N:a TRM END N:b TRM", "<S> ::= \"a\"\n", "\"a\" \"b\""},
};

// All cases share one process-wide engine, so each result depends only on its own script because
// every script opens with INIT.
TEST(Builder, CallSequencesBuildTheStore) {
  for (const ScriptCase& c : kCases) {
    RunScript(c.script);
    // The engine is fetched after RunScript and only read here.
    const mv::Engine& eng = mv::ProcessEngine();
    EXPECT_EQ(DumpRules(eng), c.rules) << c.what;
    EXPECT_EQ(DumpTerminals(eng), c.terminals) << c.what;
  }
}

// The first script names exactly two nonterminals, S and A, so following one NtmNext link from
// Grammar.First must land on Grammar.Last.
TEST(Builder, GrammarHasOneRecordPerNonterminal) {
  RunScript("INIT ACT N:S NLI GMN NL N:A NTM END N:A NLI GMN NL N:a TRM END");
  const mv::Engine& eng = mv::ProcessEngine();
  EXPECT_EQ(eng.mem.IVLR(mv::NonterminalPool, eng.store.Grammar.First, mv::NtmNext),
            eng.store.Grammar.Last);
  EXPECT_NE(eng.store.Grammar.First, eng.store.Grammar.Last);

  // After the second ACT, S is read as a new nonterminal, so the grammar chain holds two records
  // even though only S is named.
  RunScript("INIT ACT N:S NLI GMN NL N:a TRM END ACT N:S NLI GMN NL N:b TRM END");
  EXPECT_NE(eng.store.Grammar.First, eng.store.Grammar.Last);
}

// Only the first rule head, Expr, names the grammar, not the later head T; asking twice checks
// that reading the name does not consume it.
TEST(Builder, FirstRuleHeadNamesTheGrammar) {
  RunScript("INIT ACT N:Expr NLI GMN NL N:T NTM END N:T NLI GMN NL N:x TRM END");
  EXPECT_EQ(GrammarName(), "Expr");
  EXPECT_EQ(GrammarName(), "Expr");  // twice in a run gives the same
}

// DumpActions joins the lines of one action with " | ". Each row pairs a script with the text it
// must leave, so defining an action twice, using it before its definition, or adding an empty line
// all show in one string.
TEST(Builder, ActionDefinitionsCollectLinesInOrder) {
  const struct {
    const char* script;
    const char* actions;
  } cases[] = {
      {"INIT ACT N:act ACL ACB S:x=1 STM ACB S:y=2 STM", "`act` ::= x=1 | y=2\n"},
      {"INIT ACT N:act ACL ACB T:x=1 STM", "`act` ::= x=1\n"},
      // Used before its definition; a second definition adds its lines to the same action.
      {"INIT ACT N:S NLI GMN NL N:act ACR END N:act ACL ACB S:a STM N:act ACL ACB S:b STM",
       "`act` ::= a | b\n"},
      {"INIT ACT N:act ACL ACB STM", "`act` ::= \n"},
      // Without a new ACB the line repeats the earlier text.
      {"INIT ACT N:act ACL ACB S:ab STM S:c STM", "`act` ::= ab | abc\n"},
      {"INIT ACT N:act ACL ACB SC:321 STM", "`act` ::= \\321\n"},
      // No action named in this run: the line goes nowhere.
      {"INIT ACT ACB S:x STM", ""},
  };
  for (const auto& c : cases) {
    RunScript(c.script);
    EXPECT_EQ(DumpActions(mv::ProcessEngine()), c.actions) << c.script;
  }
}

// The first run stops halfway, with a pending name and action text "old". The second run uses no
// ACT, NAI or ACB, so any leaked state would show up in its dumps.
TEST(Builder, RunStartForgetsBuilderStateOfThePreviousRun) {
  RunScript("INIT ACT N:S NLI GMN NL N:a TRM END N:act ACL ACB T:old N:pending");
  // No ACT, no NAI, no ACB: nothing of the first run may leak into the second.
  RunScript("INIT NL N:x TRM END N:S NLI GMN NL N:b TRM END N:act ACL STM");
  const mv::Engine& eng = mv::ProcessEngine();
  // The alternative opened by NL before any rule head has an empty head, so it dumps as "<>". The
  // act line is empty, not "old".
  EXPECT_EQ(DumpRules(eng), "<> ::= \"x\"\n<S> ::= \"b\"\n");
  EXPECT_EQ(DumpTerminals(eng), "\"x\" \"b\"");
  EXPECT_EQ(DumpActions(eng), "`act` ::= \n");
  // The name's text outlives the run start; only its records went.
  RunScript("INIT");
  // The buffer is prefilled with 'x' so that any byte GetName does not write would show; GetName
  // pads "act" to 8 bytes with spaces.
  char buf[8] = "xxxxxxx";
  GetName(buf, 8);
  EXPECT_EQ(std::string(buf, 8), "act     ");
  // C:98 spells on in the name kept across INIT, giving "actb".
  RunScript("C:98");
  GetName(buf, 8);
  EXPECT_EQ(std::string(buf, 8), "actb    ");
}

// The names are 1100 and 1101 bytes long. The text keeps 1024, so the 1200-byte buffer holds 1024
// 'a' and 176 spaces. Both names still appear whole in the terminal dump, so they stay two
// terminals even though their first 1024 bytes match.
TEST(Builder, NameTextKeepsItsFirst1024Characters) {
  std::string longA(1100, 'a');
  std::string longB = std::string(1100, 'a') + "b";
  RunScript("INIT ACT N:S NLI GMN NL N:" + longA + " TRM N:" + longB + " TRM END");
  std::string buf(1200, 'x');
  GetName(buf.data(), int32_t(buf.size()));
  EXPECT_EQ(buf, std::string(1024, 'a') + std::string(176, ' '));
  // The chain keeps every character: the two names are two terminals.
  const mv::Engine& eng = mv::ProcessEngine();
  EXPECT_EQ(DumpTerminals(eng), "\"" + longA + "\" \"" + longB + "\"");
}

// C:300 and C:-5 fall outside 0..255 and are left out of the text, giving "ab" plus two spaces of
// padding. LastCharacter is still 98, the last code given.
TEST(Builder, CodesOutsideAByteStayOutOfTheNameText) {
  RunScript("INIT ACT NAI C:97 C:300 C:-5 C:98");
  char buf[4];
  GetName(buf, 4);
  EXPECT_EQ(std::string(buf, 4), "ab  ");
  EXPECT_EQ(mv::ProcessEngine().builder.LastCharacter, 98);
}

TEST(Builder, ExhaustedMemoryStopsTheRunUntilTheNextStart) {
  RunScript("INIT");
  mv::Engine& eng = mv::ProcessEngine();
  // Three pages run out long before the 200 alternatives are built.
  eng.mem.SetCapacityPages(3);
  // Names, rules and elements fill three pages quickly; the builder must stop, not crash.
  std::string script = "ACT N:S NLI GMN";
  for (int i = 0; i < 200; ++i) script += " NL N:t" + std::to_string(i) + " TRM END";
  RunScript(script);
  EXPECT_TRUE(eng.Stopped());
  EXPECT_EQ(eng.out.LastError,
            "MODULE VLTOVR: Fatal error: end of space to swop (INICUR(NDISK).GT.IREND)");
  // Later exports answer harmlessly.
  char buf[6] = "keep!";
  // A size of 5 is passed while the buffer holds 6 bytes, and a stopped run must leave all 5 bytes
  // as they were.
  GetGrammarName(buf, 5);
  EXPECT_EQ(std::string(buf, 5), "keep!");
  RunScript("N:x NLI GMN NL N:y NTM END ACB S:q STM PRG S:t DEC S:u");
  EXPECT_TRUE(eng.Stopped());

  // The default capacity is restored before INIT, and INIT alone clears the stopped state.
  eng.mem.SetCapacityPages(mv::RecordMemory::DefaultCapacityPages);
  RunScript("INIT ACT N:S NLI GMN NL N:a TRM END");
  EXPECT_FALSE(eng.Stopped());
  EXPECT_EQ(DumpRules(eng), "<S> ::= \"a\"\n");
}

// A hint of any bytes, between any two calls (in the middle of a name's spelling too), leaves
// everything as it was: the store, its record numbers, the name being spelled, the last error.
TEST(Builder, NameHintsChangeNothing) {
  // NAI C:98 C:255 C:300 NTM spells a nonterminal whose dump is <b\255\300>, mixing a byte code
  // with a wider one.
  const std::string tokens[] = {"INIT", "ACT", "N:S", "NLI", "GMN", "NL", "N:A", "NTM", "N:b", "TRM",
                                "NAI", "C:98", "C:255", "C:300", "NTM", "END", "N:A", "NLI", "GMN", "NL", "N:S", "NTM",
                                "END"};
  const std::string longName(100000, 'A');
  // The hints cover a null pointer, zero and negative lengths, names already in the store (A, S),
  // 0xff bytes, an embedded NUL, and a 100000-byte name.
  const struct {
    const char* name;
    int32_t length;
  } hints[] = {
      {nullptr, 4}, {"A", 0}, {"A", -1}, {"A", 1}, {"S", 1}, {"Ab", 2}, {"\xff\xff", 2}, {"A\0B", 3},
      {"chr(65)", 7}, {"A>\r\n", 4}, {longName.data(), int32_t(longName.size())},
  };
  // Each run returns the rules, the terminals, the 8-byte name buffer and the grammar's first and
  // last record numbers, so the comparison also catches shifted record numbering.
  auto run = [&](bool hinted) {
    for (const std::string& t : tokens) {
      RunScript(t);
      if (hinted)
        for (const auto& h : hints) HintName(h.name, h.length);
    }
    const mv::Engine& eng = mv::ProcessEngine();
    char name[8];
    GetName(name, sizeof name);
    return std::vector<std::string>{DumpRules(eng), DumpTerminals(eng), std::string(name, sizeof name),
                                    std::to_string(eng.store.Grammar.First) + " " +
                                        std::to_string(eng.store.Grammar.Last)};
  };
  const std::vector<std::string> plain = run(false);
  EXPECT_EQ(run(true), plain);
  EXPECT_EQ(plain[0], "<S> ::= <A> \"b\" <b\\255\\300>\n<A> ::= <S>\n<b\\255\\300> ::= ?\n");

  mv::Engine& eng = mv::ProcessEngine();
  // LastError is set to a marker so that any error a hint wrote would replace it.
  eng.out.LastError = "kept";
  for (const auto& h : hints) HintName(h.name, h.length);
  EXPECT_EQ(eng.out.LastError, "kept");
}

// Names spelt by runs, cut anywhere and with calls of no bytes between the parts, build what the
// same names spelt a byte a call build: the store, its record numbers, the name being spelled.
// "N:" opens a name, "+:" spells on in the one being spelled; "|" cuts a run.
TEST(Builder, SpelledRunsAreEachByteInTurn) {
  using namespace std::string_literals;
  const std::string tokens[] = {"INIT", "ACT", "N:Sum|s", "NLI", "GMN", "NL", "N:A", "NTM", "+:b|cd",
                                "NTM", "N:|x\xff|y", "C:300", "+:z", "TRM", "N:Ab|cd", "NTM", "END",
                                "N:A", "NLI", "GMN", "NL", "N:a|\x00|"s, "TRM", "N:Sums", "NTM", "END"};
  // With inRuns, each run between '|' cuts is spelled in one SpellName call, followed by three
  // calls carrying no bytes: a null pointer, length 0 and length -1. Otherwise BKSSYM is called
  // once per byte.
  auto run = [&](bool inRuns) {
    for (std::string t : tokens) {
      const bool opens = t.rfind("N:", 0) == 0;
      if (!opens && t.rfind("+:", 0) != 0) {
        RunScript(t);
        continue;
      }
      t = t.substr(2);
      // Only "N:" starts a fresh name; "+:" keeps spelling the current one, so "+:b|cd" after A
      // gives Abcd.
      if (opens) BKSNAI();
      size_t from = 0;
      for (;;) {
        // find returns npos when no '|' is left, and min turns that into t.size(), which marks the
        // last run.
        const size_t cut = std::min(t.find('|', from), t.size());
        if (inRuns) {
          SpellName(t.data() + from, int32_t(cut - from));
          SpellName(nullptr, 3);
          SpellName(t.data(), 0);
          SpellName(t.data(), -1);
        } else {
          for (size_t i = from; i < cut; ++i) {
            // Casting through unsigned char makes '\xff' code 255 rather than -1.
            const int32_t code = static_cast<unsigned char>(t[i]);
            BKSSYM(&code);
          }
        }
        if (cut == t.size()) break;
        from = cut + 1;
      }
    }
    const mv::Engine& eng = mv::ProcessEngine();
    // The current name's chain ends and LastCharacter are included so that the two ways must also
    // agree on builder state, not just the store.
    const mv::Chain spelled = eng.builder.CurrentName.Chars;
    char name[8];
    GetName(name, sizeof name);
    return std::vector<std::string>{
        DumpRules(eng), DumpTerminals(eng), std::string(name, sizeof name),
        std::to_string(eng.store.Grammar.First) + " " + std::to_string(eng.store.Grammar.Last) + " " +
            std::to_string(eng.store.Terminals.First) + " " + std::to_string(eng.store.Terminals.Last) + " " +
            std::to_string(spelled.First) + " " + std::to_string(spelled.Last) + " " +
            std::to_string(eng.builder.LastCharacter)};
  };
  const std::vector<std::string> byBytes = run(false);
  EXPECT_EQ(run(true), byBytes);
  // "Sum" and "s" join into Sums. C:300 and "+:z" spell on after x\255y, so the terminal dumps as
  // "x\255y\300z". The "s" literal keeps the embedded \0 inside "a\0".
  EXPECT_EQ(byBytes[0], "<Sums> ::= <A> <Abcd> \"x\\255y\\300z\" <Abcd>\n<A> ::= \"a\\0\" <Sums>\n<Abcd> ::= ?\n");
}

}  // namespace
