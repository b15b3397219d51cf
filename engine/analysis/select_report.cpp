// The select-set report: every alternative with its select set, clashing alternatives marked,
// and the LL(1) verdict.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/grammar_walk.h"
#include "output/output.h"

namespace mv {

namespace {

// Terminal characters as the report shows them: the code of a terminal's first character,
// EndMarkerCode for the end marker. Built from the terminals alone, so that a report costs no
// pass over every code a character can have.
struct CodeTable {
  // (terminal index, code) for each code in use, by index and then by code: a code stands for
  // the last terminal in the chain that begins with it; the end marker's index is T + 1.
  std::vector<std::pair<int32_t, int32_t>> CodesOfIndex;
  std::vector<int32_t> CharOf;  // terminal index -> character code
};

CodeTable BuildCodeTable(const RecordMemory& m, const GrammarStore& st) {
  const int32_t t = st.Counts.T;
  CodeTable table;
  table.CharOf.assign(size_t(t) + 2, 0);
  // (code, place in the chain) of each terminal with an index, and that index by place.
  std::vector<std::pair<int32_t, int32_t>> byCode;
  std::vector<int32_t> indexAt;
  if (st.Terminals.Last >= 1)
    WalkChain(m, TerminalPool, TrmNext, st.Terminals.First, st.Terminals.Last, [&](int32_t r) {
      const int32_t number = m.IVLR(TerminalPool, r, TrmNumber);
      const int32_t code = m.IVLR(NameCharPool, m.IVLR(TerminalPool, r, TrmNameFirst), mv::CharCode);
      // A terminal that no alternative uses has no index, and a code beyond the table none
      // of its entries.
      if (number < 1 || number > t) return;
      table.CharOf[size_t(number)] = code;
      if (code >= 0 && code < EndMarkerCode) {
        byCode.emplace_back(code, int32_t(indexAt.size()));
        indexAt.push_back(number);
      }
    });
  std::sort(byCode.begin(), byCode.end());
  for (size_t i = 0; i < byCode.size(); ++i)
    if (i + 1 == byCode.size() || byCode[i + 1].first != byCode[i].first)
      table.CodesOfIndex.emplace_back(indexAt[size_t(byCode[i].second)], byCode[i].first);
  table.CodesOfIndex.emplace_back(t + 1, EndMarkerCode);
  std::sort(table.CodesOfIndex.begin(), table.CodesOfIndex.end());
  return table;
}

// Report text gathered before it goes to the line, which breaks one text where it would break
// its parts: one write stands for many small ones.
struct ReportText {
  Output& Out;
  std::string Text;
  void Add(std::string_view text) { Text += text; }
  // A code as the line writes it: a byte for codes 0..255 (spelt there when escaped).
  void Code(int32_t c) {
    if (c >= 0 && c <= 255) {
      Text += char(c);
      return;
    }
    Write();
    Out.AppendLineCodes(&c, 1);
  }
  void Write() {
    if (!Text.empty()) Out.WriteText(Text);
    Text.clear();
  }
};

// A code of a select set.
void WriteSelectForm(ReportText& out, int32_t c) {
  if (c == EndMarkerCode) {
    out.Add("finish");
  } else if (c == 32 || c == 34) {
    out.Add("'");
    out.Code(c);
    out.Add("'");
  } else if (c != 39 && ((c >= 0 && c <= 31) || c == 127 || (c >= 145 && c <= 148))) {
    out.Add("''" + Output::Decimal(c) + "''");
  } else {
    out.Add("\"");
    out.Code(c);
    out.Add("\"");
  }
}

// The character of a clashing terminal index.
void WriteClashForm(ReportText& out, const CodeTable& table, int32_t index) {
  if (index < 1 || size_t(index) + 1 >= table.CharOf.size()) {
    out.Add("finish");
    return;
  }
  const int32_t c = table.CharOf[size_t(index)];
  if ((c >= 0 && c <= 31) || c == 127) {
    out.Add("char(" + Output::Decimal(c) + ")");
  } else if (c == 34) {
    out.Add("'\"'");
  } else {
    out.Add("\"");
    out.Code(c);
    out.Add("\"");
  }
}

// The select set of an alternative, its codes ascending, as runs of consecutive codes.
void WriteSelectSet(ReportText& out, const std::pair<int32_t, int32_t>* first,
                    const std::pair<int32_t, int32_t>* end) {
  bool any = false;
  while (first != end) {
    const int32_t low = first->second;
    int32_t high = low;
    for (++first; first != end && first->second == high + 1; ++first) high = first->second;
    if (any) out.Add(" ");
    any = true;
    WriteSelectForm(out, low);
    if (high != low) {
      out.Add("-");
      WriteSelectForm(out, high);
    }
  }
}

// Looks for key in a list sorted by its first members: the first entry at or after it.
template <class Pair>
const Pair* LowerBound(const std::vector<Pair>& list, typename Pair::first_type key) {
  return std::lower_bound(list.data(), list.data() + list.size(), key,
                          [](const Pair& p, typename Pair::first_type k) { return p.first < k; });
}

}  // namespace

int32_t Analysis::CheckLL1() {
  RecordMemory& m = Eng.mem;
  Output& out = Eng.out;
  const GrammarStore& st = Eng.store;
  const CodeTable table = BuildCodeTable(m, st);
  int32_t verdict = -1;
  ReportText text{out, {}};
  int32_t previous = 0;
  // Per nonterminal, kept from one to the next: (alternative, code) of each code selected,
  // (alternative, place among the clashes) of each clash, (number, alternatives) of each
  // number its alternatives carry, the alternatives in the order the walks meet them and
  // (number, place in that order) of each.
  std::vector<std::pair<int32_t, int32_t>> selected, clashes, numbered, byNumber;
  std::vector<int32_t> order, met;
  StartKeepingSelectClaims();
  WalkGrammar(m, st, [&](int32_t a) {
    int32_t flag = -1;
    const std::span<const SelectClaim> claims = SelectClaimsKept(a, flag);
    verdict &= flag;
    selected.clear();
    for (const SelectClaim& claim : claims)
      for (auto* c = LowerBound(table.CodesOfIndex, claim.Index);
           c != table.CodesOfIndex.data() + table.CodesOfIndex.size() && c->first == claim.Index; ++c)
        selected.emplace_back(claim.Rule, c->second);
    std::sort(selected.begin(), selected.end());
    if (previous >= 1) {
      out.ListingLineNumber = -m.IVLR(RulePool, m.IVLR(NonterminalPool, previous, NtmLastRule), RuleNumber);
      out.StartOutputLine(0);
      out.WriteText("'" + std::string(63, '~'));
    }
    previous = a;
    const size_t clashCount = Collisions.size();
    clashes.clear();
    for (size_t k = 0; k < clashCount; ++k) clashes.emplace_back(Collisions[k].Rule, int32_t(k));
    std::sort(clashes.begin(), clashes.end());
    order.clear();
    byNumber.clear();
    WalkAlternatives(m, a, [&](int32_t rec) {
      byNumber.emplace_back(m.IVLR(RulePool, rec, RuleNumber), int32_t(order.size()));
      order.push_back(rec);
    });
    std::sort(byNumber.begin(), byNumber.end());
    // PrintRule prints every alternative that has the number it is given, as a walk over all
    // of them meets them: the line of each alternative of a number that several share cost a
    // walk over the nonterminal, a square in its alternatives. Where each alternative is met
    // once, the alternatives that have a number at a place of the walk are known without it:
    // those that had it from the start, and those that had its negative and were passed.
    met = order;
    std::sort(met.begin(), met.end());
    const bool once = std::adjacent_find(met.begin(), met.end()) == met.end();
    const auto printNumber = [&](int32_t r, int32_t place) {
      const auto* end = byNumber.data() + byNumber.size();
      const auto* own = LowerBound(byNumber, r);
      const auto* turned = LowerBound(byNumber, -r);
      const auto ownAt = [&] { return own != end && own->first == r; };
      const auto turnedAt = [&] { return turned != end && turned->first == -r && turned->second < place; };
      while (ownAt() || turnedAt()) {
        const bool takeOwn = ownAt() && (!turnedAt() || own->second < turned->second);
        const auto*& next = takeOwn ? own : turned;
        out.PrintRuleRecord(order[size_t(next->second)], a);
        ++next;
      }
    };
    // Else how many alternatives carry each number: one that is alone with its number is
    // printed without a walk over all the others. A number r <= 0 becomes -r as the walk
    // passes it.
    numbered.clear();
    if (!once)
      for (const int32_t rec : order) {
        const int32_t r = m.IVLR(RulePool, rec, RuleNumber);
        numbered.emplace_back(r, 1);
        if (r <= 0) numbered.emplace_back(-r, 0);
      }
    std::sort(numbered.begin(), numbered.end());
    size_t kept = 0;
    for (size_t i = 0; i < numbered.size(); ++i) {
      if (kept > 0 && numbered[kept - 1].first == numbered[i].first) numbered[kept - 1].second += numbered[i].second;
      else numbered[kept++] = numbered[i];
    }
    numbered.resize(kept);
    // The count of a number, 0 for one not met yet.
    const auto count = [&](int32_t r) -> int32_t& {
      auto at = numbered.begin() + (LowerBound(numbered, r) - numbered.data());
      if (at == numbered.end() || at->first != r) at = numbered.insert(at, {r, 0});
      return at->second;
    };
    int32_t place = -1;
    WalkAlternatives(m, a, [&](int32_t rec) {
      ++place;
      const int32_t r = m.IVLR(RulePool, rec, RuleNumber);
      if (r <= 0) {
        m.VLW(RulePool, rec, RuleNumber, -r);
        if (!once) {
          --count(r);
          ++count(-r);
        }
        return;
      }
      // Report lines carry no line number.
      if (out.ListingLineNumber >= 0)
        out.ListingLineNumber = out.ListingLineNumber == 0 ? -1 : -out.ListingLineNumber;
      out.StartOutputLine(0);
      const auto* own = LowerBound(clashes, r);
      const auto* clashesEnd = clashes.data() + clashes.size();
      const bool clashed = own != clashesEnd && own->first == r;
      out.WriteText((clashed ? "! " : "  ") + Output::Decimal(r) + "\t");
      if (once) {
        printNumber(r, place);
      } else if (count(r) == 1) {
        // The nonterminal's chain narrowed to this alternative while it is printed.
        const int32_t first = m.IVLR(NonterminalPool, a, NtmFirstRule);
        const int32_t last = m.IVLR(NonterminalPool, a, NtmLastRule);
        m.VLW(NonterminalPool, a, NtmFirstRule, rec);
        m.VLW(NonterminalPool, a, NtmLastRule, rec);
        struct Restore {
          RecordMemory& M;
          int32_t A, First, Last;
          ~Restore() {
            M.VLW(NonterminalPool, A, NtmFirstRule, First);
            M.VLW(NonterminalPool, A, NtmLastRule, Last);
          }
        } restore{m, a, first, last};
        out.PrintRule(r, a);
      } else {
        out.PrintRule(r, a);
      }
      if (clashed) {
        text.Add("\t\t\t");
        for (; own != clashesEnd && own->first == r; ++own) {
          WriteClashForm(text, table, Collisions[size_t(own->second)].Index);
          text.Add(" ");
        }
        text.Add(clashCount == 1 ? "brings ambiguity" : "bring ambiguity");
      }
      text.Add("\t\t\t");
      const auto* from = LowerBound(selected, r);
      const auto* to = from;
      while (to != selected.data() + selected.size() && to->first == r) ++to;
      WriteSelectSet(text, from, to);
      text.Write();
    });
  });
  out.FlushOutputLine();
  return verdict;
}

bool Analysis::FileSetOfSelect(const std::string& extension, int16_t& verdict) {
  Output& out = Eng.out;
  if (out.OpenResultFile(extension)) {
    out.LastError.clear();
    out.StartListing(" set of select");
    verdict = int16_t(CheckLL1());
    out.ResultUnit.Close();
    return true;
  }
  // No report, but the caller still learns whether the grammar is LL(1): the claims alone
  // tell it, without a table of every terminal filled for each nonterminal.
  int32_t all = -1;
  StartKeepingSelectClaims();
  WalkGrammar(Eng.mem, Eng.store, [&](int32_t a) {
    int32_t flag = -1;
    SelectClaimsKept(a, flag);
    all &= flag;
  });
  verdict = int16_t(all);
  return false;
}

}  // namespace mv
