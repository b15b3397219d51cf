// Export of the engine's own grammar-text reader.
#include "exports.h"

MORVANTELISK_API void Morvantelisk(const char* text, int32_t textLength) {
  mv::Guarded([&](mv::Engine& eng) {
    // The text adds to the grammar: an analysis of it before then no longer holds.
    eng.an.ForgetNumbering();
    eng.reader.Morvantelisk(mv::TextArgument(text, textLength));
  });
}
