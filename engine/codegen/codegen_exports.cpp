#include "exports.h"

MORVANTELISK_API void TamberlixCode(const int32_t* languageCode) {
  mv::Guarded([&](mv::Engine& eng) {
    // A parser of no rule would recognise nothing and not even compile: no grammar, no parser.
    if (eng.store.Grammar.First == 0) {
      eng.out.LastError = "The run holds no grammar: no parser is written.";
      return;
    }
    // Nor has a grammar whose select sets were never found; a start symbol found dead is
    // refused as such by the generation itself.
    if (eng.codegen.StartSymbolFault.empty() && !eng.an.SelectRelationsBuilt()) {
      eng.out.LastError = std::string("TamberlixCode: no parser is written: ") + mv::RelationsNotBuilt;
      return;
    }
    eng.codegen.TamberlixCode(mv::Value(languageCode));
  });
}
