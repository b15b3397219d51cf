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

// A chain of `length` nonterminals, the first named `first`, each reading 'a' and calling the next.
std::string Chain(const std::string& first, int length) {
  std::string grammar = first + " = 'a' <N2>";
  for (int n = 2; n <= length; ++n)
    grammar += "\nN" + std::to_string(n) + " = 'a'" + (n < length ? " <N" + std::to_string(n + 1) + ">" : "");
  return grammar;
}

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
      // C++ keeps names that begin with "__" or "_" and a capital for its compilers: g++
      // defines hundreds of them.
      {"a grammar named like a predefined macro", "__LINE__ = 'a' <_Pragma>\n_Pragma = 'b'", {"ab", "a"}, {true, false}},
      {"numbered procedures named like a predefined macro", Chain("__x86_", 64), {std::string(64, 'a'), "a"}, {true, false}},
      // The class's header guard would be the C library's own.
      {"a grammar named like a C library header", "_stdio = 'a' <B>\nB = 'b'", {"ab", "a"}, {true, false}},
      {"a grammar named like a C library header by a sign", "%stdio = 'a' <B>\nB = 'b'", {"ab", "a"}, {true, false}},
      // Fortran names are cut at 63 characters: the two procedures keep their own numbers.
      {"nonterminal names alike in their first 70 characters",
       std::string(70, 'n') + "A = 'a' <" + std::string(70, 'n') + "B>\n" + std::string(70, 'n') + "B = 'b'",
       {"ab", "a"},
       {true, false}},
      // The harness program declares its texts AnsiString after it uses the unit.
      {"a grammar named like a type of the Pascal runtime", "AnsiString = 'a' <B>\nB = 'b'", {"ab", "a"}, {true, false}},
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

// Nonterminals named like what g++ and clang give a meaning: macros, keywords, built-ins. A
// name that begins so only by the spelling of a sign ("_-" is "__dash_") is the engine's own.
class ProceduresNamedLikeTheCompilers : public CompilesInEveryTarget {};

TEST_P(ProceduresNamedLikeTheCompilers, CompileAndParse) {
  const int32_t language = GetParam();
  const std::vector<std::string> names = {
      "__LINE__", "__FILE__", "__func__", "_Pragma", "__null", "__cplusplus", "__GNUC__", "__int128",
      "__attribute__", "__x86_64", "__restrict", "__is_same", "__PRETTY_FUNCTION__", "__STDC__",
      "__has_include", "_Float32", "_LP64", "_IO_EOF_SEEN", "__VA_ARGS__", "__bf16", "_-"};
  std::string grammar, sentence;
  for (size_t i = 0; i < names.size(); ++i) {
    grammar += names[i] + " = 'a'" + (i + 1 < names.size() ? " <" + names[i + 1] + ">\n" : "");
    sentence += 'a';
  }
  Start(language);
  Grammar(grammar);
  Generate(language, false, false, true);
  ASSERT_TRUE(Compile(language)) << CompileLog;
  auto results = Run({sentence, "a"});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].Ok) << results[0];
  EXPECT_FALSE(results[1].Ok);
  // clang gives a meaning to names of its own; its warnings are not this test's.
  if (std::system("command -v clang++ > /dev/null 2>&1") != 0) return;
  for (const std::string& file : eng->codegen.WrittenFiles) {
    if (!file.ends_with(".cpp") && !file.ends_with(".cxx")) continue;
    const std::string command =
        "cd '" + folder.string() + "' && clang++ -std=c++17 -c -o clang.o '" + file + "' > clang.log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile("clang.log");
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, ProceduresNamedLikeTheCompilers, ::testing::Values(CppProcedural, CppClass),
                         TargetName);

}  // namespace
}  // namespace mv::testing
