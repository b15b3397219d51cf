#include "large_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <new>

namespace {

constexpr std::size_t LargePage = std::size_t(1) << 21;

constexpr const char* SettingsVariable = "GLIBC_TUNABLES";
// Large pages for the heap, and one arena for every thread: another thread's arena grows by
// pages the library asks nothing for, and the document built aside is most of the heap.
constexpr std::string_view HeapOnLargePages = "glibc.malloc.hugetlb";
constexpr std::string_view HeapSettings[] = {"glibc.malloc.hugetlb=1", "glibc.malloc.arena_max=1"};
// Set only for the process started again: the settings as they were, after "=", or "-" for
// none, to be put back before anything else can see them.
constexpr const char* HeldVariable = "TAMBERLIX_HELD_TUNABLES";

void PutBack(const std::string& held)
{
    if (held.empty() || held[0] != '=') unsetenv(SettingsVariable);
    else setenv(SettingsVariable, held.c_str() + 1, 1);
    unsetenv(HeldVariable);
}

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

bool LargePageHeapPossible()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return false;
#endif
#endif
#if defined(__GLIBC__)
#if __GLIBC_PREREQ(2, 35)
    return true;
#endif
#endif
    return false;
}

std::optional<std::string> LargePageHeapSettings(std::string_view modes, const char* settings, const char* preload)
{
    if (modes.find("[madvise]") == std::string_view::npos) return std::nullopt;
    if (preload && *preload) return std::nullopt;
    const std::string_view now = settings ? settings : "";
    if (now.find(HeapOnLargePages) != std::string_view::npos) return std::nullopt;
    std::string asked(now);
    for (const std::string_view setting : HeapSettings) {
        // One the user set already stays theirs.
        if (now.find(setting.substr(0, setting.find('=') + 1)) != std::string_view::npos) continue;
        if (!asked.empty()) asked += ':';
        asked += setting;
    }
    return asked;
}

bool StartOnLargePageHeap(char* argv[])
{
    if (!LargePageHeapPossible()) return false;
    if (const char* held = std::getenv(HeldVariable)) {
        // Started again: the library has read its settings.
        PutBack(held);
        return true;
    }
    std::string modes;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), modes);
    const char* settings = std::getenv(SettingsVariable);
    const auto asked = LargePageHeapSettings(modes, settings, std::getenv("LD_PRELOAD"));
    if (!asked) return false;
    const std::string held = settings ? std::string("=") + settings : std::string("-");
    setenv(HeldVariable, held.c_str(), 1);
    setenv(SettingsVariable, asked->c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not started again: it runs on as it is.
    PutBack(held);
    return false;
}
