// Select sets of the alternatives, the LL(1) test and the select-set report.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "analysis/analysis.h"
#include "analysis/grammar_walk.h"

namespace mv {

namespace {
constexpr int32_t CollisionPool = 4;
constexpr int32_t CollisionIndex = 2;
constexpr int32_t CollisionRule = 3;

// An (index, number) pair from one word holding the index in its low half: one store, not two.
template <class Pair>
[[gnu::always_inline]] inline void StorePair(Pair* into, uint64_t pair) {
  static_assert(sizeof(Pair) == sizeof(uint64_t) && offsetof(Pair, Index) == 0 && offsetof(Pair, Rule) == 4 &&
                std::endian::native == std::endian::little);
  std::memcpy(static_cast<void*>(into), &pair, sizeof pair);
}
}  // namespace

void Analysis::SelectSetOfAlternative(int32_t nonterminal, std::vector<int32_t>& owners, int32_t& flag) {
  const std::span<const SelectClaim> claims = SelectClaims(nonterminal, flag);
  owners.assign(size_t(std::max(Eng.store.Counts.T, 0)) + 3, 0);
  for (const SelectClaim& claim : claims) owners[size_t(claim.Index)] = claim.Rule;
}

std::span<const Analysis::SelectClaim> Analysis::SelectClaims(int32_t nonterminal, int32_t& flag, bool keepRecords) {
  RecordMemory& m = Eng.mem;
  const int32_t n = Eng.store.Counts.N, t = std::max(Eng.store.Counts.T, 0);
  // Each index 1..t+1 is claimed once at the most: the claims' room is as large.
  if (Claims.size() != size_t(t) + 3) Claims.resize(size_t(t) + 3);
  SelectClaim* claim = Claims.data();
  // The sets are marked a word at a time in the rows' own places: terminal index k is row
  // n + k, bit n + k - 1 of a column. Owned holds the indexes claimed so far, Mine those of
  // the alternative in hand; both span the words of rows n + 1 .. n + t + 1 and are all 0
  // between calls. Only the words marked are cleared again, so that a nonterminal costs its
  // own alternatives and claims, not the terminal count.
  const int32_t base = n >> 6;
  const size_t words = size_t(((n + t) >> 6) - base + 1);
  if (OwnedWords.size() < words) {
    OwnedWords.resize(words, 0);
    MineWords.resize(words, 0);
  }
  uint64_t* const owned = OwnedWords.data();
  uint64_t* const mine = MineWords.data();
  // The marks stay listed for the whole call: the owned words are cleared by the same list.
  MineMarked.clear();
  size_t mineFrom = 0;  // the alternative in hand's first mark
  const auto clearMine = [&] {
    for (size_t k = mineFrom; k < MineMarked.size(); ++k) mine[MineMarked[k]] = 0;
    mineFrom = MineMarked.size();
  };
  const int32_t a = m.IVLR(NonterminalPool, nonterminal, NtmNumber);
  const int64_t elementSteps = m.StepLimit(ElementPool);
  const size_t ownerEnd = size_t(t) + 3;
  // Every column is read over the same rows: their words and masks are worked out once.
  const bool begins = Region2.What == Holds::BeginsWith, follows = Region1.What == Holds::FollowedBy;
  const BitMatrix::RowSpan beginRows = Region2.M.Span(n + 1, n + t), followRows = Region1.M.Span(n + 1, n + t + 1);
  int32_t highest = 0;  // the highest number of an alternative met so far
  size_t clashes = 0;    // in ClashRoom
  bool limited = false;
  WalkAlternatives(m, nonterminal, [&](int32_t rec) {
    const int64_t ruleWord = m.RecordWord(RulePool, rec);
    const int32_t r = m.FieldAt(RulePool, ruleWord, RuleNumber);
    // An index clashes when another alternative's number claimed it. Numbers mostly rise
    // along the chain: only a number met before takes back the claims it made then. An
    // alternative numbered 0 claims nothing, and clashes with every claim.
    clearMine();
    if (r != 0 && r <= highest) {
      for (const SelectClaim* c = Claims.data(); c != claim; ++c)
        if (c->Rule == r) {
          const int32_t at = n + c->Index - 1;
          const uint32_t w = uint32_t((at >> 6) - base);
          mine[w] |= uint64_t(1) << (at & 63);
          MineMarked.push_back(w);
        }
    }
    if (r > highest) highest = r;
    // Within a word the claims and the clashes each go in ascending order, as the rows come.
    // The number is held in hand: a pair written could otherwise be taken to change it. Kept
    // inline in the word loops: it runs for every word of every set read.
    const auto markWord = [&, r](int32_t w, uint64_t bits) __attribute__((always_inline)) {
      const size_t at = size_t(w - base);
      const uint64_t before = owned[at];
      const int32_t first = w * 64 + 1 - n;  // the index of the word's bit 0
      // A pair is stored as one word, the number above the index: the word's first index
      // plus the bit's place carries into no number, as every index written is at least 1.
      const uint64_t pairBase = (uint64_t(uint32_t(r)) << 32) + uint64_t(int64_t(first));
      if (uint64_t fresh = bits & ~before; fresh != 0 && r != 0) {
        owned[at] = before | fresh;
        mine[at] |= fresh;
        MineMarked.push_back(uint32_t(at));
        SelectClaim* into = claim;
        for (; fresh != 0; fresh &= fresh - 1) StorePair(into++, pairBase + uint64_t(std::countr_zero(fresh)));
        claim = into;
      }
      if (uint64_t clash = bits & before & ~mine[at]; clash != 0) {
        // Written in place: a word holds 64 clashes at the most.
        if (ClashRoom.size() < clashes + 64) ClashRoom.resize(std::max(ClashRoom.size() * 2, clashes + 64));
        SelectCollision* into = ClashRoom.data() + clashes;
        for (; clash != 0; clash &= clash - 1) StorePair(into++, pairBase + uint64_t(std::countr_zero(clash)));
        clashes = size_t(into - ClashRoom.data());
      }
    };
    bool ended = false;
    // The elements up to the first that cannot derive nothing, along the chain as WalkElements
    // takes it.
    const int32_t last = m.FieldAt(RulePool, ruleWord, RuleLastElement);
    int32_t e = last < 1 ? 0 : m.FieldAt(RulePool, ruleWord, RuleFirstElement);
    int64_t steps = 0;
    for (; e >= 1 && steps < elementSteps && !ended; ++steps) {
      const int64_t word = m.RecordWord(ElementPool, e);
      const int32_t kind = m.FieldAt(ElementPool, word, ElemKind);
      const int32_t ref = m.FieldAt(ElementPool, word, ElemReferent);
      if (kind == KindTerminal) {
        const int32_t index = m.IVLR(TerminalPool, ref, TrmNumber);
        if (index >= 1 && size_t(index) + 1 < ownerEnd) {
          const int32_t at = n + index - 1;
          markWord(at >> 6, uint64_t(1) << (at & 63));
        }
        ended = true;
      } else if (kind == KindNonterminal) {
        const int64_t head = m.RecordWord(NonterminalPool, ref);
        const int32_t b = m.FieldAt(NonterminalPool, head, NtmNumber);
        if (begins) Region2.M.ForEachWordInSpan(b, beginRows, markWord);
        ended = m.FieldAt(NonterminalPool, head, NtmNullable) != 1;
      }
      if (e == last) break;
      e = m.FieldAt(ElementPool, word, ElemNext);
    }
    if (steps >= elementSteps) limited = true;
    // Nothing but empty elements, actions and nullable nonterminals: the follow set selects.
    if (!ended && follows) Region1.M.ForEachWordInSpan(a, followRows, markWord);
  });
  const std::span<const SelectClaim> claims(Claims.data(), size_t(claim - Claims.data()));
  // A word is owned only once a fresh claim marked it in the alternative's words too: a word
  // of many claims is cleared once, not once for each claim.
  clearMine();
  for (const uint32_t w : MineMarked) owned[w] = 0;
  MineMarked.clear();
  FoundClashCount = clashes;
  ClaimsWalkLimited = limited;
  flag = clashes == 0 ? -1 : 0;
  if (keepRecords) {
    Collisions.assign(ClashRoom.data(), ClashRoom.data() + clashes);
    KeepCollisionRecords();
  }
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

// Only the relations' words that SelectClaims reads: rows n + 1 .. n + t (+ 1) of every column.
void Analysis::SelectInputWords(std::vector<uint64_t>& into) const {
  const int32_t n = Eng.store.Counts.N, t = std::max(Eng.store.Counts.T, 0);
  into.clear();
  const auto add = [&](const Region& region, Holds holds, int32_t last) {
    into.push_back(region.What == holds);
    if (region.What != holds) return;
    const int32_t cols = region.M.ColCount();
    into.push_back(uint64_t(uint32_t(region.M.RowCount())) << 32 | uint32_t(cols));
    const BitMatrix::RowSpan rows = region.M.Span(n + 1, last);
    if (rows.LastWord < rows.FirstWord || cols < 1) return;
    // Copied a column's span at a time: the report pays for this once.
    const size_t span = size_t(rows.LastWord - rows.FirstWord + 1);
    size_t at = into.size();
    into.resize(at + span * size_t(cols));
    for (int32_t j = 1; j <= cols; ++j, at += span) {
      const uint64_t* c = region.M.Column(j) + rows.FirstWord;
      std::copy(c, c + span, into.data() + at);
      into[at] &= rows.FirstMask;
      into[at + span - 1] &= rows.LastMask;
    }
  };
  add(Region2, Holds::BeginsWith, n + t);
  add(Region1, Holds::FollowedBy, n + t + 1);
}

void Analysis::DropKeptSelectClaims() {
  Kept.Held = false;
  Kept.Answers.clear();
  Kept.Claims.clear();
  Kept.Clashes.clear();
}

void Analysis::StartKeepingSelectClaims() {
  DropKeptSelectClaims();
  Kept.Held = true;
  Kept.WriteMark = Eng.mem.WriteMark();
  Kept.N = Eng.store.Counts.N;
  Kept.T = Eng.store.Counts.T;
  SelectInputWords(Kept.Inputs);
}

std::span<const Analysis::SelectClaim> Analysis::SelectClaimsKept(int32_t nonterminal, int32_t& flag) {
  // A write since the last answer (a report turns numbers and narrows chains as it prints) may
  // have changed what the answers so far were read from; the clash records' own writes do not.
  if (Kept.WriteMark != Eng.mem.WriteMark()) {
    Kept.Answers.clear();
    Kept.Claims.clear();
    Kept.Clashes.clear();
  }
  const std::span<const SelectClaim> claims = SelectClaims(nonterminal, flag);
  Kept.WriteMark = Eng.mem.WriteMark();
  // Places are held in 32 bits: a grammar whose answers outgrow them keeps no more.
  const bool fits = Kept.Claims.size() + claims.size() < UINT32_MAX &&
                    Kept.Clashes.size() + Collisions.size() < UINT32_MAX && Kept.Answers.size() < UINT32_MAX;
  if (Kept.Held && !ClaimsWalkLimited && fits && Eng.mem.FitByRecord(Kept.AnswerAt, NonterminalPool, nonterminal)) {
    Kept.Answers.push_back({nonterminal, uint32_t(Kept.Claims.size()), uint32_t(claims.size()),
                            uint32_t(Kept.Clashes.size()), uint32_t(Collisions.size())});
    Kept.AnswerAt[size_t(nonterminal)] = uint32_t(Kept.Answers.size());
    Kept.Claims.insert(Kept.Claims.end(), claims.begin(), claims.end());
    Kept.Clashes.insert(Kept.Clashes.end(), Collisions.begin(), Collisions.end());
  }
  return claims;
}

bool Analysis::KeptSelectClaimsHold() {
  if (!Kept.Held) return false;
  bool hold = Kept.WriteMark == Eng.mem.WriteMark() && Kept.N == Eng.store.Counts.N && Kept.T == Eng.store.Counts.T;
  if (hold) {
    SelectInputWords(Kept.Scratch);
    hold = Kept.Scratch == Kept.Inputs;
  }
  if (!hold) DropKeptSelectClaims();
  return hold;
}

bool Analysis::KeptSelectClaims(int32_t nonterminal, std::span<const SelectClaim>& claims,
                                std::span<const SelectCollision>& clashes) const {
  if (!Kept.Held || nonterminal < 1 || size_t(nonterminal) >= Kept.AnswerAt.size()) return false;
  const uint32_t at = Kept.AnswerAt[size_t(nonterminal)];
  // A place left from answers dropped since is not this nonterminal's.
  if (at < 1 || at > Kept.Answers.size() || Kept.Answers[at - 1].Nonterminal != nonterminal) return false;
  const KeptAnswer& a = Kept.Answers[at - 1];
  claims = std::span(Kept.Claims.data() + a.ClaimsFrom, a.ClaimCount);
  clashes = std::span(Kept.Clashes.data() + a.ClashesFrom, a.ClashCount);
  return true;
}

}  // namespace mv
