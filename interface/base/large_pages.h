// Memory for the records of a long text (its ranges, its blocks), asked to be backed by large
// pages once it spans one: the records of a 10 MB text then fault in a few dozen pages instead
// of ten thousand, and a reserve that is never reached costs nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// The rest of the heap (a text document's own tables and block layouts, over a hundred
// megabytes for a 10 MB text) on large pages too, where the system gives them only to memory
// that asks ("madvise"), and in one arena, whose growth the C library asks them for. The library
// takes these settings only from its environment as a process starts, so this starts the
// process again, once, with them; the environment its children see stays as it was. Called
// first thing in main. Nothing happens where large pages come unasked or never, where the
// library's settings name them already (glibc.malloc.hugetlb=0 turns this off), or under a
// preloaded allocator or tool. True in the process started again.
bool StartOnLargePageHeap(char* argv[]);

// Whether the heap is the C library's, new enough to take large pages from its settings: not in
// a build whose heap is the sanitizers'.
bool LargePageHeapPossible();

// The library's settings to start again with, or none: `modes` is the system's list of
// large-page modes with the one in force in brackets.
std::optional<std::string> LargePageHeapSettings(std::string_view modes, const char* settings, const char* preload);
