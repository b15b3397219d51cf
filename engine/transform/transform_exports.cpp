// Exports of left factoring, the recursion transformations and corner substitution.
#include "exports.h"

namespace {

// The grammar's NonterminalList after a transformation; nothing is written for an empty one.
template <class Step>
void TransformExport(int32_t* head, int32_t* tail, Step step) {
  mv::Guarded([&](mv::Engine& eng) {
    if (!step(eng.trans)) return;
    // The numbering and the relations, if any, describe the grammar as it was.
    eng.an.ForgetNumbering();
    if (head) *head = eng.store.Grammar.First;
    if (tail) *tail = eng.store.Grammar.Last;
  });
}

}  // namespace

MORVANTELISK_API void LeftFactoring(int32_t* head, int32_t* tail) {
  TransformExport(head, tail, [](mv::Transform& t) { return t.LeftFactoring(); });
}

MORVANTELISK_API void RecursiveLoops(int32_t* head, int32_t* tail) {
  TransformExport(head, tail, [](mv::Transform& t) { return t.RecursiveLoops(); });
}

MORVANTELISK_API void SelfRecursion(int32_t* head, int32_t* tail) {
  TransformExport(head, tail, [](mv::Transform& t) { return t.SelfRecursion(); });
}

MORVANTELISK_API void SubstOfAmbigCorner(int32_t* substitutions, int32_t* loops) {
  mv::Guarded([&](mv::Engine& eng) {
    int32_t s = 0, l = 0;
    // Without the relations no clash is found, which would tell the caller the grammar is LL(1).
    if (eng.store.Grammar.First >= 1 && !eng.an.SelectRelationsBuilt()) {
      eng.out.LastError = std::string("SubstOfAmbigCorner: ") + mv::RelationsNotBuilt;
      if (substitutions) *substitutions = 0;
      if (loops) *loops = 0;
      return;
    }
    if (!eng.trans.SubstOfAmbigCorner(s, l)) return;
    if (s > 0) eng.an.ForgetNumbering();
    if (substitutions) *substitutions = s;
    if (loops) *loops = l;
  });
}
