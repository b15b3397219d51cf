#include <algorithm>
#include <string>
#include <vector>

#include "engine/support/grammar_fixture.h"
#include "exports.h"

namespace mv::testing {
namespace {

class ListingsTest : public EngineFixture {
protected:
  // The grammar's name (its first rule head) becomes the base of the result files.
  void TakeName() { ASSERT_TRUE(eng->store.TakeGrammarName()); }
  std::string File(ResultFileKind kind, Chain list, const std::string& extension = ".lst") {
    EXPECT_TRUE(out().WriteResultFile(kind, list.First, list.Last, " a title", extension));
    return ReadFile(TrimmedRight(eng->store.ResultBaseName) + extension);
  }
  // The grammar "<G>::=x" read through the exports, its name taken, as the GUI does it.
  void BuildThroughExports() {
    const int32_t language = 0;
    const int16_t no = 0;
    std::string path = folder.string();
    ::BnfParserInit(&language, path.data(), int32_t(path.size()), &no, &no, &no);
    ::BKSACT();
    auto spell = [](int32_t code) {
      ::BKSNAI();
      ::BKSSYM(&code);
    };
    spell('G');
    ::BKSNLI();
    ::BKSGMN();
    ::BKSNL();
    spell('x');
    ::BKSTRM();
    ::BKSEND();
    char name[8];
    ::GetGrammarName(name, 8);
  }
  int32_t Ntm(const std::string& name) {
    int32_t found = 0;
    for (int32_t r = Grammar().First; r >= 1; r = eng->mem.IVLR(NonterminalPool, r, NtmNext)) {
      if (eng->store.NameText(eng->mem.IVLR(NonterminalPool, r, NtmNameFirst),
                              eng->mem.IVLR(NonterminalPool, r, NtmNameLast)) == name)
        found = r;
      if (r == Grammar().Last) break;
    }
    return found;
  }
  // The grammar comment, written to a file of its own and not left on the line.
  void GrammarCommentTo(const std::string& file) {
    EXPECT_TRUE(out().SourceUnit.Open(file));
    out().PrintGrammarComment(" ", 1, Grammar().First, Grammar().Last);
    out().DropPendingLine();
    out().SourceUnit.Close();
  }
};

TEST_F(ListingsTest, FileRulesNumbersOneLinePerAlternative) {
  Rule("E", {{"<E>", "+", "<T>"}, {"<T>"}});
  Rule("T", {{"n"}});
  TakeName();
  int32_t e = Ntm("E");
  EXPECT_EQ(File(ResultFileKind::Rules, {e, e}),
            Numbered(1, "<E>::=<E>+<T>") + Numbered(2, "<E>::=<T>"));
  EXPECT_EQ(File(ResultFileKind::Rules, Grammar()),
            Numbered(1, "<E>::=<E>+<T>") + Numbered(2, "<E>::=<T>") + Numbered(3, "<T>::=n"));
}

TEST_F(ListingsTest, TerminalsAreQuotedByTheirFirstCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {"[", "\"[\""}, {"]", "\"]\""}, {"{", "\"{\""}, {"}", "\"}\""}, {"|", "\"|\""},
      {"-x", "\"-x\""}, {" ", "\" \""}, {"'", "\"'\""}, {"<", "\"<\""}, {"~", "\"~\""},
      {"`", "\"`\""}, {"\"", "'\"'"}, {"\"a\"", "'\"a\"'"}, {"ab", "ab"}, {"a[", "a["},
      {"\t", "\"\t\""}, {">", ">"}};
  std::vector<std::vector<std::string>> alts;
  std::string expected;
  for (size_t i = 0; i < std::size(cases); ++i) {
    alts.push_back({cases[i].first});
    expected += Numbered(int(i + 1), "<S>::=" + cases[i].second);
  }
  Rule("S", alts);
  TakeName();
  EXPECT_EQ(File(ResultFileKind::Rules, Grammar()), expected);
}

TEST_F(ListingsTest, EmptyAndActionElementsPrintNothingInRuleListings) {
  Rule("A", {{""}, {"`act`", "x", "`act`"}, {"\x0D"}});
  TakeName();
  EXPECT_EQ(File(ResultFileKind::Rules, Grammar()),
            Numbered(1, "<A>::=") + Numbered(2, "<A>::=x") + Numbered(3, "<A>::=''13''"));
}

TEST_F(ListingsTest, EmptyListsWriteOneUnnumberedLine) {
  Rule("A", {{"x"}});
  TakeName();
  EXPECT_EQ(File(ResultFileKind::Rules, {}), "      List of rules is empty\n");
  EXPECT_EQ(File(ResultFileKind::Grammar, {}), "      List of rules is empty\n");
  EXPECT_EQ(File(ResultFileKind::Nonterminals, {}), "      List of nonterminals is empty\n");
}

TEST_F(ListingsTest, FileNonterminalsListsNamesAndRestartsNumbering) {
  Rule("A", {{"<B>", "<C>"}});
  Rule("B", {{"b"}});
  TakeName();
  File(ResultFileKind::Rules, Grammar());
  EXPECT_EQ(File(ResultFileKind::Nonterminals, Grammar()),
            Numbered(1, "<A>") + Numbered(2, "<B>") + Numbered(3, "<C>"));
  int32_t b = Ntm("B");
  EXPECT_EQ(File(ResultFileKind::Nonterminals, {b, b}), Numbered(1, "<B>"));
}

// Names are printed many times and kept as printed; a record given back and taken by another
// name, or a name printed for the grammar file, is spelt anew.
TEST_F(ListingsTest, APrintedNameFollowsItsRecordAndTheFileForm) {
  Rule("S", {{"<T\tab>"}, {"<A>"}});
  Rule("A", {{"<A>", "a"}});
  Rule("T\tab", {{"t"}});
  TakeName();
  const int32_t a = Ntm("A");
  EXPECT_EQ(File(ResultFileKind::Grammar, Grammar()),
            "<S>::=<Tchr(9)ab>\n      |<A>\n<Tchr(9)ab>::=t\n<A>::=<A>a\n");
  EXPECT_EQ(File(ResultFileKind::Nonterminals, Grammar()),
            Numbered(1, "<S>") + Numbered(2, "<T\tab>") + Numbered(3, "<A>"));
  Chain dead, alive;
  eng->extra.Alive(dead, alive);
  ASSERT_EQ(dead.First, a);
  eng->extra.DeleteNonterminals(dead.First, dead.Last);
  // The records given back last are the first taken again: B's record and name chain are
  // those that A had.
  const int32_t nameFirst = eng->mem.IVLR(NonterminalPool, a, NtmNameFirst);
  Rule("B", {{"b"}});
  ASSERT_EQ(Ntm("B"), a);
  ASSERT_EQ(eng->mem.IVLR(NonterminalPool, a, NtmNameFirst), nameFirst);
  EXPECT_EQ(File(ResultFileKind::Nonterminals, Grammar()),
            Numbered(1, "<S>") + Numbered(2, "<T\tab>") + Numbered(3, "<B>"));
}

// Printed in turn in the grammar file's form and the listings' form, a name is spelt again at
// every turn; the spellings left behind are let go now and then, and every print stays right.
TEST_F(ListingsTest, ANameSpeltAgainAtEveryTurnStaysRight) {
  const std::string name(100, 'n');
  // <S> is printed again after the long name, from what was kept of it before.
  Rule("S", {{"<" + name + "\tx>", "<S>"}});
  Rule(name + "\tx", {{"t"}});
  TakeName();
  for (int turn = 0; turn < 60; ++turn) {
    ASSERT_EQ(File(ResultFileKind::Grammar, Grammar()),
              "<S>::=<" + name + "chr(9)x><S>\n<" + name + "chr(9)x>::=t\n") << turn;
    ASSERT_EQ(File(ResultFileKind::Nonterminals, Grammar()),
              Numbered(1, "<S>") + Numbered(2, "<" + name + "\tx>")) << turn;
  }
}

TEST_F(ListingsTest, FileGrammarWritesTheGrammarFileForm) {
  Rule("A", {{"<B>", "x", "`go`"}, {""}});
  Rule("B", {{"{"}, {"\t"}});
  Action("go", {"first line", "second\tline"});
  Action("idle", {});
  eng->store.UserTitle = Padded("Calc", OptionTextLength);
  eng->store.UserDeclarations[0] = Padded("Dim x", OptionTextLength);
  eng->store.UserDeclarations[2] = Padded("Dim y", OptionTextLength);
  eng->store.UserPreParse[0] = Padded("x = 0", OptionTextLength);
  eng->store.UserPostParse[5] = Padded("y = 1", OptionTextLength);
  eng->store.UserScanner = Padded("Next()", OptionTextLength);
  eng->store.UserErrorReaction = Padded("Stop", OptionTextLength);
  TakeName();
  EXPECT_EQ(File(ResultFileKind::Grammar, Grammar()),
            "<A>::=<B>x`go`\n"
            "      |\n"
            "<B>::=\"{\"\n"
            "      |''9''\n"
            "`go`::=first line\n"
            "`go`::=second''9''line\n"
            "`idle`::=\n"
            "$declare::=Dim x\n"
            "$declare::=Dim y\n"
            "$title::=Calc\n"
            "$pre-step::=x = 0\n"
            "$post-step::=y = 1\n"
            "$next::=Next()\n"
            "$errjob::=Stop\n");
  // The grammar-file mode ends with the file.
  EXPECT_FALSE(out().GrammarFileMode);
  EXPECT_EQ(File(ResultFileKind::Rules, {Ntm("B"), Ntm("B")}),
            Numbered(1, "<B>::=\"{\"") + Numbered(2, "<B>::=\"\t\""));
}

TEST_F(ListingsTest, FileGrammarWithOnlyATitleEndsWithIt) {
  Rule("A", {{"a"}});
  eng->store.UserTitle = Padded("Calc", OptionTextLength);
  TakeName();
  EXPECT_EQ(File(ResultFileKind::Grammar, Grammar()), "<A>::=a\n$title::=Calc\n");
}

TEST_F(ListingsTest, Fortran77ListingLinesCarryTheLabelField) {
  Start(Fortran77);
  Rule("A", {{"a"}});
  TakeName();
  EXPECT_EQ(File(ResultFileKind::Rules, Grammar()), Numbered(1, "      <A>::=a"));
  EXPECT_EQ(File(ResultFileKind::Grammar, Grammar()), "      <A>::=a\n");
}

TEST_F(ListingsTest, PrintRuleAppendsTheNumberedAlternativeUnnumbered) {
  Rule("A", {{"<A>", "\tt"}, {"b"}});
  TakeName();
  int32_t a = Ntm("A");
  int32_t first = eng->mem.IVLR(NonterminalPool, a, NtmFirstRule);
  int32_t second = eng->mem.IVLR(RulePool, first, RuleNext);
  eng->mem.VLW(RulePool, first, RuleNumber, 4);
  eng->mem.VLW(RulePool, second, RuleNumber, 5);
  ASSERT_TRUE(out().ResultUnit.Open("rule.txt"));
  out().StartOutputLine(0);
  out().WriteText("head");
  out().StartOutputLine(0);
  out().PrintRule(4, a);
  out().StartOutputLine(0);
  out().PrintRule(5, a);
  out().PrintRule(9, a);
  out().StartOutputLine(0);
  out().WriteText("tail");
  out().FlushOutputLine();
  out().ResultUnit.Close();
  EXPECT_EQ(ReadFile("rule.txt"), Numbered(1, "head") + "      <A>::=<A>\tt\n" +
                                      "      <A>::=b\n" + Numbered(2, "tail"));
}

TEST_F(ListingsTest, GrammarCommentBlockOfAGeneratedParser) {
  Rule("A", {{"<B>", "x", "`go`"}, {""}, {"\t"}});
  Rule("B", {{"b"}});
  Action("go", {"one", "two"});
  eng->store.CollisionReportFlag = false;
  ASSERT_TRUE(out().SourceUnit.Open("parser.bas"));
  out().PrintGrammarComment(" ", 1, Grammar().First, Grammar().Last);
  out().StartOutputLine(0);
  out().WriteText("Option Explicit");
  out().FlushOutputLine();
  out().PrintGrammarComment(" ", 1, 0, 0);
  out().FlushOutputLine();
  out().SourceUnit.Close();
  EXPECT_EQ(ReadFile("parser.bas"),
            "'   \n"
            "'  <A>::=<B>x`go`||\"\t\"\n"
            "'  <B>::=b\n"
            "'  `go`::=onetwo\n"
            "'  \n"
            "Option Explicit\n"
            "'   : LIST OF NONTERMINALS IS EMPTY\n"
            "'  `go`::=onetwo\n"
            "'  \n");
}

// While a generator writes, each rule that the grammar comment printed is printed again, in the
// rule comment's form, from the text kept then: the same bytes as printed alone, whatever the
// elements (actions left out, a tab quoted only in the comment, a code that the line spells).
TEST_F(ListingsTest, RuleTextsKeptFromTheGrammarCommentReadAsPrintedAlone) {
  Rule("A", {{"<B>", "x", "`go`"}, {""}, {"\t"}, {"\"q", "[", "<B>"}, {"\x0D", "<B>"}, {"`go`"},
             {"x", "`go`", "<B>", "\t", "y"}});
  Rule("B", {{"b", "\tt"}});
  Action("go", {"one"});
  eng->store.CollisionReportFlag = false;
  const auto rules = [&] {
    for (int32_t ntm : {Ntm("A"), Ntm("B")})
      for (int32_t rule = eng->mem.IVLR(NonterminalPool, ntm, NtmFirstRule); rule >= 1;
           rule = eng->mem.IVLR(RulePool, rule, RuleNext)) {
        out().StartOutputLine(0);
        out().PrintRuleRecord(rule, ntm);
        if (rule == eng->mem.IVLR(NonterminalPool, ntm, NtmLastRule)) break;
      }
    out().FlushOutputLine();
  };
  ASSERT_TRUE(out().SourceUnit.Open("alone.txt"));
  rules();
  out().SourceUnit.Close();
  ASSERT_TRUE(out().SourceUnit.Open("kept.txt"));
  out().KeepRuleTexts(true);
  out().PrintGrammarComment(" ", 1, Grammar().First, Grammar().Last);
  out().DropPendingLine();
  out().SourceUnit.Close();
  ASSERT_TRUE(out().SourceUnit.Open("kept.txt"));
  rules();
  out().KeepRuleTexts(false);
  out().SourceUnit.Close();
  const std::string alone = ReadFile("alone.txt");
  EXPECT_EQ(alone,
            "<A>::=<B>x\n<A>::=\n<A>::=\t\n<A>::='\"q'\"[\"<B>\n<A>::=''13''<B>\n<A>::=\n<A>::=x<B>\ty\n"
            "<B>::=b\tt\n");
  EXPECT_EQ(ReadFile("kept.txt"), alone);
}

// Many rules, more than the kept texts' first rooms hold, with no count of rules to size them
// by: each rule comment is still its own rule's text, also after a second grammar comment.
TEST_F(ListingsTest, RuleTextsKeptForManyRulesStayEachRulesOwn) {
  constexpr int count = 600;
  for (int n = 0; n < count; ++n) {
    const std::string x = std::to_string(n);
    Rule("N" + x, {{"a" + x}, {"<N" + std::to_string((n + 1) % count) + ">", "b" + x}, {"c" + x, "`go`"},
                   {""}, {"d" + x, "e" + x}});
  }
  Action("go", {"one"});
  eng->store.CollisionReportFlag = false;
  eng->store.Counts.R = 0;
  const auto rules = [&](const std::string& file) {
    EXPECT_TRUE(out().SourceUnit.Open(file));
    for (int32_t ntm = Grammar().First; ntm >= 1; ntm = eng->mem.IVLR(NonterminalPool, ntm, NtmNext)) {
      for (int32_t rule = eng->mem.IVLR(NonterminalPool, ntm, NtmFirstRule); rule >= 1;
           rule = eng->mem.IVLR(RulePool, rule, RuleNext)) {
        out().StartOutputLine(0);
        out().PrintRuleRecord(rule, ntm);
        if (rule == eng->mem.IVLR(NonterminalPool, ntm, NtmLastRule)) break;
      }
      if (ntm == Grammar().Last) break;
    }
    out().FlushOutputLine();
    out().SourceUnit.Close();
    return ReadFile(file);
  };
  const std::string alone = rules("alone.txt");
  EXPECT_NE(alone.find("<N7>::=<N8>b7\n<N7>::=c7\n<N7>::=\n<N7>::=d7e7\n"), std::string::npos);
  out().KeepRuleTexts(true);
  GrammarCommentTo("comment.txt");
  EXPECT_EQ(rules("kept.txt"), alone);
  GrammarCommentTo("comment.txt");
  EXPECT_EQ(rules("again.txt"), alone);
  out().KeepRuleTexts(false);
}

// A kept rule text goes on after its lead only where both leave the line within its width, the
// same bytes as the lead and the printed rule; elsewhere nothing is put and the rule is printed.
TEST_F(ListingsTest, KeptRuleGoesOnWithItsLeadOnlyWhereItFits) {
  Rule("A", {{"x", "<B>"}});
  Rule("B", {{"b"}});
  eng->store.CollisionReportFlag = false;
  const int32_t a = Ntm("A"), b = Ntm("B");
  const int32_t rule = eng->mem.IVLR(NonterminalPool, a, NtmFirstRule);
  out().KeepRuleTexts(true);
  GrammarCommentTo("comment.txt");
  // The longest line that fits, less the lead and the rule's 10 bytes.
  const int64_t longest = std::min<int64_t>(out().LineWidth(), Output::LineCapacity - 1);
  const std::string wide(size_t(longest - 13), 'w');
  struct Case {
    std::string before;
    int32_t nonterminal;
    bool put;
  };
  for (const Case& c : {Case{"", a, true}, Case{"{", a, true}, Case{wide, a, true}, Case{wide + "w", a, false},
                        Case{"", b, false}}) {
    SCOPED_TRACE(c.before.size());
    out().StartOutputLine(0);
    out().WriteSpeltText(c.before);
    out().ListingLineNumber = 5;
    EXPECT_EQ(out().PrintKeptRule("// ", rule, c.nonterminal), c.put);
    EXPECT_EQ(out().PendingLine(), c.put ? c.before + "// <A>::=x<B>" : c.before);
    EXPECT_EQ(out().ListingLineNumber, c.put ? -5 : 5);
    out().DropPendingLine();
  }
  out().KeepRuleTexts(false);
  EXPECT_FALSE(out().PrintKeptRule("// ", rule, a));
}

// A whole rule comment line is the statement, the lead and the kept text, written as they would
// be put piece by piece, whichever lead a writer gave last; a line that does not fit, or a rule
// not kept, is left to be put piece by piece, with nothing done.
TEST_F(ListingsTest, KeptRuleLineIsWrittenWholeWithItsOwnLead) {
  Rule("A", {{"x", "<B>"}});
  Rule("B", {{"b"}, {std::string(size_t(Output::LineCapacity), 'w')}});
  eng->store.CollisionReportFlag = false;
  const int32_t a = Ntm("A"), b = Ntm("B");
  const int32_t rule = eng->mem.IVLR(NonterminalPool, a, NtmFirstRule);
  const int32_t wide = eng->mem.IVLR(RulePool, eng->mem.IVLR(NonterminalPool, b, NtmFirstRule), RuleNext);
  out().KeepRuleTexts(true);
  GrammarCommentTo("comment.txt");
  // The same text twice, cut to one byte and whole: a lead is known by its bytes, not its place.
  static constexpr std::string_view braces = "{{";
  struct Case {
    int tabs;
    std::string_view code, lead;
    int32_t rule, nonterminal;
    bool put;
  };
  const Case cases[] = {{1, braces.substr(0, 1), "\t// ", rule, a, true}, {4, "", "// ", rule, a, true},
                        {1, braces, "\t// ", rule, a, true},           {1, braces.substr(0, 1), "\t// ", rule, a, true},
                        {0, "", "' ", rule, b, false},                  {0, "", "' ", wide, b, false},
                        {9, "", "' ", rule, a, false}};
  ASSERT_TRUE(out().SourceUnit.Open("lines.txt"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs);
    out().ListingLineNumber = 5;
    EXPECT_EQ(out().PrintKeptRuleLine(c.tabs, c.code, c.lead, c.rule, c.nonterminal), c.put);
    EXPECT_EQ(out().PendingLine(), "");
    EXPECT_EQ(out().ListingLineNumber, c.put ? -5 : 5);
  }
  out().SourceUnit.Close();
  EXPECT_EQ(ReadFile("lines.txt"),
            "\t{\t// <A>::=x<B>\n\t\t\t\t// <A>::=x<B>\n\t{{\t// <A>::=x<B>\n\t{\t// <A>::=x<B>\n");
  out().KeepRuleTexts(false);
  EXPECT_FALSE(out().PrintKeptRuleLine(1, "{", "\t// ", rule, a));
}

// A second grammar comment keeps each rule's text afresh: a rule comment after it prints the
// names as they are now, not as the first comment kept them.
TEST_F(ListingsTest, RuleTextsKeptAgainByALaterGrammarComment) {
  Rule("A", {{"x", "<A>"}, {"[y"}});
  eng->store.CollisionReportFlag = false;
  RecordMemory& mem = eng->mem;
  const int32_t a = Ntm("A"), first = mem.IVLR(NonterminalPool, a, NtmFirstRule);
  const int32_t second = mem.IVLR(RulePool, first, RuleNext);
  const auto rules = [&](const std::string& file) {
    EXPECT_TRUE(out().SourceUnit.Open(file));
    for (int32_t rule : {first, second}) {
      out().StartOutputLine(0);
      out().PrintRuleRecord(rule, a);
    }
    out().FlushOutputLine();
    out().SourceUnit.Close();
    return ReadFile(file);
  };
  const auto comment = [&] { GrammarCommentTo("comment.txt"); };
  out().KeepRuleTexts(true);
  comment();
  EXPECT_EQ(rules("before.txt"), "<A>::=x<A>\n<A>::=\"[y\"\n");
  const auto terminalOf = [&](int32_t rule) {
    return mem.IVLR(ElementPool, mem.IVLR(RulePool, rule, RuleFirstElement), ElemReferent);
  };
  const int32_t x = terminalOf(first), y = terminalOf(second);
  mem.VLW(TerminalPool, x, TrmNameFirst, mem.IVLR(TerminalPool, y, TrmNameFirst));
  mem.VLW(TerminalPool, x, TrmNameLast, mem.IVLR(TerminalPool, y, TrmNameLast));
  comment();
  EXPECT_EQ(rules("after.txt"), "<A>::=\"[y\"<A>\n<A>::=\"[y\"\n");
  out().KeepRuleTexts(false);
  EXPECT_EQ(rules("alone.txt"), ReadFile("after.txt"));
}

// A grammar comment reads the names kept from an earlier print only while the memory is as it
// was then: a terminal given another name chain since is printed, and quoted, by the new one.
TEST_F(ListingsTest, GrammarCommentFollowsANameChangedSinceItWasKept) {
  Rule("A", {{"x", "<A>", "`go`"}, {"[y"}});
  Action("go", {});
  eng->store.CollisionReportFlag = false;
  const auto comment = [&](const std::string& file) {
    EXPECT_TRUE(out().SourceUnit.Open(file));
    out().PrintGrammarComment(" ", 1, Grammar().First, Grammar().Last);
    out().FlushOutputLine();
    out().SourceUnit.Close();
    return ReadFile(file);
  };
  EXPECT_EQ(comment("first.bas"), "'   \n'  <A>::=x<A>`go`|\"[y\"\n'  `go`::=\n'  \n");
  EXPECT_EQ(comment("again.bas"), "'   \n'  <A>::=x<A>`go`|\"[y\"\n'  `go`::=\n'  \n");
  RecordMemory& mem = eng->mem;
  const int32_t first = mem.IVLR(NonterminalPool, Ntm("A"), NtmFirstRule);
  const auto terminalOf = [&](int32_t rule) {
    return mem.IVLR(ElementPool, mem.IVLR(RulePool, rule, RuleFirstElement), ElemReferent);
  };
  const int32_t x = terminalOf(first), y = terminalOf(mem.IVLR(RulePool, first, RuleNext));
  mem.VLW(TerminalPool, x, TrmNameFirst, mem.IVLR(TerminalPool, y, TrmNameFirst));
  mem.VLW(TerminalPool, x, TrmNameLast, mem.IVLR(TerminalPool, y, TrmNameLast));
  EXPECT_EQ(comment("changed.bas"), "'   \n'  <A>::=\"[y\"<A>`go`|\"[y\"\n'  `go`::=\n'  \n");
}

TEST_F(ListingsTest, PrintRulesFollowsTheCurrentChainFields) {
  Rule("A", {{"a"}, {""}});
  Rule("B", {{"b"}});
  RecordMemory& mem = eng->mem;
  int32_t a = Ntm("A");
  int32_t empty = mem.IVLR(RulePool, mem.IVLR(NonterminalPool, a, NtmFirstRule), RuleNext);
  // A list of A alone, with A's empty alternative alone, on the nullable-search links.
  mem.VLW(NonterminalPool, a, NtmNullNext, Ntm("B"));
  mem.VLW(NonterminalPool, a, NtmNullFirstRule, empty);
  mem.VLW(NonterminalPool, a, NtmNullLastRule, empty);
  eng->store.Fields = {NtmNullNext, NtmNullBack, NtmNullFirstRule, NtmNullLastRule, RuleNullNext,
                       RuleNullBack};
  TakeName();
  EXPECT_EQ(File(ResultFileKind::Rules, {a, a}), Numbered(1, "<A>::="));
}

TEST_F(ListingsTest, ResultFileThatCannotBeOpenedIsReported) {
  Rule("Calc", {{"a"}});
  TakeName();
  std::filesystem::create_directory(folder / "Calc.dir");
  EXPECT_FALSE(out().WriteResultFile(ResultFileKind::Rules, Grammar().First, Grammar().Last,
                                     "", ".dir"));
  EXPECT_NE(out().LastError.find("Calc.dir"), std::string::npos) << out().LastError;
  // A later file written whole does not hide the failure.
  EXPECT_TRUE(out().WriteResultFile(ResultFileKind::Rules, Grammar().First, Grammar().Last, "",
                                    ".lst"));
  EXPECT_NE(out().LastError.find("Calc.dir"), std::string::npos) << out().LastError;
  EXPECT_TRUE(out().OpenResultFile(".sel"));
  EXPECT_NE(out().LastError.find("Calc.dir"), std::string::npos) << out().LastError;
  out().ResultUnit.Close();
}

TEST_F(ListingsTest, MemoryRunningOutWhileAGeneratorWritesIsKeptAsTheLatestError) {
  eng->store.CollisionReportFlag = false;
  ASSERT_TRUE(out().SourceUnit.Open("parser.bas"));
  ASSERT_TRUE(out().OpenResultFile(".log"));
  eng->mem.InitRecordMemory();
  eng->mem.SetCapacityPages(1);
  eng->mem.IVLOFF(56);
  EXPECT_THROW(eng->mem.IVLOFF(56), RunStopped);
  out().SourceUnit.Close();
  out().ResultUnit.Close();
  // No line reaches the generated file or the log; the message is there to be asked for.
  EXPECT_EQ(ReadFile("parser.bas"), "");
  EXPECT_EQ(ReadFile(TrimmedRight(eng->store.ResultBaseName) + ".log"), "");
  EXPECT_EQ(out().LastError,
            "MODULE VLTOVR: Fatal error: end of space to swop (INICUR(NDISK).GT.IREND)");
}

// Through the library's exports, as the GUI calls them.
TEST_F(ListingsTest, ExportsWriteTheFileAndReportAFailure) {
  BuildThroughExports();
  const mv::Chain g = ProcessEngine().store.Grammar;
  const std::string title = " grammar after removing extraneous symbols";
  ::FileRules(&g.First, &g.Last, title.data(), int32_t(title.size()), ".tmp", 4);
  EXPECT_EQ(ReadFile("G.tmp"), Numbered(1, "<G>::=x"));
  char error[16];
  ::GetEngineError(error, 16);
  EXPECT_EQ(std::string(error, 16), std::string(16, ' '));

  std::filesystem::create_directory(folder / "G.out");
  ::FileGrammar(&g.First, &g.Last, title.data(), int32_t(title.size()), ".out", 4);
  char message[200];
  ::GetEngineError(message, 200);
  std::string text(message, 200);
  EXPECT_NE(text.find("G.out"), std::string::npos) << text;
  EXPECT_EQ(text.back(), ' ');
}

// An extension is part of a file name in the work folder: a "/" would leave it, a control code
// would cut the name or give one that no one can see or type.
TEST_F(ListingsTest, AnExtensionWithASlashOrAControlCodeIsRefused) {
  Rule("Calc", {{"a"}});
  TakeName();
  const auto before = std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
  for (const std::string& extension :
       {std::string(".\n"), std::string(".\x1b[2J"), std::string(".a\0b", 4), std::string(".\x7f"),
        std::string("./x")}) {
    SCOPED_TRACE(Printable(extension));
    EXPECT_FALSE(out().WriteResultFile(ResultFileKind::Rules, Grammar().First, Grammar().Last, "", extension));
    EXPECT_NE(out().LastError.find("is refused"), std::string::npos) << out().LastError;
    EXPECT_EQ(out().LastError.find_first_of(std::string("\n\x1b\x7f\0", 4)), std::string::npos);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), before);
}

// A list handle that is no nonterminal record of this run reads as an empty list.
TEST_F(ListingsTest, ForeignListHandlesAreEmptyLists) {
  BuildThroughExports();
  const mv::Chain grammar = ProcessEngine().store.Grammar;
  const int32_t bad[][2] = {{-5, -5}, {999999, 999999}, {grammar.First, 999999}, {1 << 30, 1}};
  for (const auto& handle : bad) {
    ::FileRules(&handle[0], &handle[1], "", 0, ".tmp", 4);
    EXPECT_EQ(ReadFile("G.tmp"), "      List of rules is empty\n") << handle[0];
    ::FileNonterminals(&handle[0], &handle[1], "", 0, ".ntm", 4);
    EXPECT_EQ(ReadFile("G.ntm"), "      List of nonterminals is empty\n") << handle[0];
    ::DeleteNonterminals(&handle[0], &handle[1]);
  }
  // Nothing was deleted through a bad handle.
  ::FileRules(&grammar.First, &grammar.Last, "", 0, ".tmp", 4);
  EXPECT_EQ(ReadFile("G.tmp"), Numbered(1, "<G>::=x"));
}

}  // namespace
}  // namespace mv::testing
