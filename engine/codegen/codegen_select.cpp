#include "codegen/codegen.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "analysis/analysis.h"
#include "codegen/parser_writer.h"
#include "output/output.h"
#include "store/record_memory.h"
#include "store/run_settings.h"

namespace mv {

namespace {

template <class Pairs>
void CopyPairs(CodeGen::IndexRule* into, const Pairs& from) {
  using Pair = std::remove_cvref_t<decltype(*from.data())>;
  // The analysis's pairs are the same two words: long lists go as one block of bytes, short
  // ones in a loop, which costs less than a call.
  if constexpr (std::is_trivially_copyable_v<Pair> && sizeof(Pair) == sizeof(CodeGen::IndexRule) &&
                offsetof(Pair, Index) == offsetof(CodeGen::IndexRule, Index) &&
                offsetof(Pair, Rule) == offsetof(CodeGen::IndexRule, Rule)) {
    if (from.size() > 8) {
      std::memcpy(static_cast<void*>(into), from.data(), from.size() * sizeof(Pair));
      return;
    }
  }
  for (const auto& pair : from) *into++ = {pair.Index, pair.Rule};
}

}  // namespace

// Asked for each answer, and mostly done at the first look: kept inline in SelectSets.
[[gnu::always_inline]] inline CodeGen::IndexRule* CodeGen::AnswerRoom(size_t count) {
  constexpr size_t BlockPairs = size_t(1) << 15;
  // What is left of a block too small for the answer stays unused until the next walk.
  while (BlockInUse < AnswerBlocks.size() &&
         AnswerBlocks[BlockInUse].Capacity - AnswerBlocks[BlockInUse].Used < count)
    ++BlockInUse;
  if (BlockInUse == AnswerBlocks.size()) {
    AnswerBlock& block = AnswerBlocks.emplace_back();
    block.Capacity = std::max(BlockPairs, count);
    block.Items = std::make_unique_for_overwrite<IndexRule[]>(block.Capacity);
  }
  AnswerBlock& block = AnswerBlocks[BlockInUse];
  IndexRule* room = block.Items.get() + block.Used;
  block.Used += count;
  return room;
}

bool CodeGen::SelectSets(int32_t nonterminal, const GeneratorArgs& args, std::span<const IndexRule>& claims,
                         std::span<const IndexRule>& conflicts) {
  (void)args;
  // The answer as found, with the clashes, read in place.
  const auto store = [&](const auto& found, const auto& clashes, bool ll1) {
    IndexRule* room = AnswerRoom(found.size() + clashes.size());
    CopyPairs(room, found);
    CopyPairs(room + found.size(), clashes);
    return SelectAnswer{room, found.size(), clashes.size(), ll1};
  };
  SelectAnswer a{};
  if (!Answering) {
    // The blocks hold this one answer.
    for (AnswerBlock& block : AnswerBlocks) block.Used = 0;
    BlockInUse = 0;
    int32_t flag = -1;
    const auto found = Eng.an.SelectClaims(nonterminal, flag);
    a = store(found, Eng.an.FoundClashes(), IsTrue(flag));
  } else {
    // The answers of records past the pool's numbers are found again each time.
    // The table takes every record number of the pool at its first miss: grown a step at a
    // time, each step would copy it.
    bool kept = nonterminal >= 1 && size_t(nonterminal) < AnswerOf.size();
    if (!kept && nonterminal >= 1) {
      const size_t records = size_t(std::max<int64_t>(Eng.mem.RecordNumberLimit(NonterminalPool), 0));
      kept = size_t(nonterminal) < records;
      if (kept) AnswerOf.resize(records, 0);
    }
    uint32_t answer = kept ? AnswerOf[size_t(nonterminal)] : 0;
    if (answer == 0) {
      // An LL(1) flag is -1 exactly when there is no clash.
      std::span<const Analysis::SelectClaim> found;
      std::span<const SelectCollision> clashes;
      if (UseKeptClaims && Eng.an.KeptSelectClaims(nonterminal, found, clashes)) {
        Answers.push_back(store(found, clashes, clashes.empty()));
      } else {
        int32_t flag = -1;
        found = Eng.an.SelectClaims(nonterminal, flag, false);
        Answers.push_back(store(found, Eng.an.FoundClashes(), IsTrue(flag)));
      }
      answer = uint32_t(Answers.size());
      if (kept) AnswerOf[size_t(nonterminal)] = answer;
    }
    Asked.push_back(answer - 1);
    a = Answers[answer - 1];
  }
  claims = std::span(a.Claims, a.ClaimCount);
  conflicts = std::span(a.Claims + a.ClaimCount, a.ClashCount);
  return a.LL1;
}

void CodeGen::BeginSelectQuestions() {
  Answering = SelectSetsOnce;
  // The answers a report found just before hold as long as nothing they were read from changed.
  UseKeptClaims = Answering && Eng.an.KeptSelectClaimsHold();
  std::fill(AnswerOf.begin(), AnswerOf.end(), 0);
  Answers.clear();
  for (AnswerBlock& block : AnswerBlocks) block.Used = 0;
  BlockInUse = 0;
  Asked.clear();
  // Mostly one answer for each nonterminal.
  const size_t nonterminals = size_t(std::clamp(Eng.store.Counts.N, 0, 1 << 22));
  Answers.reserve(nonterminals);
  Asked.reserve(nonterminals);
}

void CodeGen::EndSelectQuestions() {
  Answering = UseKeptClaims = false;
  if (Asked.empty()) return;
  // Each question gave the previous one's clash records back and took one record per clash of
  // its own: the k-th record of the chain is the same record whichever question held it, and
  // it keeps what the last question with more than k clashes wrote into it. So the records
  // are taken once at the most any question held, each written as that last question wrote
  // it, and then given back down to the last question's clashes.
  std::vector<SelectCollision> most, last;
  for (size_t q = Asked.size(); q-- > 0;) {
    const SelectAnswer& a = Answers[Asked[q]];
    const IndexRule* clashes = a.Claims + a.ClaimCount;
    if (q + 1 == Asked.size())
      for (size_t k = 0; k < a.ClashCount; ++k) last.push_back({clashes[k].Index, clashes[k].Rule});
    for (size_t k = most.size(); k < a.ClashCount; ++k) most.push_back({clashes[k].Index, clashes[k].Rule});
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

void CodeGen::PrintRuleInto(int32_t rule, int32_t nonterminal) { Eng.out.PrintRule(rule, nonterminal); }

}  // namespace mv
