// Kelvantroc with long sources: a one-line source put into the source box and shown, and a long
// sum parsed with its tree shown. Medians of five runs, in milliseconds.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "form1.h"

namespace {

// Answers every message with a default reply, so no dialog waits for a user while a run is timed.
struct Unattended : kelvantroc::MessagePresenter {
    kelvantroc::MessageReply Present(const kelvantroc::MessageRequest&) override { return {}; }
};

// Times five calls of `run` and returns the middle of the sorted times (index 2), so one slow or
// fast outlier does not move the figure.
double Median(const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Unattended unattended;
    kelvantroc::Form1 w(&unattended);
    w.show();
    // Lets the window's show and layout finish before any clock starts.
    QApplication::processEvents();

    const struct {
        const char* what;
        std::string text;
    } sources[] = {
        {"200 KB of one word", std::string(200000, 'c')},
        {"846 KB of a + a + ...", [] {
             std::string s;
             while (s.size() < 846000) s += "a + ";
             return s;
         }()},
        {"20,000 lines ended by CR", [] {
             std::string s;
             for (int i = 0; i < 20000; ++i) s += "ab + c\r";
             return s;
         }()},
        {"20,000 lines a CR b", [] {
             std::string s;
             for (int i = 0; i < 20000; ++i) s += "a\rb + c\r\n";
             return s;
         }()},
    };
    for (const auto& s : sources) {
        const double ms = Median([&] {
            // Empties the box and lets that settle first, so each timed run sets the text into an
            // empty box rather than over the same text.
            w.Source[0]->clear();
            QApplication::processEvents();
            w.SetSourceText(s.text);
            QApplication::processEvents();
        });
        std::printf("source box, %-24s %9.1f ms\n", s.what, ms);
        // Times only reading the text back out of the box, after it was set.
        const double read = Median([&] { (void)w.SourceText(); });
        std::printf("  its text read back         %9.1f ms\n", read);
    }

    std::string sum = "a";
    // One leading "a" plus 4,000 " + a" gives 4,001 terms in 16,001 characters.
    for (int i = 0; i < 4000; ++i) sum += " + a";
    w.SetSourceText(sum);
    const double ms = Median([&] {
        // Button 7 is the one the later printout calls the full tree.
        w.Command1[7]->click();
        QApplication::processEvents();
    });
    std::printf("full C++ tree of a 4,001-term sum %9.1f ms\n", ms);

    // A call of 100,000 arguments (200 KB): far more nodes than the view takes.
    std::string call = "f(a";
    // "f(a", 99,999 ",a" and the closing ")" come to 100,000 arguments in 200,002 bytes.
    for (int i = 1; i < 100000; ++i) call += ",a";
    w.SetSourceText(call + ")");
    for (const int button : {7, 6}) {
        const double callMs = Median([&] {
            w.Command1[button]->click();
            QApplication::processEvents();
        });
        std::printf("%s C++ tree of f(a, ...) with 100,000 arguments %9.1f ms, %zu nodes kept\n",
                    button == 7 ? "full" : "reduced", callMs, w.Tree().Nodes().size());
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as kilobytes, so dividing by 1024 gives megabytes.
    std::printf("peak memory of the whole bench %9.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
