#pragma once
// What the engine's benchmarks share: spelling a name through the builder, and the median of
// timed runs in milliseconds.

#include <string>

#include "engine.h"
#include "timing.h"

namespace bench {

inline void Name(mv::Builder& b, const std::string& text) {
  b.BKSNAI();
  for (unsigned char c : text) b.BKSSYM(c);
}

}  // namespace bench
