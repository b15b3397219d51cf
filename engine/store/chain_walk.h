#pragma once
// Walking a chain of records from its first to its last member.

#include <cstdint>
#include <type_traits>

#include "store/record_memory.h"

namespace mv {

template <class Visit>
void WalkChainLoop(const RecordMemory& mem, int32_t pool, int32_t link, int32_t first,
                   int32_t last, Visit& visit) {
  const int64_t limit = mem.StepLimit(pool);
  int32_t r = first;
  for (int64_t steps = 0; r >= 1 && steps < limit; ++steps) {
    int32_t next = mem.IVLR(pool, r, link);
    visit(r);
    if (r == last) break;
    r = next;
  }
}

#ifdef TAMBERLIX_FUZZ_BUILD
// The fuzz build walks every chain in this one copy out of line, which is left out of the
// coverage: inlined, the loop's steps and bound checks were counted again in every caller, while
// what a chain holds is told by the visits, which keep their coverage where they are written.
[[gnu::noinline]] inline void WalkChainSteps(const RecordMemory& mem, int32_t pool, int32_t link,
                                             int32_t first, int32_t last,
                                             void (*visit)(void*, int32_t), void* context) {
  auto step = [&](int32_t r) { visit(context, r); };
  WalkChainLoop(mem, pool, link, first, last, step);
}
#endif

// Visits the members of a chain from first to last along a link field, reading each member's
// successor before the visit (so the visit may move the member). Stops at a link below 1, and
// after as many steps as the pool's class has records, so a damaged chain cannot loop forever.
template <class Visit>
void WalkChain(const RecordMemory& mem, int32_t pool, int32_t link, int32_t first, int32_t last,
               Visit&& visit) {
#ifdef TAMBERLIX_FUZZ_BUILD
  WalkChainSteps(
      mem, pool, link, first, last,
      [](void* context, int32_t r) { (*static_cast<std::remove_reference_t<Visit>*>(context))(r); },
      &visit);
#else
  WalkChainLoop(mem, pool, link, first, last, visit);
#endif
}

}  // namespace mv
