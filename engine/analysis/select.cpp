// Select sets of the alternatives, the LL(1) test and the select-set report.

#include <algorithm>

#include "analysis/analysis.h"
#include "analysis/grammar_walk.h"

namespace mv {

namespace {
constexpr int32_t CollisionPool = 4;
constexpr int32_t CollisionIndex = 2;
constexpr int32_t CollisionRule = 3;
}  // namespace

namespace {
// Where the claims of one question are written, each with one store: there is room for every
// index. The clashes, which have no such bound, are appended to their list.
struct MarkCursor {
  int32_t* Owners;
  Analysis::SelectClaim* Claim;
  std::vector<SelectCollision>& Clashes;
};

// One terminal index of a select set, within the table of owners.
[[gnu::always_inline]] inline void Mark(MarkCursor& at, int32_t index, int32_t rule) {
  int32_t& owner = at.Owners[index];
  // An alternative numbered 0 claims nothing that a later one could clash with.
  if (owner == 0) {
    owner = rule;
    if (rule != 0) *at.Claim++ = {index, rule};
  } else if (owner != rule) {
    at.Clashes.push_back({index, rule});
  }
}
}  // namespace

void Analysis::SelectSetOfAlternative(int32_t nonterminal, std::vector<int32_t>& owners, int32_t& flag) {
  const std::span<const SelectClaim> claims = SelectClaims(nonterminal, flag);
  owners.assign(Owners.size(), 0);
  for (const SelectClaim& claim : claims) owners[size_t(claim.Index)] = claim.Rule;
}

std::span<const Analysis::SelectClaim> Analysis::SelectClaims(int32_t nonterminal, int32_t& flag, bool keepRecords) {
  RecordMemory& m = Eng.mem;
  const int32_t n = Eng.store.Counts.N, t = std::max(Eng.store.Counts.T, 0);
  // The table of owners is cleared claim by claim after each call: only a new terminal count
  // costs a pass over it. Each index 1..t+1 is claimed once at the most: the claims' room is
  // as large.
  if (Owners.size() != size_t(t) + 3) Owners.assign(size_t(t) + 3, 0);
  if (Claims.size() != Owners.size()) Claims.resize(Owners.size());
  Collisions.clear();
  MarkCursor at{Owners.data(), Claims.data(), Collisions};
  const int32_t a = m.IVLR(NonterminalPool, nonterminal, NtmNumber);
  // Rows n+1..n+t+1 are the terminal indexes 1..t+1, all within the table.
  const int64_t elementSteps = m.StepLimit(ElementPool);
  const size_t ownerEnd = Owners.size();
  WalkAlternatives(m, nonterminal, [&](int32_t rec) {
    const int64_t ruleWord = m.RecordWord(RulePool, rec);
    const int32_t r = m.FieldAt(RulePool, ruleWord, RuleNumber);
    const auto markRow = [&](int32_t i) { Mark(at, i - n, r); };
    bool ended = false;
    // The elements up to the first that cannot derive nothing, along the chain as WalkElements
    // takes it.
    const int32_t last = m.FieldAt(RulePool, ruleWord, RuleLastElement);
    int32_t e = last < 1 ? 0 : m.FieldAt(RulePool, ruleWord, RuleFirstElement);
    for (int64_t steps = 0; e >= 1 && steps < elementSteps && !ended; ++steps) {
      const int64_t word = m.RecordWord(ElementPool, e);
      const int32_t kind = m.FieldAt(ElementPool, word, ElemKind);
      const int32_t ref = m.FieldAt(ElementPool, word, ElemReferent);
      if (kind == KindTerminal) {
        const int32_t index = m.IVLR(TerminalPool, ref, TrmNumber);
        if (index >= 1 && size_t(index) + 1 < ownerEnd) Mark(at, index, r);
        ended = true;
      } else if (kind == KindNonterminal) {
        const int64_t head = m.RecordWord(NonterminalPool, ref);
        const int32_t b = m.FieldAt(NonterminalPool, head, NtmNumber);
        if (Region2.What == Holds::BeginsWith) Region2.M.ForEachInRows(b, n + 1, n + t, markRow);
        ended = m.FieldAt(NonterminalPool, head, NtmNullable) != 1;
      }
      if (e == last) break;
      e = m.FieldAt(ElementPool, word, ElemNext);
    }
    // Nothing but empty elements, actions and nullable nonterminals: the follow set selects.
    if (!ended && Region1.What == Holds::FollowedBy) Region1.M.ForEachInRows(a, n + 1, n + t + 1, markRow);
  });
  const std::span<const SelectClaim> claims(Claims.data(), size_t(at.Claim - Claims.data()));
  for (const SelectClaim& claim : claims) Owners[size_t(claim.Index)] = 0;
  flag = Collisions.empty() ? -1 : 0;
  if (keepRecords) KeepCollisionRecords();
  return claims;
}

void Analysis::KeepCollisionRecords(const std::vector<SelectCollision>& clashes) {
  Collisions = clashes;
  KeepCollisionRecords();
}

// The clashes also stand in records of the record memory, as they always did: as if the
// previous nonterminal's chain were given back and a new one taken record by record, so that
// the record memory hands out the same record numbers afterwards.
void Analysis::KeepCollisionRecords() {
  Eng.mem.RefillChain(CollisionPool, SelectCollisionList.First, SelectCollisionList.Last,
                      int64_t(Collisions.size()), [&](int64_t k, auto&& set) {
                        set(CollisionIndex, Collisions[size_t(k)].Index);
                        set(CollisionRule, Collisions[size_t(k)].Rule);
                      });
}

std::vector<SelectCollision> Analysis::SelectCollisions() const { return Collisions; }

}  // namespace mv
