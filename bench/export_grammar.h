#pragma once
// A grammar given to the library through its exports, and the analysis and generation steps
// of a run, for the benchmarks that need a generated parser.

#include <cstdint>
#include <string>
#include <vector>

#include "morvantelisk.h"

namespace bench {

inline void Name(const std::string& text) {
  BKSNAI();
  for (unsigned char c : text) {
    int32_t code = c;
    BKSSYM(&code);
  }
}

// One rule; "<X>" is a nonterminal, "" the empty element, anything else a terminal.
inline void Rule(const std::string& head, const std::vector<std::vector<std::string>>& alts) {
  Name(head);
  BKSNLI();
  BKSGMN();
  for (auto& alt : alts) {
    BKSNL();
    for (auto& item : alt) {
      if (item.empty()) {
        BKSNUL();
      } else if (item.size() > 2 && item.front() == '<') {
        Name(item.substr(1, item.size() - 2));
        BKSNTM();
      } else {
        Name(item);
        BKSTRM();
      }
    }
    BKSEND();
  }
}

// Sums and products over one-character operands first..last or a bracketed expression, the
// operator lists written as tail recursion; the grammar is named `name`. The operand
// alternatives share one branch.
inline void ExpressionGrammar(const std::string& name, char first, char last) {
  Rule(name, {{"<T>", "<E1>"}});
  Rule("E1", {{"<AddOp>", "<T>", "<E1>"}, {""}});
  Rule("AddOp", {{"+"}, {"-"}});
  Rule("T", {{"<F>", "<T1>"}});
  Rule("T1", {{"<MulOp>", "<F>", "<T1>"}, {""}});
  Rule("MulOp", {{"*"}, {"/"}});
  std::vector<std::vector<std::string>> factor;
  for (char v = first; v <= last; ++v) factor.push_back({std::string(1, v)});
  factor.push_back({"(", "<" + name + ">", ")"});
  Rule("F", factor);
}

// The analysis of the grammar given, then the parser of `language`.
inline void AnalyseAndGenerate(int32_t language) {
  char name[80];
  GetGrammarName(name, sizeof name);
  int32_t head = 0, tail = 0, n = 0, t = 0, r = 0;
  Nullable(&head, &tail);
  NtmNumbering(&n);
  TrmNumbering(&t);
  RulesNumbering(&r);
  char message[100];
  InitMatrix(message, sizeof message);
  IsEndOf();
  IsFollowedDirectlyBy();
  EndOf_FolDirBy_Prod();
  BeginsWith();
  IsFollowedBy();
  TamberlixCode(&language);
}

}  // namespace bench
