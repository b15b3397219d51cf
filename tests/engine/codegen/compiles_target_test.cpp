// Output that always compiles: grammars whose names or choices once gave text that a target's
// compiler refused, generated, compiled and run in every compiled target.

#include "engine/codegen/target_fixture.h"

namespace mv::testing {
namespace {

struct CompileCase {
  const char* what;
  std::string grammar;
  std::vector<std::string> sentences;
  std::vector<bool> accepted;
};

const std::vector<CompileCase>& Cases() {
  static const std::vector<CompileCase> table = {
      // Two alternatives keep no character: a case label written for each would stand twice.
      {"alternatives that can never be chosen", "S = 'a' | 'a' 'b' | 'a' 'c'", {"a", "ab", "b"}, {true, false, false}},
      {"a grammar name that is no identifier", "Ex-pr = 'a' <B>\nB = 'b'", {"ab", "a"}, {true, false}},
      {"a grammar name that is a keyword", "Program = 'a' <Record>\nRecord = 'b'", {"ab", "a"}, {true, false}},
      {"a grammar name that is a keyword too", "Record = 'a'", {"a", "b"}, {true, false}},
      {"a Cyrillic grammar name", "\xc2\xfb\xf0 = 'a' <\xc1>\n\xc1 = 'b'", {"ab", "a"}, {true, false}},
      // g++ declares these namespaces before the file's first line.
      {"a grammar named like a namespace", "std = 'a' <__cxxabiv1>\n__cxxabiv1 = 'b'", {"ab", "a"}, {true, false}},
  };
  return table;
}

class CompilesInEveryTarget : public TargetFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(CompilesInEveryTarget, AndParses) {
  const int32_t language = GetParam();
  if (Skip(language)) GTEST_SKIP() << TargetHarness::MissingCompiler(language);
  for (auto& c : Cases()) {
    SCOPED_TRACE(c.what);
    auto results = Parse(language, {c.what, c.grammar, c.sentences});
    ASSERT_EQ(results.size(), c.sentences.size());
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i].Ok, c.accepted[i]) << c.sentences[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CompilesInEveryTarget,
                         ::testing::Values(CppProcedural, CppClass, Fortran90, Fortran77, Java, Pascal),
                         TargetName);

// With names from the symbols the procedural parser's procedures bear the nonterminals' names,
// at file scope.
TEST_F(CompilesInEveryTarget, ProceduresNamedLikeANamespace) {
  Start(CppProcedural);
  Grammar("std = 'a' <__cxxabiv1> <B>\n__cxxabiv1 = 'b'\nB = 'c' <std> | ~");
  Generate(CppProcedural, false, false, true);
  ASSERT_TRUE(Compile(CppProcedural)) << CompileLog;
  auto results = Run({"abcab", "ab", "abc"});
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].Ok) << results[0];
  EXPECT_TRUE(results[1].Ok) << results[1];
  EXPECT_FALSE(results[2].Ok);
}

}  // namespace
}  // namespace mv::testing
