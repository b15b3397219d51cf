// Under a real X server: what a person must be able to read, each saved as a screenshot in the
// given folder: the main window at its default size with its whole toolbar, the syntax-error
// window, the LL(1) question for a grammar whose start symbol is <S>, a 17 by 40 matrix grid
// scrolled to its far corner with its titles in place, the Find dialog (taking the typing) and
// a tool tip with no mnemonic mark shown as text, a grid whose row titles are long names, a grid
// whose column title for a name of 2,000 characters is cut with an ellipsis (and that title
// alone, turned to read across), a
// syntax error at the end of a long line (its "!" in view and the line's end marked in the editor), a grammar of
// 300 KB as it shows once read, and the main window after the Navigation window was closed.
// Exit code 0 when every picture was saved and what it shows was found in order.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QWindow>
#include <cstdio>
#include <set>

#include "frmError.h"
#include "frmFind.h"
#include "frmGrammar.h"
#include "frmGrid.h"
#include "frmMain.h"
#include "modal.h"
#include "module_main.h"
#include "settings.h"
#include "workspace_state.h"
#include "support/under_x.h"

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", what, ok ? "yes" : "NO");
    if (!ok) ++failures;
}

void settle(QWidget* w)
{
    under_x::WaitExposed(w);
    for (int k = 0; k < 15; ++k) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void save(const QPixmap& pixmap, const QString& file)
{
    const QImage image = pixmap.toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 3; y += 7)
        for (int x = 0; x < image.width() && colours.size() < 3; x += 7) colours.insert(image.pixel(x, y));
    const bool saved = pixmap.save(file);
    std::printf("%s: %dx%d, %s\n", qPrintable(file), pixmap.width(), pixmap.height(), saved ? "saved" : "NOT saved");
    if (!saved || colours.size() < 2) ++failures;
}

void shoot(QWidget* w, const QString& file)
{
    settle(w);
    save(w->screen()->grabWindow(w->winId()), file);
}

void setText(frmGrammar* g, const std::string& text)
{
    g->LoadFileBytes(text);
    g->iGrmNotation = 1;
    g->MarkSaved();
}

// The grammar's test run, and the grid of one matrix in front; nullptr when it is not shown.
frmGrid* gridInFront(frmMain* w, frmGrammar* g, const char* matrix)
{
    w->tbToolBar_ButtonClick("LL1");
    frmGrid* grid = nullptr;
    for (frmGrid* x : g->Grids())
        if (x->windowTitle().endsWith(matrix)) grid = x;
    check(grid != nullptr, "the grid is shown");
    if (!grid) return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(grid->parentWidget())) {
        sub->raise();
        w->MdiArea()->setActiveSubWindow(sub);
    }
    settle(w);
    return grid;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s folder-for-screenshots\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir store;
    SetAppSettings(std::make_unique<Settings>(store.filePath("settings.ini")));
    if (!under_x::OnXServer()) return 1;

    // The syntax-error window, shown as the program shows it, then closed by Enter: first an
    // error near a line's start, then one at the end of a long line.
    auto modal = std::make_unique<dialogs::ScriptedModal>();
    int errors = 0;
    modal->script = [&folder, &errors](QDialog& d) {
        auto* error = qobject_cast<frmError*>(&d);
        if (!error) return;
        d.show();
        const bool first = errors++ == 0;
        shoot(&d, folder + (first ? "/tamberlix_error.png" : "/tamberlix_error_line_end.png"));
        QTextEdit* e = error->body->editor;
        if (first) check(e->horizontalScrollBar()->value() == 0, "error window at its first column");
        QTextCursor marker(e->document()->lastBlock());
        marker.movePosition(QTextCursor::EndOfBlock);
        const QRect r = e->cursorRect(marker);
        check(r.left() >= 0 && r.right() <= e->viewport()->width(), "the error window shows its \"!\"");
        if (!first)
            check(e->document()->firstBlock().text().contains("found \"chr(13)\""), "the line break is spelt chr(13)");
        QWidget* focus = d.focusWidget();
        check(focus == static_cast<QWidget*>(error->Command1), "error window's OK button has the focus");
        error->Command1->click();
    };
    dialogs::SetModalRunner(std::move(modal));

    ModuleMain::ProgramState state;
    Workspace ws(state, nullptr);
    frmMain* w = ModuleMain::Main(ws, {});
    QDir::setCurrent(store.path());
    settle(w);
    frmGrammar* g = ws.ActiveGrammar;
    if (!g) {
        std::fprintf(stderr, "no grammar window\n");
        return 1;
    }

    // The toolbar at the default size, the class target's label on the Build button.
    const QString image = w->ButtonImage("Build");
    w->SetButtonImage("Build", "cpp");
    shoot(w, folder + "/tamberlix_toolbar.png");
    w->SetButtonImage("Build", image);
    bool all = true;
    for (QAction* a : w->ToolbarActions()) {
        if (a->isSeparator()) continue;
        QWidget* b = w->ToolBar()->widgetForAction(a);
        if (!b) b = w->GrammarToolBar()->widgetForAction(a);
        all = all && b && b->isVisible();
    }
    check(all, "every toolbar button shown at the default size");

    // A syntax error at the end of a line wider than the window.
    std::string wide = "<S> ::= a <A>\n<A> :-";
    for (int i = 0; i < 60; ++i) wide += " b" + std::to_string(i % 10);
    setText(g, wide + "\n");
    static_cast<dialogs::ScriptedModal&>(dialogs::Modal()).runs = 0;
    w->tbToolBar_ButtonClick("Notation");

    // The LL(1) question for <S>, answered No once its picture is taken.
    check(static_cast<dialogs::ScriptedModal&>(dialogs::Modal()).runs == 1, "the syntax-error window was shown");
    // Corners that left factoring does not join: the run asks.
    setText(g, "<S> ::= <A> x | <B> y\n<A> ::= a\n<B> ::= a\n");
    bool asked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || asked) return;
        asked = true;
        shoot(box, folder + "/tamberlix_ll1_question.png");
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        check(label && label->textFormat() == Qt::PlainText && label->text().startsWith("<S> is not LL1 grammar."),
              "the question names <S> in plain text");
        box->button(QMessageBox::No)->click();
    });
    poll.start(100);
    w->tbToolBar_ButtonClick("LL1");
    poll.stop();
    check(asked, "the LL(1) question was asked");

    // A 17 by 40 grid scrolled to its far corner.
    std::string text;
    for (int i = 0; i < 17; ++i) {
        const std::string next = i < 16 ? " <N" + std::to_string(i + 1) + ">" : "";
        text += "<N" + std::to_string(i) + "> ::= " + std::string(1, static_cast<char>('a' + i)) + next + " | " +
                std::string(1, static_cast<char>('r' + i % 5)) + "\n";
    }
    setText(g, text);
    w->tbToolBar_ButtonClick("LL1");
    frmGrid* grid = nullptr;
    for (frmGrid* x : g->Grids())
        if (x->windowTitle().endsWith("Is-Followed-By")) grid = x;
    check(grid != nullptr, "the Is-Followed-By grid is shown");
    if (grid) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(grid->parentWidget())) {
            // Smaller than the grid both ways, so that it scrolls in both.
            sub->setGeometry(0, 0, w->MdiArea()->viewport()->width() * 2 / 3, 300);
            sub->raise();
            w->MdiArea()->setActiveSubWindow(sub);
        }
        settle(w);
        QTableView* t = grid->MSHFlexGrid1;
        t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
        t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
        shoot(w, folder + "/tamberlix_grid_scrolled.png");
        check(t->horizontalScrollBar()->value() > 0, "the grid scrolled sideways");
        check(t->verticalScrollBar()->value() > 0, "the grid scrolled downwards");
        check(grid->FixedColumn()->isVisible() && grid->FixedRow()->isVisible(), "its titles stay in view");
    }

    // The Find dialog and the tool tip of Left Factoring.
    setText(g, "<S> ::= a\n");
    // Find searches the window in front: the grammar's, not the grid's.
    w->MdiArea()->setActiveSubWindow(g->subWindow());
    settle(w);
    w->mnuEditFind_Click();
    frmFind& find = w->FindDialog();
    shoot(&find, folder + "/tamberlix_find.png");
    // What the user types next is the text to find, not an edit of the grammar.
    check(QApplication::focusWidget() == find.txtFind, "the Find dialog takes the typing");
    bool buddies = true;
    for (QLabel* l : find.findChildren<QLabel*>())
        if (l->isVisible() && l->text().contains('&')) buddies = buddies && l->buddy();
    check(buddies, "every label of the Find dialog with a mnemonic has its box");
    find.hide();
    QAction* factoring = nullptr;
    for (QAction* a : w->ToolbarActions())
        if (a->toolTip().startsWith("Left")) factoring = a;
    check(factoring && !factoring->toolTip().contains('&'), "the Left Factoring tip has no mnemonic mark");
    if (factoring) {
        QWidget* button = w->ToolBar()->widgetForAction(factoring);
        if (!button) button = w->GrammarToolBar()->widgetForAction(factoring);
        if (button) {
            const QPoint at = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
            QToolTip::showText(at, factoring->toolTip(), button);
            settle(w);
            const QRect around(at - QPoint(150, 60), QSize(300, 120));
            save(w->screen()->grabWindow(0, around.x(), around.y(), around.width(), around.height()),
                 folder + "/tamberlix_tooltip.png");
            QToolTip::hideText();
            QElapsedTimer waited;
            waited.start();
            while (QToolTip::isVisible() && waited.elapsed() < 3000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    // A grid whose row titles are long names.
    setText(g, "<AdditiveExpression> ::= <MultiplicativeExpression> | a\n<MultiplicativeExpression> ::= b | ( "
               "<AdditiveExpression> )\n");
    if (frmGrid* titled = gridInFront(w, g, "Begins-With")) {
        QTableView* t = titled->MSHFlexGrid1;
        const QFontMetrics fm(t->font());
        bool whole = true;
        for (int r = 1; r < t->model()->rowCount(); ++r)
            whole = whole && t->sizeHintForIndex(t->model()->index(r, 0)).width() < t->columnWidth(0);
        check(whole && t->columnWidth(0) > fm.horizontalAdvance("<MultiplicativeExpression>"),
              "row titles are not cut");
        shoot(w, folder + "/tamberlix_row_titles.png");
    }

    // A name far longer than the title row: its column title ends in an ellipsis.
    const std::string huge = "Long" + std::string(2000, 'n');
    setText(g, "<Sum> ::= <Term> | <" + huge + ">\n<Term> ::= x\n<" + huge + "> ::= y\n");
    if (frmGrid* cut = gridInFront(w, g, "Is-Followed-By")) {
        const QScreen* screen = cut->screen();
        check(screen && cut->MSHFlexGrid1->rowHeight(0) <= screen->availableGeometry().height() / 4 + 10,
              "the title row of a long name is at most a quarter of the screen");
        shoot(w, folder + "/tamberlix_long_title.png");
        // The cut title itself, which the long row title covers in the window.
        QAbstractItemModel* m = cut->MSHFlexGrid1->model();
        int c = 1;
        while (c < m->columnCount() && !m->index(0, c).data(Qt::ToolTipRole).isValid()) ++c;
        check(c < m->columnCount(), "the long name's column title is cut");
        if (c < m->columnCount())
            save(m->index(0, c).data(Qt::DecorationRole).value<QPixmap>().transformed(QTransform().rotate(90)),
                 folder + "/tamberlix_long_title_cut.png");
    }
    if (QMdiSubWindow* sub = g->subWindow()) {
        sub->raise();
        w->MdiArea()->setActiveSubWindow(sub);
    }

    // A syntax error at the end of a line wider than the window.
    std::string longLine = "<S> ::= a <A>\n<A> ::= [";
    for (int i = 0; i < 60; ++i) longLine += " b" + std::to_string(i % 10);
    setText(g, longLine + "\n<B> ::= c\n");
    static_cast<dialogs::ScriptedModal&>(dialogs::Modal()).runs = 0;
    w->tbToolBar_ButtonClick("Notation");
    check(static_cast<dialogs::ScriptedModal&>(dialogs::Modal()).runs == 1, "the syntax-error window was shown");
    // The line's last character, its one line break counted as two characters.
    const auto last = static_cast<readers::Pos>(longLine.size());
    g->rtfText.SetSelStart(last);
    g->rtfText.SetSelLength(1);
    const auto colour = g->rtfText.SelColor();
    check(colour && *colour == state.switches.Fonts.ErrorFont.FontColor, "the line's end is marked in the editor");
    g->rtfText.SetSelStart(last + 1);
    g->editor->ensureCursorVisible();
    shoot(w, folder + "/tamberlix_error_marked.png");
    // The line's end, four times as large.
    const QRect caret = g->editor->cursorRect();
    const QRect end(caret.x() - 100, caret.y() - 4, 110, caret.height() + 8);
    save(g->editor->viewport()->grab(end).scaled(end.size() * 4), folder + "/tamberlix_error_marked_end.png");

    // A grammar long enough for its document to be built while it is read: once the event loop
    // has run the box shows it, and read it is coloured from its first line.
    std::string longGrammar;
    int rules = 0;
    for (; longGrammar.size() < 300 * 1024; ++rules)
        longGrammar += "<N" + std::to_string(rules) + "> ::= a <N" + std::to_string(rules + 1) + "> | \"b\"\n";
    longGrammar += "<N" + std::to_string(rules) + "> ::= c\n";
    setText(g, longGrammar);
    // The build runs beside the event loop: the box shows the text once it is done.
    for (int k = 0; k < 500 && g->editor->document()->blockCount() <= rules; ++k) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    check(g->editor->document()->blockCount() > rules, "the long grammar is in the box");
    static_cast<dialogs::ScriptedModal&>(dialogs::Modal()).runs = 0;
    w->tbToolBar_ButtonClick("Notation");
    check(static_cast<dialogs::ScriptedModal&>(dialogs::Modal()).runs == 0, "the long grammar reads with no error");
    // Its first nonterminal and its last terminal, the one in the text's last line.
    g->rtfText.SetSelStart(1);
    g->rtfText.SetSelLength(1);
    const auto firstColour = g->rtfText.SelColor();
    g->rtfText.SetSelStart(static_cast<readers::Pos>(RichText::AsShown(longGrammar).rfind('c')));
    g->rtfText.SetSelLength(1);
    const auto lastColour = g->rtfText.SelColor();
    check(firstColour && *firstColour == state.switches.Fonts.NtmFont.FontColor && lastColour &&
              *lastColour == state.switches.Fonts.TrmFont.FontColor,
          "the long grammar is coloured to its end");
    g->rtfText.SetSelStart(0);
    g->editor->ensureCursorVisible();
    shoot(w, folder + "/tamberlix_long_grammar.png");

    // The Navigation window closed by its own button: the grammar takes its room.
    if (QDockWidget* nav = w->NavigationDock()) nav->close();
    settle(w);
    const QRect area(QPoint(0, 0), w->MdiArea()->viewport()->size());
    check(g->subWindow() && g->subWindow()->geometry() == area, "the grammar fills the room the Navigation left");
    shoot(w, folder + "/tamberlix_no_navigation.png");

    for (int k = 1; k <= ws.GrammarCount; ++k)
        if (frmGrammar* x = ws.GrammarAt(k)) x->MarkSaved();
    w->close();
    dialogs::SetModalRunner(nullptr);
    return failures == 0 ? 0 : 1;
}
