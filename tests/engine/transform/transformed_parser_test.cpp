// Grammars as a user writes them, taken through the transformations towards LL(1) as the
// window program takes them: each keeps its language and the place of every action among the
// terminals, ends LL(1) where it can and is not called LL(1) where it cannot, and its generated
// C++ parser, compiled and run over every short string, accepts exactly the sentences and runs
// the actions in their order.
#include <map>
#include <optional>
#include <random>
#include <set>

#include "engine/codegen/codegen_fixture.h"
#include "engine/store/builder_groups_support.h"
#include "engine/transform/transform_fixture.h"

namespace mv::testing {
namespace {

// Terminals are one character other than a capital; actions are named by one capital, so a
// string of both is a sentence with its actions in place.
bool IsActionMark(char c) { return c >= 'A' && c <= 'Z'; }

class TransformedParser : public CodegenFixture {
protected:
  // The grammar's strings of at most maxTerminals terminals and maxActions actions.
  std::set<std::string> Translations(size_t maxTerminals, size_t maxActions) const {
    return DerivedStrings(GrammarRules(*eng, true), eng->store.Grammar.First, [&](const std::string& s) {
      size_t actions = 0;
      for (char c : s) actions += IsActionMark(c);
      return actions <= maxActions && s.size() - actions <= maxTerminals;
    });
  }

  // The window program's way to LL(1): left factoring and both recursion steps, then cycles
  // of corner substitution each followed by the three steps again, until the grammar is LL(1),
  // nothing is substituted or a clash comes back. True when it ends LL(1).
  bool ToLL1() {
    int32_t substitutions = 0, loops = 0;
    auto preparatory = [&] {
      eng->trans.LeftFactoring();
      eng->trans.RecursiveLoops();
      eng->trans.SelfRecursion();
    };
    std::filesystem::remove(folder / (Base() + ".temp"));
    preparatory();
    for (int cycle = 0; cycle < 12; ++cycle) {
      if (IsLL1()) return true;
      eng->trans.SubstOfAmbigCorner(substitutions, loops);
      if (substitutions == 0 || loops == 1) break;
      preparatory();
    }
    return IsLL1();
  }

  bool IsLL1() {
    Analyse();
    int16_t verdict = 0;
    eng->an.FileSetOfSelect(".sel", verdict);
    return verdict == True;
  }

  struct Case {
    std::string name;
    std::string grammar;
    std::string terminals;
    std::optional<bool> ll1;  // the transformations can make it LL(1); unset: either
  };

  // Transforms the case's grammar and checks what the file comment says.
  // The grammar built, each action defined to trace its name, and cleaned as the pipeline
  // cleans it; false when nothing is left.
  bool Prepare(const std::string& grammar) {
    Start(CppProcedural);
    Grammar(grammar);
    for (char a = 'A'; a <= 'Z'; ++a)
      if (grammar.find(std::string("`") + a + "`") != std::string::npos)
        Action(std::string(1, a), {std::string("act(\"") + a + "\");"});
    EXPECT_TRUE(eng->store.TakeGrammarName());
    CleanGrammar(*eng);
    return eng->store.Grammar.First >= 1;
  }

  void Check(const Case& c, size_t maxTerminals = 5, size_t maxActions = 10) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Prepare(c.grammar));
    const std::set<std::string> before = Translations(maxTerminals, maxActions);
    const bool ll1 = ToLL1();
    if (c.ll1) {
      EXPECT_EQ(ll1, *c.ll1);
    }
    const std::set<std::string> after = Translations(maxTerminals, maxActions);
    EXPECT_EQ(after, before);
    if (!ll1) return;

    // Each sentence's translations, by its terminals.
    std::map<std::string, std::set<std::string>> bySentence;
    for (const std::string& t : before) {
      std::string sentence;
      for (char ch : t)
        if (!IsActionMark(ch)) sentence += ch;
      bySentence[sentence].insert(t);
    }
    Generate(CppProcedural, true);
    ASSERT_TRUE(Compile(CppProcedural));
    const std::vector<std::string> strings = mv::test::AllStrings(c.terminals, maxTerminals);
    const std::vector<ParseResult> results = Run(strings);
    ASSERT_EQ(results.size(), strings.size());
    for (size_t i = 0; i < strings.size(); ++i) {
      const auto found = bySentence.find(strings[i]);
      ASSERT_EQ(results[i].Ok, found != bySentence.end()) << "\"" << strings[i] << "\"";
      if (!results[i].Ok) continue;
      // The actions in the order the parser ran them: one of the sentence's own orders.
      std::string actions;
      for (size_t at = 0; (at = results[i].Trace.find("A ", at)) != std::string::npos; at += 2)
        actions += results[i].Trace[at + 2];
      std::set<std::string> expected;
      for (const std::string& t : found->second) {
        std::string marks;
        for (char ch : t)
          if (IsActionMark(ch)) marks += ch;
        expected.insert(marks);
      }
      ASSERT_TRUE(expected.count(actions)) << "\"" << strings[i] << "\" ran " << actions;
    }
  }
};

TEST_F(TransformedParser, Expressions) {
  Check({"three levels of left recursion",
         "E = <E> '+' <T> `P` | <E> '-' <T> `M` | <T>\n"
         "T = <T> '*' <F> `X` | <T> '/' <F> `D` | <F>\n"
         "F = '(' <E> ')' | 'n' `N` | '-' <F> `U`",
         "+-*/()n", true},
        5);
}

TEST_F(TransformedParser, IndirectLeftRecursion) {
  Check({"indirect", "S = <E> `Z`\nE = <T> | 'x'\nT = <E> '+' 'n' `P` | <T> '*' `X` | 'n' `N`", "x+n*", true});
}

TEST_F(TransformedParser, CommonPrefixes) {
  Check({"prefixes", "S = 'a' 'b' 'c' `X` | 'a' 'b' 'd' `Y` | 'a' 'e' `Z` | 'a' `W` | 'f'", "abcdef", true});
}

TEST_F(TransformedParser, NullablePrefix) {
  Check({"nullable prefix", "S = <O> 'a' `X` | 'o' 'b' `Y`\nO = 'o' `Z` | ~", "oab", true});
}

TEST_F(TransformedParser, ActionsInsideAlternatives) {
  Check({"actions inside", "S = 'a' `X` 'b' <S> | 'a' `Y` 'c' | `Z` 'd'", "abcd", true});
}

TEST_F(TransformedParser, NotLL1) {
  Check({"ambiguous sums", "E = <E> '+' <E> `P` | 'n'", "+n", false});
  Check({"actions before the same terminal", "S = `X` 'a' 'b' | `Y` 'a' 'c'", "abc", false});
  // LL(1) as a language, but the loop that takes the left recursion out of A is followed by
  // the 'a' it begins with, and no step moves that 'a'.
  Check({"a loop followed by its own start", "S = <A> 'a' `X` | 'b'\nA = <S> 'c' `Y` | 'e' `Z`", "abce", false});
  Check({"dangling else", "S = 'i' <S> `T` | 'i' <S> 'e' <S> `E` | 'x'", "iex", false});
  // A left recursion hidden behind a nullable prefix: substitution brings it out, and what is
  // left counts the o's against the x's.
  Check({"hidden left recursion", "E = <O> <E> 'x' `X` | 'y'\nO = 'o' `O` | ~", "oxy", false});
  Check({"two counts", "S = <A> | <B>\nA = 'a' <A> 'b' | 'c'\nB = 'a' <B> 'b' 'b' | 'd'", "abcd", false});
}


// Random small grammars with left recursion, shared prefixes, empty alternatives and actions
// after terminals: the way to LL(1) keeps every sentence with its actions in place. (An action
// before a left-recursive corner, or beside a lone A in A -> A, is not kept: those are dropped
// or moved as the steps are made to do.)
TEST_F(TransformedParser, RandomGrammarsKeepTheirActionsInPlace) {
  int ll1 = 0, grammars = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    auto action = [&] { return std::string(" `") + char('P' + pick(4)) + "`"; };
    const int n = 2 + pick(3);
    std::string text;
    for (int i = 0; i < n; ++i) {
      text += std::string(1, char('A' + i)) + " =";
      std::vector<std::string> firsts;
      for (int k = 0, count = 1 + pick(4); k < count; ++k) {
        if (k) text += " |";
        const int length = pick(4);
        if (length == 0) text += " ~";
        for (int j = 0; j < length; ++j) {
          if (j > 0 && text.back() == '\'' && pick(3) == 0) text += action();
          std::string symbol;
          if (j == 0 && !firsts.empty() && pick(3) == 0) symbol = firsts[size_t(pick(int(firsts.size())))];
          else if (j == 0 && pick(4) == 0) symbol = std::string(" <") + char('A' + i) + ">";
          else if (pick(3) == 0) symbol = std::string(" <") + char('A' + pick(n)) + ">";
          else symbol = pick(2) ? " 'a'" : " 'b'";
          if (j == 0) firsts.push_back(symbol);
          text += symbol;
        }
        if (text.back() == '\'' && pick(3) == 0) text += action();
      }
      text += "\n";
    }
    if (!Prepare(text)) continue;
    ++grammars;
    const std::set<std::string> before = Translations(4, 4);
    ll1 += ToLL1();
    ASSERT_EQ(Translations(4, 4), before) << "seed " << seed << "\n" << text;
  }
  // Many of them ended LL(1), and many did not.
  EXPECT_GT(ll1, grammars / 4);
  EXPECT_LT(ll1, grammars * 3 / 4);
}

}  // namespace
}  // namespace mv::testing
