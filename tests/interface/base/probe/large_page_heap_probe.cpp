// Started by the large-page heap test as the program is started: it says each time a process
// image starts, then what the process holds once it runs on.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "large_pages.h"

namespace {

// The THPeligible line of the mapping that holds p, or "?" where the system shows none.
std::string LargePageEligible(const void* p)
{
    const auto at = reinterpret_cast<unsigned long>(p);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        unsigned long from = 0, to = 0;
        char dash = 0;
        if (std::istringstream head(line); head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = at >= from && at < to;
            continue;
        }
        if (inside && line.rfind("THPeligible:", 0) == 0) return line.substr(line.find_last_of(" \t") + 1);
    }
    return "?";
}

std::string Variable(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string("=") + v : std::string("(none)");
}

} // namespace

int main(int, char** argv)
{
    // Unbuffered: the first image is replaced without a flush.
    const char start[] = "start\n";
    if (write(1, start, sizeof start - 1) < 0) return 2;
    const bool again = StartOnLargePageHeap(argv);
    // Past the mmap threshold: memory of its own mapping.
    constexpr std::size_t Bytes = std::size_t(8) << 20;
    auto* block = static_cast<char*>(std::malloc(Bytes));
    std::memset(block, 1, Bytes);
    std::printf("again %d\ntunables %s\nheld %s\neligible %s\n", again ? 1 : 0, Variable("GLIBC_TUNABLES").c_str(),
                Variable("TAMBERLIX_HELD_TUNABLES").c_str(), LargePageEligible(block).c_str());
    std::free(block);
    return 0;
}
