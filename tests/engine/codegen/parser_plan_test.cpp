// The plan of each procedure: alternatives that differ only in their first terminal share one
// branch, also where a nonterminal has so many alternatives that their shapes are looked up
// by hash, and also in the nonterminals written after such a one. A procedure tests only the
// entries of the select table that it claimed itself.

#include <algorithm>

#include "engine/codegen/codegen_fixture.h"

namespace mv::testing {
namespace {

using TextLines = std::vector<std::string>;

class ParserPlan : public CodegenFixture {};

// The comment lines of the first terminals in a procedure: each branch names the first
// terminal of every alternative it holds.
TextLines FirstTerminalComments(const TextLines& block) {
  TextLines comments;
  std::copy_if(block.begin(), block.end(), std::back_inserter(comments),
               [](const std::string& line) { return line.rfind("\t'  ", 0) == 0; });
  return comments;
}

// Twenty alternatives 'a'..'t', each followed by one of `shapes` nonterminals in turn.
std::string Wide(const std::string& head, int shapes) {
  std::string rule = head + " =";
  for (int k = 0; k < 20; ++k)
    rule += std::string(k ? " |" : "") + " '" + char('a' + k) + "' <N" + std::to_string(k % shapes) + ">";
  return rule + "\n";
}

TEST_F(ParserPlan, WideNonterminalsMergeOneAfterAnother) {
  Grammar("S = <P> <Q> <R> <T>\n" + Wide("P", 2) + Wide("Q", 4) + Wide("R", 20) +
          "N0 = '0'\nN1 = '1'\nN2 = '2'\nN3 = '3'\nN4 = '4'\nN5 = '5'\nN6 = '6'\nN7 = '7'\nN8 = '8'\n"
          "N9 = '9'\nN10 = '0'\nN11 = '1'\nN12 = '2'\nN13 = '3'\nN14 = '4'\nN15 = '5'\nN16 = '6'\n"
          "N17 = '7'\nN18 = '8'\nN19 = '9'\nT = 'x' <N0> | 'y' <N0> | 'z' <N1>");
  Generate(VisualBasic);
  EXPECT_EQ(FirstTerminalComments(Block("S.bas", "Private Sub s_2()", "End Sub")),
            (TextLines{"\t'  a|c|e|g|i|k|m|o|q|s", "\t'  b|d|f|h|j|l|n|p|r|t"}));
  EXPECT_EQ(FirstTerminalComments(Block("S.bas", "Private Sub s_3()", "End Sub")),
            (TextLines{"\t'  a|e|i|m|q", "\t'  b|f|j|n|r", "\t'  c|g|k|o|s", "\t'  d|h|l|p|t"}));
  // No two alternatives of the same shape: nothing merges.
  TextLines single;
  for (int k = 0; k < 20; ++k) single.push_back(std::string("\t'  ") + char('a' + k));
  EXPECT_EQ(FirstTerminalComments(Block("S.bas", "Private Sub s_4()", "End Sub")), single);
  // A few alternatives after them are compared one by one.
  EXPECT_EQ(FirstTerminalComments(Block("S.bas", "Private Sub s_5()", "End Sub")),
            (TextLines{"\t'  x|y", "\t'  z"}));
}

// A nonterminal of many alternatives, then one of fewer that still looks its shapes up: the
// second finds only its own shapes, none that the first left behind.
TEST_F(ParserPlan, FewerAlternativesAfterManyLookUpOnlyTheirOwnShapes) {
  const std::string letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string many = "W =";
  for (int k = 0; k < 60; ++k)
    many += std::string(k ? " |" : "") + " '" + letters[size_t(k)] + "' <N" + std::to_string(k % 3) + ">";
  Grammar("S = <W> <P>\n" + many + "\n" + Wide("P", 2) + "N0 = '0'\nN1 = '1'\nN2 = '2'");
  Generate(VisualBasic);
  const TextLines w = FirstTerminalComments(Block("S.bas", "Private Sub s_2()", "End Sub"));
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].substr(0, 10), "\t'  0|3|6|");
  EXPECT_EQ(FirstTerminalComments(Block("S.bas", "Private Sub s_3()", "End Sub")),
            (TextLines{"\t'  a|c|e|g|i|k|m|o|q|s", "\t'  b|d|f|h|j|l|n|p|r|t"}));
}

// A nonterminal that claimed most of the select table, then one of few claims: the second
// tests only its own entries, none that the first left in the table.
TEST_F(ParserPlan, FewClaimsAfterManyTestOnlyTheirOwnEntries) {
  Grammar("S = <W> <P>\nW = 'a' | 'b' | 'c'\nP = 'd' | 'a' 'b'");
  Generate(Fortran77);
  EXPECT_EQ(Block("S.for", "!  PROCEDURE <P>", "      GOTO 90003"),
            (TextLines{"!  PROCEDURE <P>", "90013 IF(TB_ENTRY.EQ.1)GOTO 90019", "      IF(TB_ENTRY.EQ.4)GOTO 90018",
                       "      GOTO 90003"}));
}

// The plans of many nonterminals are found before their text is written: each procedure writes
// its own plan, and the entry of a cycle's first member, which stands after the cycle's
// procedure, its own head, also where a later cycle was planned before it was written.
TEST_F(ParserPlan, EachProcedureWritesItsOwnPlan) {
  std::string grammar = "S = <A1> <C1> <N1>\nA1 = 'a' <A2> | 'z'\nA2 = 'b' <A1> | 'y'\n"
                        "C1 = 'c' <C2> | 'x'\nC2 = 'd' <C1> | 'w'\n";
  // Each Nk selects its own two letters: capital for the first alternative, small for the second.
  constexpr int chain = 26;
  for (int k = 1; k <= chain; ++k)
    grammar += "N" + std::to_string(k) + " = #" + std::to_string(64 + k) +
               (k < chain ? " <N" + std::to_string(k + 1) + ">" : "") + " | #" + std::to_string(96 + k) + "\n";
  Grammar(grammar);
  Generate(CppProcedural);
  // Each cycle's first member enters its own cycle's procedure (A1 and C1; A2 and C2 are
  // reached only by jumps and have none).
  EXPECT_EQ(Block("s.cxx", "static void S2(long nestingDepth)", "}"),
            (TextLines{"static void S2(long nestingDepth)", "{\t// Procedure <A1>", "\tS2Cycle(1, nestingDepth);", "}"}));
  EXPECT_EQ(Block("s.cxx", "static void S3(long nestingDepth)", "}"),
            (TextLines{"static void S3(long nestingDepth)", "{\t// Procedure <C1>", "\tS3Cycle(1, nestingDepth);", "}"}));
  // Each procedure of the chain, in batches after the cycles, reports its own expected set.
  const TextLines lines = Lines(ReadFile("s.cxx"));
  for (int k = 1; k <= chain; ++k) {
    const std::string name = "<N" + std::to_string(k) + ">";
    const auto head = std::find(lines.begin(), lines.end(), "{\t// Procedure " + name);
    ASSERT_NE(head, lines.end()) << name;
    const auto error = std::find_if(head, lines.end(), [](const std::string& line) {
      return line.find("bad = SErrh(1, ") != std::string::npos;
    });
    ASSERT_NE(error, lines.end()) << name;
    EXPECT_EQ(*error, "\t\tbad = SErrh(1, \"" + name + "\", \"" + char(64 + k) + " " + char(96 + k) + "\");");
  }
}

}  // namespace
}  // namespace mv::testing
