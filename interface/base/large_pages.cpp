#include "large_pages.h"

#include <sys/mman.h>

#include <new>

namespace {

constexpr std::size_t LargePage = std::size_t(1) << 21;

} // namespace

void* AllocateLarge(std::size_t bytes)
{
    if (bytes < LargePage) return ::operator new(bytes);
    void* p = ::operator new(bytes, std::align_val_t(LargePage));
    // Only advice: without large pages the memory is as good.
    madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

void FreeLarge(void* p, std::size_t bytes)
{
    if (bytes < LargePage) ::operator delete(p);
    else ::operator delete(p, std::align_val_t(LargePage));
}
