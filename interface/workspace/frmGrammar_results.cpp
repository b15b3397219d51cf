// The result windows of a grammar: numbered documents and grids, their navigation nodes, and
// the commands that close, minimize and raise them.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegion>

#include "frmDocument.h"
#include "frmGrammar.h"
#include "frmGrid.h"
#include "frmSwitch.h"
#include "frmTree.h"
#include "fs_name.h"
#include "workspace_state.h"

namespace {

// Gives the MDI sub-window that holds the widget, or null when the widget is null or sits directly
// in no sub-window; callers then fall back to the widget itself or do nothing.
QMdiSubWindow* subOf(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

// A sub-window made the active one of the MDI area that holds it.
void Activate(QMdiSubWindow* sub)
{
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
}

// Restores the sub-window from minimized or maximized before raising and activating it; a widget
// held by no sub-window is left as it is.
void raiseWindow(QWidget* w)
{
    if (QMdiSubWindow* sub = subOf(w)) {
        sub->showNormal();
        sub->raise();
        Activate(sub);
    }
}

// Navigation nodes are added, selected or recoloured through this test only when the option is on
// and the navigation window exists.
bool navOn(const Workspace& ws_) { return ws_.State.layout.ShowNavigation && ws_.NavWindow; }

// A document of the generated parser: the grammar's name, a point and an extension. The C++
// targets' files are the grammar's name in lower case.
bool namesParser(const QString& document, const QString& grammarName)
{
    return document.startsWith(grammarName + ".", Qt::CaseInsensitive);
}

} // namespace

// The key is the grammar's key, a three-letter kind and the number right-justified to three
// characters with spaces, e.g. "Doc" and 7 give Key() + "Doc  7"; NodeChosen reads the kind from
// characters 7 to 9 and the number from 10 to 12 of this layout.
QString frmGrammar::resultKey(const char* kind, int number) const
{
    return Key() + QLatin1String(kind) + QString::number(number).rightJustified(3, ' ');
}

// Slot 0 is never used, so valid numbers run from 1 to size - 1; a slot set to null by
// resultClosed gives null here, as does any number out of range.
frmDocument* frmGrammar::Document(int i) const
{
    return i >= 1 && i < static_cast<int>(docWindows_.size())
               ? qobject_cast<frmDocument*>(docWindows_[static_cast<size_t>(i)].data())
               : nullptr;
}

frmGrid* frmGrammar::Grid(int i) const
{
    return i >= 1 && i < static_cast<int>(gridWindows_.size())
               ? qobject_cast<frmGrid*>(gridWindows_[static_cast<size_t>(i)].data())
               : nullptr;
}

// Skips closed slots, so a position in the returned list is not the document's number.
std::vector<frmDocument*> frmGrammar::Documents() const
{
    std::vector<frmDocument*> out;
    for (int i = 1; i <= docCount_; ++i)
        if (frmDocument* d = Document(i)) out.push_back(d);
    return out;
}

std::vector<frmGrid*> frmGrammar::Grids() const
{
    std::vector<frmGrid*> out;
    for (int i = 1; i <= gridCount_; ++i)
        if (frmGrid* g = Grid(i)) out.push_back(g);
    return out;
}

// Shows a new result window over the grammar window, at the size result windows keep.
void frmGrammar::showResult(QWidget* w)
{
    // Without a frame the result becomes a window of its own and gets no icon, geometry or
    // activation.
    if (!ws_.Frame) {
        w->show();
        return;
    }
    QMdiSubWindow* sub = ws_.Frame->AddSubWindow(w);
    // Closing the sub-window then destroys it together with the result widget; CloseResultWindow
    // tests this attribute.
    sub->setAttribute(Qt::WA_DeleteOnClose, true);
    sub->setWindowIcon(
        frmSwitch::Image(qobject_cast<frmGrid*>(w) ? QStringLiteral("Grid") : QStringLiteral("Document")));
    // The new window takes the grammar window's exact geometry, so it lies right over it.
    if (QMdiSubWindow* mine = subWindow()) sub->setGeometry(mine->geometry());
    sub->show();
    Activate(sub);
}

// In docking view the grammar's result windows follow it; its size is the next result's.
void frmGrammar::resizeEvent(QResizeEvent* event)
{
    ChildForm::resizeEvent(event);
    QMdiSubWindow* mine = subWindow();
    // A minimized grammar window records no size, since its geometry is not the one result windows
    // should keep.
    if (!mine || mine->isMinimized()) return;
    // Sizes are kept in twips: with 15 twips per pixel, a window 640 pixels wide is stored as
    // 9600.
    const double t = ModuleMain::TwipsPerPixel();
    ws_.State.layout.ChildWidth = static_cast<std::int32_t>(mine->width() * t);
    ws_.State.layout.ChildHeight = static_cast<std::int32_t>(mine->height() * t);
    // Only in docking view with resizing on do the result windows follow; minimized and maximized
    // ones keep their state.
    if (!ws_.State.layout.DockingView || !ws_.State.layout.ResizeEnabled) return;
    for (int i = 1; i <= docCount_; ++i)
        if (QMdiSubWindow* sub = subOf(Document(i)); sub && !sub->isMinimized() && !sub->isMaximized())
            sub->setGeometry(mine->geometry());
    for (int i = 1; i <= gridCount_; ++i)
        if (QMdiSubWindow* sub = subOf(Grid(i)); sub && !sub->isMinimized() && !sub->isMaximized())
            sub->setGeometry(mine->geometry());
    if (QMdiSubWindow* sub = subOf(DerivTree); sub && !sub->isMinimized() && !sub->isMaximized())
        sub->setGeometry(mine->geometry());
}

frmDocument* frmGrammar::LoadNewDoc(const QString& sGrammarName, const QString& sName)
{
    // Each new document takes the next number; the vector holds count + 1 entries because slot 0
    // stays empty, and docKinds_ is kept the same size.
    ++docCount_;
    docWindows_.resize(static_cast<size_t>(docCount_) + 1);
    docKinds_.resize(docWindows_.size());
    // The name the document was opened with is recorded here; RemoveDocument matches on it.
    docKinds_[static_cast<size_t>(docCount_)] = sName;
    // An edited document without a file of its own is saved in the folder of its grammar's run.
    auto* d = new frmDocument(
        ws_, this, [g = QPointer<frmGrammar>(this), &ws = ws_] { return RunFiles::FolderOf(g, ws.UntitledWorkFolder); },
        [g = QPointer<frmGrammar>(this)](const QString& path) { return g && g->Run.IsGrammarFile(fs_name::Bytes(path)); });
    docWindows_[static_cast<size_t>(docCount_)] = d;
    // The tag is read when the signal fires, not when it is connected.
    connect(d, &frmDocument::activated, this, [this, d] { childActivated(d->Tag); });
    // The closed signal carries the document's number, which DelDocument passes on to
    // resultClosed.
    connect(d, &frmDocument::closed, this, &frmGrammar::DelDocument);
    // The tag is set before showResult, whose activation can already reach childActivated with it.
    d->Tag = resultKey("Doc", docCount_);
    d->setWindowTitle(sGrammarName + " - " + sName);
    d->CaptionFile = sName;
    showResult(d);
    ws_.ActiveChild = d;
    if (navOn(ws_)) {
        // A document named after the grammar gets the parser icon.
        const bool parser = namesParser(sName, sGrammarName);
        ws_.NavWindow->AddChildNode(ws_.State.run.ActiveGrammarName, d->Tag, sName,
                                    parser ? QStringLiteral("Document_P") : QStringLiteral("Document"));
        // For a grammar that is not LL(1) the node takes the error font's colour;
        // SetNavNodesToGray later recognises that colour and turns such nodes rose instead of
        // gray.
        if (!ws_.State.run.GrammarIsLL1) {
            ws_.NavWindow->SetNodeColour(d->Tag, ws_.State.switches.Fonts.ErrorFont.FontColor);
            ws_.NavWindow->SetNodeImage(d->Tag, QStringLiteral("Document_red"));
        }
    }
    return d;
}

frmGrid* frmGrammar::LoadNewGrid(const std::vector<QString>& NtmName, int NontrmNumber,
                                 const std::vector<QString>& TrmName, int TrmNumber, int nCols, int nRows,
                                 const QString& sGrammarName, const QString& sName)
{
    // Grids are numbered the same way as documents, with slot 0 unused, but record no names.
    ++gridCount_;
    gridWindows_.resize(static_cast<size_t>(gridCount_) + 1);
    auto* g = new frmGrid(ws_, this);
    gridWindows_[static_cast<size_t>(gridCount_)] = g;
    connect(g, &frmGrid::activated, this, [this, g] { childActivated(g->Tag); });
    connect(g, &frmGrid::closed, this, &frmGrammar::DelGrid);
    g->Tag = resultKey("Grd", gridCount_);
    g->setWindowTitle(sGrammarName + " - " + sName);
    // The grid is filled before it is shown, so its first paint already has its rows and columns.
    g->GridInit(NtmName, NontrmNumber, TrmName, TrmNumber, nCols, nRows);
    showResult(g);
    ws_.ActiveChild = g;
    if (navOn(ws_)) ws_.NavWindow->AddChildNode(ws_.State.run.ActiveGrammarName, g->Tag, sName, QStringLiteral("Grid"));
    return g;
}

// A result window took the focus: the active grammar's panel is the one shown pressed in, the
// window's node the one selected.
void frmGrammar::childActivated(const QString& tag)
{
    // While a run is busy the active grammar's panel is left as it is.
    if (ws_.State.run.Idle && ws_.ActiveGrammar) ws_.ActiveGrammar->sbSwitch(false);
    if (navOn(ws_)) ws_.NavWindow->SelectNode(tag);
}

// A closed result window gives back its slot; the next open one of its kind comes forward.
void frmGrammar::resultClosed(bool grid, int number)
{
    // The count is read before any slot changes, so the searches below cover every number that was
    // in use.
    const int count = grid ? gridCount_ : docCount_;
    // Numbers outside 1..count are ignored, e.g. a late notice from a window closed after its
    // count was reset.
    if (number < 1 || number > count) return;
    if (navOn(ws_)) ws_.NavWindow->RemoveNode(resultKey(grid ? "Grd" : "Doc", number));
    if (grid) {
        gridWindows_[static_cast<size_t>(number)] = nullptr;
    } else {
        // A closed document stops being the parser or header window, so those pointers never refer
        // to a destroyed window.
        if (frmParser && frmParser == static_cast<ChildForm*>(Document(number))) frmParser = nullptr;
        if (frmHeader && frmHeader == static_cast<ChildForm*>(Document(number))) frmHeader = nullptr;
        docWindows_[static_cast<size_t>(number)] = nullptr;
    }
    const auto at = [&](int i) -> QWidget* {
        return grid ? static_cast<QWidget*>(Grid(i)) : static_cast<QWidget*>(Document(i));
    };
    const auto front = [&](int i) {
        raiseWindow(at(i));
        if (ws_.NavWindow) ws_.NavWindow->SelectNode(resultKey(grid ? "Grd" : "Doc", i));
    };
    // A higher-numbered open window is brought forward first; the count stays because that window
    // is still in use.
    for (int i = number + 1; i <= count; ++i) {
        if (at(i)) {
            front(i);
            return;
        }
    }
    // Otherwise the highest open number at or below the count becomes the count: with count 5 and
    // only window 2 left, closing 5 sets it to 2 and brings 2 forward; with none left it becomes
    // 0.
    int& c = grid ? gridCount_ : docCount_;
    for (int i = count; i >= 1; --i) {
        if (at(i)) {
            c = i;
            front(i);
            return;
        }
    }
    c = 0;
}

void frmGrammar::CloseResultWindow(QWidget* w)
{
    // Closing the sub-window takes its frame away too; the QPointer notices if the close already
    // destroyed the target.
    QPointer<QWidget> target = subOf(w) ? subOf(w) : w;
    if (!target) return;
    // Closing clears the attribute and leaves a deferred delete, which this one replaces.
    const bool deletes = target->testAttribute(Qt::WA_DeleteOnClose);
    // close() returns false when the window refuses to close, and then nothing is deleted.
    if (target->close() && deletes && target) delete target.data();
}

void frmGrammar::DelDocument(int lDocumentNumber) { resultClosed(false, lDocumentNumber); }
void frmGrammar::DelGrid(int lGridNumber) { resultClosed(true, lGridNumber); }

// By what the document shows, not by its caption: an earlier run may have read another name.
void frmGrammar::RemoveDocument(const QString& sName)
{
    // Works downward and closes every document with that name, not just the first.
    for (int i = docCount_; i >= 1; --i)
        if (frmDocument* d = Document(i); d && docKinds_[static_cast<size_t>(i)] == sName) CloseResultWindow(d);
}

// A document whose closing question is cancelled keeps its slot, so its later notice stays
// within the list.
void frmGrammar::CloseAllDocuments()
{
    // Closes from the highest number down; a window that refuses to close stays in its slot.
    for (int i = docCount_; i >= 1; --i)
        if (frmDocument* d = Document(i)) CloseResultWindow(d);
    // The highest slot still open becomes the count and the vectors shrink to it: with documents 1
    // to 4 and only 2 refusing, the count becomes 2 and the vector holds three slots.
    int highest = 0;
    for (int i = 1; i < static_cast<int>(docWindows_.size()); ++i)
        if (Document(i)) highest = i;
    docCount_ = highest;
    docWindows_.resize(static_cast<size_t>(highest) + 1);
    docKinds_.resize(docWindows_.size());
}

void frmGrammar::CloseAllGrids()
{
    for (int i = gridCount_; i >= 1; --i)
        if (frmGrid* g = Grid(i)) CloseResultWindow(g);
    // The grids are reset to one empty slot, so the next grid is number 1.
    gridCount_ = 0;
    gridWindows_.assign(1, nullptr);
}

void frmGrammar::FillSeenDocuments()
{
    for (frmDocument* d : Documents()) {
        // Only documents whose text is still waiting are filled.
        if (!d->rtfText.Waiting()) continue;
        QMdiSubWindow* sub = subOf(d);
        QMdiArea* area = sub ? sub->mdiArea() : nullptr;
        // A document outside an MDI area is filled when it is visible at all.
        if (!area || !sub) {
            if (d->isVisible()) d->Fill();
            continue;
        }
        if (!sub->isVisible() || sub->isMinimized()) continue;
        // What is left of the window in the area once the windows in front of it are taken away.
        QRegion seen = QRegion(sub->geometry()).intersected(area->viewport()->rect());
        // StackingOrder lists windows from back to front, so the ones after this sub-window lie in
        // front of it; their rectangles are taken away until nothing is left.
        const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
        for (qsizetype i = stack.indexOf(sub) + 1; i < stack.size() && !seen.isEmpty(); ++i)
            if (stack[i]->isVisible() && !stack[i]->isMinimized()) seen -= stack[i]->geometry();
        // A document fully hidden behind others stays unfilled.
        if (!seen.isEmpty()) d->Fill();
    }
}

void frmGrammar::ArrangeAllDocuments()
{
    // Each open result sub-window is minimized; closed slots are skipped.
    for (int i = docCount_; i >= 1; --i)
        if (QMdiSubWindow* sub = subOf(Document(i))) sub->showMinimized();
}

void frmGrammar::ArrangeAllGrids()
{
    for (int i = gridCount_; i >= 1; --i)
        if (QMdiSubWindow* sub = subOf(Grid(i))) sub->showMinimized();
}

void frmGrammar::DocOnTop(int ind)
{
    // A closed or unknown number changes nothing, not even the active child.
    if (frmDocument* d = Document(ind)) {
        ws_.ActiveChild = d;
        raiseWindow(d);
    }
}

void frmGrammar::GridOnTop(int ind)
{
    if (frmGrid* g = Grid(ind)) {
        ws_.ActiveChild = g;
        raiseWindow(g);
    }
}

void frmGrammar::ExpandGrammarNode()
{
    if (ws_.NavWindow) ws_.NavWindow->ExpandNode(Key());
}

void frmGrammar::SetNavNodesToGray()
{
    if (!ws_.NavWindow) return;
    if (DerivTree) {
        ws_.NavWindow->SetNodeColour(DerivTree->Tag, ws_.State.layout.GrayColor);
        ws_.NavWindow->SetNodeImage(DerivTree->Tag, QStringLiteral("Tree_gray"));
    }
    for (frmDocument* d : Documents()) {
        // Documents already in the error colour or in rose become rose; all others turn gray, with
        // the parser icon when the node's text names the run.
        const std::int32_t colour = ws_.NavWindow->NodeColour(d->Tag);
        if (colour == ws_.State.switches.Fonts.ErrorFont.FontColor || colour == ws_.State.layout.RoseColor) {
            ws_.NavWindow->SetNodeColour(d->Tag, ws_.State.layout.RoseColor);
            ws_.NavWindow->SetNodeImage(d->Tag, QStringLiteral("Document_sign_roze"));
        } else {
            ws_.NavWindow->SetNodeColour(d->Tag, ws_.State.layout.GrayColor);
            ws_.NavWindow->SetNodeImage(d->Tag, namesParser(ws_.NavWindow->NodeText(d->Tag), RunName())
                                                    ? QStringLiteral("Document_P_gray")
                                                    : QStringLiteral("Document_gray"));
        }
    }
    // Grids have no error state and always turn gray.
    for (frmGrid* g : Grids()) {
        ws_.NavWindow->SetNodeColour(g->Tag, ws_.State.layout.GrayColor);
        ws_.NavWindow->SetNodeImage(g->Tag, QStringLiteral("Grid_gray"));
    }
}

// The derivation tree alone also counts as a result.
bool frmGrammar::Results() const { return docCount_ + gridCount_ > 0 || DerivTree; }

ChildForm* frmGrammar::ResultParser() const
{
    ChildForm* found = nullptr;
    // The loop runs downward and overwrites at each match, so the lowest-numbered unlocked
    // document that is not the header is returned.
    for (int i = docCount_; i >= 1; --i)
        if (frmDocument* d = Document(i); d && !d->Locked() && d != frmHeader) found = d;
    return found;
}

// ---- the grammar window's tree ----

void frmGrammar::LoadTree(const QString& sGrammarName)
{
    // No tree is built unless bShowTree is set.
    if (!bShowTree) return;
    frmTree* tree = new frmTree(ws_, this, [this] { return RunName(); });
    DerivTree = tree;
    // The panel reports the node count of the active grammar's tree, which need not be this one.
    connect(tree, &frmTree::activated, this, [this, tree] {
        if (ws_.State.run.Idle && ws_.Frame) {
            const int n = ws_.ActiveGrammar && ws_.ActiveGrammar->DerivTree ? ws_.ActiveGrammar->DerivTree->NodeCount() : 0;
            ws_.Frame->SetPanel1Text(QStringLiteral("There are %1 nodes in the tree").arg(n));
        }
        childActivated(tree->Tag);
    });
    connect(tree, &frmTree::nodeChosen, this,
            [this, tree](const QString& key, const QString& tag) { treeNodeChosen(*tree, key, tag); });
    // When the tree unloads, its node and state go, and the active grammar's caret line is shown
    // again.
    connect(tree, &frmTree::unloaded, this, [this] {
        DelTree();
        if (ws_.ActiveGrammar) ws_.ActiveGrammar->ShowCaretLine();
    });
    // Each grammar has at most one tree, so its key always uses number 1.
    const QString key = resultKey("Tre", 1);
    DerivTree->Tag = key;
    TitleTree(sGrammarName);
    if (ws_.Frame) {
        QMdiSubWindow* sub = ws_.Frame->AddSubWindow(DerivTree);
        sub->setAttribute(Qt::WA_DeleteOnClose, true);
        sub->setWindowIcon(frmSwitch::Image(QStringLiteral("Tree")));
    }
    const QMdiSubWindow* mine = subWindow();
    // The tree is placed at the grammar window's position, or at the origin without a sub-window.
    DerivTree->Form_Load(mine ? mine->pos() : QPoint(0, 0));
    DerivTree->show();
    if (ws_.State.layout.ShowNavigation && ws_.NavWindow && !ws_.State.run.ActiveGrammarName.isEmpty()) {
        ws_.NavWindow->AddChildNode(ws_.State.run.ActiveGrammarName, key, QStringLiteral("Derivation tree"),
                                    QStringLiteral("Tree"));
        ws_.NavWindow->ExpandNode(ws_.State.run.ActiveGrammarName);
        ws_.NavWindow->SelectNode(key);
    }
}

void frmGrammar::TitleTree(const QString& sGrammarName)
{
    if (DerivTree) DerivTree->setWindowTitle(sGrammarName + QStringLiteral(" - Derivation tree"));
}

void frmGrammar::DelTree()
{
    // Clearing bShowTree and setting bNoTree keeps LoadTree from building the tree again until
    // they change.
    if (ws_.State.layout.ShowNavigation && ws_.NavWindow) ws_.NavWindow->RemoveNode(resultKey("Tre", 1));
    DerivTree = nullptr;
    bShowTree = false;
    bNoTree = true;
}

void frmGrammar::CloseTree()
{
    // Without a tree only the flag is set; with one, closing it reaches DelTree through its
    // unloaded signal.
    if (!DerivTree) {
        bNoTree = true;
        return;
    }
    if (QMdiSubWindow* sub = subOf(DerivTree)) sub->close();
    else DerivTree->close();
}

void frmGrammar::ArrangeTree()
{
    if (QMdiSubWindow* sub = subOf(DerivTree)) sub->showMinimized();
}

void frmGrammar::TreeOnTop()
{
    if (!DerivTree) return;
    // Unlike raiseWindow this restores and activates but makes no raise() call.
    ws_.ActiveChild = DerivTree;
    if (QMdiSubWindow* sub = subOf(DerivTree)) {
        sub->showNormal();
        Activate(sub);
    }
}

// A node of the tree selects the text it derives in this grammar, whichever grammar is active.
void frmGrammar::treeNodeChosen(const frmTree& tree, const QString& key, const QString& tag)
{
    const QString navKey = resultKey("Tre", 1);
    // The grammar text changed since the tree was built: the positions no longer hold. An edit
    // marks the tree's node out of date here, as a transformation does.
    if (ws_.NavWindow && ws_.NavWindow->NodeColour(navKey) == ws_.State.layout.GrayColor) return;
    // The first click after an edit turns the node gray and selects nothing.
    if (rtfText.Text() != tree.BuiltText) {
        if (ws_.NavWindow && ws_.NavWindow->Node(navKey)) {
            ws_.NavWindow->SetNodeColour(navKey, ws_.State.layout.GrayColor);
            ws_.NavWindow->SetNodeImage(navKey, QStringLiteral("Tree_gray"));
        }
        return;
    }
    // Characters 7 to 12 of the key hold the 1-based start and the tag the end: key "    12" and
    // tag "20" give s = 11 and l = 8; an empty tag selects one character.
    const qint64 s = key.mid(7, 6).trimmed().toLongLong() - 1;
    const qint64 l = tag.isEmpty() ? 1 : tag.toLongLong() - s - 1;
    rtfText.SetSelStart(s);
    rtfText.SetSelLength(l);
    // The line shown is the one where the selection ends.
    if (ws_.Frame) ws_.Frame->SetPanel1Text(QStringLiteral("Line %1").arg(rtfText.GetLineFromChar(s + l) + 1));
    if (QMdiSubWindow* sub = subWindow()) {
        sub->showNormal();
        Activate(sub);
    }
}

// A click on a navigation node: the grammar its key names, if still open, brings that window
// forward.
bool frmGrammar::NodeChosen(Workspace& ws, const QString& key)
{
    // Keys of four characters or fewer, and clicks during a run, are refused.
    if (!ws.State.run.Idle || key.size() <= 4) return false;
    // Characters 4 to 6 hold the grammar's number; a number with no open grammar returns false.
    const int number = key.mid(4, 3).trimmed().toInt();
    frmGrammar* grammar = number >= 1 && number <= ws.GrammarCount ? ws.GrammarAt(number) : nullptr;
    if (!grammar) return false;
    // A key no longer than seven characters names the grammar itself, whose window comes forward
    // and becomes active.
    if (key.size() <= 7) {
        if (ws.NavWindow) ws.NavWindow->ExpandNode(key);
        if (QMdiSubWindow* sub = grammar->subWindow()) {
            sub->showNormal();
            sub->raise();
            Activate(sub);
        }
        ws.ActiveGrammar = grammar;
        ws.ActiveChild = grammar;
        grammar->SetButtonValue();
        grammar->NotationLanguageSwitch();
        return true;
    }
    ws.ActiveGrammar = grammar;
    grammar->NotationLanguageSwitch();
    // A result key holds its kind at characters 7 to 9 and its number at 10 to 12, as resultKey
    // builds it.
    const QString kind = key.mid(7, 3);
    const int n = key.mid(10, 3).trimmed().toInt();
    if (kind == QLatin1String("Doc")) grammar->DocOnTop(n);
    else if (kind == QLatin1String("Grd")) grammar->GridOnTop(n);
    else if (kind == QLatin1String("Tre")) grammar->TreeOnTop();
    else return false;
    grammar->SetButtonValue();
    // Returns true for documents and grids; the tree is brought forward but false is returned, as
    // for an unknown kind.
    return kind != QLatin1String("Tre");
}
