// The grammar workspace: a whole Build of the 400-rule grammar and of a 1,000-rule one through
// the window program (reading with colouring, cleaning, analysis, code, every result window
// shown and painted) with the resident memory after one and after five Builds, the colouring of
// 1, 4, 8 and 16 MB of grammar text in the grammar window, opening a 10 MB grammar file (again
// in one process, and first in fresh ones), and the transformation to LL(1) of a generated
// 300-nonterminal grammar. Medians of several runs.
// An argument "build", "colour" or "open" runs that measure alone, for a profiler.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "frmGrammar.h"
#include "frmMain.h"
#include "large_pages.h"
#include "module_main.h"
#include "pipeline.h"
#include "settings.h"
#include "workspace_state.h"
#include "ui_services.h"

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Answers Yes to the offer of a transformation; lets events run as the program does.
class YesUi final : public ui::UiServices {
public:
    ui::Answer messageBox(const QString&, const QString&, ui::Buttons b, ui::Icon) override
    {
        return b == ui::Buttons::YesNo ? ui::Yes : ui::Ok;
    }
    std::optional<QByteArray> openFileName(const ui::FileDialog&) override { return std::nullopt; }
    std::optional<QByteArray> saveFileName(const ui::FileDialog&) override { return std::nullopt; }
    bool printDialog(QPrinter&, const QString&, bool) override { return false; }
    std::int64_t tickCount() override { return 0; }
    void processEvents() override { QApplication::processEvents(); }
};

// n nonterminals, each left-recursive and with two alternatives of a common prefix.
std::string recursiveGrammar(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        const std::string me = "<N" + std::to_string(i) + ">";
        const std::string next = i + 1 < n ? "<N" + std::to_string(i + 1) + ">" : "z";
        text += me + " ::= " + me + " + " + next + " | a b " + next + " | a c\n";
    }
    return text;
}

// An LL(1) list grammar of n rules.
std::string listGrammar(int n)
{
    std::string text;
    for (int i = 0; i < n / 2; ++i) {
        const std::string me = "<N" + std::to_string(i) + ">", rest = "<R" + std::to_string(i) + ">";
        const std::string next = i + 1 < n / 2 ? "<N" + std::to_string(i + 1) + ">" : "z";
        text += me + " ::= x " + next + " " + rest + " | y\n";
        text += rest + " ::= , " + next + " " + rest + " |\n";
    }
    return text;
}

// Resident memory of this process in MB.
double residentMb()
{
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * 4096.0 / 1048576.0;
}

// Processor time of the calling thread in ms: what the host's other work does not lengthen.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The system's share of this process's processor time in ms: mostly memory the process takes
// for the first time.
double systemMs()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_stime.tv_sec * 1e3 + r.ru_stime.tv_usec / 1e3;
}

// The program as it starts, its settings and untitled grammars in a folder of their own.
struct Program {
    QApplication app;
    QTemporaryDir store;
    ModuleMain::ProgramState state;
    Workspace ws{state, nullptr};
    frmMain* w = nullptr;

    Program(int& argc, char** argv) : app(argc, argv)
    {
        SetAppSettings(std::make_unique<Settings>(store.filePath("settings.ini")));
        w = ModuleMain::Main(ws, {});
        ws.UntitledWorkFolder = store.path();
    }
};

// The child for one first opening: the program started, then the file opened at once, as a
// user opens one file in a fresh program. Prints the ms, the system's ms and the MB the
// opening made resident.
int firstOpening(int argc, char** argv)
{
    Program program(argc, argv);
    Workspace& ws = program.ws;
    // Opened from the window as shown: its start is the start bench's.
    while (!program.w->windowHandle() || !program.w->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    const double system = systemMs(), resident = residentMb();
    QElapsedTimer t;
    t.start();
    program.w->OpenGrammarFolder(QString::fromLocal8Bit(argv[2]));
    QApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    if (!ws.ActiveGrammar || ws.ActiveGrammar->TextEmpty()) return 1;
    std::printf("%.1f %.1f %.0f\n", ms, systemMs() - system, residentMb() - resident);
    std::fflush(stdout);
    ws.ActiveGrammar->MarkSaved();
    return 0;
}

bool buildOnce(frmMain* w, frmGrammar* g, const std::string& text, double& ms)
{
    g->LoadFileBytes(text);
    g->MarkSaved();
    QElapsedTimer t;
    t.start();
    w->tbToolBar_ButtonClick("Build");
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ms = t.nsecsElapsed() / 1e6;
    return !g->Documents().empty() && g->Grids().size() == 3 && g->frmParser;
}

} // namespace

int main(int argc, char** argv)
{
    // The process starts as the program does.
    const bool largePageHeap = StartOnLargePageHeap(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--first-open") return firstOpening(argc, argv);
    Program program(argc, argv);
    const QTemporaryDir& store = program.store;
    ModuleMain::ProgramState& state = program.state;
    Workspace& ws = program.ws;
    frmMain* w = program.w;
    QDir::setCurrent(store.path());
    frmGrammar* g = ws.ActiveGrammar;
    const std::string grammar = readFile(WORKSPACE_BENCH_GRAMMAR);
    if (!g || grammar.empty()) {
        std::fprintf(stderr, "no grammar window or no grammar\n");
        return 1;
    }

    // An argument names the one measure to run ("build", "open"), for a profiler.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[argc - 1]) : QString();
    const auto wanted = [&](const char* name) { return only.isEmpty() || only == QLatin1String(name); };

    std::printf("heap on large pages: %s\n", largePageHeap ? "asked" : "as the system gives them");
    std::vector<double> build;
    double afterOne = 0;
    for (int run = 0; wanted("build") && run < (only.isEmpty() ? 7 : 30); ++run) {
        double ms = 0;
        if (!buildOnce(w, g, grammar, ms)) {
            std::fprintf(stderr, "the build did not show its results\n");
            return 1;
        }
        build.push_back(ms);
        if (run == 0) afterOne = residentMb();
        if (run == 4)
            std::printf("Resident memory after one Build: %.0f MB, after five: %.0f MB\n", afterOne, residentMb());
    }
    if (!build.empty())
        std::printf("Build of the 400-rule grammar (read, clean, analyse, generate, results shown): median %.1f ms\n",
                    median(build));
    if (!only.isEmpty() && !wanted("open") && !wanted("colour")) {
        g->MarkSaved();
        w->close();
        return 0;
    }

    const std::string thousand = listGrammar(1000);
    std::vector<double> buildThousand;
    for (int run = 0; only.isEmpty() && run < 3; ++run) {
        double ms = 0;
        if (!buildOnce(w, g, thousand, ms)) {
            std::fprintf(stderr, "the 1,000-rule build did not show its results\n");
            return 1;
        }
        buildThousand.push_back(ms);
    }
    if (!buildThousand.empty())
        std::printf("Build of a 1,000-rule grammar: median %.1f ms\n", median(buildThousand));

    // About 1, 4, 8 and 16 MB of grammar text: the rules again and again. Each doubling from 4 MB
    // on prints how much longer it took, which stays near 2 while the colouring is linear.
    double before = 0, beforeCpu = 0;
    for (const std::size_t size :
         {std::size_t(1000000), std::size_t(4000000), std::size_t(8000000), std::size_t(16000000)}) {
        if (!only.isEmpty() && !wanted("colour")) break;
        std::string big;
        while (big.size() < size) big += grammar;
        std::vector<double> colour, processor;
        for (int run = 0; run < 3; ++run) {
            g->LoadFileBytes(big);
            g->MarkSaved();
            // The text is in the box before the clock starts: a long one may still be on its way.
            g->rtfText.document();
            QElapsedTimer t;
            const double cpu = threadCpuMs();
            t.start();
            w->pipeline().ParseGrammarForFonts();
            QApplication::processEvents();
            colour.push_back(t.nsecsElapsed() / 1e6);
            processor.push_back(threadCpuMs() - cpu);
        }
        const double ms = median(colour), cpu = median(processor);
        // The processor time's growth as well: where the two differ, the host took the time.
        if (size > 4000000 && before > 0)
            std::printf("Colouring of a %zu-byte grammar text: median %.1f ms (x%.2f for the doubling; processor "
                        "time %.1f ms, x%.2f)\n",
                        big.size(), ms, ms / before, cpu, cpu / beforeCpu);
        else std::printf("Colouring of a %zu-byte grammar text: median %.1f ms (processor time %.1f ms)\n", big.size(), ms, cpu);
        before = ms;
        beforeCpu = cpu;
    }
    if (!only.isEmpty() && !wanted("open")) {
        g->MarkSaved();
        w->close();
        return 0;
    }

    // Opening a 10 MB grammar file: read, shown, read by the engine and coloured.
    {
        std::string huge;
        while (huge.size() < 10000000) huge += grammar;
        const QString file = store.filePath("huge.grm");
        std::ofstream(file.toStdString(), std::ios::binary) << huge;
        std::vector<double> open;
        for (int run = 0; run < (only.isEmpty() ? 5 : 8); ++run) {
            QElapsedTimer t;
            t.start();
            w->OpenGrammarFolder(file);
            QApplication::processEvents();
            open.push_back(t.nsecsElapsed() / 1e6);
            if (ws.ActiveGrammar) {
                ws.ActiveGrammar->MarkSaved();
                ws.ActiveGrammar->LoadFileBytes("");
                ws.ActiveGrammar->MarkSaved();
            }
        }
        std::printf("Opening a %zu-byte grammar file: median %.1f ms\n", huge.size(), median(open));
        // The first in the process is what a user waits for: every page it uses is fresh.
        std::printf("  its first opening in the process: %.1f ms\n", open.front());
        // Again in fresh programs, each opening the file first thing: the system's share is
        // mostly the resident memory the opening takes for the first time.
        std::vector<double> first, system, resident;
        for (int run = 0; run < 5; ++run) {
            // The memory the last program gave back is the system's own again, as it is when a
            // user starts the program: handed on at once it would be quicker to take.
            QThread::sleep(3);
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-open"), file});
            p.waitForFinished(120000);
            double ms = 0, sys = 0, mb = 0;
            if (p.exitCode() != 0 ||
                std::sscanf(p.readAllStandardOutput().constData(), "%lf %lf %lf", &ms, &sys, &mb) != 3) {
                std::fprintf(stderr, "a fresh program did not open the 10 MB grammar\n");
                return 1;
            }
            first.push_back(ms);
            system.push_back(sys);
            resident.push_back(mb);
        }
        std::printf("  its opening first thing in a fresh program: median %.1f ms (system %.1f ms, %.0f MB made "
                    "resident)\n",
                    median(first), median(system), median(resident));
        QDir::setCurrent(store.path());
        g = ws.ActiveGrammar;
    }
    if (!only.isEmpty()) {
        if (g) g->MarkSaved();
        w->close();
        return 0;
    }

    // Transformation to LL(1) with the run's own transformations off, so that the
    // transformation switches them on one after the other.
    ui::SetUi(std::make_unique<YesUi>());
    const std::string recursive = recursiveGrammar(300);
    std::vector<double> ll1;
    for (int run = 0; run < 5; ++run) {
        state.switches.PreFact = state.switches.PreLoops = state.switches.PreLeftRecursion = false;
        g->LoadFileBytes(recursive);
        g->iGrmNotation = 1;
        g->MarkSaved();
        QElapsedTimer t;
        t.start();
        w->tbToolBar_ButtonClick("LL1");
        ll1.push_back(t.nsecsElapsed() / 1e6);
        if (!state.run.GrammarIsLL1 || g->rtfText.Text().find("<$N0>") == std::string::npos) {
            std::fprintf(stderr, "the 300-nonterminal grammar was not transformed to LL(1)\n");
            return 1;
        }
    }
    std::printf("Transformation to LL(1) of a 300-nonterminal grammar with left recursion and common prefixes: "
                "median %.1f ms\n",
                median(ll1));
    g->MarkSaved();
    w->close();
    return 0;
}
