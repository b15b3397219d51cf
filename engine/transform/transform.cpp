// Steps that the transformations share: reading alternatives and names, making new names,
// alternatives and element copies through the builder, corner substitution, and taking out
// the nonterminals that a rewrite left unreachable.
#include "transform/transform.h"

#include <algorithm>

#include "analysis/grammar_walk.h"
#include "store/builder.h"
#include "transform/extraneous.h"

namespace mv {

Transform::Transform(RecordMemory& mem, GrammarStore& store, Builder& builder, Analysis& an,
                     Extraneous& extra, Output& out)
    : Eng{mem, store, builder, an, extra, out} {}

void Transform::InitRun() {
  ClashList.clear();
  ClashHistory.clear();
  CornerList.clear();
  CornerRules.clear();
  // A history a stopped run left half written is dropped.
  HistoryFile.Abandon();
}

void Transform::Run(const std::function<void()>& body) {
  GrammarStore& st = Eng.store;
  const bool saved = st.GiveBackSwitch;
  st.GiveBackSwitch = false;
  // A reading stopped inside a negated class must not turn the copies' terminals into classes.
  Eng.builder.CharacterClass.Negated = false;
  const std::vector<int32_t> before = Unreachable();
  try {
    body();
    RemoveNewlyUnreachable(before);
  } catch (...) {
    st.GiveBackSwitch = saved;
    throw;
  }
  st.GiveBackSwitch = saved;
}

// A sorted list and a flag per member instead of hash sets: this runs twice for every
// transformation call, and a node per nonterminal made it the call's main cost.
std::vector<int32_t> Transform::Unreachable() const {
  const RecordMemory& m = Eng.mem;
  const GrammarStore& st = Eng.store;
  std::vector<int32_t> all;
  WalkGrammar(m, st, [&](int32_t a) { all.push_back(a); });
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  std::vector<uint8_t> reached(all.size(), 0);
  // Its place in all, or all.size() for a nonterminal outside the grammar.
  const auto place = [&](int32_t a) {
    const auto it = std::lower_bound(all.begin(), all.end(), a);
    return it != all.end() && *it == a ? size_t(it - all.begin()) : all.size();
  };
  std::vector<int32_t> queue;
  if (st.Grammar.First >= 1) {
    const size_t p = place(st.Grammar.First);
    if (p < all.size()) reached[p] = 1;
    queue.push_back(st.Grammar.First);
  }
  for (size_t next = 0; next < queue.size(); ++next) {
    WalkAlternatives(m, queue[next], [&](int32_t r) {
      WalkElements(m, r, [&](int32_t e) {
        if (m.IVLR(ElementPool, e, ElemKind) != KindNonterminal) return;
        const int32_t b = m.IVLR(ElementPool, e, ElemReferent);
        const size_t p = place(b);
        if (p < all.size() && !reached[p]) {
          reached[p] = 1;
          queue.push_back(b);
        }
      });
    });
  }
  size_t kept = 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (!reached[i]) all[kept++] = all[i];
  all.resize(kept);
  return all;
}

void Transform::RemoveNewlyUnreachable(const std::vector<int32_t>& before) {
  RecordMemory& m = Eng.mem;
  GrammarStore& st = Eng.store;
  const std::vector<int32_t> now = Unreachable();
  std::vector<int32_t> gone;
  WalkGrammar(m, st, [&](int32_t a) {
    if (std::binary_search(now.begin(), now.end(), a) && !std::binary_search(before.begin(), before.end(), a))
      gone.push_back(a);
  });
  if (gone.empty()) return;
  Chain list;
  for (int32_t a : gone) {
    m.DetachRecord(NonterminalPool, NtmNext, NtmBack, st.Grammar.First, st.Grammar.Last, a);
    m.LinkRecord(NonterminalPool, NtmNext, NtmBack, list.First, list.Last, a);
  }
  Eng.extra.DeleteRulesOf(list.First, list.Last);
}

// The members of a chain from first to last, up to the first one met again: a chain that runs
// round (as arbitrary builder calls can leave it) gives each member once, as a whole chain
// would, so that it is copied or moved once instead of once per step round the loop. The
// walk also ends after as many steps as the pool has records.
std::vector<int32_t> Transform::DistinctChain(int32_t pool, int32_t link, int32_t first, int32_t last) const {
  std::vector<int32_t> list;
  AppendDistinctChain(pool, link, first, last, list);
  return list;
}

void Transform::AppendDistinctChain(int32_t pool, int32_t link, int32_t first, int32_t last,
                                    std::vector<int32_t>& list) const {
  WalkDistinctChain(pool, link, first, last, [&](int32_t r) {
    list.push_back(r);
    return true;
  });
}

template <class Visit>
void Transform::WalkDistinctChain(int32_t pool, int32_t link, int32_t first, int32_t last, Visit&& visit) const {
  const RecordMemory& m = Eng.mem;
  if (++SeenStamp == 0) {
    std::fill(Seen.begin(), Seen.end(), 0);
    SeenStamp = 1;
  }
  const int64_t limit = m.StepLimit(pool);
  int64_t members = 0;
  for (int32_t r = first; r >= 1 && members < limit; ++members) {
    // A link to no record of the pool ends the chain there, as its next link reads 0; only
    // records index the marks, so a stray link cannot make them large.
    if (!m.IsRecord(pool, r)) {
      visit(r);
      break;
    }
    if (size_t(r) >= Seen.size()) Seen.resize(size_t(r) + 1, 0);
    if (Seen[size_t(r)] == SeenStamp) break;
    Seen[size_t(r)] = SeenStamp;
    if (!visit(r) || r == last) break;
    r = m.IVLR(pool, r, link);
  }
}

std::vector<int32_t> Transform::Alternatives(int32_t nonterminal) const {
  const RecordMemory& m = Eng.mem;
  const int32_t last = m.IVLR(NonterminalPool, nonterminal, NtmLastRule);
  if (last < 1) return {};
  return DistinctChain(RulePool, RuleNext, m.IVLR(NonterminalPool, nonterminal, NtmFirstRule), last);
}

std::vector<int32_t> Transform::Elements(int32_t rule) const {
  std::vector<int32_t> list;
  AppendElements(rule, list);
  return list;
}

void Transform::AppendElements(int32_t rule, std::vector<int32_t>& list) const {
  const RecordMemory& m = Eng.mem;
  const int32_t first = m.IVLR(RulePool, rule, RuleFirstElement);
  const int32_t last = m.IVLR(RulePool, rule, RuleLastElement);
  if (first >= 1 && last >= 1) AppendDistinctChain(ElementPool, ElemNext, first, last, list);
}

int32_t Transform::FirstNonAction(int32_t rule) const {
  // Along the elements as Elements lists them, without the list: the corner is looked for
  // once per alternative and mostly found at once.
  const RecordMemory& m = Eng.mem;
  const int32_t first = m.IVLR(RulePool, rule, RuleFirstElement);
  const int32_t last = m.IVLR(RulePool, rule, RuleLastElement);
  int32_t found = 0;
  if (first >= 1 && last >= 1)
    WalkDistinctChain(ElementPool, ElemNext, first, last, [&](int32_t e) {
      if (m.IVLR(ElementPool, e, ElemKind) != KindAction) found = e;
      return found == 0;
    });
  return found;
}

int32_t Transform::Corner(int32_t rule) const {
  int32_t e = FirstNonAction(rule);
  return e >= 1 && Eng.mem.IVLR(ElementPool, e, ElemKind) == KindNonterminal ? e : 0;
}

std::vector<int32_t> Transform::NameCodes(int32_t pool, int32_t record) const {
  const RecordMemory& m = Eng.mem;
  std::vector<int32_t> codes;
  int32_t first = m.IVLR(pool, record, NtmNameFirst), last = m.IVLR(pool, record, NtmNameLast);
  if (first < 1 || last < 1) return codes;
  WalkChain(m, NameCharPool, CharNext, first, last,
            [&](int32_t c) { codes.push_back(m.IVLR(NameCharPool, c, CharCode)); });
  return codes;
}

std::string Transform::Name(int32_t pool, int32_t record) const {
  const RecordMemory& m = Eng.mem;
  const int32_t first = m.IVLR(pool, record, NtmNameFirst), last = m.IVLR(pool, record, NtmNameLast);
  if (first < 1 || last < 1) return {};
  return Eng.store.NameText(first, last);
}

void Transform::Spell(const std::vector<int32_t>& codes) {
  Eng.builder.BKSNAI();
  for (int32_t c : codes) Eng.builder.BKSSYM(c);
}

void Transform::Spell(const std::string& text) {
  Eng.builder.BKSNAI();
  for (unsigned char c : text) Eng.builder.BKSSYM(c);
}

std::string Transform::NewNonterminalName(const std::string& wanted) {
  GrammarStore& st = Eng.store;
  for (int32_t n = 1;; ++n) {
    std::string name = n == 1 ? wanted : wanted + "_" + std::to_string(n);
    Spell(name);
    const Chain chars = Eng.builder.CurrentName.Chars;
    st.FindOrAddNonterminal(chars.First, chars.Last);
    if (!st.Found) return name;
  }
}

void Transform::OpenAlternative(int32_t nonterminal) {
  Spell(NameCodes(NonterminalPool, nonterminal));
  Eng.builder.BKSNLI();
}

void Transform::OpenAlternative(const std::string& name) {
  Spell(name);
  Eng.builder.BKSNLI();
}

void Transform::AppendNonterminal(const std::string& name) {
  Spell(name);
  Eng.builder.BKSNTM();
}

bool Transform::CopyElement(int32_t element) {
  const RecordMemory& m = Eng.mem;
  const int32_t referent = m.IVLR(ElementPool, element, ElemReferent);
  switch (m.IVLR(ElementPool, element, ElemKind)) {
    case KindNonterminal:
      Spell(NameCodes(NonterminalPool, referent));
      Eng.builder.BKSNTM();
      return true;
    case KindTerminal:
      Spell(NameCodes(TerminalPool, referent));
      Eng.builder.BKSTRM();
      return true;
    case KindAction:
      Spell(NameCodes(ActionPool, referent));
      Eng.builder.BKSACR();
      return true;
    default:
      return false;
  }
}

void Transform::Detach(int32_t nonterminal, int32_t rule) {
  RecordMemory& m = Eng.mem;
  int32_t head = m.IVLR(NonterminalPool, nonterminal, NtmFirstRule);
  int32_t tail = m.IVLR(NonterminalPool, nonterminal, NtmLastRule);
  m.DetachRecord(RulePool, RuleNext, RuleBack, head, tail, rule);
  m.VLW(NonterminalPool, nonterminal, NtmFirstRule, head);
  m.VLW(NonterminalPool, nonterminal, NtmLastRule, tail);
}

void Transform::SubstituteCorner(int32_t a, int32_t r) {
  const RecordMemory& m = Eng.mem;
  const std::vector<int32_t> elements = Elements(r);
  const int32_t corner = Corner(r);
  if (corner < 1) return;
  size_t at = 0;
  while (elements[at] != corner) ++at;
  const int32_t b = m.IVLR(ElementPool, corner, ElemReferent);
  // Taken before anything is appended: when b is a itself, its chain grows below.
  const std::vector<int32_t> replacements = Alternatives(b);
  for (int32_t rb : replacements) {
    OpenAlternative(a);
    bool appended = false, fromB = false, bEmpty = false, fromRest = false;
    for (size_t i = 0; i < at; ++i) appended = CopyElement(elements[i]) || appended;
    // Every element of rb is copied, also those after an empty element.
    for (int32_t e : Elements(rb)) {
      if (CopyElement(e)) fromB = true;
      else bEmpty = true;
    }
    for (size_t i = at + 1; i < elements.size(); ++i) fromRest = CopyElement(elements[i]) || fromRest;
    appended = appended || fromB || fromRest;
    if (!appended || (!fromB && bEmpty && at + 1 == elements.size())) Eng.builder.BKSNUL();
    Eng.builder.BKSEND();
  }
  Detach(a, r);
}

}  // namespace mv
