// The heap on large pages: the settings a start asks for, and a program started again once with
// them that hands on the environment it was given.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "large_pages.h"

namespace {

constexpr const char* Madvise = "always [madvise] never";
const std::string Both = "glibc.malloc.hugetlb=1:glibc.malloc.arena_max=1";

// How many process images the probe started, and its other lines by their first word.
struct ProbeRun {
    int starts = 0;
    std::map<std::string, std::string> lines;
};

ProbeRun RunProbe(const std::optional<std::string>& settings)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"GLIBC_TUNABLES", "TAMBERLIX_HELD_TUNABLES", "LD_PRELOAD"}) env.remove(name);
    if (settings) env.insert("GLIBC_TUNABLES", QString::fromStdString(*settings));
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(LARGE_PAGE_HEAP_PROBE), {});
    EXPECT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0);
    ProbeRun run;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        if (line == "start") ++run.starts;
        else if (const qsizetype space = line.indexOf(' '); space > 0)
            run.lines[line.left(space).toStdString()] = line.mid(space + 1).toStdString();
    }
    return run;
}

} // namespace

TEST(LargePageHeap, SettingsAskedOnlyWhereLargePagesWaitForARequestAndNeverOverTheUsers)
{
    struct Case {
        const char* modes;
        const char* settings;
        const char* preload;
        std::optional<std::string> asked;
    };
    const Case cases[] = {
        {Madvise, nullptr, nullptr, Both},
        {Madvise, "", "", Both},
        {Madvise, "glibc.malloc.tcache_count=0", nullptr, "glibc.malloc.tcache_count=0:" + Both},
        // The user's arena count stays; the large pages are still asked for.
        {Madvise, "glibc.malloc.arena_max=4", nullptr, "glibc.malloc.arena_max=4:glibc.malloc.hugetlb=1"},
        // Large pages the user named, either way, are theirs.
        {Madvise, "glibc.malloc.hugetlb=0", nullptr, std::nullopt},
        {Madvise, "glibc.malloc.check=0:glibc.malloc.hugetlb=1", nullptr, std::nullopt},
        {Madvise, nullptr, "/usr/libexec/valgrind/vgpreload_memcheck-amd64-linux.so", std::nullopt},
        {"[always] madvise never", nullptr, nullptr, std::nullopt},
        {"always madvise [never]", nullptr, nullptr, std::nullopt},
        {"", nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modes) + " | " + (c.settings ? c.settings : "(none)") + " | " +
                     (c.preload ? c.preload : "(none)"));
        EXPECT_EQ(LargePageHeapSettings(c.modes, c.settings, c.preload), c.asked);
    }
}

// On this machine's large-page mode: started again exactly when the settings would be asked
// for, with its large allocations then eligible for large pages, and in either case running on
// with the environment exactly as given.
TEST(LargePageHeap, AProgramStartsAgainOnceAndHandsOnTheEnvironmentItWasGiven)
{
    std::string modes;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), modes);
    for (const std::optional<std::string>& given :
         {std::optional<std::string>(), std::optional<std::string>("glibc.malloc.tcache_count=7"),
          std::optional<std::string>("glibc.malloc.hugetlb=0")}) {
        SCOPED_TRACE(given.value_or("(none)") + " on " + modes);
        const bool again =
            LargePageHeapPossible() && LargePageHeapSettings(modes, given ? given->c_str() : nullptr, nullptr);
        ProbeRun run = RunProbe(given);
        EXPECT_EQ(run.starts, again ? 2 : 1);
        EXPECT_EQ(run.lines["again"], again ? "1" : "0");
        EXPECT_EQ(run.lines["tunables"], given ? "=" + *given : "(none)");
        EXPECT_EQ(run.lines["held"], "(none)");
        if (again && run.lines["eligible"] != "?") {
            EXPECT_EQ(run.lines["eligible"], "1");
        }
    }
}
