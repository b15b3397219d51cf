#pragma once
// The expression grammar given to the library through its exports, and the steps of a run up
// to the generated parser, for the benchmarks that need one.

#include <cstdint>
#include <string>
#include <vector>

#include "morvantelisk.h"
#include "support/library_calls.h"

namespace bench {

// Sums and products over one-character operands first..last or a bracketed expression, the
// operator lists written as tail recursion; the grammar is named `name`. The operand
// alternatives share one branch.
inline void ExpressionGrammar(const std::string& name, char first, char last) {
  using library_calls::Rule;
  Rule(name, {{"<T>", "<E1>"}});
  Rule("E1", {{"<AddOp>", "<T>", "<E1>"}, {""}});
  Rule("AddOp", {{"+"}, {"-"}});
  Rule("T", {{"<F>", "<T1>"}});
  Rule("T1", {{"<MulOp>", "<F>", "<T1>"}, {""}});
  Rule("MulOp", {{"*"}, {"/"}});
  std::vector<std::vector<std::string>> factor;
  for (char v = first; v <= last; ++v) factor.push_back({std::string(1, v)});
  factor.push_back({"(", "<" + name + ">", ")"});
  Rule("F", factor);
}

// The analysis of the grammar given, then the parser of `language`.
inline void AnalyseAndGenerate(int32_t language) {
  char name[80];
  GetGrammarName(name, sizeof name);
  library_calls::Analyse();
  TamberlixCode(&language);
}

}  // namespace bench
