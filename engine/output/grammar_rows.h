#pragma once
// The grammar chain as a walk of its records meets it, read once into rows: each nonterminal's
// rules as a walk of its rule chain meets them, with what the walks read of each, and the
// elements of each rule as a walk of its element chain meets them. The parser writer reads them
// for its whole walk; the grammar comment prints from them instead of walking the records again.

#include <cstdint>
#include <span>

namespace mv {

struct GrammarElementRow {
  int32_t Record, Kind, Referent;
  int32_t Target;  // the number of a nonterminal element's referent, else 0
};

struct GrammarRuleRow {
  int32_t Record, Number, First, Last;
  int32_t LastKind, LastReferent;  // of the last element; 0 when it is no element
  int32_t LastTarget;              // the number of a nonterminal last element's referent
  uint32_t Elements, ElementsEnd;  // in the element rows
};

struct GrammarChainRow {
  int32_t Record, Number;
  uint32_t Rules, RulesEnd;  // in the rule rows
  bool Whole;
};

// Rows of a whole grammar chain, every rule's elements among them.
struct GrammarRows {
  std::span<const GrammarChainRow> Chain;
  std::span<const GrammarRuleRow> Rules;
  std::span<const GrammarElementRow> Elements;
};

}  // namespace mv
