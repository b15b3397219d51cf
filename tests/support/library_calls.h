#pragma once
// A grammar given to the library through its exports, and the analysis steps of a run in the
// window program's order: for the tests and benchmarks that call the library as a program would.

#include <cstdint>
#include <string>
#include <vector>

#include "morvantelisk.h"

namespace library_calls {

// A name spelt through the builder, one character a call.
inline void Name(const std::string& text) {
  BKSNAI();
  for (unsigned char c : text) {
    const int32_t code = c;
    BKSSYM(&code);
  }
}

// One rule; "<X>" is a nonterminal, "" the empty element, anything else a terminal.
inline void Rule(const std::string& head, const std::vector<std::vector<std::string>>& alts) {
  Name(head);
  BKSNLI();
  BKSGMN();
  for (const auto& alt : alts) {
    BKSNL();
    for (const std::string& item : alt) {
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

// How many symbols and rules the numbering counted.
struct Counts {
  int32_t nonterminals = 0, terminals = 0, rules = 0;
};

// Nullable nonterminals, then the numbering of the symbols and rules.
inline Counts Number() {
  int32_t head = 0, tail = 0;
  Nullable(&head, &tail);
  Counts c;
  NtmNumbering(&c.nonterminals);
  TrmNumbering(&c.terminals);
  RulesNumbering(&c.rules);
  return c;
}

// The numbering and the relation matrices up to Is-Followed-By. What the matrices' set-up said
// comes back without the buffer's padding: empty when they fit.
inline std::string Analyse() {
  Number();
  // The library pads the message with blanks to the buffer's length and ends it with no NUL.
  char message[512];
  InitMatrix(message, int32_t(sizeof message));
  IsEndOf();
  IsFollowedDirectlyBy();
  EndOf_FolDirBy_Prod();
  BeginsWith();
  IsFollowedBy();
  const std::string text(message, sizeof message);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace library_calls
