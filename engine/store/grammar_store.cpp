/*
 * Keeps the grammar as records in the record memory: nonterminals, terminals and actions are each
 * found or added by name. A name is looked up through one of three ranges of NameTable bucket
 * chains, and beside them a NameKeyIndex per table; build probes and remembered lookups save
 * walking a name chain again. Rules are built in a fixed order: OpenRuleAlternative starts a rule
 * record with an empty element chain in CurrentAlternative, the Add*Element calls append to that
 * chain, and CloseAlternative writes the chain's ends back into the rule record. NameEpoch moves
 * on whenever a name may leave the tables, so older probes and lookups are no longer used.
 */
#include "store/grammar_store.h"

#include <algorithm>
#include <cstdlib>

#include "store/record_memory.h"

namespace mv {

// resize both pads with blanks and cuts: "ab" at length 4 gives "ab  ", and "abcdef" at length 4
// gives "abcd".
std::string Padded(std::string text, size_t length) {
  text.resize(length, ' ');
  return text;
}

// An empty or all-blank text gives an empty string, because find_last_not_of returns npos.
std::string TrimmedRight(const std::string& text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

GrammarStore::GrammarStore(RecordMemory& mem) : Eng{mem} { InitGrammarStore(); }

// The epoch moves on and TakenNames is emptied, so no probe or remembered lookup from an earlier
// run is used. NameTable and the indexes keep their contents.
void GrammarStore::InitGrammarStore() {
  Grammar = Terminals = Actions = GrammarName = Chain{};
  GrammarNameOpen = true;
  CurrentAlternative = AlternativeState{};
  CurrentAction = 0;
  Found = false;
  GiveBackSwitch = true;
  Fields = ChainFields{};
  TakenNames.clear();
  ++NameEpoch;
  CollisionReportFlag = true;
  GenerationLogFlag = true;

  const std::string blank(OptionTextLength, ' ');
  UserTitle = UserScanner = UserErrorReaction = blank;
  UserExternal = Padded("EXTERNAL NEXT,ERRJOB", OptionTextLength);
  static const char* const templates[6] = {
      "$LOC=IVLOFF($NQURC)",
      "CALL VLW($NQURC,$LOC,$NFRET,$RETUR)",
      "CALL VLSPSH($NQURC,$LNKRC,$RCTOP,$LOC)",
      "$RETUR=IVLR($NQURC,$RCTOP,$NFRET)",
      "CALL VLSPOP($NQURC,$LNKRC,$RCTOP,$LOC)",
      "CALL VLON($NQURC,$LOC)",
  };
  // Each of the six templates is blank-padded to OptionTextLength, like the other option texts.
  for (size_t i = 0; i < 6; ++i) F77StackTemplates[i] = Padded(templates[i], OptionTextLength);
  UserDeclarations.assign(OptionLines, blank);
  UserPreParse.assign(OptionLines, blank);
  UserPostParse.assign(OptionLines, blank);

  GrammarFileName = Padded("GrammarTmp.grm", FileNameLength);
  OutputFileName = Padded("ResultTmp.for", FileNameLength);
  ResultBaseName = Padded("ListingTmp.lst", FileNameLength);
}

// The epoch moves first, so a probe or remembered head of the old tables can never lead into the
// emptied ones.
void GrammarStore::ClearNameTables() {
  ++NameEpoch;
  NameTable.fill(0);
  for (auto& index : NameIndex) index.Clear();
}

// The term is |code mod 256| + 1, always in 1..256. For a byte code 0..254 this equals code + 1,
// the term AddToProbe adds on its fast path; for example 'A' (65) gives 66.
int64_t GrammarStore::HashTerm(int32_t code) { return std::llabs(int64_t(code) % 256) + 1; }

// A code 0..254 is one byte. Any other code is the marker 255 followed by its four bytes, low byte
// first; for example 300 gives 255, 44, 1, 0, 0. A one-byte code is never 255, so the marker
// cannot be misread.
size_t GrammarStore::KeyBytes(int32_t code, char (&bytes)[5]) {
  bytes[0] = char(code);
  if (code >= 0 && code < 255) return 1;
  bytes[0] = char(255);
  size_t n = 1;
  for (int shift = 0; shift < 32; shift += 8) bytes[n++] = char(uint32_t(code) >> shift);
  return n;
}

void GrammarStore::AppendKeyCode(std::string& key, int32_t code) {
  char bytes[5];
  key.append(bytes, KeyBytes(code, bytes));
}

// Adds the same sum term and the same key bytes that NameHash and NameKey produce for a wide code.
// This keeps a probe's key and bucket equal to those of a walked chain.
void GrammarStore::AddWideCodeToProbe(NameProbe& probe, int32_t code) {
  probe.Sum += HashTerm(code);
  char bytes[5];
  const size_t n = KeyBytes(code, bytes);
  for (size_t i = 0; i < n; ++i) {
    probe.Key.Push(bytes[i]);
    probe.KeyHash = NameKeyIndex::Step(probe.KeyHash, uint8_t(bytes[i]));
  }
}

// Only a probe begun in the current epoch and covering exactly first..last stands in for the
// chain. With the index off, null forces every lookup to walk.
const NameProbe* GrammarStore::ProbeOf(int32_t first, int32_t last) const {
  if (first < 1 || !NameIndexOn) return nullptr;
  for (const NameProbe* p : {&Spelled, &Built})
    if (p->Epoch == NameEpoch && p->Of.First == first && p->Of.Last == last) return p;
  return nullptr;
}

// The give-back counts are kept per size class, so any record of the same length given back
// anywhere changes the stamp.
NameStamp GrammarStore::StampOf(int32_t pool) const {
  return NameStamp{NameEpoch, Eng.mem.GiveBacks(RecordMemory::SizeClass(pool)),
                   Eng.mem.GiveBacks(RecordMemory::SizeClass(NameCharPool))};
}

// Lookups are always stamped with the nonterminal pool, the only pool whose lookups are
// remembered.
NameLookup GrammarStore::Remembered(int32_t first, int32_t last, int32_t record) const {
  return NameLookup{Chain{first, last}, record, StampOf(NonterminalPool)};
}

// The record was found under the same stamp, so it still carries the name; the chain looked
// up is the same records, whose codes nothing writes over while the stamp holds.
bool GrammarStore::StillLeads(const NameLookup& lookup, int32_t first, int32_t last) const {
  return first >= 1 && NameIndexOn && lookup.Record >= 1 && lookup.Name == Chain{first, last} &&
         lookup.Stamp == StampOf(NonterminalPool);
}

namespace {

// A name's bucket from the sum of its characters' terms. The usual modulus is a constant, which
// takes no division.
int32_t BucketOfSum(int64_t sum, int32_t modulus) {
  // The sum is positive, so the result lies in 0..modulus-1 and is added to the table's first
  // bucket. For example, a sum of 300 gives 45, which is nonterminal bucket 46.
  if (modulus < 1) return 0;
  return int32_t(modulus == NameHashModulus ? sum % NameHashModulus : sum % modulus);
}

}  // namespace

// Name chains are walked with a bound: a chain that runs into a loop ends there.
int32_t GrammarStore::NameHash(int32_t modulus, int32_t first, int32_t last) const {
  // Stops after the chain's last record, at a link below 1, or after StepLimit steps.
  const RecordMemory& mem = Eng.mem;
  int64_t sum = 0;
  const int64_t limit = mem.StepLimit(NameCharPool);
  for (int64_t c = first, steps = 0; c >= 1 && steps < limit; ++steps) {
    int32_t code = mem.IVLR(NameCharPool, int32_t(c), CharCode);
    sum += HashTerm(code);
    if (c == last) break;
    c = mem.IVLR(NameCharPool, int32_t(c), CharNext);
  }
  return BucketOfSum(sum, modulus);
}

// The codes are compared in pairs. Both chains must reach their last records on the same step;
// chains that both run out at a link below 1 also count as equal. A walk that hits the bound
// counts as different.
bool GrammarStore::SameName(int32_t first1, int32_t last1, int32_t first2, int32_t last2) const {
  const RecordMemory& mem = Eng.mem;
  int32_t a = first1, b = first2;
  for (int64_t steps = 0, limit = mem.StepLimit(NameCharPool); a >= 1 && b >= 1; ++steps) {
    if (steps >= limit) return false;
    if (mem.IVLR(NameCharPool, a, CharCode) != mem.IVLR(NameCharPool, b, CharCode)) return false;
    bool endA = a == last1, endB = b == last2;
    if (endA || endB) return endA && endB;
    a = mem.IVLR(NameCharPool, a, CharNext);
    b = mem.IVLR(NameCharPool, b, CharNext);
  }
  return a < 1 && b < 1;
}

// The key is used up one code's bytes at a time; the end mark must match how the chain ended. For
// example, chain a,b ending at its last record matches "abL" but not "abR".
bool GrammarStore::ChainHasKey(int32_t first, int32_t last, std::string_view key) const {
  const RecordMemory& mem = Eng.mem;
  char bytes[5];
  std::string_view rest = key;
  const int64_t limit = mem.StepLimit(NameCharPool);
  for (int64_t steps = 0; first >= 1; ++steps) {
    if (steps >= limit) return false;
    const size_t n = KeyBytes(mem.IVLR(NameCharPool, first, CharCode), bytes);
    if (rest.substr(0, n) != std::string_view(bytes, n)) return false;
    rest.remove_prefix(n);
    if (first == last) return rest == "L";
    first = mem.IVLR(NameCharPool, first, CharNext);
  }
  return rest == "R";
}

// Each code keeps only its low 8 bits. The 64-byte run is flushed whenever it fills, and once more
// at the end.
std::string GrammarStore::NameText(int32_t first, int32_t last) const {
  // The codes are gathered on the stack and go into the text a run at a time: a text grown by
  // each code would be taken anew as it grows past its inline room.
  std::string text;
  char run[64];
  size_t n = 0;
  const RecordMemory& mem = Eng.mem;
  const int64_t limit = mem.StepLimit(NameCharPool);
  int64_t steps = 0;
  for (int32_t c = first; c >= 1 && steps < limit; ++steps) {
    // The record is checked once for both its fields, read before any byte is stored.
    const int64_t word = mem.RecordWord(NameCharPool, c);
    const int32_t code = mem.FieldAt(NameCharPool, word, CharCode);
    const int32_t next = mem.FieldAt(NameCharPool, word, CharNext);
    run[n++] = char(code & 0xFF);
    if (n == sizeof run) {
      text.append(run, n);
      n = 0;
    }
    if (c == last) break;
    c = next;
  }
  text.append(run, n);
  return text;
}

// For example, chain a,b that ends at its last record gives "abL". A loop gives an empty key, and
// FindOrAddName then leaves the index out.
std::string GrammarStore::NameKey(int32_t first, int32_t last) const {
  const RecordMemory& mem = Eng.mem;
  std::string key;
  const int64_t limit = mem.StepLimit(NameCharPool);
  for (int64_t steps = 0; first >= 1; ++steps) {
    if (steps >= limit) return std::string();
    AppendKeyCode(key, mem.IVLR(NameCharPool, first, CharCode));
    if (first == last) return key.push_back('L'), key;
    first = mem.IVLR(NameCharPool, first, CharNext);
  }
  key.push_back('R');
  return key;
}

// The table follows from the first bucket of its range. When the stamp changes, the index counts
// as trusted only if it is empty at that moment, and it stays trusted while the stamp holds.
NameKeyIndex* GrammarStore::IndexOf(int32_t pool, int32_t firstBucket, int32_t modulus, bool& trusted) {
  trusted = false;
  if (!NameIndexOn || modulus != NameHashModulus) return nullptr;
  size_t table = 0;
  switch (firstBucket) {
    case NonterminalBuckets:
      table = 0;
      break;
    case TerminalBuckets:
      table = 1;
      break;
    case ActionBuckets:
      table = 2;
      break;
    default:
      return nullptr;
  }
  const NameStamp now = StampOf(pool);
  if (!(IndexStamp[table] == now)) {
    IndexStamp[table] = now;
    IndexTrusted[table] = NameIndex[table].IsEmpty();
  }
  trusted = IndexTrusted[table];
  return &NameIndex[table];
}

// The epoch moves even if the bit was not set.
void GrammarStore::NameReleased(int32_t first) {
  ++NameEpoch;
  if (NameTaken(first)) TakenNames[size_t(first) >> 6] &= ~TakenBit(first);
}

// The codes are gathered before any record is appended; a chain with first below 1 gives an empty
// Chain.
Chain GrammarStore::CopyName(int32_t first, int32_t last) {
  RecordMemory& mem = Eng.mem;
  std::vector<int32_t> codes;
  for (int32_t c = first; c >= 1 && int64_t(codes.size()) < mem.StepLimit(NameCharPool);) {
    codes.push_back(mem.IVLR(NameCharPool, c, CharCode));
    if (c == last) break;
    c = mem.IVLR(NameCharPool, c, CharNext);
  }
  Chain copy;
  for (int32_t code : codes) mem.AppendRecord(NameCharPool, CharNext, copy.First, copy.Last, CharCode, code);
  return copy;
}

// Field 5 links the bucket chain; field 6 of the bucket's first record holds the bucket's last
// record. The index entry is dropped before the bucket chain is changed.
void GrammarStore::RemoveName(int32_t pool, int32_t firstBucket, int32_t record) {
  RecordMemory& mem = Eng.mem;
  ++NameEpoch;
  const int32_t nameFirst = mem.IVLR(pool, record, 3), nameLast = mem.IVLR(pool, record, 4);
  bool trusted = false;
  if (auto* index = IndexOf(pool, firstBucket, NameHashModulus, trusted)) {
    index->Remove(NameKey(nameFirst, nameLast), record);
  }
  const int32_t bucket = firstBucket + NameHash(NameHashModulus, nameFirst, nameLast);
  if (bucket < 1 || bucket > NameTableSize) return;
  const int32_t first = NameTable[size_t(bucket)];
  if (first < 1) return;
  const int32_t last = mem.IVLR(pool, first, 6);
  int32_t previous = 0;
  for (int32_t r = first, steps = 0; r >= 1 && steps < mem.StepLimit(pool); ++steps) {
    const int32_t next = mem.IVLR(pool, r, 5);
    if (r == record) {
      // When the record heads the bucket, its successor becomes the new head and takes over the
      // last-record field.
      if (previous < 1) {
        const int32_t newFirst = r == last ? 0 : next;
        NameTable[size_t(bucket)] = newFirst;
        mem.VLW(pool, newFirst, 6, last);
      } else {
        mem.VLW(pool, previous, 5, next);
        // When the removed record was last, the first record now names the predecessor as last.
        if (r == last) mem.VLW(pool, first, 6, previous);
      }
      return;
    }
    if (r == last) return;
    previous = r;
    r = next;
  }
}

// The key comes from the probe when it stands for this chain, otherwise from a walk. The probe's
// hash adds the end mark 'L' to the hash kept before that mark. An empty key disables the index.
int32_t GrammarStore::FindOrAddName(int32_t pool, int32_t first, int32_t last, int32_t firstBucket,
                                    int32_t modulus, int32_t& head, int32_t& tail,
                                    const std::vector<int32_t>& extraFields) {
  RecordMemory& mem = Eng.mem;
  const NameProbe* probe = ProbeOf(first, last);
  bool trusted = false;
  auto* index = IndexOf(pool, firstBucket, modulus, trusted);
  const std::string walkedKey = index && !probe ? NameKey(first, last) : std::string();
  const std::string_view key = probe ? probe->Key.View() : walkedKey;
  if (key.empty()) index = nullptr;
  const uint64_t hash = !index  ? 0
                        : probe ? NameKeyIndex::Finish(NameKeyIndex::Step(probe->KeyHash, 'L'))
                                : NameKeyIndex::Hash(key);
  // The slot is mostly far away: on its way while the bucket is found.
  if (index) index->Prefetch(hash);
  const int32_t bucket =
      firstBucket + (probe ? BucketOfSum(probe->Sum, modulus) : NameHash(modulus, first, last));
  const bool bucketValid = bucket >= 1 && bucket <= NameTableSize;
  const int32_t bucketFirst = bucketValid ? NameTable[size_t(bucket)] : 0;
  if (!bucketValid) index = nullptr;
  NameKeyIndex::Spot spot;
  bool walk = bucketFirst >= 1;
  if (index) {
    spot = index->Seek(key, hash);
    // A hit is accepted as is when the index is trusted, otherwise only when the record's chain
    // still has the key.
    if (const int32_t r = spot.Record) {
      if (trusted || ChainHasKey(mem.IVLR(pool, r, 3), mem.IVLR(pool, r, 4), key)) {
        Found = true;
        return r;
      }
      // The record's name changed under the index: the bucket decides.
      index->Remove(key);
      spot = index->Seek(key, hash);
    } else {
      walk = false;
    }
  }
  if (walk) {
    int32_t bucketLast = mem.IVLR(pool, bucketFirst, 6);
    // Bounded walk: a damaged bucket chain must not loop forever.
    for (int32_t r = bucketFirst, steps = 0; r >= 1 && steps < mem.StepLimit(pool); ++steps) {
      if (SameName(mem.IVLR(pool, r, 3), mem.IVLR(pool, r, 4), first, last)) {
        Found = true;
        // A name found only by the walk is added to the index at the spot that Seek returned.
        if (index) index->Insert(spot, key, hash, r);
        return r;
      }
      if (r == bucketLast) break;
      r = mem.IVLR(pool, r, 5);
    }
  }
  // The chain becomes this record's name: a chain that names another record already is
  // copied, so that no two records ever share one (giving one back would free the other's).
  if (NameTaken(first)) {
    Chain copy = CopyName(first, last);
    first = copy.First;
    last = copy.Last;
  }
  if (first >= 1) {
    const size_t word = size_t(first) >> 6;
    // The bitmap grows to word*2+1 words, so repeated growth stays rare.
    if (word >= TakenNames.size()) TakenNames.resize(word * 2 + 1, 0);
    TakenNames[word] |= TakenBit(first);
  }
  int64_t word = 0;
  const int32_t r = mem.IVLOFF(pool, word);
  if (r >= 1) {
    // The new record goes at the tail of the table's list, with field 1 as next and field 2 as
    // back.
    if (tail >= 1) mem.VLW(pool, tail, 1, r);
    mem.SetFieldAt(pool, word, 2, tail < 1 ? 0 : tail);
    tail = r;
    if (head < 1) head = r;
  }
  mem.SetFieldAt(pool, word, 3, first);
  mem.SetFieldAt(pool, word, 4, last);
  Found = false;
  mem.SetFieldAt(pool, word, 5, 0);
  mem.SetFieldAt(pool, word, 6, 0);
  for (int32_t f : extraFields) mem.SetFieldAt(pool, word, f, 0);
  if (index) index->Insert(spot, key, hash, r);
  if (bucketValid) {
    // An empty bucket makes the record both its head and its own last. Otherwise the old last
    // record links to it, and the head's field 6 names it.
    if (bucketFirst < 1) {
      NameTable[size_t(bucket)] = r;
      mem.SetFieldAt(pool, word, 6, r);
    } else {
      mem.VLW(pool, mem.IVLR(pool, bucketFirst, 6), 5, r);
      mem.VLW(pool, bucketFirst, 6, r);
    }
  }
  return r;
}

int32_t GrammarStore::FindOrAddNonterminal(int32_t first, int32_t last) {
  static const std::vector<int32_t> extra{NtmFirstRule, NtmLastRule};
  const int32_t r = FindOrAddName(NonterminalPool, first, last, NonterminalBuckets, NameHashModulus,
                                  Grammar.First, Grammar.Last, extra);
  // The lookup is remembered for OpenRuleAlternative, for the case where a group's name is placed
  // and then opened as a rule head.
  LastNonterminal = Remembered(first, last, r);
  return r;
}

void GrammarStore::HintNonterminal(std::string_view codes) const {
  if (!NameHintsPay() || codes.empty()) return;
  // The key as the spelling probe makes it.
  uint64_t h = NameKeyIndex::Seed;
  // Builds the same hash that a probe of these byte codes would hold, then adds 'L' as
  // FindOrAddName does.
  for (const unsigned char code : codes) {
    char bytes[5];
    const size_t n = KeyBytes(code, bytes);
    for (size_t i = 0; i < n; ++i) h = NameKeyIndex::Step(h, uint8_t(bytes[i]));
  }
  // The nonterminals' index (IndexOf asked for no table: it would stamp the index).
  NameIndex[0].Prefetch(NameKeyIndex::Finish(NameKeyIndex::Step(h, 'L')));
}

int32_t GrammarStore::FindOrAddTerminal(int32_t first, int32_t last) {
  static const std::vector<int32_t> extra;
  return FindOrAddName(TerminalPool, first, last, TerminalBuckets, NameHashModulus, Terminals.First,
                       Terminals.Last, extra);
}

int32_t GrammarStore::FindOrAddAction(int32_t first, int32_t last) {
  static const std::vector<int32_t> extra{ActFirstLine, ActLastLine};
  return FindOrAddName(ActionPool, first, last, ActionBuckets, NameHashModulus, Actions.First, Actions.Last,
                       extra);
}

void GrammarStore::OpenRuleAlternative(int32_t first, int32_t last) {
  RecordMemory& mem = Eng.mem;
  // Every alternative of a rule opens on the same head: the lookup is remembered.
  int32_t ntm = 0;
  // When no head matches, known is the last slot, so the oldest head is dropped.
  size_t known = Heads.size() - 1;
  for (size_t k = 0; k < Heads.size(); ++k)
    if (StillLeads(Heads[k], first, last)) {
      ntm = Heads[k].Record;
      known = k;
      break;
    }
  if (ntm >= 1) {
    Found = true;
  } else if (StillLeads(LastNonterminal, first, last)) {
    ntm = LastNonterminal.Record;
    Found = true;
  } else {
    ntm = FindOrAddNonterminal(first, last);
  }
  // Entries 0..known-1 move down one slot over the hit, and this head goes first. For example, a
  // hit at slot 3 moves slots 0, 1 and 2 to 1, 2 and 3.
  std::move_backward(Heads.begin(), Heads.begin() + known, Heads.begin() + known + 1);
  Heads[0] = Remembered(first, last, ntm);
  int64_t ruleWord = 0;
  const int32_t rule = mem.IVLOFF(RulePool, ruleWord);
  const int64_t ntmWord = mem.RecordWord(NonterminalPool, ntm);
  const int32_t lastRule = mem.FieldAt(NonterminalPool, ntmWord, NtmLastRule);
  // The new rule joins the end of the nonterminal's rule chain through RuleNext and RuleBack. It
  // always uses the grammar's own fields, never Fields.
  if (lastRule >= 1) mem.VLW(RulePool, lastRule, RuleNext, rule);
  mem.SetFieldAt(RulePool, ruleWord, RuleBack, lastRule);
  if (mem.FieldAt(NonterminalPool, ntmWord, NtmFirstRule) < 1)
    mem.SetFieldAt(NonterminalPool, ntmWord, NtmFirstRule, rule);
  mem.SetFieldAt(NonterminalPool, ntmWord, NtmLastRule, rule);
  mem.SetFieldAt(RulePool, ruleWord, RuleFirstElement, 0);
  mem.SetFieldAt(RulePool, ruleWord, RuleLastElement, 0);
  CurrentAlternative = AlternativeState{rule, 0, 0};
}

// Until this runs, the rule record shows an empty right part, even if elements were already
// appended.
void GrammarStore::CloseAlternative() {
  RecordMemory& mem = Eng.mem;
  const int64_t word = mem.RecordWord(RulePool, CurrentAlternative.Rule);
  mem.SetFieldAt(RulePool, word, RuleFirstElement, CurrentAlternative.First);
  mem.SetFieldAt(RulePool, word, RuleLastElement, CurrentAlternative.Last);
}

void GrammarStore::AppendElement(int32_t kind, int32_t referent) {
  RecordMemory& mem = Eng.mem;
  int64_t word = 0;
  mem.AppendLinkedRecord(ElementPool, ElemNext, ElemBack, CurrentAlternative.First, CurrentAlternative.Last,
                         word);
  mem.SetFieldAt(ElementPool, word, ElemKind, kind);
  // An empty element stores no referent.
  if (kind != KindEmpty) mem.SetFieldAt(ElementPool, word, ElemReferent, referent);
}

void GrammarStore::AddNonterminalElement(int32_t first, int32_t last) {
  AppendElement(KindNonterminal, FindOrAddNonterminal(first, last));
}

void GrammarStore::EnterNamedRecord(int32_t first, int32_t last) {
  // A chain with a missing end adds no element.
  if (first < 1 || last < 1) return;
  AppendElement(KindTerminal, FindOrAddTerminal(first, last));
}

void GrammarStore::AddActionElement(int32_t first, int32_t last) {
  AppendElement(KindAction, FindOrAddAction(first, last));
}

void GrammarStore::AddEmptyElement() { AppendElement(KindEmpty, 0); }

bool GrammarStore::TakeGrammarName() {
  const Chain& name = GrammarName;
  if (name.First < 1 || name.Last < 1) return false;
  std::string text = NameText(name.First, name.Last);
  // The name is cut to FileNameLength and padded to it with blanks.
  ResultBaseName = Padded(text.substr(0, FileNameLength), FileNameLength);
  return true;
}

}  // namespace mv
