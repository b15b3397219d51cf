#include "codegen/parser_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <ctime>
#include <unordered_map>

#include <emmintrin.h>

#include "codegen/codegen.h"
#include "codegen/identifiers.h"
#include "output/output.h"
#include "store/grammar_store.h"
#include "store/record_memory.h"
#include "store/run_settings.h"
#include "output/result_name.h"

namespace mv {

// Literals appended with their length known: no strlen for each piece of each line.
using namespace std::string_view_literals;

namespace {

constexpr int32_t ExpectedSetLimit = 2048;

// The last code of a run whose first code is a control code is spelled as chr(..) too,
// except the apostrophe and the blank.
bool ChrForLast(const CodeItem& item) {
  return item.First >= 0 && item.First <= 31 && item.Last != 39 && item.Last != 32;
}

// The runs of codes that follow one another with one owner, along `codes` (each a code and its
// entry in `table`, in ascending order of the codes, in stretches of codes that follow one
// another, each ending at its place in `stretchEnds`): add(owner, first, last) for each run
// whose owner is not 0. Out of line, with nothing else in hand: the loop keeps all in registers,
// and within a stretch only the owner is compared.
template <class Entry, class Add>
[[gnu::noinline]] void ForEachCodeRun(std::span<const Entry> codes, std::span<const uint32_t> stretchEnds,
                                      const int32_t* table, Add&& add) {
  const Entry* const code = codes.data();
  size_t i = 0;
  for (const uint32_t end : stretchEnds) {
    if (end > codes.size() || end <= i) break;
    int32_t start = code[i].Code;
    int32_t owner = table[size_t(code[i].Index)];
    for (++i; i < end; ++i) {
      const int32_t number = table[size_t(code[i].Index)];
      if (number == owner) continue;
      if (owner != 0) add(owner, start, code[i - 1].Code);
      start = code[i].Code;
      owner = number;
    }
    if (owner != 0) add(owner, start, code[end - 1].Code);
  }
}

// Writes a text's pieces in place: room for at most `most` bytes is made once, and the text is
// cut to what was written when it goes. A piece of a few bytes is then a few stores, where an
// append would be a call.
template <class Text>
class InPlace {
public:
  InPlace(Text& text, size_t most) : Bytes(text), At(text.size()) { text.resize(At + most); }
  ~InPlace() { Bytes.resize(At); }
  InPlace(const InPlace&) = delete;
  InPlace& operator=(const InPlace&) = delete;
  void Put(std::string_view piece) {
    CopyBytes(Bytes.data() + At, piece.data(), piece.size());
    At += piece.size();
  }
  void Put(char c) { Bytes[At++] = c; }
  void Decimal(int32_t value) {
    char* const data = Bytes.data();
    At = size_t(std::to_chars(data + At, data + Bytes.size(), value).ptr - data);
  }
  // One code as the character list shows it (ParserWriter::AppendListChar).
  void ListChar(int32_t c) {
    if (c == 39) {
      Put("\"'\"");
    } else if (c == 32) {
      Put("' '");
    } else if (c == 34 || (c >= 0 && c <= 31)) {
      Put("chr(");
      Decimal(c);
      Put(')');
    } else {
      const char item[] = {'\'', char(c), '\''};
      Put(std::string_view(item, sizeof item));
    }
  }
  // One code as the expected set shows it.
  void ExpectedChar(int32_t c, bool doubleBackslash) {
    if (c == 39) {
      Put('\'');
    } else if (c == 32) {
      Put("' '"sv);
    } else if (c == 34 || (c >= 0 && c <= 31)) {
      Put("chr("sv);
      Decimal(c);
      Put(')');
    } else if (c == 92 && doubleBackslash) {
      Put("\\\\"sv);
    } else {
      Put(char(c));
    }
  }

private:
  Text& Bytes;
  size_t At;
};

}  // namespace

ParserWriter::ParserWriter(CodeGen& gen, const GeneratorArgs& args, CodeFamily family, int32_t width)
    : Eng{gen.Eng.mem, gen.Eng.store, gen.Eng.out, gen.Eng.run, gen},
      Args(args),
      Out(gen.Eng.out, family, width),
      Tables(gen.EmptiedWriterTables()),
      ChainRowOf(Tables.ChainRowOf),
      NameAt(Tables.NameAt),
      CodeAt(Tables.CodeAt),
      NumberAt(Tables.NumberAt),
      KeptList(Tables.KeptList),
      CodeLines(Tables.CodeLines),
      CallLines(Tables.CallLines),
      Width(width) {
  // The rule comments print again the rules of the grammar comment: their texts are kept for
  // the writer's whole walk, while the grammar stays as it is.
  Eng.out.KeepRuleTexts(true);
}

ParserWriter::~ParserWriter() {
  Eng.out.KeepRuleTexts(false);
  Tables.GiveBackUnusedRoom();
}

int32_t ParserWriter::Field(int32_t pool, int32_t record, int32_t field) const {
  return Eng.mem.IVLR(pool, record, field);
}

int64_t ParserWriter::Steps(int32_t pool) const { return Eng.mem.StepLimit(pool); }

const std::string& ParserWriter::ReadName(int32_t pool, int32_t record) const {
  // Names stay as they are while a parser is written; a node's text never moves.
  const int slot = pool == NonterminalPool ? 0 : pool == TerminalPool ? 1 : pool == ActionPool ? 2 : -1;
  if (slot >= 0 && Eng.mem.FitByRecord(NameAt[size_t(slot)], pool, record)) {
    const std::string*& kept = NameAt[size_t(slot)][size_t(record)];
    if (!kept) {
      // The record is checked once for both its fields. Names go into blocks of strings that
      // stay in place, one allocation for many names. The output layer spells a name once for
      // all its printings: read there, the chain is walked once per generation.
      const int64_t word = Eng.mem.RecordWord(pool, record);
      if (NameTextFree == NameTextEnd) {
        NameTexts.push_back(std::make_unique<std::string[]>(NameTextBlock));
        NameTextFree = NameTexts.back().get();
        NameTextEnd = NameTextFree + NameTextBlock;
      }
      if (const std::optional<std::string_view> stored = Eng.out.StoredName(pool, record))
        NameTextFree->assign(*stored);
      else *NameTextFree = Eng.store.NameText(Eng.mem.FieldAt(pool, word, 3), Eng.mem.FieldAt(pool, word, 4));
      kept = NameTextFree++;
    }
    return *kept;
  }
  auto [at, fresh] = Names.try_emplace((int64_t(pool) << 32) | uint32_t(record));
  if (fresh) at->second = Eng.store.NameText(Field(pool, record, 3), Field(pool, record, 4));
  return at->second;
}

std::string ParserWriter::GrammarName() const {
  return Eng.store.NameText(Eng.store.GrammarName.First, Eng.store.GrammarName.Last);
}

int32_t ParserWriter::ReadTerminalCode(int32_t terminal) const {
  int32_t first = Field(TerminalPool, terminal, TrmNameFirst);
  const int32_t code = first < 1 ? -1 : Field(NameCharPool, first, CharCode);
  if (Eng.mem.FitByRecord(CodeAt, TerminalPool, terminal)) CodeAt[size_t(terminal)] = int64_t(code) + 2;
  return code;
}

int32_t ParserWriter::ReadNumber(int32_t nonterminal) const {
  const int32_t number = Field(NonterminalPool, nonterminal, NtmNumber);
  if (Eng.mem.FitByRecord(NumberAt, NonterminalPool, nonterminal)) NumberAt[size_t(nonterminal)] = number;
  return number;
}

const std::vector<std::string>& ParserWriter::ActionLines(int32_t action) const {
  // An action's text stays as it is while a parser is written: it is read once.
  auto [at, fresh] = ActionTexts.try_emplace(action);
  std::vector<std::string>& lines = at->second;
  if (!fresh) return lines;
  int32_t line = Field(ActionPool, action, ActFirstLine);
  int32_t last = Field(ActionPool, action, ActLastLine);
  // The chain is bounded by the memory's size; a broken link ends it.
  for (int32_t guard = 0; line >= 1 && guard < Steps(ActionLinePool); ++guard) {
    lines.push_back(Eng.store.NameText(Field(ActionLinePool, line, LineFirstChar),
                                       Field(ActionLinePool, line, LineLastChar)));
    if (line == last) break;
    line = Field(ActionLinePool, line, LineNext);
  }
  return lines;
}

size_t ParserWriter::CutLength(std::string_view text) {
  // Option texts come padded with long runs of blanks: 64 at a time from the end, then eight.
  constexpr uint64_t Blanks = 0x2020202020202020u;
  const char* p = text.data();
  size_t n = text.size();
  const __m128i blank = _mm_set1_epi8(' ');
  const auto blanks16 = [&](size_t at) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), blank);
  };
  for (; n >= 64; n -= 64) {
    const __m128i all = _mm_and_si128(_mm_and_si128(blanks16(n - 64), blanks16(n - 48)),
                                      _mm_and_si128(blanks16(n - 32), blanks16(n - 16)));
    if (_mm_movemask_epi8(all) != 0xFFFF) break;
  }
  for (uint64_t w; n >= 8; n -= 8) {
    std::memcpy(&w, p + n - 8, sizeof w);
    if (w != Blanks) break;
  }
  while (n > 0 && p[n - 1] == ' ') --n;
  return n;
}

std::string ParserWriter::Cut(const std::string& text) { return text.substr(0, CutLength(text)); }

bool ParserWriter::Has(const std::string& text, const std::string& what) const {
  return text.find(what) != std::string::npos;
}

void ParserWriter::BuildCodeTable() {
  const int32_t T = Args.T;
  EndCode = std::max<int32_t>(Eng.codegen.EndMarkerCode, T);
  Eng.codegen.EndMarkerCode = EndCode;
  CodeTable.assign(size_t(EndCode) + 1, T + 2);
  CodeOfNumber.assign(size_t(std::max(T, 0)) + 1, -1);
  AmbiguityItems.clear();  // spelt again from the new table when first asked for
  std::vector<bool> named(CodeOfNumber.size(), false);
  int32_t terminal = Eng.store.Terminals.First;
  for (int32_t guard = 0; terminal >= 1 && guard < Steps(TerminalPool); ++guard) {
    int32_t code = TerminalCode(terminal);
    int32_t number = Field(TerminalPool, terminal, TrmNumber);
    // The first terminal of a number names it.
    if (number >= 1 && number <= T && !named[size_t(number)]) {
      named[size_t(number)] = true;
      CodeOfNumber[size_t(number)] = code;
    }
    // Codes outside the table and unnumbered terminals are left out.
    if (code >= 0 && code < EndCode && number >= 1 && number <= T) CodeTable[size_t(code)] = number;
    if (terminal == Eng.store.Terminals.Last) break;
    terminal = Field(TerminalPool, terminal, TrmNext);
  }
  CodeTable[size_t(EndCode)] = T + 1;
  // The codes 0..255 of each entry, in the order of the codes.
  CodesStart.assign(size_t(std::max(T, 0)) + 4, 0);
  const int32_t codes = std::min(EndCode, 256);
  for (int32_t c = 0; c < codes; ++c)
    if (size_t(CodeTable[size_t(c)]) + 1 < CodesStart.size()) ++CodesStart[size_t(CodeTable[size_t(c)]) + 1];
  for (size_t i = 1; i < CodesStart.size(); ++i) CodesStart[i] += CodesStart[i - 1];
  CodeList.assign(size_t(CodesStart.back()), 0);
  std::vector<int32_t> at(CodesStart.begin(), CodesStart.end() - 1);
  for (int32_t c = 0; c < codes; ++c)
    if (size_t(CodeTable[size_t(c)]) + 1 < CodesStart.size()) CodeList[size_t(at[size_t(CodeTable[size_t(c)])]++)] = c;
  SoleCode.assign(CodesStart.size() - 1, -1);
  for (size_t i = 0; i + 1 < CodesStart.size(); ++i)
    if (CodesStart[i + 1] - CodesStart[i] == 1) SoleCode[i] = CodeList[size_t(CodesStart[i])];
  ClaimableCodes.clear();
  for (int32_t c = 0; c < codes; ++c)
    if (const int32_t index = CodeTable[size_t(c)]; index >= 1 && index <= T + 1) ClaimableCodes.push_back({c, index});
  ClaimableStretchEnds.clear();
  for (size_t i = 1; i <= ClaimableCodes.size(); ++i)
    if (i == ClaimableCodes.size() || ClaimableCodes[i].Code != ClaimableCodes[i - 1].Code + 1)
      ClaimableStretchEnds.push_back(uint32_t(i));
}

bool ParserWriter::TakesPartInMerge(std::span<const ElementRow> elements) const {
  for (const ElementRow& element : elements) {
    if (element.Kind == KindTerminal) return true;
    if (element.Kind == KindNonterminal) return false;
  }
  return false;
}

uint64_t ParserWriter::AppendShapeKey(std::span<const ElementRow> elements, std::vector<int32_t>& key) const {
  // The kind of every element and its referent, but for an empty element (whose referent is
  // not written) and the first terminal (which the branch test tells apart).
  uint64_t hash = 14695981039346656037u;
  auto put = [&](int32_t value) {
    key.push_back(value);
    hash = (hash ^ uint32_t(value)) * 1099511628211u;
  };
  bool firstTerminalSeen = false;
  for (const ElementRow& element : elements) {
    put(element.Kind);
    if (element.Kind == KindTerminal && !firstTerminalSeen) firstTerminalSeen = true;
    else if (element.Kind != KindEmpty) put(element.Referent);
  }
  return hash;
}

void ParserWriter::FillPlanHead(NonterminalPlan& plan, int32_t nonterminal) {
  plan.Record = nonterminal;
  // The rows of the chain hold the number already.
  if (nonterminal >= 1 && size_t(nonterminal) < ChainRowOf.size() && ChainRowOf[size_t(nonterminal)] != 0)
    plan.Number = ChainRows[ChainRowOf[size_t(nonterminal)] - 1].Number;
  else plan.Number = Field(NonterminalPool, nonterminal, NtmNumber);
  plan.Name = NameOf(NonterminalPool, nonterminal);
  plan.LL1 = Eng.codegen.SelectSets(nonterminal, Args, Claims, Conflicts);
}

namespace {
// A hash map's clear() writes its whole bucket table, which keeps the size of the largest
// use: a map that one nonterminal of many alternatives filled would cost every later plan
// that much. An emptied map gives its table back instead.
template <class Map>
void EmptyMap(Map& map) {
  if (!map.empty()) map = Map();
}
}  // namespace

void ParserWriter::Plan(int32_t nonterminal, NonterminalPlan& plan) {
  const int32_t T = Args.T;
  FillPlanHead(plan, nonterminal);
  // The plan is written after later questions: answers that last only until the next one are
  // kept with it.
  if (!Eng.codegen.SelectSetsOnce) {
    plan.KeptClashes.assign(Conflicts.begin(), Conflicts.end());
    Conflicts = plan.KeptClashes;
  }
  const auto& conflicts = Conflicts;
  // The table keeps its size for the whole walk: only the entries that the previous
  // nonterminal set are cleared.
  const size_t tableSize = size_t(std::max(T, 0)) + 3;
  // A nonterminal that claimed many entries has the table cleared whole, which costs less than
  // one entry at a time.
  if (SelectTable.size() != tableSize) SelectTable.assign(tableSize, 0);
  else if (ClearTableWhole) std::memset(SelectTable.data(), 0, tableSize * sizeof(int32_t));
  else
    for (int32_t index : Claimed) SelectTable[size_t(index)] = 0;
  // The runs of codes below read the number of each code's entry (in the code table) after
  // merging. A nonterminal that claims few entries marks the codes of those it claims; one that
  // claims many reads the list of all claimable codes instead.
  const auto markCodes = [&](int32_t index) {
    if (const int32_t code = SoleCode[size_t(index)]; code >= 0) {
      OwnedCodes[uint32_t(code) >> 6] |= uint64_t(1) << (uint32_t(code) & 63);
      return;
    }
    const int32_t* const list = CodeList.data();
    for (const int32_t *code = list + CodesStart[size_t(index)], *end = list + CodesStart[size_t(index) + 1];
         code != end; ++code)
      OwnedCodes[uint32_t(*code) >> 6] |= uint64_t(1) << (uint32_t(*code) & 63);
  };
  // The entries claimed are those of the claims within the table. Only a nonterminal of few
  // claims lists them, for the next one to clear: after many, the table is cleared whole.
  // Written in place: at most one entry for each claim. The tables are held in hand: the
  // marks written between could otherwise be taken to move them.
  size_t claimed = 0;
  const uint32_t indexes = T >= 0 ? uint32_t(T) + 1 : 0;  // 1..T + 1 in one test
  const auto inTable = [indexes](int32_t index) { return uint32_t(index) - 1 < indexes; };
  int32_t* const table = SelectTable.data();
  ClearTableWhole = Claims.size() * 4 >= tableSize;
  if (ClearTableWhole) {
    Claimed.clear();
    for (auto [index, number] : Claims)
      if (inTable(index)) {
        table[size_t(index)] = number;
        ++claimed;
      }
  } else {
    Claimed.resize(Claims.size());
    int32_t* const claimedAt = Claimed.data();
    for (auto [index, number] : Claims)
      if (inTable(index)) {
        table[size_t(index)] = number;
        claimedAt[claimed++] = index;
      }
    if (claimed != Claimed.size()) Claimed.resize(claimed);
  }
  bool marked = false;
  const auto markClaimed = [&] {
    marked = true;
    const int32_t* const sole = SoleCode.data();
    for (const auto& claim : Claims)
      if (!inTable(claim.Index)) continue;
      else if (const int32_t code = sole[size_t(claim.Index)]; code >= 0)
        OwnedCodes[uint32_t(code) >> 6] |= uint64_t(1) << (uint32_t(code) & 63);
      else markCodes(claim.Index);
  };

  // The alternatives the plan held before are taken again, their lists emptied but kept.
  auto& alts = plan.Alternatives;
  size_t count = 0;
  const RuleView rules = RulesOf(nonterminal);
  const bool whole = rules.Whole;
  for (const RuleRow& row : rules.Rules) {
    if (count == alts.size()) {
      // An alternative another plan gave back comes with its lists' room.
      if (SpareAlternatives.empty()) {
        alts.emplace_back();
      } else {
        alts.push_back(std::move(SpareAlternatives.back()));
        SpareAlternatives.pop_back();
      }
    }
    AlternativePlan& alt = alts[count++];
    alt.MergedInto = 0;
    alt.MergedFirstTerminals.clear();
    alt.Items.clear();
    alt.Conflicts.clear();
    alt.Rule = row.Record;
    alt.Number = row.Number;
  }
  // Those left over go to the spares, their lists' room kept for the plans to come.
  for (size_t q = count; q < alts.size(); ++q) SpareAlternatives.push_back(std::move(alts[q]));
  alts.resize(count);
  // Each alternative by its rule number, when the numbers tell them apart (they do after the
  // numbering; the steps below keep a slower form for any other state). Numbers within reach
  // are looked up in a table, the others in a map.
  constexpr int32_t TableNumbers = 1 << 20;
  EmptyMap(ByNumber);
  bool distinct = true;
  for (size_t i = 0; i < alts.size(); ++i) {
    const int32_t number = alts[i].Number;
    if (number >= 0 && number < TableNumbers) {
      if (size_t(number) >= AltOfNumber.size())
        // Numbers run up to the rule count as the walk goes on: the table takes that at once.
        AltOfNumber.resize(std::max(size_t(number), size_t(std::clamp(Args.R, 0, TableNumbers - 1))) + 1, -1);
      if (AltOfNumber[size_t(number)] >= 0) {
        distinct = false;
        continue;
      }
      AltOfNumber[size_t(number)] = int32_t(i);
    } else if (!ByNumber.emplace(number, i).second) {
      distinct = false;
    }
  }
  plan.RuleOfNumber = whole && distinct;
  const auto indexOf = [&](int32_t number) -> int64_t {
    if (number >= 0 && number < TableNumbers)
      return size_t(number) < AltOfNumber.size() ? AltOfNumber[size_t(number)] : -1;
    const auto at = ByNumber.find(number);
    return at == ByNumber.end() ? -1 : int64_t(at->second);
  };

  // Alternatives that differ only in their first terminal share one branch: the first of each
  // shape absorbs the later ones. Shapes are told apart by a hash first, then word by word.
  ShapeWords.clear();
  Shapes.clear();
  std::vector<std::pair<int32_t, int32_t>>& absorbed = Absorbed;  // (number, number of the absorber)
  absorbed.clear();
  // Few alternatives compare with each first of a shape; many look their hash up, in at least
  // twice as many buckets as there are alternatives.
  const bool fewAlternatives = alts.size() <= 16;
  size_t bucketMask = 0;
  if (!fewAlternatives) {
    const size_t buckets = std::bit_ceil(alts.size() * 2);
    if (ShapeBuckets.size() < buckets) ShapeBuckets.resize(buckets);
    std::fill_n(ShapeBuckets.begin(), buckets, NoShape);
    bucketMask = buckets - 1;
  }
  // A new shape goes first in its bucket.
  const auto addShape = [&](uint64_t hash, size_t begin, size_t alternative) {
    uint32_t next = NoShape;
    if (!fewAlternatives) {
      uint32_t& head = ShapeBuckets[size_t(hash) & bucketMask];
      next = head;
      head = uint32_t(Shapes.size());
    }
    Shapes.push_back({hash, begin, ShapeWords.size(), alternative, next});
  };
  // A lone alternative that takes part shares its shape with none: the key of the first is
  // made only when a second one comes.
  constexpr size_t NoneWaiting = SIZE_MAX;
  size_t waiting = NoneWaiting;
  bool keyed = false;
  for (size_t q = 0; q < alts.size(); ++q) {
    // The alternatives are the rows in order.
    std::span<const ElementRow> elements = ElementsOf(rules, rules.Rules[q]);
    if (!TakesPartInMerge(elements)) continue;
    if (!keyed) {
      if (waiting == NoneWaiting) {
        waiting = q;
        continue;
      }
      keyed = true;
      const size_t firstBegin = ShapeWords.size();
      addShape(AppendShapeKey(ElementsOf(rules, rules.Rules[waiting]), ShapeWords), firstBegin, waiting);
      // Rows read for a rule off the table share one buffer: read this one's again.
      if (rules.ElementBase == nullptr) elements = ElementsOf(rules, rules.Rules[q]);
    }
    const size_t begin = ShapeWords.size();
    const uint64_t hash = AppendShapeKey(elements, ShapeWords);
    const auto sameShape = [&](const Shape& other) {
      return other.Hash == hash && other.End - other.Begin == ShapeWords.size() - begin &&
             std::equal(ShapeWords.begin() + ptrdiff_t(other.Begin), ShapeWords.begin() + ptrdiff_t(other.End),
                        ShapeWords.begin() + ptrdiff_t(begin));
    };
    int64_t first = -1;
    if (fewAlternatives) {
      for (const Shape& other : Shapes)
        if (sameShape(other)) {
          first = int64_t(other.Alternative);
          break;
        }
    } else {
      for (uint32_t at = ShapeBuckets[size_t(hash) & bucketMask]; at != NoShape && first < 0; at = Shapes[at].Next)
        if (sameShape(Shapes[at])) first = int64_t(Shapes[at].Alternative);
    }
    if (first < 0) {
      addShape(hash, begin, q);
      continue;
    }
    ShapeWords.resize(begin);
    AlternativePlan& p = alts[size_t(first)];
    alts[q].MergedInto = p.Number;
    absorbed.emplace_back(alts[q].Number, p.Number);
    // The first terminal of the absorbed alternative is named in the branch's comment.
    int32_t element = Field(RulePool, alts[q].Rule, RuleFirstElement);
    for (int32_t guard = 0; element >= 1 && guard < Steps(ElementPool); ++guard) {
      if (Field(ElementPool, element, ElemKind) == KindTerminal) {
        p.MergedFirstTerminals.push_back(Field(ElementPool, element, ElemReferent));
        break;
      }
      element = Field(ElementPool, element, ElemNext);
    }
  }
  // Unclaimed entries hold 0, which only an absorbed alternative numbered 0 (before the
  // numbering) changes: then every entry is looked at, otherwise only the claimed ones.
  const bool zeroAbsorbed =
      std::any_of(absorbed.begin(), absorbed.end(), [](auto pair) { return pair.first == 0; });
  if (zeroAbsorbed) {
    for (auto [from, to] : absorbed)
      for (int32_t i = 1; i <= T + 2; ++i)
        if (SelectTable[size_t(i)] == from) SelectTable[size_t(i)] = to;
    Claimed.clear();
    std::fill(std::begin(OwnedCodes), std::end(OwnedCodes), 0);
    marked = true;
    for (int32_t i = 1; i <= T + 2; ++i)
      if (SelectTable[size_t(i)] != 0) {
        Claimed.push_back(i);
        if (size_t(i) + 1 < CodesStart.size()) markCodes(i);
      }
    ClearTableWhole = Claimed.size() * 4 >= tableSize;
  } else if (distinct) {
    if (!absorbed.empty()) {
      // An absorbed alternative's number leads to its absorber's.
      constexpr int64_t None = INT64_MIN;
      AbsorberOf.assign(alts.size(), None);
      for (auto [from, to] : absorbed) AbsorberOf[size_t(indexOf(from))] = to;
      for (const auto& claim : Claims)
        if (inTable(claim.Index))
          if (const int64_t at = indexOf(table[size_t(claim.Index)]); at >= 0 && AbsorberOf[size_t(at)] != None)
            table[size_t(claim.Index)] = int32_t(AbsorberOf[size_t(at)]);
    }
  } else {
    for (auto [from, to] : absorbed)
      for (const auto& claim : Claims)
        if (inTable(claim.Index) && table[size_t(claim.Index)] == from) table[size_t(claim.Index)] = to;
  }

  // The code runs of each branch (codes 0..255, then the end marker), and its clashes.
  auto owns = [&](int32_t c, int32_t number) {
    return c <= 255 && c < EndCode && SelectTable[size_t(CodeTable[size_t(c)])] == number;
  };
  const int32_t endOwner = SelectTable[size_t(CodeTable[size_t(EndCode)])];
  if (distinct) {
    auto branch = [&](int32_t number) -> AlternativePlan* {
      const int64_t at = indexOf(number);
      return at < 0 || alts[size_t(at)].MergedInto != 0 ? nullptr : &alts[size_t(at)];
    };
    if (branch(0) == nullptr) {
      // Codes owned by no alternative (owner 0) go to no branch and only end runs: the runs
      // are found among the codes of the claimed entries alone, in the order of the codes.
      // The run in hand is held in locals and a finished one handed on by value, so that the
      // loops keep them in registers.
      int32_t runStart = -1, runOwner = 0, previous = -2;
      const auto addRun = [&](int32_t number, int32_t from, int32_t to) {
        if (AlternativePlan* alt = branch(number)) alt->Items.push_back({from, to, false});
      };
      const auto take = [&](int32_t c, int32_t number) __attribute__((always_inline)) {
        if (number != runOwner || c != previous + 1) {
          if (runOwner != 0) addRun(runOwner, runStart, previous);
          runStart = c;
          runOwner = number;
        }
        previous = c;
      };
      if (!marked && claimed * 2 >= ClaimableCodes.size()) {
        // Every claimable code in order: an entry claimed by none holds 0, whose run ends the
        // run before it as a code not marked does.
        ForEachCodeRun(std::span<const CodeEntry>(ClaimableCodes), std::span<const uint32_t>(ClaimableStretchEnds),
                       table, addRun);
      } else {
        if (!marked) markClaimed();
        const int32_t* const codeTable = CodeTable.data();
        for (size_t w = 0; w < std::size(OwnedCodes); ++w)
          for (uint64_t bits = OwnedCodes[w]; bits != 0; bits &= bits - 1) {
            const int32_t c = int32_t(w * 64) + std::countr_zero(bits);
            take(c, table[size_t(codeTable[size_t(c)])]);
          }
      }
      if (runOwner != 0) addRun(runOwner, runStart, previous);
      std::fill(std::begin(OwnedCodes), std::end(OwnedCodes), 0);
    } else {
      std::fill(std::begin(OwnedCodes), std::end(OwnedCodes), 0);
      // One pass over the codes: each run of one owner goes to the owner's branch.
      auto owner = [&](int32_t c) { return SelectTable[size_t(CodeTable[size_t(c)])]; };
      int32_t runStart = 0;
      for (int32_t c = 1; c <= 256; ++c) {
        const int32_t number = owner(runStart);
        if (c <= 255 && owner(c) == number) continue;
        if (AlternativePlan* alt = branch(number)) alt->Items.push_back({runStart, c - 1, false});
        runStart = c;
      }
    }
    if (AlternativePlan* alt = branch(endOwner)) alt->Items.push_back({0, 0, true});
    // The clashes are many in a grammar far from LL(1). They come in runs of one alternative
    // (its select set is marked whole before the next one's): a run goes to its branch at once.
    // A run's end is looked for two clashes at a time: runs are long.
    const size_t clashes = conflicts.size();
    for (size_t k = 0, end = 0; k < clashes; k = end) {
      const int32_t number = conflicts[k].Rule;
      for (end = k + 1; end + 1 < clashes && conflicts[end].Rule == number && conflicts[end + 1].Rule == number;)
        end += 2;
      if (end < clashes && conflicts[end].Rule == number) ++end;
      // As branch() finds it.
      const int64_t found = indexOf(number);
      if (found < 0 || alts[size_t(found)].MergedInto != 0) continue;
      alts[size_t(found)].Conflicts.push_back(conflicts.subspan(k, end - k));
    }
  } else {
    std::fill(std::begin(OwnedCodes), std::end(OwnedCodes), 0);
    for (auto& alt : alts) {
      if (alt.MergedInto != 0) continue;
      int32_t runStart = -1;
      for (int32_t c = 0; c <= 256; ++c) {
        bool in = owns(c, alt.Number);
        if (in && runStart < 0) runStart = c;
        if (!in && runStart >= 0) {
          alt.Items.push_back({runStart, c - 1, false});
          runStart = -1;
        }
      }
      if (endOwner == alt.Number) alt.Items.push_back({0, 0, true});
      for (size_t k = 0; k < conflicts.size(); ++k)
        if (conflicts[k].Rule == alt.Number) alt.Conflicts.push_back(conflicts.subspan(k, 1));
    }
  }

  std::string& expected = ExpectedText;
  expected.clear();
  for (auto& alt : alts) {
    if (alt.MergedInto != 0) continue;
    AppendExpectedSetItems(expected, alt.Items);
    if (expected.size() > size_t(ExpectedSetLimit)) break;
  }
  if (expected.size() > size_t(ExpectedSetLimit)) expected.resize(size_t(ExpectedSetLimit));
  const auto first = expected.find_first_not_of(' ');
  if (first == std::string::npos) plan.ExpectedSet.clear();
  else plan.ExpectedSet.assign(expected, first, expected.find_last_not_of(' ') + 1 - first);

  if (PlansIndexRuns()) {
    // The runs of equal entries, in one pass over the selection.
    plan.IndexRuns.clear();
    const int32_t size = int32_t(tableSize);
    for (int32_t u = 1; u < size;) {
      int32_t end = u;
      while (end + 1 < size && table[size_t(end + 1)] == table[size_t(u)]) ++end;
      if (table[size_t(u)] != 0) plan.IndexRuns.push_back({table[size_t(u)], u, end});
      u = end + 1;
    }
  }
  // The table of numbers is left empty for the next plan: the numbers it holds are among the
  // alternatives'.
  for (const AlternativePlan& alt : alts)
    if (alt.Number >= 0 && size_t(alt.Number) < AltOfNumber.size()) AltOfNumber[size_t(alt.Number)] = -1;
}

std::string ParserWriter::CharListText(const std::vector<CodeItem>& items) {
  std::string text;
  AppendCharList(text, items);
  return text;
}

template <class Text>
void ParserWriter::AppendCharList(Text& text, const std::vector<CodeItem>& items) {
  // An item takes at most a blank, two codes of "chr(-2147483648)" and the dash between.
  InPlace out(text, items.size() * 34);
  bool first = true;
  for (auto& item : items) {
    if (!first) out.Put(' ');
    first = false;
    if (item.End) {
      out.Put("finish"sv);
    } else if (item.First == item.Last) {
      out.ListChar(item.First);
    } else {
      out.ListChar(item.First);
      out.Put('-');
      if (ChrForLast(item)) {
        out.Put("chr("sv);
        out.Decimal(item.Last);
        out.Put(')');
      } else {
        out.ListChar(item.Last);
      }
    }
  }
}

std::string ParserWriter::ExpectedSetPart(const std::vector<CodeItem>& items, bool doubleBackslash) {
  std::string text;
  AppendExpectedSetPart(text, items, doubleBackslash);
  return text;
}

void ParserWriter::AppendExpectedSetPart(std::string& text, const std::vector<CodeItem>& items, bool doubleBackslash) {
  // An item takes at most a blank, two codes of "chr(-2147483648)" and the dash between.
  InPlace out(text, items.size() * 34);
  for (auto& item : items) {
    out.Put(' ');
    if (item.End) {
      out.Put("finish"sv);
    } else if (item.First == item.Last) {
      out.ExpectedChar(item.First, doubleBackslash);
    } else {
      out.ExpectedChar(item.First, doubleBackslash);
      out.Put('-');
      if (ChrForLast(item)) {
        out.Put("chr("sv);
        out.Decimal(item.Last);
        out.Put(')');
      } else if (item.Last == 92 && doubleBackslash) {
        out.Put(" \\\\"sv);
      } else {
        out.ExpectedChar(item.Last, doubleBackslash);
      }
    }
  }
}

std::string ParserWriter::AmbiguityText(const ClashRuns& conflicts) const {
  std::string text;
  AppendAmbiguity(text, conflicts);
  return text;
}

const ParserWriter::AmbiguityItem* ParserWriter::AmbiguityTable() const {
  // Long lists are usual in ambiguous grammars: the item of each terminal index is spelt once,
  // each at most "char(127) ", and copied as one block of 16 bytes. The table reaches past the
  // end marker's index, T + 1: its last item, "finish", stands for every index beyond, so that
  // an index is found without a branch.
  if (AmbiguityItems.empty()) {
    AmbiguityItems.assign(CodeOfNumber.size() + 2, AmbiguityItem{});
    AmbiguityItemsPlain = true;
    for (size_t index = 0; index < AmbiguityItems.size(); ++index) {
      const int32_t c = index >= 1 && int64_t(index) <= Args.T ? CodeOfNumber[index] : -1;
      std::string item;
      if (c < 0) {
        item = "finish ";  // the end of the text has no character
      } else if (c == 34) {
        item = "'\"' ";
      } else if ((c >= 0 && c <= 31) || c == 127) {
        item = "char(" + std::to_string(c) + ") ";
      } else {
        item = {'"', char(c), '"', ' '};
      }
      AmbiguityItemsPlain = AmbiguityItemsPlain && PlainBytes(item) == item.size();
      AmbiguityItem& kept = AmbiguityItems[index];
      std::memcpy(kept.Bytes, item.data(), item.size());
      kept.Bytes[sizeof kept.Bytes - 1] = char(item.size());
    }
  }
  return AmbiguityItems.data();
}

size_t ParserWriter::PutAmbiguityItems(char* out, const ClashRuns& conflicts) const {
  // Read once: the copies below could otherwise be taken to change the table.
  const AmbiguityItem* const items = AmbiguityTable();
  const size_t last = AmbiguityItems.size() - 1;
  size_t at = 0;
  const auto put = [&](const CodeGen::IndexRule& clash) {
    const AmbiguityItem& item = items[std::min<size_t>(uint32_t(clash.Index), last)];
    std::memcpy(out + at, item.Bytes, sizeof item.Bytes);
    at += size_t(item.Bytes[sizeof item.Bytes - 1]);
  };
  // Four items a step: a note's list runs to dozens of items.
  for (const auto& run : conflicts) {
    const CodeGen::IndexRule* clash = run.data();
    const CodeGen::IndexRule* const end = clash + run.size();
    for (; end - clash >= 4; clash += 4) {
      put(clash[0]);
      put(clash[1]);
      put(clash[2]);
      put(clash[3]);
    }
    for (; clash != end; ++clash) put(*clash);
  }
  return at;
}

size_t ParserWriter::AmbiguityRoom(const ClashRuns& conflicts) {
  size_t clashes = 0;
  for (const auto& run : conflicts) clashes += run.size();
  return clashes * AmbiguityItemLongest + sizeof(AmbiguityItem);
}

template <class Text>
void ParserWriter::AppendAmbiguity(Text& text, const ClashRuns& conflicts) const {
  const size_t at = text.size();
  text.resize(at + AmbiguityRoom(conflicts));
  text.resize(at + PutAmbiguityItems(text.data() + at, conflicts));
}

template void ParserWriter::AppendCharList(std::string&, const std::vector<CodeItem>&);
template void ParserWriter::AppendCharList(LineBytes&, const std::vector<CodeItem>&);
template void ParserWriter::AppendAmbiguity(std::string&, const ClashRuns&) const;
template void ParserWriter::AppendAmbiguity(LineBytes&, const ClashRuns&) const;

std::string ParserWriter::CLikeCondition(const std::vector<CodeItem>& items, bool parentheses) {
  std::string text;
  AppendCLikeCondition(text, items, parentheses);
  return text;
}

template <class Text>
void ParserWriter::AppendCLikeCondition(Text& text, const std::vector<CodeItem>& items, bool parentheses) {
  if (items.empty()) {
    text += "false"sv;
    return;
  }
  const bool bracketed = parentheses && items.size() > 1;
  // An item takes at most " || (ll1>=-2147483648 && ll1<=-2147483648)".
  InPlace out(text, items.size() * 42);
  bool first = true;
  for (auto& item : items) {
    if (!first) out.Put(" || "sv);
    first = false;
    if (item.End) {
      out.Put("ll1==fin"sv);
    } else if (item.First == item.Last) {
      out.Put("ll1=="sv);
      out.Decimal(item.First);
    } else {
      if (bracketed) out.Put('(');
      out.Put("ll1>="sv);
      out.Decimal(item.First);
      out.Put(" && ll1<="sv);
      out.Decimal(item.Last);
      if (bracketed) out.Put(')');
    }
  }
}

template void ParserWriter::AppendCLikeCondition(std::string&, const std::vector<CodeItem>&, bool);
template void ParserWriter::AppendCLikeCondition(LineBytes&, const std::vector<CodeItem>&, bool);

std::string ParserWriter::CQuoted(const std::string& text) {
  // The runs between quotes and backslashes go on whole.
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (size_t at = 0; at < text.size();) {
    size_t stop = at;
    while (stop < text.size() && text[stop] != '"' && text[stop] != '\\') ++stop;
    out.append(text, at, stop - at);
    if (stop == text.size()) break;
    out += '\\';
    out += text[stop];
    at = stop + 1;
  }
  out += '"';
  return out;
}

std::string ParserWriter::InsideBlockComment(std::string text) {
  for (size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at))
    text.insert(at + 1, " ");
  return text;
}

std::string ParserWriter::DoubledQuotes(const std::string& text, char quote) {
  std::string out;
  AppendDoubledQuotes(out, text, quote, false);
  return out;
}

void ParserWriter::HeaderComments(const std::string& first, const std::string& fileName) {
  if (!first.empty()) Out.Comment(first);
  Out.Comment("Name: " + fileName);
  Out.Comment("Autor:");
  Out.Comment("Date: " + GenerationDate(Eng.codegen));
  Out.Comment("CVS-ID: ");
  Out.Comment("Purpose: the realization of LL1 algorithm for a grammar <" + GrammarName() + ">");
  GrammarComment();
}

void ParserWriter::GrammarComment() {
  if (!RuleRowsRead) ReadRuleRows();
  // A damaged chain is not read whole: its records are walked.
  const GrammarRows rows{ChainRows, RuleRows, ElementRows};
  Eng.out.PrintGrammarComment(" ", 1, Eng.store.Grammar.First, Eng.store.Grammar.Last,
                              Tabled ? &rows : nullptr);
}

void ParserWriter::AppendCodeListNumbers(LineBytes& text, const std::vector<CodeItem>& items, std::string_view sep,
                                         std::string_view rangeWord, std::string_view endWord) {
  for (auto& item : items) {
    if (&item != &items.front()) text += sep;
    if (item.End) {
      text += endWord;
      continue;
    }
    AppendDecimal(text, item.First);
    if (item.First != item.Last) {
      text += rangeWord;
      AppendDecimal(text, item.Last);
    }
  }
}

void ParserWriter::WriteAlternativeElements(const NonterminalPlan& nt, const AlternativePlan& alt) {
  bool firstTerminalState = true;
  const auto write = [&](int32_t element, int32_t kind, int32_t referent, bool last) __attribute__((always_inline)) {
    switch (kind) {
      case KindAction:
        ActionElement(referent);
        break;
      case KindTerminal: {
        static const std::vector<int32_t> none;
        TerminalElement(referent, TerminalCode(referent), firstTerminalState,
                        firstTerminalState ? alt.MergedFirstTerminals : none);
        firstTerminalState = false;
        break;
      }
      case KindNonterminal:
        if (Tails.count(element)) TailCall(nt, element, MayReadNothing(alt));
        else NonterminalElement(referent, element, last);
        firstTerminalState = false;
        break;
      default:
        EmptyElement();
        break;
    }
  };
  // The plan's alternatives are its rules' rows in order: when the table holds them, the
  // elements are read from the rows.
  const std::vector<AlternativePlan>& alts = nt.Alternatives;
  if (nt.Record >= 1 && size_t(nt.Record) < ChainRowOf.size() && ChainRowOf[size_t(nt.Record)] != 0 &&
      !alts.empty() && !std::less<>()(&alt, alts.data()) && std::less<>()(&alt, alts.data() + alts.size())) {
    const RuleView rules = RulesOf(nt.Record);
    const size_t q = size_t(&alt - alts.data());
    if (rules.ElementBase != nullptr && q < rules.Rules.size() && rules.Rules[q].Record == alt.Rule) {
      const RuleRow& rule = rules.Rules[q];
      for (const ElementRow& element : ElementsOf(rules, rule))
        write(element.Record, element.Kind, element.Referent, element.Record == rule.Last);
      return;
    }
  }
  int32_t element = Field(RulePool, alt.Rule, RuleFirstElement);
  int32_t last = Field(RulePool, alt.Rule, RuleLastElement);
  for (int32_t guard = 0; element >= 1 && guard < Steps(ElementPool); ++guard) {
    const int64_t word = Eng.mem.RecordWord(ElementPool, element);
    write(element, Eng.mem.FieldAt(ElementPool, word, ElemKind), Eng.mem.FieldAt(ElementPool, word, ElemReferent),
          element == last);
    if (element == last) break;
    element = Eng.mem.FieldAt(ElementPool, word, ElemNext);
  }
}

uint32_t ParserWriter::KeepLines(std::string_view text) {
  KeptLines kept;
  if (!text.empty()) {
    kept.Whole = CodeOutput::LinesShape::Of(text);
    kept.First = kept.Whole.FirstLine();
  }
  if (kept.Whole.Usable) {
    // Usable lines are at most MostLinesRoom bytes: a block holds many.
    static_assert(Output::MostLinesRoom <= 4096);
    if (KeptRoom < text.size()) {
      KeptBlocks.push_back(std::make_unique_for_overwrite<char[]>(size_t(16) << 10));
      KeptFree = KeptBlocks.back().get();
      KeptRoom = size_t(16) << 10;
    }
    std::memcpy(KeptFree, text.data(), text.size());
    kept.Bytes = KeptFree;
    KeptFree += text.size();
    KeptRoom -= text.size();
  }
  KeptList.push_back(kept);
  return uint32_t(KeptList.size());
}

uint32_t* ParserWriter::NewCallLines(int32_t nonterminal) {
  // Sized at once for the records of the grammar's nonterminals, when they are known.
  if (CallLines.size() < NumberAt.size()) {
    CallLines.resize(NumberAt.size(), 0);
    if (nonterminal >= 1 && size_t(nonterminal) < CallLines.size()) return &CallLines[size_t(nonterminal)];
  }
  return Eng.mem.FitByRecord(CallLines, NonterminalPool, nonterminal) ? &CallLines[size_t(nonterminal)] : nullptr;
}

void ParserWriter::AmbiguityNote(const AlternativePlan& alt) {
  // Mostly the note goes where the line's bytes go, its items copied there from the table.
  if (AmbiguityLead.empty()) AmbiguityLead = CommentSign + "!!!!!!!!!!! Ambiguous choice with: ";
  const size_t room = AmbiguityRoom(alt.Conflicts);
  AmbiguityTable();
  if (AmbiguityItemsPlain)
    if (char* const at = Out.CommentLineRoom(AmbiguityLead, room)) {
      Eng.out.GiveBackRoom(room - PutAmbiguityItems(at, alt.Conflicts));
      return;
    }
  Out.CommentStatement(0, AmbiguityLead);
  AppendAmbiguity(Line(), alt.Conflicts);
  // Items with no code to spell make a note that goes on as it stands, with no look at its bytes.
  if (!AmbiguityItemsPlain) Out.AppendRaw(LineText);
  else if (!LineText.empty()) Eng.out.WriteSpeltText(LineText);
}

void ParserWriter::ActionElement(int32_t action) {
  if (!AlwaysActions && !IsTrue(Eng.run.BuildActions)) return;
  const auto& lines = ActionLines(action);
  for (size_t i = 0; i < lines.size(); ++i) {
    Out.Flush();
    Out.Statement(2, lines[i]);
    if (i == 0) {
      LineBytes& tail = Line();
      tail += ActionCommentLead;
      tail += "Action `"sv;
      tail += NameOf(ActionPool, action);
      tail += '`';
      Out.CommentTail(tail);
    }
  }
}

void ParserWriter::CLikeBranchTest(bool first, const std::vector<CodeItem>& items, bool parentheses) {
  LineBytes& test = Line();
  test += first ? "if (" : "else if (";
  AppendCLikeCondition(test, items, parentheses);
  test += ')';
  Out.PlainStatement(1, test);
}

void ParserWriter::CLikeProcedureBrace(int tabs, std::string_view name) {
  static constexpr std::string_view Tabs = "\t\t\t\t\t\t\t\t", Lead = "{\t// Procedure <";
  // Within what Statement puts on as it stands, whatever columns the target keeps for its
  // continuation mark: then the line holds plain code and a comment from "//" on. Mostly it
  // goes where the file's bytes go, as the line before ends.
  const int64_t limit = std::min({int64_t(Width) - 3, int64_t(Eng.out.LineWidth()), int64_t(Output::LineCapacity) - 1});
  if (tabs >= 0 && size_t(tabs) <= Tabs.size() && limit > 0 && PlainBytes(name) == name.size()) {
    const size_t size = size_t(tabs) + Lead.size() + name.size() + 1;
    if (char* const at = Eng.out.NewLineRoom(size, size_t(limit))) {
      CopyBytes(at, Tabs.data(), size_t(tabs));
      CopyBytes(at + tabs, Lead.data(), Lead.size());
      CopyBytes(at + tabs + Lead.size(), name.data(), name.size());
      at[size - 1] = '>';
      Eng.out.SetCommentState();
      return;
    }
  }
  LineBytes& line = Line();
  line.append(Lead, name);
  line += '>';
  Eng.out.StartOutputLine(0);
  if (tabs >= 0 && size_t(tabs) <= Tabs.size() && Out.Column() + int64_t(tabs) + int64_t(line.size()) <= limit &&
      PlainBytes(name) == name.size()) {
    Eng.out.AppendMeasured(std::string_view(Tabs.data(), size_t(tabs)), line);
    Eng.out.SetCommentState();
    return;
  }
  Out.Statement(tabs, line);
}

void ParserWriter::CLikeStateTest(bool first, int32_t state) {
  LineBytes& test = Line();
  test += first ? "if (state == " : "else if (state == ";
  AppendDecimal(test, state);
  test += ')';
  Out.PlainStatement(1, test);
}

void ParserWriter::UnchosenNote(const NonterminalPlan& nt, const AlternativePlan& alt) {
  CommentLine("never chosen, an earlier alternative takes its characters: ");
  PrintAlternative(nt, alt);
  Out.Flush();
}

void ParserWriter::PrintAlternative(const NonterminalPlan& nt, const AlternativePlan& alt) {
  // Numbers that tell the alternatives apart lead straight to the record: no walk of the
  // nonterminal's other alternatives per printed one.
  if (nt.RuleOfNumber) Eng.out.PrintRuleRecord(alt.Rule, nt.Record);
  else Eng.codegen.PrintRuleInto(alt.Number, nt.Record);
}

void ParserWriter::WriteRuleComment(int tabs, CodeOutput::FixedCode code, CodeOutput::SpeltCode lead,
                                    const NonterminalPlan& nt, const AlternativePlan& alt) {
  // Mostly the grammar comment kept the rule's text and the whole line fits: it goes where the
  // line's bytes go in one copy, and is ended there.
  if (nt.RuleOfNumber && Eng.out.PrintKeptRuleLine(tabs, code.Text, lead.Text, alt.Rule, nt.Record)) return;
  Out.Fixed(tabs, code);
  // Mostly the grammar comment kept the rule's text and it fits the line: it goes on with the
  // lead in one copy.
  if (!nt.RuleOfNumber || !Eng.out.PrintKeptRule(lead.Text, alt.Rule, nt.Record)) {
    Out.FixedCommentTail(lead);
    PrintAlternative(nt, alt);
  }
  Out.Flush();
}

std::string ParserWriter::TerminalComment(const std::string& lead, int32_t terminal,
                                          const std::vector<int32_t>& mergedFirst,
                                          std::string& lastName) const {
  lastName = NameOf(TerminalPool, terminal);
  std::string line = lead + lastName;
  for (int32_t other : mergedFirst) {
    lastName = NameOf(TerminalPool, other);
    line += "|" + lastName;
  }
  return line;
}

void ParserWriter::SlashTerminalComment(int32_t terminal, const std::vector<int32_t>& mergedFirst) {
  static constexpr std::string_view Lead = "//  ";
  const std::string& name = NameOf(TerminalPool, terminal);
  // Mostly one name with no code to spell, short of the line's width: it goes on with the lead
  // in one copy, as AppendRaw would put it.
  Eng.out.StartOutputLine(0);
  if (mergedFirst.empty() && !name.empty() && name.back() != '\\') {
    const size_t size = Lead.size() + name.size();
    if (FitsPlainName(size, name)) {
      AppendPieces(Lead, name);
      return;
    }
  }
  LineBytes& line = Line();
  line.append(Lead, name);
  for (int32_t other : mergedFirst) {
    line += '|';
    line += NameOf(TerminalPool, other);
  }
  Out.AppendRaw(line);
  if (!line.empty() && line.back() == '\\')
    Out.AppendRaw("\t\t\t\t\t\"this text prevents of a multi-line comment\"");
}

std::string ParserWriter::GrammarIdentifier() const {
  std::string name = Eng.codegen.IdentifierText(Eng.store.GrammarName.First, Eng.store.GrammarName.Last);
  if (name.size() > MaxNameLength) name.resize(MaxNameLength);
  return name;
}

void ParserWriter::StatementLines(std::initializer_list<std::pair<int, const char*>> lines) {
  for (auto& [tabs, text] : lines) Out.Statement(tabs, text);
}

int32_t ParserWriter::WriteNonterminals() {
  BuildCodeTable();
  Eng.codegen.BeginSelectQuestions();
  const int32_t count = WriteEachNonterminal();
  Eng.codegen.EndSelectQuestions();
  return count;
}

void ParserWriter::ListSteps(std::vector<PlannedStep>& steps) {
  steps.clear();
  // A step for each nonterminal, and for each cycle one for each member and two more.
  size_t most = size_t(std::clamp(Args.N, 0, 1 << 22));
  for (const Cycle& cycle : Cycles()) most += cycle.Records.size() + 2;
  steps.reserve(most);
  std::vector<bool> written(Cycles().size(), false);  // by cycle: its procedure is listed
  int32_t nonterminal = Eng.store.Grammar.First;
  for (int32_t guard = 0; nonterminal >= 1 && guard < Steps(NonterminalPool); ++guard) {
    const int32_t number = Field(NonterminalPool, nonterminal, NtmNumber);
    if (!WritesUncalledProcedures() && !Called(number)) {
      steps.push_back({StepKind::Unwritten, nonterminal, -1, 0});
    } else {
      const int32_t cycle = number >= 1 && size_t(number) < CycleIndex().size() ? CycleIndex()[size_t(number)] : -1;
      if (cycle < 0 || !SharesCycleProcedures()) {
        steps.push_back({StepKind::Procedure, nonterminal, cycle, 0});
      } else if (written[size_t(cycle)]) {
        steps.push_back({StepKind::Entry, nonterminal, cycle, 0});
      } else {
        // The cycle's procedure stands before its first member's own.
        written[size_t(cycle)] = true;
        steps.push_back({StepKind::CycleHead, nonterminal, cycle, 0});
        const std::vector<int32_t>& members = Cycles()[size_t(cycle)].Records;
        for (size_t k = 0; k < members.size(); ++k)
          steps.push_back({StepKind::CycleState, members[k], cycle, int32_t(k) + 1});
        steps.push_back({StepKind::CycleEnd, nonterminal, cycle, 0});
      }
    }
    if (nonterminal == Eng.store.Grammar.Last) break;
    nonterminal = Field(NonterminalPool, nonterminal, NtmNext);
  }
}

int32_t ParserWriter::WriteEachNonterminal() {
  int32_t count = 0;
  std::vector<PlannedStep>& steps = PlannedSteps;
  ListSteps(steps);
  for (size_t begin = 0, end = 0; begin < steps.size(); begin = end) {
    // The plans of a batch, asked for in the order of the walk: the engine sees the same
    // questions in the same order as when each plan is written at once.
    size_t planned = 0, heads = 0;
    for (; end < steps.size() && planned < PlanBatch; ++end) {
      const PlannedStep& step = steps[end];
      NonterminalPlan* head = nullptr;
      switch (step.Kind) {
        case StepKind::Unwritten:
          // Not written, but the log still names its clash.
          head = &UnwrittenHead;
          break;
        case StepKind::CycleHead:
        case StepKind::Entry:
          head = &Slot(Heads, heads++);
          break;
        case StepKind::Procedure:
        case StepKind::CycleState: {
          NonterminalPlan& plan = Slot(Plans, planned++);
          Plan(step.Nonterminal, plan);
          // A cycle's state was named by its member's head.
          if (step.Kind == StepKind::Procedure && !plan.LL1) Clashing.push_back(plan.Name);
          break;
        }
        case StepKind::CycleEnd:
          break;
      }
      if (head) {
        FillPlanHead(*head, step.Nonterminal);
        if (!head->LL1) Clashing.push_back(head->Name);
      }
    }
    size_t at = 0, head = 0;
    for (size_t k = begin; k < end; ++k) {
      const PlannedStep& step = steps[k];
      switch (step.Kind) {
        case StepKind::Unwritten:
          break;
        case StepKind::Procedure: {
          const NonterminalPlan& plan = Plans[at++];
          if (step.Cycle >= 0) {
            CurrentCycle = &Cycles()[size_t(step.Cycle)];
            TailCallsInto(plan.Record, CurrentCycle, Tails.Sorted);
          } else {
            TailsInto(plan.Record, Tails.Sorted);
          }
          Writing = &plan;
          TailOfAlternative.clear();
          BeginProcedure(plan);
          WriteAlternatives(plan);
          EndProcedure(plan);
          CurrentCycle = nullptr;
          ++count;
          break;
        }
        case StepKind::CycleHead:
          CycleHeadPlan = Heads[head++];
          CurrentCycle = &Cycles()[size_t(step.Cycle)];
          BeginCycle(*CurrentCycle);
          break;
        case StepKind::CycleState: {
          const NonterminalPlan& state = Plans[at++];
          TailCallsInto(state.Record, CurrentCycle, Tails.Sorted);
          Writing = &state;
          TailOfAlternative.clear();
          BeginState(state, step.State, step.State == 1);
          WriteAlternatives(state);
          EndState(state);
          // A member's body counts where it is written: a member that is only jumped to may
          // have no entry of its own.
          ++count;
          break;
        }
        case StepKind::CycleEnd: {
          const Cycle& cycle = *CurrentCycle;
          Tails.clear();
          Writing = nullptr;
          TailOfAlternative.clear();
          CurrentCycle = nullptr;
          EndCycle(cycle);
          CycleEntry(CycleHeadPlan, cycle, CycleState(CycleHeadPlan.Record));
          break;
        }
        case StepKind::Entry: {
          const NonterminalPlan& entry = Heads[head++];
          CycleEntry(entry, Cycles()[size_t(step.Cycle)], CycleState(entry.Record));
          break;
        }
      }
    }
  }
  Writing = nullptr;
  return count;
}

void ParserWriter::WriteAlternatives(const NonterminalPlan& plan) {
  bool first = true;
  for (auto& alt : plan.Alternatives) {
    if (alt.MergedInto != 0) continue;
    if (alt.Items.empty() && OmitsUnchosenBranch(plan, alt)) continue;
    OpenBranch(plan, alt, first);
    first = false;
    if (!alt.Conflicts.empty()) AmbiguityNote(alt);
    RuleComment(plan, alt);
    if (EndsInTail(alt) && MayReadNothing(alt)) PassStart();
    WriteAlternativeElements(plan, alt);
    CloseBranch(plan, alt);
  }
  ElseBranch(plan);
}

void ParserWriter::WriteCountLine(int32_t count, int width, const std::string& tail) {
  Out.Flush();
  if (Eng.store.GenerationLogFlag) {
    std::string number = std::to_string(count);
    if (number.size() < size_t(width)) number.insert(0, size_t(width) - number.size(), ' ');
    Eng.codegen.LogLine(number + tail);
    // A parser of a grammar that is not LL(1) takes the first matching choice: say where.
    if (!Clashing.empty()) {
      // Built in one string: a grammar far from LL(1) names hundreds of nonterminals.
      static constexpr std::string_view Lead = "The grammar is not LL(1): the choices of ", Tail = " clash.";
      size_t size = Lead.size() + Tail.size();
      for (const std::string& name : Clashing) size += name.size() + 4;
      std::string line;
      line.reserve(size);
      line += Lead;
      for (const std::string& name : Clashing) {
        if (&name != &Clashing.front()) line += ", "sv;
        line += '<';
        line += name;
        line += '>';
      }
      line += Tail;
      Eng.codegen.LogLine(line);
    }
  }
  Out.Flush();
}

std::string LowerCaseBase(const std::string& base) { return names::LowerCaseBase(base); }

std::string UpperCaseBase(const std::string& base) {
  std::string text = base;
  for (auto& ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 97 && c <= 122) || c >= 224) ch = char(c - 32);
  }
  return text;
}

std::string GenerationDate(const CodeGen& gen) {
  if (!gen.FixedDate.empty()) return gen.FixedDate;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d", local.tm_mday, local.tm_mon + 1, local.tm_year % 100);
  return text;
}

}  // namespace mv

namespace mv {

std::set<int32_t> ParserWriter::TailsOf(int32_t nonterminal) const {
  std::vector<int32_t> tails;
  TailsInto(nonterminal, tails);
  return {tails.begin(), tails.end()};
}

void ParserWriter::TailsInto(int32_t nonterminal, std::vector<int32_t>& tails) const {
  if (int32_t tail = LoopTailElement(nonterminal)) {
    tails.assign(1, tail);
    return;
  }
  TailCallsInto(nonterminal, nullptr, tails);
}

namespace {

// The same over edges laid out flat: the successors of v are nodeOf(targets[start[v] .. start[v + 1])).
// With `Sparse`, for graphs where many nodes have no successor, such a node is done with at once.
template <bool Sparse, class NodeOf>
std::vector<int32_t> FlatStrongComponents(const std::vector<int32_t>& start, const int32_t* targets,
                                          NodeOf nodeOf) {
  // Tarjan's, without recursion. Neither the stack nor the path holds a node twice: both are
  // laid out at their most, n nodes, once. A node taken off the stack gets the highest index:
  // an edge to it then lowers nothing, with no mark of its own to look at.
  const int32_t n = int32_t(start.size()) - 2;
  std::vector<int32_t> result(size_t(n) + 1, 0);
  if (n < 1) return result;
  int32_t components = 0;
  constexpr int32_t Done = INT32_MAX;
  // Only the index tells a node not met yet: the other tables are written before they are read.
  std::vector<int32_t> index(size_t(n) + 1, -1);
  const auto low = std::make_unique_for_overwrite<int32_t[]>(size_t(n) + 1);
  const auto stack = std::make_unique_for_overwrite<int32_t[]>(size_t(n));
  struct Step {
    int32_t Node;
    int32_t Next;  // its next edge in targets
  };
  const auto path = std::make_unique_for_overwrite<Step[]>(size_t(n));
  size_t stacked = 0, depth = 0;
  int32_t counter = 0;
  const auto enter = [&](int32_t v) {
    index[size_t(v)] = low[size_t(v)] = counter++;
    stack[stacked++] = v;
    path[depth++] = {v, start[size_t(v)]};
  };
  // A node without successors is a component of its own once met: it takes its number at
  // once, as it would have on leaving the stack the next step.
  const auto leaf = [&](int32_t v) {
    if (!Sparse || start[size_t(v)] != start[size_t(v) + 1]) return false;
    index[size_t(v)] = Done;
    result[size_t(v)] = ++components;
    return true;
  };
  for (int32_t root = 1; root <= n; ++root) {
    if (index[size_t(root)] >= 0 || leaf(root)) continue;
    enter(root);
    while (depth > 0) {
      Step& step = path[depth - 1];
      const int32_t v = step.Node;
      if (step.Next < start[size_t(v) + 1]) {
        const int32_t w = nodeOf(targets[size_t(step.Next++)]);
        if (index[size_t(w)] >= 0) low[size_t(v)] = std::min(low[size_t(v)], index[size_t(w)]);
        else if (!leaf(w)) enter(w);
        continue;
      }
      --depth;
      if (depth > 0) {
        const int32_t parent = path[depth - 1].Node;
        low[size_t(parent)] = std::min(low[size_t(parent)], low[size_t(v)]);
      }
      if (low[size_t(v)] != index[size_t(v)]) continue;
      ++components;
      int32_t w = 0;
      do {
        w = stack[--stacked];
        index[size_t(w)] = Done;
        result[size_t(w)] = components;
      } while (w != v);
    }
  }
  return result;
}

template <bool Sparse>
std::vector<int32_t> PairStrongComponents(int32_t n, const std::vector<std::pair<int32_t, int32_t>>& edges) {
  std::vector<int32_t> start(size_t(std::max(n, 0)) + 2, 0);
  // Every place of the targets is written once.
  const auto targets = std::make_unique_for_overwrite<int32_t[]>(edges.size());
  for (auto [from, to] : edges) ++start[size_t(from) + 1];
  for (size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
  std::vector<int32_t> at(start.begin(), start.end() - 1);
  for (auto [from, to] : edges) targets[size_t(at[size_t(from)]++)] = to;
  return FlatStrongComponents<Sparse>(start, targets.get(), std::identity());
}

}  // namespace

std::vector<int32_t> StrongComponents(const std::vector<std::vector<int32_t>>& callees) {
  std::vector<int32_t> start(callees.size() + 1, 0), targets;
  for (size_t v = 0; v < callees.size(); ++v) {
    targets.insert(targets.end(), callees[v].begin(), callees[v].end());
    start[v + 1] = int32_t(targets.size());
  }
  return FlatStrongComponents<true>(start, targets.data(), std::identity());
}

std::vector<int32_t> StrongComponents(int32_t n, const std::vector<std::pair<int32_t, int32_t>>& edges) {
  return PairStrongComponents<false>(n, edges);
}

const ParserWriter::CallShape& ParserWriter::FindCallGraph() const {
  CallShape shape;
  const int32_t n = Args.N;
  // Found in bytes, then handed over as bits: a bit vector pays a division for each look.
  std::vector<uint8_t> recursive(size_t(n) + 1, 0), makesCalls(size_t(n) + 1, 0);
  std::vector<int32_t> tails;
  // The members of a cycle of tail calls share one procedure: they are one node, named by
  // their first member.
  std::vector<int32_t> node(size_t(n) + 1);
  for (int32_t v = 0; v <= n; ++v) node[size_t(v)] = v;
  const auto& cycleOf = CycleIndex();
  std::vector<int32_t> head(Cycles().size());
  for (const Cycle& cycle : Cycles())
    head[size_t(cycle.Index)] = Field(NonterminalPool, cycle.Records.front(), NtmNumber);
  for (int32_t v = 1; v <= n && size_t(v) < cycleOf.size(); ++v)
    if (cycleOf[size_t(v)] >= 0) node[size_t(v)] = head[size_t(cycleOf[size_t(v)])];
  // The elements along the chains, as WalkElements takes them.
  if (!RuleRowsRead) ReadRuleRows();
  // The numbers each row calls, row after row (row k's up to ends[k]): a call for each
  // nonterminal element at the most, the list taken at once. Each node's count goes into
  // calleeStart as the rows are met.
  std::vector<int32_t> found;
  found.reserve(ElementRows.size());
  std::vector<uint32_t> ends(ChainRows.size());
  std::vector<int32_t> calleeStart(size_t(n) + 2, 0);
  for (size_t k = 0; k < ChainRows.size(); ++k) {
    const ChainRow& row = ChainRows[k];
    const size_t begin = found.size();
    // A number outside 1..N makes no call.
    const int32_t from = row.Number;
    if (from >= 1 && from <= n) {
      const int32_t c = size_t(from) < cycleOf.size() ? cycleOf[size_t(from)] : -1;
      // A tail call stays within the procedure (to itself or to a member of its cycle): the tails
      // are found when the first such call is met. Rows read off the table are read into the
      // buffers the search reads into: their tails are found first.
      bool tailsFound = false;
      const auto findTails = [&] {
        tailsFound = true;
        if (c >= 0) TailCallsInto(row.Record, &Cycles()[size_t(c)], tails);
        else TailsInto(row.Record, tails);
      };
      if (!Tabled) findTails();
      const int32_t self = node[size_t(from)];
      const RuleView rules = RulesAt(row);
      for (const RuleRow& rule : rules.Rules)
        for (const ElementRow& element : ElementsOf(rules, rule)) {
          // Any other element than a nonterminal's has target 0.
          const int32_t to = element.Target;
          if (to < 1 || to > n) continue;
          if (node[size_t(to)] == self) {
            if (!tailsFound) findTails();
            if (std::binary_search(tails.begin(), tails.end(), element.Record)) continue;
            recursive[size_t(self)] = 1;
          }
          found.push_back(to);
        }
      if (const size_t made = found.size() - begin; made > 0) {
        makesCalls[size_t(self)] = 1;
        calleeStart[size_t(self) + 1] += int32_t(made);
      }
    }
    ends[k] = uint32_t(found.size());
  }
  // The calls of each node (callees[calleeStart[v] .. calleeStart[v + 1])): each row's go to
  // its node's list at once. Every place of the list is written once.
  for (size_t v = 1; v < calleeStart.size(); ++v) calleeStart[v] += calleeStart[v - 1];
  const auto callees = std::make_unique_for_overwrite<int32_t[]>(std::max<size_t>(found.size(), 1));
  {
    std::vector<int32_t> at(calleeStart.begin(), calleeStart.end() - 1);
    for (size_t k = 0, begin = 0; k < ChainRows.size(); begin = ends[k++]) {
      const size_t made = ends[k] - begin;
      if (made == 0) continue;
      int32_t& to = at[size_t(node[size_t(ChainRows[k].Number)])];
      std::memcpy(callees.get() + to, found.data() + begin, made * sizeof(int32_t));
      to += int32_t(made);
    }
  }
  // The lists hold the numbers called: the search goes to their nodes.
  std::vector<int32_t> component =
      FlatStrongComponents<false>(calleeStart, callees.get(), [&](int32_t to) { return node[size_t(to)]; });
  std::vector<int32_t> size(size_t(n) + 1, 0);
  for (int32_t v = 1; v <= n; ++v) ++size[size_t(component[size_t(v)])];
  for (int32_t v = 1; v <= n; ++v)
    if (size[size_t(component[size_t(v)])] > 1) recursive[size_t(v)] = 1;
  for (int32_t v = 1; v <= n; ++v) {
    recursive[size_t(v)] = recursive[size_t(node[size_t(v)])];
    makesCalls[size_t(v)] = makesCalls[size_t(node[size_t(v)])];
  }
  // The called procedures, from the start symbol's: a procedure makes the calls of every body
  // it holds, its node's list. A cycle's list is looked at once, when the first of its members
  // is called.
  std::vector<uint8_t> called(size_t(n) + 1, 0), done(size_t(n) + 1, 0);
  std::vector<int32_t> work;
  const int32_t start = Field(NonterminalPool, Eng.store.Grammar.First, NtmNumber);
  if (start >= 1 && start <= n) {
    called[size_t(start)] = 1;
    work.push_back(start);
  }
  while (!work.empty()) {
    const int32_t v = node[size_t(work.back())];
    work.pop_back();
    if (done[size_t(v)]) continue;
    done[size_t(v)] = 1;
    for (int32_t k = calleeStart[size_t(v)]; k < calleeStart[size_t(v) + 1]; ++k)
      if (const int32_t to = callees[size_t(k)]; !called[size_t(to)]) {
        called[size_t(to)] = 1;
        work.push_back(to);
      }
  }
  shape.Recursive.assign(recursive.begin(), recursive.end());
  shape.Calls.assign(makesCalls.begin(), makesCalls.end());
  shape.Called.assign(called.begin(), called.end());
  CallShapeMemo = std::make_unique<CallShape>(std::move(shape));
  return *CallShapeMemo;
}

void ParserWriter::FindCycles() const {
  CyclesFound = true;
  const int32_t n = Args.N;
  CycleOfNumber.assign(size_t(std::max(n, 0)) + 1, -1);
  StateOfNumber.assign(CycleOfNumber.size(), 0);
  CycleList.clear();
  // The tail-call graph: an alternative whose last element calls a nonterminal. Its edges are
  // gathered as pairs and laid out flat, each node's in the order found.
  std::vector<std::pair<int32_t, int32_t>> pairs;
  std::vector<int32_t> recordOf(size_t(std::max(n, 0)) + 1, 0);
  if (!RuleRowsRead) ReadRuleRowsApart();
  for (const ChainRow& row : ChainRows) {
    const int32_t from = row.Number;
    if (from < 1 || from > n) continue;
    recordOf[size_t(from)] = row.Record;
    const RuleView rules = RulesAt(row);
    for (const RuleRow& rule : rules.Rules)
      if (rule.LastKind == KindNonterminal && rule.LastTarget >= 1 && rule.LastTarget <= n)
        pairs.emplace_back(from, rule.LastTarget);
  }
  // Most nonterminals make no tail call: the sparse search.
  std::vector<int32_t> component = PairStrongComponents<true>(n, pairs);
  std::vector<int32_t> size(size_t(std::max(n, 0)) + 2, 0);
  for (int32_t v = 1; v <= n; ++v) ++size[size_t(component[size_t(v)])];
  // Members in grammar order: the order of the nonterminal chain.
  std::vector<int32_t> listOf(size.size(), -1);
  for (const ChainRow& row : ChainRows) {
    const int32_t nonterminal = row.Record, v = row.Number;
    const int32_t members = v >= 1 && v <= n ? size[size_t(component[size_t(v)])] : 0;
    if (members > 1 && recordOf[size_t(v)] == nonterminal) {
      int32_t& list = listOf[size_t(component[size_t(v)])];
      if (list < 0) {
        list = int32_t(CycleList.size());
        CycleList.emplace_back();
        CycleList.back().Index = list;
        // Its members are counted: the lists are taken at their size.
        CycleList.back().Records.reserve(size_t(members));
        CycleList.back().Names.reserve(size_t(members));
      }
      CycleList[size_t(list)].Records.push_back(nonterminal);
      CycleList[size_t(list)].Names.push_back(NameOf(NonterminalPool, nonterminal));
      CycleOfNumber[size_t(v)] = list;
      StateOfNumber[size_t(v)] = int32_t(CycleList[size_t(list)].Records.size());
    }
  }
  std::vector<int32_t> tails;
  std::vector<std::pair<int32_t, int32_t>> idle;
  for (auto& cycle : CycleList)
    for (int32_t member : cycle.Records) {
      TailCallsInto(member, &cycle, tails);
      const RuleView rules = RulesOf(member);
      for (const RuleRow& rule : rules.Rules) {
        const int32_t last = rule.Last;
        if (std::binary_search(tails.begin(), tails.end(), last)) {
          // Every element before the tail may derive nothing. The rows are those the walk of
          // the element chain meets, up to the last element.
          bool empty = true;
          for (const ElementRow& element : ElementsOf(rules, rule)) {
            if (element.Record == last) break;
            if (element.Kind == KindTerminal ||
                (element.Kind == KindNonterminal && Field(NonterminalPool, element.Referent, NtmNullable) != 1)) {
              empty = false;
              break;
            }
          }
          if (empty) {
            cycle.Progress = true;
            idle.emplace_back(Field(NonterminalPool, member, NtmNumber), rule.LastTarget);
          }
        }
      }
    }
  IdleComponentOf.clear();
  if (!idle.empty()) IdleComponentOf = PairStrongComponents<true>(n, idle);
}

void ParserWriter::ReadRuleRowsApart() const { ReadRuleRows(); }

bool ParserWriter::IdleRound(int32_t from, int32_t to) const {
  if (!CyclesFound) FindCycles();
  const int32_t a = Field(NonterminalPool, from, NtmNumber), b = Field(NonterminalPool, to, NtmNumber);
  if (a == b) return true;
  const auto in = [&](int32_t v) { return v >= 1 && size_t(v) < IdleComponentOf.size(); };
  return in(a) && in(b) && IdleComponentOf[size_t(a)] == IdleComponentOf[size_t(b)];
}

const std::vector<int32_t>& ParserWriter::CycleIndex() const {
  if (!CyclesFound) FindCycles();
  return CycleOfNumber;
}

const std::vector<ParserWriter::Cycle>& ParserWriter::Cycles() const {
  if (!CyclesFound) FindCycles();
  return CycleList;
}

void ParserWriter::TailCallsInto(int32_t nonterminal, const Cycle* cycle, std::vector<int32_t>& tails) const {
  tails.clear();
  bool sorted = true;
  const RuleView rules = RulesOf(nonterminal);
  for (const RuleRow& rule : rules.Rules) {
    if (rule.LastKind != KindNonterminal) continue;
    bool tail = rule.LastReferent == nonterminal;
    if (cycle) {
      // A member by its number, and the record of that number is the member.
      const int32_t to = rule.LastTarget;
      tail = to >= 1 && size_t(to) < CycleOfNumber.size() && CycleOfNumber[size_t(to)] == cycle->Index &&
             cycle->Records[size_t(StateOfNumber[size_t(to)] - 1)] == rule.LastReferent;
    }
    if (tail) {
      sorted = sorted && (tails.empty() || tails.back() < rule.Last);
      tails.push_back(rule.Last);
    }
  }
  if (!sorted) {
    std::sort(tails.begin(), tails.end());
    tails.erase(std::unique(tails.begin(), tails.end()), tails.end());
  }
}

int ParserWriter::AppendRuleRows(int32_t nonterminal, std::vector<RuleRow>& rows, std::vector<ElementRow>* elements,
                                 size_t limit) const {
  // Each record is checked once and its fields then read plainly.
  const RecordMemory& m = Eng.mem;
  int32_t head[NtmLastRule];
  m.ReadFields(NonterminalPool, nonterminal, head);
  int32_t rule = head[NtmFirstRule - 1];
  const int32_t lastRule = head[NtmLastRule - 1];
  const int64_t elementSteps = Steps(ElementPool);
  int whole = 0;
  for (int64_t guard = 0, steps = Steps(RulePool); rule >= 1 && guard < steps; ++guard) {
    static_assert(RuleNext < RuleNumber && RuleFirstElement < RuleNumber && RuleLastElement < RuleNumber);
    int32_t fields[RuleNumber];
    m.ReadFields(RulePool, rule, fields);
    RuleRow row{rule, fields[RuleNumber - 1], fields[RuleFirstElement - 1], fields[RuleLastElement - 1], 0, 0, 0,
                NoElements, NoElements};
    if (elements) {
      row.Elements = uint32_t(elements->size());
      AppendElementRows(row, *elements, elementSteps);
      row.ElementsEnd = uint32_t(elements->size());
      // The steps bound the walk of one rule: the list is looked at once per rule.
      if (elements->size() > limit) return -1;
    }
    // A walk of the elements that reached the last one has read it already.
    if (row.Last >= 1 && elements && row.ElementsEnd > row.Elements && elements->back().Record == row.Last) {
      row.LastKind = elements->back().Kind;
      row.LastReferent = elements->back().Referent;
    } else {
      int32_t last[ElemKind];
      m.ReadFields(ElementPool, row.Last, last);
      row.LastKind = last[ElemKind - 1];
      row.LastReferent = last[ElemReferent - 1];
    }
    if (row.LastKind == KindNonterminal && !elements)
      row.LastTarget = Field(NonterminalPool, row.LastReferent, NtmNumber);
    rows.push_back(row);
    if (rule == lastRule) {
      whole = 1;
      break;
    }
    rule = fields[RuleNext - 1];
  }
  // The steps bound the walk of one rule chain: the rows are counted once per nonterminal.
  return rows.size() > limit ? -1 : whole;
}

void ParserWriter::ReadRuleRows() const {
  RuleRowsRead = true;
  Tabled = false;
  ChainRows.clear();
  RuleRows.clear();
  ElementRows.clear();
  ChainRowOf.clear();
  // As many as the counts say, within reason.
  constexpr int32_t Room = 1 << 22;
  ChainRows.reserve(size_t(std::clamp(Args.N, 0, Room)));
  RuleRows.reserve(size_t(std::clamp(Args.R, 0, Room)));
  ElementRows.reserve(RuleRows.capacity() * 3);
  // A sound grammar has no more rows than records of the rule and element pools' classes: a
  // damaged one (chains that run round) could ask for far more, and is read rule by rule.
  const size_t limit = size_t(std::max(Steps(RulePool), Steps(ElementPool)));
  bool tabled = true;
  const RecordMemory& m = Eng.mem;
  // The tables by record are sized once for the chain's largest record: grown as the records
  // come, each step would copy the whole table.
  size_t records = 0;
  int32_t nonterminal = Eng.store.Grammar.First;
  for (int64_t guard = 0, steps = Steps(NonterminalPool); nonterminal >= 1 && guard < steps; ++guard) {
    records = std::max(records, size_t(nonterminal) + 1);
    if (nonterminal == Eng.store.Grammar.Last) break;
    nonterminal = m.FieldAt(NonterminalPool, m.RecordWord(NonterminalPool, nonterminal), NtmNext);
  }
  records = std::min(records, size_t(std::max<int64_t>(m.RecordNumberLimit(NonterminalPool), 0)));
  ChainRowOf.resize(records, 0);
  if (NameAt[0].size() < records) NameAt[0].resize(records, nullptr);
  if (NumberAt.size() < records) NumberAt.resize(records, 0);
  nonterminal = Eng.store.Grammar.First;
  for (int64_t guard = 0, steps = Steps(NonterminalPool); nonterminal >= 1 && guard < steps; ++guard) {
    const int64_t head = m.RecordWord(NonterminalPool, nonterminal);
    const int32_t number = m.FieldAt(NonterminalPool, head, NtmNumber);
    const bool indexed = tabled && m.FitByRecord(ChainRowOf, NonterminalPool, nonterminal);
    // The number is kept for NumberOf, as its first asking would keep it.
    if (size_t(nonterminal) < NumberAt.size()) NumberAt[size_t(nonterminal)] = number;
    if (indexed && ChainRowOf[size_t(nonterminal)] != 0) {
      // A chain that meets a record again (a damaged one) takes its rows again.
      ChainRows.push_back(ChainRows[ChainRowOf[size_t(nonterminal)] - 1]);
    } else if (tabled) {
      const uint32_t begin = uint32_t(RuleRows.size());
      const int whole = AppendRuleRows(nonterminal, RuleRows, &ElementRows, limit);
      tabled = whole >= 0;
      ChainRows.push_back({nonterminal, number, begin, uint32_t(RuleRows.size()), whole == 1});
      if (indexed) ChainRowOf[size_t(nonterminal)] = uint32_t(ChainRows.size());
    } else {
      ChainRows.push_back({nonterminal, number, 0, 0, false});
    }
    if (nonterminal == Eng.store.Grammar.Last) break;
    nonterminal = m.FieldAt(NonterminalPool, head, NtmNext);
  }
  Tabled = tabled;
  if (!tabled) {
    RuleRows.clear();
    ElementRows.clear();
    ChainRowOf.clear();
    return;
  }
  // The numbers of the referents, from the rows of the chain where it holds them.
  const auto numberOf = [&](int32_t record) {
    if (record >= 1 && size_t(record) < ChainRowOf.size() && ChainRowOf[size_t(record)] != 0)
      return ChainRows[ChainRowOf[size_t(record)] - 1].Number;
    return Field(NonterminalPool, record, NtmNumber);
  };
  for (ElementRow& element : ElementRows)
    if (element.Kind == KindNonterminal) element.Target = numberOf(element.Referent);
  // A rule whose walk reached its last element has that row's number at hand.
  for (RuleRow& rule : RuleRows) {
    if (rule.LastKind != KindNonterminal) continue;
    const ElementRow* last = rule.ElementsEnd > rule.Elements ? &ElementRows[rule.ElementsEnd - 1] : nullptr;
    rule.LastTarget = last && last->Record == rule.Last ? last->Target : numberOf(rule.LastReferent);
  }
}

ParserWriter::RuleView ParserWriter::RulesOffTable(int32_t nonterminal) const {
  if (!RuleRowsRead) {
    ReadRuleRows();
    return RulesOf(nonterminal);
  }
  // A record the table does not hold is read each time, its elements when they are asked for.
  LooseRuleRows.clear();
  const int whole = AppendRuleRows(nonterminal, LooseRuleRows, nullptr, SIZE_MAX);
  return {LooseRuleRows, nullptr, whole == 1};
}

std::span<const ParserWriter::ElementRow> ParserWriter::ElementsOffTable(const RuleRow& rule) const {
  LooseElementRows.clear();
  AppendElementRows(rule, LooseElementRows, Steps(ElementPool));
  for (ElementRow& item : LooseElementRows)
    if (item.Kind == KindNonterminal) item.Target = Field(NonterminalPool, item.Referent, NtmNumber);
  return LooseElementRows;
}

void ParserWriter::AppendElementRows(const RuleRow& rule, std::vector<ElementRow>& rows, int64_t steps) const {
  const RecordMemory& m = Eng.mem;
  int32_t element = rule.First;
  for (int64_t k = 0; element >= 1 && k < steps; ++k) {
    static_assert(ElemNext < ElemKind && ElemReferent < ElemKind);
    int32_t fields[ElemKind];
    m.ReadFields(ElementPool, element, fields);
    rows.push_back({element, fields[ElemKind - 1], fields[ElemReferent - 1], 0});
    if (element == rule.Last) break;
    element = fields[ElemNext - 1];
  }
}

void ParserWriter::CycleComments(const std::string& lead, const Cycle& cycle) {
  LineBytes& head = Line();
  head.append(lead, "the procedures of a cycle of tail calls share this loop; the state names the body in hand:");
  CommentLine(head);
  for (size_t k = 0; k < cycle.Names.size(); ++k) {
    LineBytes& line = Line();
    line += lead;
    AppendDecimal(line, int64_t(k) + 1);
    line.append(" <", cycle.Names[k], ">");
    CommentLine(line);
  }
}

std::vector<std::string> ParserWriter::CycleProcedureNames(const std::function<std::string(int32_t)>& proc,
                                                           NameSet& used) const {
  std::vector<std::string> names;
  for (auto& cycle : Cycles()) {
    std::string name = proc(Field(NonterminalPool, cycle.Records.front(), NtmNumber)) + "Cycle";
    while (!used.insert(name)) name += "_";
    names.push_back(name);
  }
  return names;
}

int32_t ParserWriter::CycleState(int32_t nonterminal) const {
  const int32_t number = Field(NonterminalPool, nonterminal, NtmNumber);
  if (!CyclesFound) FindCycles();
  return number >= 1 && size_t(number) < StateOfNumber.size() ? StateOfNumber[size_t(number)] : 0;
}

bool ParserWriter::Called(int32_t number) const {
  const std::vector<bool>& called = CallGraph().Called;
  return number >= 1 && size_t(number) < called.size() && called[size_t(number)];
}

void ParserWriter::JumpProgressTest() {
  // C-like code: "!" signs no comment there.
  Out.PlainStatement(2, "if (indSrc != jumpAt)"sv);
  Out.Fixed(2, "{");
  Out.Fixed(3, "jumpAt = indSrc;");
  Out.Fixed(3, "idle = 0;");
  Out.Fixed(2, "}");
  NumberStatement(2, "else if (++idle >= "sv, int64_t(InCycle()->Records.size()), ")"sv);
  Out.FixedCommentTail("\t// jumps that read nothing went round the cycle");
  Out.Fixed(2, "{");
}

void ParserWriter::WriteCLikeCycleStart(const Cycle& cycle, bool tree, const std::string& node,
                                        const std::string& position) {
  if (tree) {
    Out.Statement(1, node + "thisNode;");
    Out.Fixed(1, "int thisIndex;");
  }
  CycleComments("\t", cycle);
  if (cycle.Progress) {
    Out.Statement(1, position + " jumpAt = indSrc;");
    Out.Fixed(1, "int idle = 0;");
  }
  Out.Fixed(1, "while (true)");
  Out.Fixed(1, "{");
}

int32_t ParserWriter::JumpState(int32_t element) const {
  if (!CurrentCycle || !Tails.count(element)) return 0;
  return CycleState(Field(ElementPool, element, ElemReferent));
}

void ParserWriter::WalkElements(ElementVisit visit) const {
  const RecordMemory& m = Eng.mem;
  const int64_t nonterminalSteps = Steps(NonterminalPool), ruleSteps = Steps(RulePool),
                elementSteps = Steps(ElementPool);
  int32_t nonterminal = Eng.store.Grammar.First;
  for (int64_t guard = 0; nonterminal >= 1 && guard < nonterminalSteps; ++guard) {
    const int64_t head = m.RecordWord(NonterminalPool, nonterminal);
    int32_t rule = m.FieldAt(NonterminalPool, head, NtmFirstRule);
    const int32_t lastRule = m.FieldAt(NonterminalPool, head, NtmLastRule);
    for (int64_t g = 0; rule >= 1 && g < ruleSteps; ++g) {
      const int64_t ruleWord = m.RecordWord(RulePool, rule);
      int32_t element = m.FieldAt(RulePool, ruleWord, RuleFirstElement);
      const int32_t last = m.FieldAt(RulePool, ruleWord, RuleLastElement);
      for (int64_t k = 0; element >= 1 && k < elementSteps; ++k) {
        if (!visit.Call(visit.Context, nonterminal, element)) break;
        if (element == last) break;
        element = Field(ElementPool, element, ElemNext);
      }
      if (rule == lastRule) break;
      rule = m.FieldAt(RulePool, ruleWord, RuleNext);
    }
    if (nonterminal == Eng.store.Grammar.Last) break;
    nonterminal = m.FieldAt(NonterminalPool, head, NtmNext);
  }
}

bool ParserWriter::GrammarTextsHold(const std::string& word) const {
  const GrammarStore& st = Eng.store;
  for (const std::string* text : {&st.UserTitle, &st.UserScanner, &st.UserErrorReaction, &st.UserExternal})
    if (Has(*text, word)) return true;
  for (const auto* lines : {&st.UserDeclarations, &st.UserPreParse, &st.UserPostParse})
    for (auto& line : *lines)
      if (Has(line, word)) return true;
  int32_t action = st.Actions.First;
  for (int32_t guard = 0; action >= 1 && guard < Steps(ActionPool); ++guard) {
    for (auto& line : ActionLines(action))
      if (Has(line, word)) return true;
    if (action == st.Actions.Last) break;
    action = Field(ActionPool, action, ActNext);
  }
  return false;
}

[[gnu::always_inline]] inline size_t ParserWriter::PlaceInWriting(const AlternativePlan& alt) const {
  if (!Writing) return std::string::npos;
  const std::vector<AlternativePlan>& alts = Writing->Alternatives;
  if (alts.empty() || std::less<>()(&alt, alts.data()) || !std::less<>()(&alt, alts.data() + alts.size()))
    return std::string::npos;
  return size_t(&alt - alts.data());
}

// Asked several times for each branch: kept inline in its callers.
[[gnu::always_inline]] inline ParserWriter::AlternativeTail* ParserWriter::KeptTail(const AlternativePlan& alt) const {
  AlternativeTails& kept = TailOfAlternative;
  if (&alt == kept.LastAsked && kept[kept.LastPlace].Rule == alt.Rule) return &kept[kept.LastPlace];
  const size_t q = PlaceInWriting(alt);
  if (q >= kept.size() || kept[q].Element < 0 || kept[q].Rule != alt.Rule) return nullptr;
  kept.LastAsked = &alt;
  kept.LastPlace = q;
  return &kept[q];
}

int32_t ParserWriter::TailElementOf(const AlternativePlan& alt) const {
  if (Tails.empty()) return 0;
  // Asked several times for each branch while it is written: found once, the search kept out
  // of line so that the answers already found cost little.
  if (const AlternativeTail* kept = KeptTail(alt)) return kept->Element;
  return FindTailElement(alt);
}

int32_t ParserWriter::FindTailElement(const AlternativePlan& alt) const {
  // An alternative of the plan in hand is its rule's row at the same place: its elements are
  // read from the rows.
  if (const size_t q = PlaceInWriting(alt); q != std::string::npos) {
    const RuleView rules = RulesOf(Writing->Record);
    if (q < rules.Rules.size() && rules.Rules[q].Record == alt.Rule) {
      int32_t tail = 0;
      // A tail is never a terminal, an action or an empty element: those are not looked up.
      for (const ElementRow& element : ElementsOf(rules, rules.Rules[q]))
        if (element.Kind != KindTerminal && element.Kind != KindAction && element.Kind != KindEmpty &&
            Tails.count(element.Record)) {
          tail = element.Record;
          break;
        }
      if (TailOfAlternative.size() < Writing->Alternatives.size()) TailOfAlternative.resize(Writing->Alternatives.size());
      TailOfAlternative[q] = {alt.Rule, tail, -1};
      TailOfAlternative.LastAsked = &alt;
      TailOfAlternative.LastPlace = q;
      return tail;
    }
  }
  int32_t element = Field(RulePool, alt.Rule, RuleFirstElement);
  int32_t last = Field(RulePool, alt.Rule, RuleLastElement);
  for (int32_t guard = 0; element >= 1 && guard < Steps(ElementPool); ++guard) {
    if (Tails.count(element)) return element;
    if (element == last) break;
    element = Field(ElementPool, element, ElemNext);
  }
  return 0;
}

bool ParserWriter::EndsInTail(const AlternativePlan& alt) const { return TailElementOf(alt) != 0; }

bool ParserWriter::MayReadNothing(const AlternativePlan& alt) const {
  int32_t tail = TailElementOf(alt);
  if (tail == 0) return false;
  // Asked at each tail call and branch: found once for an alternative of the plan in hand.
  AlternativeTail* kept = KeptTail(alt);
  if (kept && kept->ReadsNothing >= 0) return kept->ReadsNothing == 1;
  const bool nothing = ReadsNothingBefore(alt, tail);
  if (kept) kept->ReadsNothing = nothing ? 1 : 0;
  return nothing;
}

bool ParserWriter::ReadsNothingBefore(const AlternativePlan& alt, int32_t tail) const {
  // Every element before the tail call may derive nothing: the pass may read no character.
  for (int32_t element = Field(RulePool, alt.Rule, RuleFirstElement), guard = 0;
       element >= 1 && element != tail && guard < Steps(ElementPool); ++guard) {
    int32_t kind = Field(ElementPool, element, ElemKind);
    if (kind == KindTerminal) return false;
    if (kind == KindNonterminal &&
        Field(NonterminalPool, Field(ElementPool, element, ElemReferent), NtmNullable) != 1)
      return false;
    element = Field(ElementPool, element, ElemNext);
  }
  return true;
}

int32_t ParserWriter::LoopTailElement(int32_t nonterminal) const {
  // Two rules, the chain ending at the second.
  const RuleView rules = RulesOf(nonterminal);
  if (rules.Rules.size() != 2 || !rules.Whole) return 0;

  bool ending = false;  // one alternative holds an empty element or is a single action
  bool flag = false;
  int32_t tail = 0;
  bool actionAfterTail = false;
  for (const RuleRow& rule : rules.Rules) {
    int32_t count = 0, actions = 0, position = 0;
    bool tailHere = false;
    for (const ElementRow& element : ElementsOf(rules, rule)) {
      const int32_t kind = element.Kind;
      ++count;
      if (kind == KindAction) {
        ++actions;
        if (tailHere) actionAfterTail = true;
      } else {
        ++position;
        if (kind == KindEmpty) {
          ending = true;
        } else if (kind == KindTerminal) {
          flag = false;
        } else if (position >= 2) {
          flag = element.Referent == nonterminal;
          tail = flag ? element.Record : 0;
          tailHere = flag;
          actionAfterTail = false;
        }
      }
    }
    if (count == 1 && actions == 1) ending = true;
  }
  // An action after the tail call must run after the recursion returns: no loop then.
  if (actionAfterTail) return 0;
  return ending && flag ? tail : 0;
}

}  // namespace mv
