#include "codegen/codegen.h"

#include "analysis/analysis.h"
#include "codegen/parser_writer.h"
#include "output/output.h"
#include "store/run_settings.h"

namespace mv {

bool CodeGen::SelectSets(int32_t nonterminal, const GeneratorArgs& args,
                         std::vector<std::pair<int32_t, int32_t>>& claims,
                         std::vector<std::pair<int32_t, int32_t>>& conflicts) {
  (void)args;
  int32_t flag = -1;
  claims.clear();
  for (const auto& claim : Eng.an.SelectClaims(nonterminal, flag)) claims.emplace_back(claim.Index, claim.Rule);
  conflicts.clear();
  // The clashes as SelectCollisions() gives them, read in place.
  for (auto& clash : Eng.an.Collisions) conflicts.emplace_back(clash.Index, clash.Rule);
  return IsTrue(flag);
}

GeneratorArgs CodeGen::CurrentArgs() {
  GeneratorArgs args;
  const SymbolCounts& counts = Eng.store.Counts;
  args.N = counts.N;
  args.T = counts.T;
  args.S = counts.S;
  args.S1 = counts.S + 1;
  args.R = counts.R;
  return args;
}

void CodeGen::GrammarComment() {
  Eng.out.PrintGrammarComment(" ", 1, Eng.store.Grammar.First, Eng.store.Grammar.Last);
}

void CodeGen::PrintRuleInto(int32_t rule, int32_t nonterminal) { Eng.out.PrintRule(rule, nonterminal); }

}  // namespace mv
