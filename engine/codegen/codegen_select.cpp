#include "codegen/codegen.h"

#include <algorithm>

#include "analysis/analysis.h"
#include "codegen/parser_writer.h"
#include "output/output.h"
#include "store/run_settings.h"

namespace mv {

bool CodeGen::SelectSets(int32_t nonterminal, const GeneratorArgs& args, std::span<const IndexRule>& claims,
                         std::span<const IndexRule>& conflicts) {
  (void)args;
  // The answer's claims and clashes are appended to the flat lists in one piece each.
  const auto append = [](std::vector<IndexRule>& to, const auto& from) {
    const size_t at = to.size();
    to.resize(at + from.size());
    IndexRule* into = to.data() + at;
    for (const auto& item : from) *into++ = {item.Index, item.Rule};
  };
  if (!Answering) {
    // The lists hold this one answer.
    int32_t flag = -1;
    AnsweredClaims.clear();
    append(AnsweredClaims, Eng.an.SelectClaims(nonterminal, flag));
    AnsweredClashes.clear();
    // The clashes as SelectCollisions() gives them, read in place.
    append(AnsweredClashes, Eng.an.Collisions);
    claims = AnsweredClaims;
    conflicts = AnsweredClashes;
    return IsTrue(flag);
  }
  // Bounded (a few MB): the answers of records past this are found again each time.
  constexpr size_t Records = size_t(1) << 20;
  const bool kept = nonterminal >= 1 && size_t(nonterminal) < Records;
  if (kept && size_t(nonterminal) >= AnswerOf.size())
    AnswerOf.resize(std::min(std::max(size_t(nonterminal) + 1, AnswerOf.size() * 2), Records), 0);
  uint32_t answer = kept ? AnswerOf[size_t(nonterminal)] : 0;
  if (answer == 0) {
    int32_t flag = -1;
    SelectAnswer found{AnsweredClaims.size(), 0, AnsweredClashes.size(), 0, false};
    append(AnsweredClaims, Eng.an.SelectClaims(nonterminal, flag, false));
    append(AnsweredClashes, Eng.an.Collisions);
    found.ClaimsEnd = AnsweredClaims.size();
    found.ClashesEnd = AnsweredClashes.size();
    found.LL1 = IsTrue(flag);
    Answers.push_back(found);
    answer = uint32_t(Answers.size());
    if (kept) AnswerOf[size_t(nonterminal)] = answer;
  }
  Asked.push_back(answer - 1);
  const SelectAnswer& a = Answers[answer - 1];
  claims = std::span(AnsweredClaims).subspan(a.Claims, a.ClaimsEnd - a.Claims);
  conflicts = std::span(AnsweredClashes).subspan(a.Clashes, a.ClashesEnd - a.Clashes);
  return a.LL1;
}

void CodeGen::BeginSelectQuestions() {
  Answering = SelectSetsOnce;
  std::fill(AnswerOf.begin(), AnswerOf.end(), 0);
  Answers.clear();
  AnsweredClaims.clear();
  AnsweredClashes.clear();
  Asked.clear();
}

void CodeGen::EndSelectQuestions() {
  Answering = false;
  if (Asked.empty()) return;
  // Each question gave the previous one's clash records back and took one record per clash of
  // its own: the k-th record of the chain is the same record whichever question held it, and
  // it keeps what the last question with more than k clashes wrote into it. So the records
  // are taken once at the most any question held, each written as that last question wrote
  // it, and then given back down to the last question's clashes.
  std::vector<SelectCollision> most, last;
  for (size_t q = Asked.size(); q-- > 0;) {
    const SelectAnswer& a = Answers[Asked[q]];
    if (q + 1 == Asked.size())
      for (size_t k = a.Clashes; k < a.ClashesEnd; ++k)
        last.push_back({AnsweredClashes[k].Index, AnsweredClashes[k].Rule});
    for (size_t k = a.Clashes + most.size(); k < a.ClashesEnd; ++k)
      most.push_back({AnsweredClashes[k].Index, AnsweredClashes[k].Rule});
  }
  Eng.an.KeepCollisionRecords(most);
  Eng.an.KeepCollisionRecords(last);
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
