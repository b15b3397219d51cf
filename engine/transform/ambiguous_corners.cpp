// Substitution of ambiguous corners: one cycle of the attempt to make a grammar LL(1). The
// alternatives whose select sets clash have their corner nonterminal replaced by its
// alternatives; the first symbols of every clash go into a history file that links the
// cycles, so that a clash coming back shows that the cycles repeat themselves.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/grammar_walk.h"
#include "output/output.h"
#include "store/record_memory.h"
#include "transform/transform.h"

namespace mv {

namespace {

// The file holds names in fixed fields of this width; a longer (escaped) name widens its own.
constexpr size_t NameField = 255;
constexpr const char* HistoryExtension = ".temp";

// A name with no blank and no control byte in it, so that the fields can always be found.
void AppendEscaped(std::string& text, std::string_view name) {
  static const char* const hex = "0123456789ABCDEF";
  for (unsigned char c : name) {
    if (c <= 32 || c == 127 || c == '\\') {
      text.push_back('\\');
      text.push_back(hex[c >> 4]);
      text.push_back(hex[c & 15]);
    } else {
      text.push_back(char(c));
    }
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescaped(std::string_view text, std::string& name) {
  name.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      name.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return false;
    int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    name.push_back(char(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// A blank, the kind and the name in its field.
void AppendHalf(std::string& line, const ClashSymbol& s) {
  line.push_back(' ');
  line += std::to_string(s.Kind);
  const size_t start = line.size();
  if (s.Kind == KindNonterminal || s.Kind == KindTerminal) AppendEscaped(line, s.Name);
  if (line.size() - start < NameField) line.append(NameField - (line.size() - start), ' ');
}

}  // namespace

void Transform::AppendHistoryLine(std::string& line, const ClashRecord& clash) {
  AppendHalf(line, clash.First);
  AppendHalf(line, clash.Second);
}

std::string Transform::HistoryLine(const ClashRecord& clash) {
  std::string line;
  line.reserve(2 * (NameField + 2));
  AppendHistoryLine(line, clash);
  return line;
}

bool Transform::ParseHistoryLine(const std::string& raw, ClashRecord& clash) {
  std::string_view line = raw;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The fields are padded with hundreds of blanks: they are passed with the C library's
  // searches, not byte by byte here. A zero byte ends a run of blanks, as any other byte does.
  size_t at = 0;
  auto blanks = [&] { at = std::min(at + std::strspn(raw.c_str() + at, " "), line.size()); };
  auto kind = [&](int32_t& k) {
    blanks();
    if (at >= line.size() || line[at] < '0' || line[at] > '3') return false;
    k = line[at++] - '0';
    return true;
  };
  auto name = [&](const ClashSymbol& s, std::string& text) {
    const size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view token = line.substr(at, end - at);
    at = end;
    if (s.Kind != KindNonterminal && s.Kind != KindTerminal) return token.empty();
    return Unescaped(token, text);
  };
  ClashRecord c;
  if (line.size() < 2 || line[0] != ' ') return false;
  if (!kind(c.First.Kind) || !name(c.First, c.First.Name)) return false;
  if (!kind(c.Second.Kind) || !name(c.Second, c.Second.Name)) return false;
  blanks();
  if (at != line.size()) return false;
  clash = std::move(c);
  return true;
}

void Transform::ReadTempLists() {
  ClashList.clear();
  ClashHistory.clear();
  CornerList.clear();
  CornerRules.clear();
  std::string name;
  if (!Eng.out.ResultFileName(HistoryExtension, name)) return;
  std::ifstream in(name, std::ios::binary);
  std::string line;
  ClashRecord clash;
  while (in && std::getline(in, line) && ParseHistoryLine(line, clash))
    ClashHistory.push_back(std::move(clash));
}

void Transform::WriteTempLists() {
  if (ClashHistory.empty()) return;
  std::string name;
  if (!Eng.out.ResultFileName(HistoryExtension, name)) return;
  // Written whole or not at all, as every file of the engine; a failure is the latest error.
  HistoryFile.ReportTo(&Eng.out.LastError);
  if (!HistoryFile.Open(name)) return;
  // One line's bytes, made again in place for every clash.
  std::string line;
  for (const ClashRecord& clash : ClashHistory) {
    line.clear();
    AppendHistoryLine(line, clash);
    HistoryFile.WriteLine(line);
  }
  HistoryFile.Close();
}

ClashSymbol Transform::FirstSymbol(int32_t rule) const {
  const RecordMemory& m = Eng.mem;
  const int32_t e = FirstNonAction(rule);
  if (e < 1) return ClashSymbol{0, ""};
  const int32_t kind = m.IVLR(ElementPool, e, ElemKind);
  if (kind != KindNonterminal && kind != KindTerminal) return ClashSymbol{KindEmpty, ""};
  const int32_t referent = m.IVLR(ElementPool, e, ElemReferent);
  return ClashSymbol{kind, Name(kind == KindNonterminal ? NonterminalPool : TerminalPool, referent)};
}

const Transform::ScanSide& Transform::SideAt(size_t place) {
  ScanSide& side = ScanSides[place];
  if (!side.Known) {
    const int32_t r = ScanAlternatives[place];
    side.Corner = Corner(r);
    side.Symbol = FirstSymbol(r);
    side.Known = true;
  }
  return side;
}

void Transform::RecordClash(int32_t a, size_t first, size_t second) {
  for (size_t place : {first, second}) {
    if (SideAt(place).Corner < 1) continue;
    const int32_t r = ScanAlternatives[place];
    if (CornerRules.insert(r).second) CornerList.push_back(CornerRecord{a, r});
  }
  ClashList.push_back(ClashRecord{SideAt(first).Symbol, SideAt(second).Symbol});
}

namespace {

// One hash for a clash and for the same two symbols in the other order, made without a copy of
// the names: the whole history is hashed again in every cycle.
uint64_t PairHash(const ClashRecord& clash) {
  auto symbol = [](const ClashSymbol& s) {
    return uint64_t(std::hash<std::string_view>{}(s.Name)) * 31 + uint64_t(uint32_t(s.Kind));
  };
  const uint64_t first = symbol(clash.First), second = symbol(clash.Second);
  return std::min(first, second) * 0x9E3779B97F4A7C15ull ^ std::max(first, second);
}

}  // namespace

void Transform::ScanSelectSets(int32_t a, std::vector<int32_t>& claims, bool& ll1) {
  const RecordMemory& m = Eng.mem;
  const Analysis& an = Eng.an;
  const int32_t n = Eng.store.Counts.N, t = Eng.store.Counts.T;
  // One entry per terminal and the end marker, however many terminals there are.
  claims.assign(size_t(t) + 2, 0);
  ScanAlternatives.clear();
  const int32_t lastRule = m.IVLR(NonterminalPool, a, NtmLastRule);
  if (lastRule >= 1)
    AppendDistinctChain(RulePool, RuleNext, m.IVLR(NonterminalPool, a, NtmFirstRule), lastRule,
                        ScanAlternatives);
  // The alternatives by number, each number's in their order: a clash finds its owners without
  // a walk over all of them, which made one nonterminal of many clashing alternatives
  // quadratic.
  ScanNumbered.clear();
  for (size_t i = 0; i < ScanAlternatives.size(); ++i)
    ScanNumbered.emplace_back(m.IVLR(RulePool, ScanAlternatives[i], RuleNumber), i);
  // Numbered in their order, as the numbering leaves them, they are sorted already.
  if (!std::is_sorted(ScanNumbered.begin(), ScanNumbered.end()))
    std::sort(ScanNumbered.begin(), ScanNumbered.end());
  // An alternative that clashes again and again is looked at once.
  if (ScanSides.size() < ScanAlternatives.size()) ScanSides.resize(ScanAlternatives.size());
  for (size_t i = 0; i < ScanAlternatives.size(); ++i) ScanSides[i].Known = false;
  for (size_t place = 0; place < ScanAlternatives.size(); ++place) {
    const int32_t r = ScanAlternatives[place];
    const int32_t number = m.IVLR(RulePool, r, RuleNumber);
    auto claim = [&](int32_t index) {
      if (index < 1 || index > t + 1) return;
      const int32_t owner = claims[size_t(index)];
      if (owner != 0 && owner != number) {
        ll1 = false;
        for (auto at = std::lower_bound(ScanNumbered.begin(), ScanNumbered.end(),
                                        std::pair<int32_t, size_t>(owner, 0));
             at != ScanNumbered.end() && at->first == owner; ++at)
          RecordClash(a, at->second, place);
      }
      claims[size_t(index)] = number;
    };
    bool ended = false;
    ScanElements.clear();
    AppendElements(r, ScanElements);
    for (const int32_t e : ScanElements) {
      const int32_t kind = m.IVLR(ElementPool, e, ElemKind);
      const int32_t referent = m.IVLR(ElementPool, e, ElemReferent);
      if (kind == KindTerminal) {
        claim(m.IVLR(TerminalPool, referent, TrmNumber));
        ended = true;
      } else if (kind == KindNonterminal) {
        const int32_t k = m.IVLR(NonterminalPool, referent, NtmNumber);
        an.ForEachBeginning(k, n + 1, n + t, [&](int32_t i) { claim(i - n); });
        ended = m.IVLR(NonterminalPool, referent, NtmNullable) != 1;
      }
      if (ended) break;
    }
    if (!ended) {
      const int32_t column = m.IVLR(NonterminalPool, a, NtmNumber);
      an.ForEachFollowing(column, n + 1, n + t + 1, [&](int32_t i) { claim(i - n); });
    }
  }
}

bool Transform::SubstOfAmbigCorner(int32_t& substitutions, int32_t& loops) {
  if (Eng.store.Grammar.First < 1) return false;
  substitutions = 0;
  loops = 0;
  Run([&] {
    ReadTempLists();
    bool ll1 = true;
    std::vector<int32_t> claims;
    WalkGrammar(Eng.mem, Eng.store, [&](int32_t a) { ScanSelectSets(a, claims, ll1); });
    if (ll1) return;
    // The history's pairs by hash; a clash that hashes as one of them is compared with it.
    std::vector<std::pair<uint64_t, size_t>> earlier;
    earlier.reserve(ClashHistory.size());
    for (size_t i = 0; i < ClashHistory.size(); ++i) earlier.emplace_back(PairHash(ClashHistory[i]), i);
    std::sort(earlier.begin(), earlier.end());
    auto seenBefore = [&](const ClashRecord& now) {
      const uint64_t hash = PairHash(now);
      for (auto at = std::lower_bound(earlier.begin(), earlier.end(), std::pair<uint64_t, size_t>(hash, 0));
           at != earlier.end() && at->first == hash; ++at)
        if (ClashHistory[at->second].SamePair(now)) return true;
      return false;
    };
    if (std::any_of(ClashList.begin(), ClashList.end(), seenBefore)) loops = 1;
    ClashHistory.insert(ClashHistory.end(), ClashList.begin(), ClashList.end());
    WriteTempLists();
    for (const CornerRecord& c : CornerList) {
      if (Corner(c.Rule) < 1) continue;
      ++substitutions;
      SubstituteCorner(c.Nonterminal, c.Rule);
    }
  });
  return true;
}

}  // namespace mv
