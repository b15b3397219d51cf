// Under a real X server: a grammar is built in the program, its result documents and grids are
// shown beside the grammar window, and a screenshot is saved. Exit code 0 when the windows are
// all there and visible.
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "frmDocument.h"
#include "frmGrammar.h"
#include "frmGrid.h"
#include "frmMain.h"
#include "workspace_state.h"
#include "module_main.h"
#include "settings.h"
#include "support/under_x.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s screenshot.png\n", argv[0]);
        return 2;
    }
    const QString shot = QString::fromLocal8Bit(argv[1]);
    // Settings live in a file inside a temporary folder, which QTemporaryDir deletes when main
    // returns.
    QTemporaryDir store;
    SetAppSettings(std::make_unique<Settings>(store.filePath("settings.ini")));
    // The settings are set up before this check, and a missing X server ends the run with exit
    // code 1, apart from the usage error's 2.
    if (!under_x::OnXServer()) return 1;
    ModuleMain::ProgramState state;
    Workspace ws(state, nullptr);
    frmMain* w = ModuleMain::Main(ws, {});
    // Relative paths and new untitled work now resolve inside the temporary folder.
    QDir::setCurrent(store.path());
    ws.UntitledWorkFolder = store.path();
    int failures = 0;
    // Runs 300 ms after the event loop starts. The reference captures stay valid because main's
    // locals outlive exec.
    QTimer::singleShot(300, w, [&] {
        frmGrammar* g = ws.ActiveGrammar;
        if (!g) {
            std::fprintf(stderr, "no grammar window\n");
            ++failures;
            // Quitting makes exec return, and the counted failure turns into exit code 1.
            QApplication::quit();
            return;
        }
        g->LoadFileBytes("<E> ::= <T> <E'>\n<E'> ::= + <T> <E'> |\n<T> ::= <F> <T'>\n"
                         "<T'> ::= * <F> <T'> |\n<F> ::= ( <E> ) | i\n");
        g->MarkSaved();
        // The grids are read right after this call, so the build's windows must exist once it
        // returns.
        w->tbToolBar_ButtonClick("Build");
        // The grammar window, the Begins-With grid and the parser code side by side.
        const auto sub = [](QWidget* x) { return x ? qobject_cast<QMdiSubWindow*>(x->parentWidget()) : nullptr; };
        frmGrid* grid = nullptr;
        for (frmGrid* x : g->Grids())
            if (x->windowTitle().endsWith("Begins-With")) grid = x;
        const QRect area = w->MdiArea()->viewport()->rect();
        // For example, a viewport 1000 wide gives thirds of 333, and the last window takes 1000 −
        // 666 = 334, absorbing the remainder.
        const int third = area.width() / 3;
        if (QMdiSubWindow* s = g->subWindow()) {
            s->setGeometry(0, 0, third, area.height());
            s->raise();
        }
        if (QMdiSubWindow* s = sub(grid)) {
            s->setGeometry(third, 0, third, area.height());
            s->raise();
        }
        if (QMdiSubWindow* s = sub(g->frmParser)) {
            s->setGeometry(2 * third, 0, area.width() - 2 * third, area.height());
            s->raise();
        }
        // g and grid are copied in. The 500 ms delay lets the new geometry paint before the grab.
        QTimer::singleShot(500, g, [&, g, grid] {
            QApplication::processEvents();
            const QPixmap pixmap = w->screen()->grabWindow(w->winId());
            if (!pixmap.save(shot)) {
                std::fprintf(stderr, "the screenshot could not be saved to %s\n", qPrintable(shot));
                ++failures;
            }
            const auto visible = [](QWidget* x) { return x && x->isVisible(); };
            const size_t documents = g->Documents().size(), grids = g->Grids().size();
            std::printf("grammar \"%s\": %zu documents, %zu grids, parser %s, grid %s\n", qPrintable(g->GrammarName),
                        documents, grids, visible(g->frmParser) ? "shown" : "missing", visible(grid) ? "shown" : "missing");
            if (g->GrammarName != "E" || documents != 5 || grids != 3) ++failures;
            if (!visible(g) || !visible(grid) || !visible(g->frmParser)) ++failures;
            for (frmDocument* d : g->Documents())
                if (!visible(d)) ++failures;
            g->MarkSaved();
            w->close();
            QApplication::quit();
        });
    });
    QApplication::exec();
    // Any counted failure, whether screenshot, counts or visibility, gives exit code 1.
    return failures == 0 ? 0 : 1;
}
