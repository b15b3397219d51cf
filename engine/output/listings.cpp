// Printing grammars: rule listings, grammar comments of generated parsers, the grammar file,
// and the result-file exports' common frame.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "output/output.h"
#include "store/chain_walk.h"
#include "store/grammar_store.h"

namespace mv {

namespace {

// First characters that make a printed terminal quoted (the tab only where tabQuoted is set).
bool IsSpecialFirst(int32_t code, bool tabQuoted) {
  switch (code) {
    case ' ':
    case '-':
    case '|':
    case '}':
    case '\'':
    case '{':
    case '<':
    case '~':
    case '[':
    case ']':
    case '`':
      return true;
    case '\t':
      return tabQuoted;
    default:
      return false;
  }
}

// Whether codes[i..] begins with "chr(", one to three digits of a value up to 255 and ")": the
// Typical reader takes such a text inside a name back as the one code. Its length, else 0.
size_t CodeSpellingAt(const std::vector<int32_t>& codes, size_t i) {
  static constexpr std::string_view open = "chr(";
  if (i + open.size() >= codes.size()) return 0;
  for (size_t k = 0; k < open.size(); ++k)
    if (codes[i + k] != open[k]) return 0;
  size_t at = i + open.size();
  int value = 0, digits = 0;
  while (at < codes.size() && digits < 3 && codes[at] >= '0' && codes[at] <= '9') {
    value = value * 10 + (codes[at++] - '0');
    ++digits;
  }
  if (digits == 0 || value > 255 || at >= codes.size() || codes[at] != ')') return 0;
  return at + 1 - i;
}

// The codes of a name as printed: a code that cannot stand between its brackets (the closing
// bracket, a code the line would show escaped) is spelt chr(NN), and so is the "c" of a text
// that reads as such a spelling.
template <class Sink>
void SpellName(const std::vector<int32_t>& codes, int32_t close, bool escapeTab, Sink& out) {
  using Code = typename Sink::value_type;
  for (size_t i = 0; i < codes.size(); ++i) {
    const int32_t k = codes[i];
    if (k == close || (k < 256 && IsEscaped(k, escapeTab)) || CodeSpellingAt(codes, i) > 0) {
      for (char c : "chr(" + Output::Decimal(k) + ")") out.push_back(Code(c));
    } else {
      out.push_back(Code(k));
    }
  }
}

// The walk of the element chain from `element` to `last`, each record checked once for its
// fields, as Output::GatherElementsOf takes it: each element's kind and referent.
auto ElementChainWalk(const RecordMemory& mem, int32_t element, int32_t last) {
  return [&mem, element, last](auto&& gather) mutable {
    const int64_t limit = mem.StepLimit(ElementPool);
    for (int64_t steps = 0; element >= 1 && steps < limit; ++steps) {
      const int64_t word = mem.RecordWord(ElementPool, element);
      gather(mem.FieldAt(ElementPool, word, ElemKind), mem.FieldAt(ElementPool, word, ElemReferent));
      if (element == last) break;
      element = mem.FieldAt(ElementPool, word, ElemNext);
    }
  };
}

}  // namespace

std::optional<std::string_view> Output::NameSpelling(int32_t pool, int32_t record) {
  const RecordMemory& mem = Eng.mem;
  // A name is mostly printed again with no write of the memory since it was spelt: it holds.
  // While the tables are pinned, a pool's table is found with no call.
  SpeltTable* table = nullptr;
  if (record >= 1) {
    if (TablesPinned && (pool == NonterminalPool || pool == ActionPool || pool == TerminalPool))
      table = &SpeltNames[TableOf(pool)];
    else
      table = SpeltTableOf(pool);
  }
  if (table && size_t(record) < table->Entries.size()) {
    const SpeltName& kept = table->Entries[size_t(record)];
    if (kept.First != 0 && kept.Mark == mem.WriteMark() && kept.FileMode == GrammarFileMode)
      return std::string_view(table->Bytes).substr(kept.Begin, kept.Size);
  }
  return SpellRecordName(pool, record, table);
}

std::optional<std::string_view> Output::SpellRecordName(int32_t pool, int32_t record, SpeltTable* table) {
  const RecordMemory& mem = Eng.mem;
  // Nonterminal, terminal and action records keep their name chain in fields 3 and 4.
  const int64_t word = mem.RecordWord(pool, record);
  const int32_t first = mem.FieldAt(pool, word, NtmNameFirst);
  const int32_t last = mem.FieldAt(pool, word, NtmNameLast);
  if (first == 0 || last == 0) return std::string_view();
  // As long as the pool's record numbers go, so a large grammar's names are spelt once each
  // rather than again at every mention.
  if (table && !mem.FitByRecord(table->Entries, pool, record)) table = nullptr;
  if (table) {
    std::vector<SpeltName>& entries = table->Entries;
    SpeltName& kept = entries[size_t(record)];
    if (kept.First == first && kept.Last == last && kept.FileMode == GrammarFileMode) {
      kept.Mark = mem.WriteMark();
      return std::string_view(table->Bytes).substr(kept.Begin, kept.Size);
    }
  }
  // Mostly every code of the name goes on as its byte: one walk of the chain spells it. A name
  // with a code that is spelt otherwise, or that only the codes can hold, is spelt below.
  NameBytes.clear();
  bool asBytes = true, hasC = false;
  const int32_t close = pool == TerminalPool ? -1 : pool == ActionPool ? '`' : '>';
  const bool escapeTab = pool != TerminalPool && GrammarFileMode;
  const int64_t limit = mem.StepLimit(NameCharPool);
  int32_t r = first;
  for (int64_t steps = 0; r >= 1 && steps < limit; ++steps) {
    const int64_t at = mem.RecordWord(NameCharPool, r);
    const int32_t code = mem.FieldAt(NameCharPool, at, CharField::CharCode);
    const int32_t k = CharCode(code);
    asBytes = asBytes && k != 256 && k != close && !IsEscaped(k, escapeTab);
    hasC = hasC || k == 'c';
    NameBytes.push_back(char(k));
    if (r == last) break;
    r = mem.FieldAt(NameCharPool, at, CharField::CharNext);
  }
  // The Typical reader would take "chr(NN)" inside a nonterminal or action name as one code.
  if (asBytes && hasC && pool != TerminalPool && NameBytes.find("chr(") != std::string::npos) asBytes = false;
  if (asBytes) return table ? KeepSpelling(*table, record, first, last, true) : std::string_view(NameBytes);
  std::vector<int32_t>& codes = NameCodes;
  codes.clear();
  if (pool == TerminalPool) {
    // A terminal is printed as its codes stand. One whose codes all go on as bytes is kept
    // as those bytes; one with a code the line spells (which counts one column) is not.
    bool plain = true;
    WalkChain(mem, NameCharPool, CharField::CharNext, first, last, [&](int32_t r) {
      const int32_t code = mem.IVLR(NameCharPool, r, CharField::CharCode);
      const int32_t k = CharCode(code);
      plain = plain && k != 256 && !IsEscaped(k, false);
      codes.push_back(code);
    });
    if (!plain) return std::nullopt;
    NameBytes.clear();
    for (int32_t code : codes) NameBytes.push_back(char(CharCode(code)));
  } else {
    // A nonterminal or action name is printed so that the Typical reader takes it back whole.
    WalkChain(mem, NameCharPool, CharField::CharNext, first, last,
              [&](int32_t r) { codes.push_back(CharCode(mem.IVLR(NameCharPool, r, CharField::CharCode))); });
    // Codes 0..255 go on as bytes; only the code 256 needs the name in codes.
    if (std::find(codes.begin(), codes.end(), 256) != codes.end()) return std::nullopt;
    NameBytes.clear();
    // Spelling leaves no code that the line would escape.
    SpellName(codes, pool == ActionPool ? '`' : '>', GrammarFileMode, NameBytes);
  }
  if (!table) return std::string_view(NameBytes);
  return KeepSpelling(*table, record, first, last, pool == TerminalPool);
}

std::string_view Output::KeepSpelling(SpeltTable& table, int32_t record, int32_t first, int32_t last,
                                      bool stored) {
  SpeltName& kept = table.Entries[size_t(record)];
  if (kept.First != 0) table.Dropped += kept.Size;
  // Names spelt again and again (a chain that keeps changing in one run) would grow the bytes
  // for ever: past half of them dropped, the table starts afresh.
  if (table.Dropped > 4096 && table.Dropped > table.Bytes.size() / 2) {
    table.Entries.assign(table.Entries.size(), SpeltName{});
    table.Bytes.clear();
    table.Dropped = 0;
  }
  if (table.Bytes.size() + NameBytes.size() > UINT32_MAX) return NameBytes;
  kept = SpeltName{first,
                   last,
                   uint32_t(table.Bytes.size()),
                   uint32_t(NameBytes.size()),
                   GrammarFileMode,
                   stored,
                   Eng.mem.IVLR(NameCharPool, first, CharField::CharCode),
                   Eng.mem.WriteMark()};
  table.Bytes += NameBytes;
  return std::string_view(table.Bytes).substr(kept.Begin, kept.Size);
}

std::optional<std::string_view> Output::StoredName(int32_t pool, int32_t record) {
  const std::optional<std::string_view> bytes = NameSpelling(pool, record);
  if (!bytes || record < 1 || (pool != NonterminalPool && pool != ActionPool && pool != TerminalPool))
    return std::nullopt;
  // Only a spelling kept in the table says whether it is the stored bytes.
  const SpeltTable& table = SpeltNames[TableOf(pool)];
  if (size_t(record) >= table.Entries.size()) return std::nullopt;
  const SpeltName& kept = table.Entries[size_t(record)];
  if (kept.First == 0 || !kept.Stored || kept.Mark != Eng.mem.WriteMark() ||
      bytes->data() != table.Bytes.data() + kept.Begin)
    return std::nullopt;
  return bytes;
}

void Output::WriteName(int32_t pool, int32_t record) {
  if (const std::optional<std::string_view> bytes = NameSpelling(pool, record)) {
    if (!bytes->empty()) WriteSpeltText(*bytes);
    return;
  }
  // NameCodes holds the name's codes, written one column each.
  if (pool == TerminalPool) {
    AppendLineCodes(NameCodes.data(), int32_t(NameCodes.size()));
    return;
  }
  std::vector<int32_t> wide;
  SpellName(NameCodes, pool == ActionPool ? '`' : '>', GrammarFileMode, wide);
  AppendLineCodes(wide.data(), int32_t(wide.size()));
}

std::optional<std::string_view> Output::GatherName(int32_t pool, int32_t record, std::string_view open,
                                                   std::string_view close) {
  if (const std::optional<std::string_view> bytes = NameSpelling(pool, record)) {
    Gathered += open;
    Gathered += *bytes;
    Gathered += close;
    return bytes;
  }
  WriteGathered();
  WriteSpeltText(open);
  WriteName(pool, record);
  WriteSpeltText(close);
  return std::nullopt;
}

void Output::WriteGathered() {
  if (Gathered.size() > 0) WriteSpeltText(Gathered);
  Gathered.clear();
}

Output::SpeltTable* Output::SpeltTableOf(int32_t pool) {
  if (pool != NonterminalPool && pool != ActionPool && pool != TerminalPool) return nullptr;
  SpeltTable& table = SpeltNames[TableOf(pool)];
  if (TablesPinned) return &table;
  const NameStamp stamp = Eng.store.StampOf(pool);
  if (!(table.Stamp == stamp)) {
    table.clear();
    table.Stamp = stamp;
  }
  return &table;
}

// Inline: it is asked for every element of a rule.
[[gnu::always_inline]] inline const Output::SpeltName* Output::PinnedName(int32_t pool, int32_t record) {
  const size_t table = TableOf(pool);
  if (!TablesPinned || record < 1 || size_t(record) >= SpeltNames[table].Entries.size()) return nullptr;
  SpeltName& kept = SpeltNames[table].Entries[size_t(record)];
  if (kept.First == 0 || kept.FileMode != GrammarFileMode) return nullptr;
  if (kept.Mark != Eng.mem.WriteMark()) {
    // Spelt before the memory's last write: it holds while the record has the same name chain
    // and mode, as SpellRecordName finds it.
    const RecordMemory& mem = Eng.mem;
    const int64_t word = mem.RecordWord(pool, record);
    if (mem.FieldAt(pool, word, NtmNameFirst) != kept.First || mem.FieldAt(pool, word, NtmNameLast) != kept.Last)
      return nullptr;
    kept.Mark = mem.WriteMark();
  }
  return &kept;
}

[[gnu::always_inline]] inline std::optional<std::string_view> Output::GatherPinned(int32_t pool, int32_t record,
                                                                                 const SpeltName* kept,
                                                                                 std::string_view open,
                                                                                 std::string_view close) {
  if (!kept) return GatherName(pool, record, open, close);
  const std::string_view bytes(SpeltNames[TableOf(pool)].Bytes.data() + kept->Begin, kept->Size);
  Gathered.append(open, bytes, close);
  return bytes;
}

void Output::KeptBytes::Grow(size_t more) {
  const size_t piece = Piece && Piece >= Data ? size_t(End - Piece) : size_t(End - Data);
  size_t room = std::max(2 * size_t(Limit - Data), size_t(4096));
  while (room < piece + more) room *= 2;
  std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(room);
  if (piece > 0) std::memcpy(bytes.get(), End - piece, piece);
  const size_t base = size() - piece;
  Data = bytes.get();
  End = Data + piece;
  Limit = Data + room;
  Piece = Data;
  Base = base;
  Rooms.push_back(Room{base, std::move(bytes)});
}

void Output::GatherElements(int32_t rule, bool tabQuoted, bool showActions) {
  const RecordMemory& mem = Eng.mem;
  const int64_t word = mem.RecordWord(RulePool, rule);
  GatherElementChain(mem.FieldAt(RulePool, word, RuleFirstElement), mem.FieldAt(RulePool, word, RuleLastElement),
                     tabQuoted, showActions);
}

template <class Walk>
void Output::GatherElementsOf(Walk&& walk, bool tabQuoted, bool showActions, KeptBytes* twin, bool* twinWhole) {
  const RecordMemory& mem = Eng.mem;
  // The quotes of a terminal whose first code is `code`.
  const auto quoteOf = [&](int32_t code, bool tabs) -> std::string_view {
    // In the grammar file a code written as ''NN'' stands bare: that is how a reader takes it
    // back as one terminal, and quoted it would be five.
    if (GrammarFileMode && IsEscaped(code, true)) return "";
    if (IsSpecialFirst(code, tabs)) return "\"";
    return code == '"' ? "'" : "";
  };
  // The twin is mostly the same bytes as Gathered: it takes them in runs, from twinFrom on,
  // and only an element spelt otherwise there (or not at all) cuts a run.
  size_t twinFrom = Gathered.size();
  const auto cutTwinRun = [&] {
    twin->append(std::string_view(Gathered).substr(twinFrom));
    twinFrom = Gathered.size();
  };
  // A name that could not be gathered: the twin is not whole and is not taken further.
  const auto twinLost = [&] {
    if (!twin) return;
    *twinWhole = false;
    twin = nullptr;
  };
  walk([&](int32_t kind, int32_t referent) {
    switch (kind) {
      case KindNonterminal:
        if (!GatherPinned(NonterminalPool, referent, PinnedName(NonterminalPool, referent), "<", ">")) twinLost();
        break;
      case KindTerminal: {
        const SpeltName* kept = PinnedName(TerminalPool, referent);
        const int32_t code = kept ? kept->FirstCode
                                  : mem.IVLR(NameCharPool, mem.IVLR(TerminalPool, referent, TrmNameFirst),
                                             CharField::CharCode);
        const std::string_view quote = quoteOf(code, tabQuoted);
        // The forms differ only for a first tab.
        const std::string_view twinQuote = twin && tabQuoted && code == '\t' ? quoteOf(code, false) : quote;
        if (twinQuote != quote) cutTwinRun();
        const std::optional<std::string_view> bytes = GatherPinned(TerminalPool, referent, kept, quote, quote);
        if (!bytes) {
          twinLost();
        } else if (twinQuote != quote) {
          twin->append(twinQuote, *bytes, twinQuote);
          twinFrom = Gathered.size();
        }
        break;
      }
      case KindAction:
        if (!showActions) break;
        // The twin holds no action: its run ends before one and starts again after it (also
        // when the name went onto the line, and Gathered with it).
        if (twin) cutTwinRun();
        GatherPinned(ActionPool, referent, PinnedName(ActionPool, referent), "`", "`");
        twinFrom = Gathered.size();
        break;
      default:  // an empty element prints nothing
        break;
    }
  });
  if (twin) cutTwinRun();
}

void Output::GatherElementChain(int32_t element, int32_t last, bool tabQuoted, bool showActions, KeptBytes* twin,
                                bool* twinWhole) {
  GatherElementsOf(ElementChainWalk(Eng.mem, element, last), tabQuoted, showActions, twin, twinWhole);
}

void Output::WriteElements(int32_t rule, bool tabQuoted, bool showActions) {
  GatherElements(rule, tabQuoted, showActions);
  WriteGathered();
}

void Output::WriteRuleHead(int32_t nonterminal) {
  GatherName(NonterminalPool, nonterminal, "<", ">::=");
  WriteGathered();
}

void Output::WriteActionHead(int32_t action) {
  GatherName(ActionPool, action, "`", "`::=");
  WriteGathered();
}

void Output::WriteActionLine(int32_t line) {
  const RecordMemory& mem = Eng.mem;
  WriteNameChain(ActionCharPool, mem.IVLR(ActionLinePool, line, LineFirstChar),
                 mem.IVLR(ActionLinePool, line, LineLastChar), CharField::CharNext, CharField::CharCode);
}

void Output::PrintRules(std::string_view /*title*/, int32_t head, int32_t tail) {
  const RecordMemory& mem = Eng.mem;
  const ChainFields& f = Eng.store.Fields;
  if (head == 0) {
    StartOutputLine(0);
    WriteText("  LIST OF NONTERMINALS IS EMPTY");
  } else {
    WalkChain(mem, NonterminalPool, f.NtmNext, head, tail, [&](int32_t ntm) {
      // A nonterminal used but never given a rule has none to show: its name stands for it,
      // or a dead list of only such names would be an empty file.
      if (mem.IVLR(NonterminalPool, ntm, f.NtmFirstRule) < 1) {
        StartOutputLine(0);
        GatherName(NonterminalPool, ntm, "<", ">");
        WriteGathered();
        return;
      }
      WalkChain(mem, RulePool, f.RuleNext, mem.IVLR(NonterminalPool, ntm, f.NtmFirstRule),
                mem.IVLR(NonterminalPool, ntm, f.NtmLastRule), [&](int32_t rule) {
                  StartOutputLine(0);
                  WriteRuleHead(ntm);
                  WriteElements(rule, true, false);
                });
    });
  }
  FlushOutputLine();
}

void Output::PrintRule(int32_t ruleNumber, int32_t nonterminal) {
  const RecordMemory& mem = Eng.mem;
  WalkChain(mem, RulePool, RuleNext, mem.IVLR(NonterminalPool, nonterminal, NtmFirstRule),
            mem.IVLR(NonterminalPool, nonterminal, NtmLastRule), [&](int32_t rule) {
              if (mem.IVLR(RulePool, rule, RuleNumber) == ruleNumber) PrintRuleRecord(rule, nonterminal);
            });
}

void Output::PrintRuleRecord(int32_t rule, int32_t nonterminal) {
  // The listing line that holds the printed rule carries no number.
  if (ListingLineNumber > 0) ListingLineNumber = -ListingLineNumber;
  if (RuleTextsKept && rule >= 1 && nonterminal != 0 && RuleRoom != 0) {
    const RuleSlot& kept = RuleSlotOf(rule);
    if (kept.Rule == rule && kept.Nonterminal == nonterminal) {
      WriteSpeltText(std::string_view(kept.Text, kept.Size));
      return;
    }
  }
  GatherName(NonterminalPool, nonterminal, "<", ">::=");
  GatherElements(rule, false, false);
  WriteGathered();
}

bool Output::PrintKeptRule(std::string_view lead, int32_t rule, int32_t nonterminal) {
  if (!RuleTextsKept || rule < 1 || nonterminal == 0 || RuleRoom == 0) return false;
  const RuleSlot& kept = RuleSlotOf(rule);
  if (kept.Rule != rule || kept.Nonterminal != nonterminal) return false;
  // Where the whole fits, the lead and the text would each go on as they stand.
  const int64_t end = int64_t(Column) + int64_t(lead.size()) + int64_t(kept.Size);
  if (end > NarrowestWidth && !FitsWidth(end)) return false;
  if (ListingLineNumber > 0) ListingLineNumber = -ListingLineNumber;
  SetCommentState();
  AppendMeasured(lead, std::string_view(kept.Text, kept.Size));
  return true;
}

bool Output::PrintKeptRuleLine(int tabs, std::string_view code, std::string_view lead, int32_t rule,
                               int32_t nonterminal) {
  // A label field (fixed form) takes the long way.
  if (RuleRoom == 0 || rule < 1 || nonterminal == 0 || Eng.run.Target.Fortran77) return false;
  const RuleSlot& kept = RuleSlotOf(rule);
  if (kept.Rule != rule || kept.Nonterminal != nonterminal) return false;
  // A writer puts all its rule comments after the same tabs, code and lead: composed once.
  if (tabs != RuleLineKey.Tabs || code.data() != RuleLineKey.Code.data() || code.size() != RuleLineKey.Code.size() ||
      lead.data() != RuleLineKey.Lead.data() || lead.size() != RuleLineKey.Lead.size()) {
    // As many tabs as a fitting statement takes.
    if (tabs < 0 || tabs > 8 || size_t(tabs) + code.size() > size_t(NarrowestWidth)) return false;
    RuleLineLead.assign(size_t(tabs), '\t');
    RuleLineLead.append(code);
    RuleLineLead.append(lead);
    RuleLineKey = {tabs, code, lead};
  }
  // The statement goes on whole as a fitting one does; the rest as PrintKeptRule puts it.
  const size_t size = RuleLineLead.size() + kept.Size;
  if (size > size_t(NarrowestWidth) && !FitsWidth(int64_t(size))) return false;
  // Mostly put and ended with one look at the room, as the lines of NewLinesRoom go.
  const char last = kept.Size > 0 ? kept.Text[kept.Size - 1] : size > 0 ? RuleLineLead.back() : '\n';
  char* const at =
      size > 0 ? NewLinesRoom(size + 1, 0, size, size_t(LineCapacity - 1), std::string_view(&last, 1)) : nullptr;
  if (!at) return PutRuleLineApart(kept.Text, kept.Size);
  CopyBytes(at, RuleLineLead.data(), RuleLineLead.size());
  CopyBytes(at + RuleLineLead.size(), kept.Text, kept.Size);
  at[size] = '\n';
  if (ListingLineNumber > 0) ListingLineNumber = -ListingLineNumber;
  CommentState = true;
  return true;
}

bool Output::PutRuleLineApart(const char* text, size_t size) {
  char* const at = LineRoom<0>(RuleLineLead.size() + size, size_t(LineCapacity - 1));
  if (!at) return false;
  CopyBytes(at, RuleLineLead.data(), RuleLineLead.size());
  CopyBytes(at + RuleLineLead.size(), text, size);
  if (ListingLineNumber > 0) ListingLineNumber = -ListingLineNumber;
  CommentState = true;
  // Ended as FlushOutputLine ends it: an empty line is not written.
  if (RuleLineLead.size() + size > 0 && !EndLineInPlace()) WritePendingLine();
  return true;
}

inline void Output::KeepRuleText(int32_t rule, int32_t nonterminal, size_t begin, bool whole) {
  const size_t end = RuleTextBytes.size();
  // A text that is not whole is printed each time: a rule kept before forgets its text.
  if (rule < 1 || !whole || end > UINT32_MAX) {
    RuleTextBytes.resize(begin);
    if (rule >= 1 && RuleRoom != 0) {
      RuleSlot& slot = RuleSlotOf(rule);
      if (slot.Rule == rule) slot.Nonterminal = 0;
    }
    return;
  }
  if (2 * (RulesKept + 1) > RuleRoom) GrowRuleSlots();
  RuleSlot& slot = RuleSlotOf(rule);
  if (slot.Rule == 0) ++RulesKept;
  slot = RuleSlot{rule, nonterminal, RuleTextBytes.PieceData(), end - begin};
}

void Output::GrowRuleSlots() {
  // At first room for the grammar's rules, then twice the room, each rule put again where its
  // hash now leads.
  size_t room = 64;
  while (room < 2 * std::max(RuleRoom, size_t(std::max(Eng.store.Counts.R, 0)) + 1)) room *= 2;
  const std::unique_ptr<RuleSlot[]> old = std::exchange(RuleSlots, std::make_unique<RuleSlot[]>(room));
  const size_t oldRoom = std::exchange(RuleRoom, room);
  for (size_t at = 0; at < oldRoom; ++at)
    if (old[at].Rule != 0) RuleSlotOf(old[at].Rule) = old[at];
}

void Output::PrintGrammarComment(std::string_view text, int32_t count, int32_t head, int32_t tail,
                                 const GrammarRows* rows) {
  const RecordMemory& mem = Eng.mem;
  // Printing changes no name: the name tables are looked at once for the whole grammar.
  for (int32_t pool : {NonterminalPool, ActionPool, TerminalPool}) SpeltTableOf(pool);
  TablesPinned = true;
  struct Unpin {
    bool& pinned;
    ~Unpin() { pinned = false; }
  } unpin{TablesPinned};
  StartOutputLine(CommentLabel);
  WriteText(text, count);
  // One nonterminal's line: `rules` hands each rule's record and its elements' walk to the
  // function it is given.
  const auto printNonterminal = [&](int32_t ntm, auto&& rules) {
    StartOutputLine(CommentLabel);
    // The whole line is gathered and goes on in one piece: it breaks where its pieces would.
    const std::optional<std::string_view> name =
        GatherPinned(NonterminalPool, ntm, PinnedName(NonterminalPool, ntm), "<", ">::=");
    // The rule comments of the procedures print each rule again, in their form: it is
    // gathered alongside, straight where it is kept, after "<head>::=" as just gathered.
    const bool keep = RuleTextsKept && name;
    if (keep) HeadBytes.assign(std::string_view(Gathered).substr(Gathered.size() - name->size() - 5));
    bool firstRule = true;
    rules([&](int32_t rule, auto&& elements) {
      if (!firstRule) Gathered.push_back('|');
      firstRule = false;
      if (!keep) {
        GatherElementsOf(elements, true, true, nullptr, nullptr);
      } else {
        const size_t begin = RuleTextBytes.StartPiece();
        RuleTextBytes.append(HeadBytes);
        bool whole = true;
        GatherElementsOf(elements, true, true, &RuleTextBytes, &whole);
        KeepRuleText(rule, ntm, begin, whole);
      }
    });
    WriteGathered();
  };
  if (head == 0) {
    WriteText(": LIST OF NONTERMINALS IS EMPTY");
  } else if (rows) {
    for (const GrammarChainRow& row : rows->Chain)
      printNonterminal(row.Record, [&](auto&& print) {
        for (const GrammarRuleRow& rule : rows->Rules.subspan(row.Rules, row.RulesEnd - row.Rules))
          print(rule.Record, [&](auto&& gather) {
            for (const GrammarElementRow& element : rows->Elements.subspan(rule.Elements, rule.ElementsEnd - rule.Elements))
              gather(element.Kind, element.Referent);
          });
      });
  } else {
    // The walks of WalkChain, each nonterminal's and rule's record checked once for its fields.
    const int64_t ntmLimit = mem.StepLimit(NonterminalPool);
    const int64_t ruleLimit = mem.StepLimit(RulePool);
    int32_t ntm = head;
    for (int64_t ntmSteps = 0; ntm >= 1 && ntmSteps < ntmLimit; ++ntmSteps) {
      const int64_t ntmWord = mem.RecordWord(NonterminalPool, ntm);
      printNonterminal(ntm, [&](auto&& print) {
        const int32_t lastRule = mem.FieldAt(NonterminalPool, ntmWord, NtmLastRule);
        int32_t rule = mem.FieldAt(NonterminalPool, ntmWord, NtmFirstRule);
        for (int64_t steps = 0; rule >= 1 && steps < ruleLimit; ++steps) {
          const int64_t word = mem.RecordWord(RulePool, rule);
          print(rule, ElementChainWalk(mem, mem.FieldAt(RulePool, word, RuleFirstElement),
                                       mem.FieldAt(RulePool, word, RuleLastElement)));
          if (rule == lastRule) break;
          rule = mem.FieldAt(RulePool, word, RuleNext);
        }
      });
      if (ntm == tail) break;
      ntm = mem.FieldAt(NonterminalPool, ntmWord, NtmNext);
    }
  }
  const Chain& actions = Eng.store.Actions;
  WalkChain(mem, ActionPool, ActNext, actions.First, actions.Last, [&](int32_t action) {
    StartOutputLine(CommentLabel);
    WriteActionHead(action);
    WalkChain(mem, ActionLinePool, LineNext, mem.IVLR(ActionPool, action, ActFirstLine),
              mem.IVLR(ActionPool, action, ActLastLine), [&](int32_t line) { WriteActionLine(line); });
  });
  // Left pending: the generator's next line writes the block's closing comment marker.
  StartOutputLine(CommentLabel);
}

void Output::PrintGrammar(std::string_view /*title*/, int32_t head, int32_t tail) {
  const RecordMemory& mem = Eng.mem;
  WalkChain(mem, NonterminalPool, NtmNext, head, tail, [&](int32_t ntm) {
    bool first = true;
    WalkChain(mem, RulePool, RuleNext, mem.IVLR(NonterminalPool, ntm, NtmFirstRule),
              mem.IVLR(NonterminalPool, ntm, NtmLastRule), [&](int32_t rule) {
                StartOutputLine(0);
                if (first) WriteRuleHead(ntm);
                else WriteText("      |");
                first = false;
                WriteElements(rule, true, true);
              });
  });
  // One definition line per text line: a second definition of a name adds its line to the
  // same action, so the printed grammar reads back with the same lines. The actions go in the
  // order a reader of this text meets them (first those of the rules above, in order of use,
  // then the others), so that the text printed after reading it back is this one.
  const Chain& actions = Eng.store.Actions;
  std::unordered_set<int32_t> defined, listed;
  WalkChain(mem, ActionPool, ActNext, actions.First, actions.Last,
            [&](int32_t action) { defined.insert(action); });
  std::vector<int32_t> order;
  WalkChain(mem, NonterminalPool, NtmNext, head, tail, [&](int32_t ntm) {
    WalkChain(mem, RulePool, RuleNext, mem.IVLR(NonterminalPool, ntm, NtmFirstRule),
              mem.IVLR(NonterminalPool, ntm, NtmLastRule), [&](int32_t rule) {
                WalkChain(mem, ElementPool, ElemNext, mem.IVLR(RulePool, rule, RuleFirstElement),
                          mem.IVLR(RulePool, rule, RuleLastElement), [&](int32_t e) {
                            int32_t a = mem.IVLR(ElementPool, e, ElemReferent);
                            if (mem.IVLR(ElementPool, e, ElemKind) == KindAction && defined.count(a) &&
                                listed.insert(a).second)
                              order.push_back(a);
                          });
              });
  });
  WalkChain(mem, ActionPool, ActNext, actions.First, actions.Last, [&](int32_t action) {
    if (listed.insert(action).second) order.push_back(action);
  });
  for (int32_t action : order) {
    int32_t firstLine = mem.IVLR(ActionPool, action, ActFirstLine);
    if (firstLine < 1) {
      StartOutputLine(0);
      WriteActionHead(action);
      continue;
    }
    WalkChain(mem, ActionLinePool, LineNext, firstLine, mem.IVLR(ActionPool, action, ActLastLine),
              [&](int32_t line) {
                StartOutputLine(0);
                WriteActionHead(action);
                WriteActionLine(line);
              });
  }
  const GrammarStore& s = Eng.store;
  auto optionLine = [&](const char* head, const std::string& text) {
    std::string trimmed = TrimmedRight(text);
    if (trimmed.empty()) return;
    StartOutputLine(0);
    WriteText(head);
    WriteText(trimmed);
  };
  for (const std::string& line : s.UserDeclarations) optionLine("$declare::=", line);
  optionLine("$title::=", s.UserTitle);
  for (const std::string& line : s.UserPreParse) optionLine("$pre-step::=", line);
  for (const std::string& line : s.UserPostParse) optionLine("$post-step::=", line);
  optionLine("$next::=", s.UserScanner);
  optionLine("$errjob::=", s.UserErrorReaction);
  FlushOutputLine();
}

bool Output::WriteResultFile(ResultFileKind kind, int32_t head, int32_t tail, std::string_view title,
                             std::string_view extension) {
  if (!OpenResultFile(std::string(extension))) return false;
  std::string cutTitle = TrimmedRight(std::string(title));
  if (head == 0) {
    ListingLineNumber = -1;
    std::string message =
        kind == ResultFileKind::Nonterminals ? "List of nonterminals is empty" : "List of rules is empty";
    WriteListingLine(message);
  } else if (kind == ResultFileKind::Rules) {
    ListingLineNumber = 0;
    PrintRules(cutTitle, head, tail);
  } else if (kind == ResultFileKind::Grammar) {
    bool saved = GrammarFileMode;
    GrammarFileMode = true;
    ListingLineNumber = 0;
    PrintGrammar(cutTitle, head, tail);
    GrammarFileMode = saved;
  } else {
    StartListing(cutTitle);
    WalkChain(Eng.mem, NonterminalPool, NtmNext, head, tail, [&](int32_t ntm) {
      WriteSpeltText("<");
      WriteName(NonterminalPool, ntm);
      WriteSpeltText(">");
      FlushOutputLine();
    });
  }
  ResultUnit.Close();
  return true;
}

}  // namespace mv
