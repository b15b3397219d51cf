// Memory for the records of a long text (its ranges, its blocks), asked to be backed by large
// pages once it spans one: the records of a 10 MB text then fault in a few dozen pages instead
// of ten thousand, and a reserve that is never reached costs nothing.
#pragma once

#include <cstddef>

void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* p, std::size_t bytes);

template <class T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&)
    {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { FreeLarge(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargePageAllocator<U>&) const
    {
        return true;
    }
};
