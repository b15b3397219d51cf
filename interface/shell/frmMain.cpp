// The main window's frame: its controls, loading, layout and closing. The commands are in
// frmMain_commands.cpp, the file commands in frmMain_files.cpp, the log in frmMain_log.cpp; the
// toolbar's pictures in toolbar_images.cpp, the texts' string ids in frame_strings.cpp and the
// status bar's panels in status_bar_panels.cpp.
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "dialogs.h"
#include "frame_strings.h"
#include "frmDocument.h"
#include "frmGrammar.h"
#include "frmGrid.h"
#include "frmLog.h"
#include "frmSwitch.h"
#include "frmTree.h"
#include "language_table.h"
#include "module_main.h"
#include "pipeline.h"
#include "settings.h"
#include "status_bar_panels.h"
#include "string_table.h"
#include "toolbar_images.h"
#include "ui_services.h"

namespace {

// Key of the first status-bar panel, which createStatusBar adds before any grammar panel exists.
const char* const kPanel1Key = "Root  0";

} // namespace

// Sizes are kept in twips: divide by this value for pixels, multiply by it for twips. At 15 twips
// per pixel, AddPanel's 300 twips come to 20 pixels.
double frmMain::TwipsPerPixel() { return ModuleMain::TwipsPerPixel(); }

frmMain::frmMain(Workspace& ws, QWidget* parent) : QMainWindow(parent), ws_(ws)
{
    // The workspace learns its frame and pipeline before any control is built, so that code
    // reached through the workspace during the steps below finds both.
    ws_.Frame = this;
    pipeline_ = std::make_unique<Pipeline>(ws_);
    // The frame owns the pipeline; the workspace keeps only a plain pointer, which setPipeline and
    // the destructor keep in step with pipeline_.
    ws_.pipeline = pipeline_.get();
    setWindowTitle(ui::AppTitle());
    mdiArea = new QMdiArea(this);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    // The viewport's own resize: the area's comes before the area has laid out its viewport,
    // whose old size would leave the room a closed dock gave up unused.
    mdiArea->viewport()->installEventFilter(this);
    // A closed window hands the focus back to the one active before it, not to the next one
    // made, which may be another grammar's.
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // Two slots on one signal run in connection order: the active grammar and child are brought up
    // to date first, and only then does updateActions read them.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::subWindowActivated);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::updateActions);
    // Actions come first, because createMenus places the cmd_ pointers that createActions fills.
    // tagStrings comes last, because it looks up actions, menus and toolbar buttons by name.
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    tagStrings();
    // The toolbar's edit buttons show at once what the window the user went to and the
    // clipboard allow, not only when the Edit menu opens.
    connect(qApp, &QApplication::focusChanged, this, &frmMain::activeTextChanged);
    // The clipboard is read only when it changed, never for every key typed.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        // While a run is busy, the command states are left alone; only an idle frame updates them
        // for a new clipboard.
        if (ws_.State.run.Idle) updateActions();
    });
}

// The string ids of the menus, their entries and the toolbar's tool tips.
void frmMain::tagStrings()
{
    // A name found among the actions tags that action. Otherwise a menu of that name tags its menu
    // action, and a name that matches neither is passed over. The tool tips go into a separate
    // "tip" property, so a button and a menu entry with one id do not clash.
    for (const auto& [name, id] : MenuStringIds()) {
        if (QAction* a = action(name)) a->setProperty("tag", id);
        else if (QMenu* m = menu(name)) m->menuAction()->setProperty("tag", id);
    }
    for (const auto& [key, id] : ToolTipStringIds())
        if (QAction* a = toolButton(key)) a->setProperty("tip", id);
    // Read only after all tags are set, since the texts are found through these properties.
    LoadFormStrings(this);
}

// The lambdas connected in the constructor capture this, so every link back to the frame is cut
// before the base destructors run.
frmMain::~frmMain()
{
    // The docks hide while the window's bases take them down: their signals must not reach a
    // window that is no longer whole.
    if (NavDock) NavDock->disconnect(this);
    // Nor may the frame's activation of the closing sub-windows.
    if (mdiArea) mdiArea->disconnect(this);
    // Nor the Process window's going.
    if (LogDock && LogDock->widget()) LogDock->widget()->disconnect(this);
    // Nor the focus the closing windows hand on.
    qApp->disconnect(this);
    // The clipboard outlives the frame, and its dataChanged lambda captures this.
    QApplication::clipboard()->disconnect(this);
    // Frame and pipeline are cleared only when they still point at this frame's objects. The
    // window pointers below are cleared in every case, so no workspace pointer is left to windows
    // that go with the frame.
    if (ws_.Frame == this) ws_.Frame = nullptr;
    if (ws_.pipeline == pipeline_.get()) ws_.pipeline = nullptr;
    ws_.NavWindow = nullptr;
    ws_.LogWindow = nullptr;
    ws_.ActiveGrammar = nullptr;
    ws_.ActiveChild = nullptr;
}

// Replaces the owned pipeline. The workspace pointer follows only if it was pointing at the old
// owned one, and the check runs before the move, while pipeline_ still holds the old pointer. The
// old pipeline is destroyed by the assignment.
void frmMain::setPipeline(std::unique_ptr<Pipeline> p)
{
    if (ws_.pipeline == pipeline_.get()) ws_.pipeline = p.get();
    pipeline_ = std::move(p);
}

// Made on first use and owned by the frame. Every caller gets the same object, so settings made
// through Page Setup are still there for Print.
QPrinter& frmMain::Printer()
{
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

// ---- controls ----

QAction* frmMain::addAction(QAction* Commands::*member, const QString& name, const QString& text,
                            void (frmMain::*slot)())
{
    // Each action is connected to its optional slot first and to updateActions second, so the
    // command states shown reflect what the command just did. The action is also stored twice: by
    // object name in actions_ for lookups, and through the member pointer in cmd_. With a null
    // slot, only updateActions is connected.
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (slot) connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    // What the command changed (a name, a save, results) shows in every command's state.
    connect(a, &QAction::triggered, this, &frmMain::updateActions);
    actions_.insert(name, a);
    cmd_.*member = a;
    return a;
}

void frmMain::createActions()
{
    // Standard key sequences take each platform's own binding.
    addAction(&Commands::mnuFileNew, "mnuFileNew", "&New", &frmMain::mnuFileNew_Click)->setShortcut(QKeySequence::New);
    addAction(&Commands::mnuFileOpen, "mnuFileOpen", "&Open...", &frmMain::mnuFileOpen_Click)
        ->setShortcut(QKeySequence::Open);
    addAction(&Commands::mnuFileClose, "mnuFileClose", "&Close Grammar", &frmMain::mnuFileClose_Click);
    addAction(&Commands::mnuFileCloseResults, "mnuFileCloseResults", "&Remove Results",
              &frmMain::mnuFileCloseResults_Click);
    addAction(&Commands::mnuFileSave, "mnuFileSave", "&Save Grammar", nullptr)->setShortcut(QKeySequence::Save);
    connect(cmd_.mnuFileSave, &QAction::triggered, this, [this] { mnuFileSave_Click(); });
    addAction(&Commands::mnuFileSaveAs, "mnuFileSaveAs", "Save Grammar &As...", nullptr);
    connect(cmd_.mnuFileSaveAs, &QAction::triggered, this, [this] { mnuFileSaveAs_Click(); });
    addAction(&Commands::mnuFileSaveAll, "mnuFileSaveAll", "Save A&ll Grammars", &frmMain::mnuFileSaveAll_Click);
    addAction(&Commands::mnuFileSaveParser, "mnuFileSaveParser", "Sa&ve Parser", &frmMain::mnuFileSaveParser_Click);
    addAction(&Commands::mnuFileSaveParserAs, "mnuFileSaveParserAs", "Save Pa&rser As...",
              &frmMain::mnuFileSaveParserAs_Click);
    addAction(&Commands::mnuFilePageSetup, "mnuFilePageSetup", "Page Set&up...", &frmMain::mnuFilePageSetup_Click);
    addAction(&Commands::mnuFilePrint, "mnuFilePrint", "&Print...", &frmMain::mnuFilePrint_Click)
        ->setShortcut(QKeySequence::Print);
    addAction(&Commands::mnuFileExit, "mnuFileExit", "E&xit", &frmMain::mnuFileExit_Click);

    addAction(&Commands::mnuEditUndo, "mnuEditUndo", "&Undo", &frmMain::mnuEditUndo_Click);
    addAction(&Commands::mnuEditCut, "mnuEditCut", "Cu&t", &frmMain::mnuEditCut_Click);
    addAction(&Commands::mnuEditCopy, "mnuEditCopy", "&Copy", &frmMain::mnuEditCopy_Click);
    addAction(&Commands::mnuEditPaste, "mnuEditPaste", "&Paste", &frmMain::mnuEditPaste_Click);
    addAction(&Commands::mnuEditDelete, "mnuEditDelete", "De&lete", &frmMain::mnuEditDelete_Click);
    addAction(&Commands::mnuEditSelectAll, "mnuEditSelectAll", "Select &All", &frmMain::mnuEditSelectAll_Click);
    addAction(&Commands::mnuEditFind, "mnuEditFind", "&Find...", &frmMain::mnuEditFind_Click)
        ->setShortcut(QKeySequence::Find);
    addAction(&Commands::mnuEditFindNext, "mnuEditFindNext", "Find &Next", &frmMain::mnuEditFindNext_Click)
        ->setShortcut(QKeySequence::FindNext);
    addAction(&Commands::mnuEditReplace, "mnuEditReplace", "&Replace...", &frmMain::mnuEditReplace_Click)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

    addAction(&Commands::mnuViewToolbar, "mnuViewToolbar", "&Toolbar", &frmMain::mnuViewToolbar_Click)
        ->setCheckable(true);
    addAction(&Commands::mnuViewStatusBar, "mnuViewStatusBar", "Status &Bar", &frmMain::mnuViewStatusBar_Click)
        ->setCheckable(true);
    addAction(&Commands::mnuViewProcess, "mnuViewProcess", "&Process Window", &frmMain::mnuViewProcess_Click)
        ->setCheckable(true);
    addAction(&Commands::mnuViewNavigation, "mnuViewNavigation", "&Navigation", &frmMain::mnuViewNavigation_Click)
        ->setCheckable(true);
    addAction(&Commands::mnuViewOptions, "mnuViewOptions", "&Options...", &frmMain::mnuViewOptions_Click);
    // Check marks are set by the commands themselves, not by the click.
    for (QAction* a : {cmd_.mnuViewToolbar, cmd_.mnuViewStatusBar, cmd_.mnuViewProcess, cmd_.mnuViewNavigation})
        a->setChecked(false);
    // The toolbar and status bar exist from the start, so their entries begin checked. Navigation
    // is checked by ShowNavigationWindow when its dock opens.
    cmd_.mnuViewToolbar->setChecked(true);
    cmd_.mnuViewStatusBar->setChecked(true);

    addAction(&Commands::mnuToolsUndo, "mnuToolsUndo", "&Undo Transformation", &frmMain::mnuToolsUndo_Click);
    addAction(&Commands::mnuToolsRedo, "mnuToolsRedo", "&Redo Transformation", &frmMain::mnuToolsRedo_Click);
    addAction(&Commands::mnuToolsExtraneous, "mnuToolsExtraneous", "Remove &Extraneous Symbols",
              &frmMain::mnuToolsExtraneous_Click);
    addAction(&Commands::mnuToolsLeftFactoring, "mnuToolsLeftFactoring", "Left &Factoring",
              &frmMain::mnuToolsLeftFactoring_Click);
    addAction(&Commands::mnuToolsRecursionLoops, "mnuToolsRecursionLoops",
              "Reduce Indirect Left Recursion to Immediate One", &frmMain::mnuToolsRecursionLoops_Click);
    addAction(&Commands::mnuToolsLeftRecursion, "mnuToolsLeftRecursion", "Eliminate Immediate Left Recursion",
              &frmMain::mnuToolsLeftRecursion_Click);
    addAction(&Commands::mnuToolsOptions, "mnuToolsOptions", "&Options...", &frmMain::mnuToolsOptions_Click);

    addAction(&Commands::mnuWindowNewWindow, "mnuWindowNewWindow", "&New Window", &frmMain::mnuWindowNewWindow_Click);
    addAction(&Commands::mnuWindowDocking, "mnuWindowDocking", "&Docking View", &frmMain::mnuWindowDocking_Click)
        ->setCheckable(true);
    addAction(&Commands::mnuWindowCascade, "mnuWindowCascade", "&Cascade", &frmMain::mnuWindowCascade_Click);
    addAction(&Commands::mnuWindowTileHorizontal, "mnuWindowTileHorizontal", "Tile &Horizontal",
              &frmMain::mnuWindowTileHorizontal_Click);
    addAction(&Commands::mnuWindowTileVertical, "mnuWindowTileVertical", "Tile &Vertical",
              &frmMain::mnuWindowTileVertical_Click);
    addAction(&Commands::mnuWindowArrangeIcons, "mnuWindowArrangeIcons", "&Arrange Icons",
              &frmMain::mnuWindowArrangeIcons_Click);

    addAction(&Commands::mnuHelpContents, "mnuHelpContents", "&Contents", &frmMain::mnuHelpContents_Click)
        ->setShortcut(QKeySequence::HelpContents);
    addAction(&Commands::mnuHelpSearchForHelpOn, "mnuHelpSearchForHelpOn", "&Search For Help On...",
              &frmMain::mnuHelpSearchForHelpOn_Click);
    addAction(&Commands::mnuHelpAbout, "mnuHelpAbout", "&About " + ui::AppTitle(), &frmMain::mnuHelpAbout_Click);
}

// make builds one top menu and files it by name in menus_ for menu(name). A menu given an opened
// handler runs it on aboutToShow, so the entry states are rechecked each time the menu drops down;
// View and Help have no such handler.
void frmMain::createMenus()
{
    // nullptr in a list is a separator.
    const auto make = [this](const QString& name, const QString& title, void (frmMain::*opened)(),
                             std::initializer_list<QAction*> entries) {
        QMenu* m = menuBar()->addMenu(title);
        m->setObjectName(name);
        menus_.insert(name, m);
        for (QAction* e : entries) {
            if (!e) m->addSeparator();
            else m->addAction(e);
        }
        if (opened) connect(m, &QMenu::aboutToShow, this, [this, opened] { (this->*opened)(); });
        return m;
    };
    QMenu* file =
        make("mnuFile", "&File", &frmMain::mnuFile_Click,
             {cmd_.mnuFileNew, cmd_.mnuFileOpen, cmd_.mnuFileClose, nullptr, cmd_.mnuFileCloseResults, nullptr,
              cmd_.mnuFileSave, cmd_.mnuFileSaveAs, cmd_.mnuFileSaveAll, nullptr, cmd_.mnuFileSaveParser,
              cmd_.mnuFileSaveParserAs, nullptr, cmd_.mnuFilePageSetup, cmd_.mnuFilePrint, nullptr, cmd_.mnuFileExit});
    // The recent-file entries follow Exit: first a hidden separator, then RecentFileCount hidden,
    // empty entries. Element 0 is the separator, so element i is recent file i. With a count of 4,
    // the vector has 5 elements, and element 3 is mnuRecentFile3, which calls
    // mnuRecentFile_Click(3).
    mnuRecentFile.push_back(file->addSeparator());
    mnuRecentFile.front()->setVisible(false);
    for (int i = 1; i <= Settings::RecentFileCount; ++i) {
        QAction* a = file->addAction(QString());
        a->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { mnuRecentFile_Click(i); });
        mnuRecentFile.push_back(a);
    }
    make("mnuEdit", "&Edit", &frmMain::mnuEdit_Click,
         {cmd_.mnuEditUndo, nullptr, cmd_.mnuEditCut, cmd_.mnuEditCopy, cmd_.mnuEditPaste, cmd_.mnuEditDelete, nullptr,
          cmd_.mnuEditSelectAll, nullptr, cmd_.mnuEditFind, cmd_.mnuEditFindNext, cmd_.mnuEditReplace});
    make("mnuView", "&View", nullptr,
         {cmd_.mnuViewToolbar, cmd_.mnuViewStatusBar, cmd_.mnuViewProcess, cmd_.mnuViewNavigation, nullptr,
          cmd_.mnuViewOptions});
    make("mnuTools", "&Tools", &frmMain::mnuTools_Click,
         {cmd_.mnuToolsUndo, cmd_.mnuToolsRedo, nullptr, cmd_.mnuToolsExtraneous, cmd_.mnuToolsLeftFactoring,
          cmd_.mnuToolsRecursionLoops, cmd_.mnuToolsLeftRecursion, nullptr, cmd_.mnuToolsOptions});
    make("mnuWindow", "&Window", &frmMain::mnuWindow_Click,
         {cmd_.mnuWindowNewWindow, nullptr, cmd_.mnuWindowDocking, cmd_.mnuWindowCascade, cmd_.mnuWindowTileHorizontal,
          cmd_.mnuWindowTileVertical, cmd_.mnuWindowArrangeIcons});
    make("mnuHelp", "&Help", nullptr, {cmd_.mnuHelpContents, cmd_.mnuHelpSearchForHelpOn, nullptr, cmd_.mnuHelpAbout});
}

void frmMain::createToolBar()
{
    // Two bars in one row, the second moved below the first when the window is too narrow
    // for both: every command stays reachable at any width.
    tbToolBar = addToolBar(QStringLiteral("Toolbar"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar2 = addToolBar(QStringLiteral("Grammar toolbar"));
    tbToolBar2->setObjectName(QStringLiteral("tbToolBar2"));
    for (QToolBar* bar : {tbToolBar, tbToolBar2}) {
        bar->setMovable(false);
        bar->setIconSize(QSize(27, 18));
    }
    // key names the button for lookups and for click dispatch; tip is its built-in tool tip; image
    // is the name handed to ToolbarIcon and remembered in images_.
    struct Button {
        const char* key;
        const char* tip;
        const char* image;
    };
    // Button 12 is Notation and button 25 Build; "-" is a separator, which counts as a button.
    static const Button buttons[] = {
        {"New", "New", "New"},
        {"Open", "Open", "Open"},
        {"Save", "Save", "Save"},
        {"-", "", ""},
        {"Cut", "Cut", "Cut"},
        {"Copy", "Copy", "Copy"},
        {"Paste", "Paste", "Paste"},
        {"-", "", ""},
        {"Find", "Find", "Find"},
        {"Quick", "Switch of Colouring/Fast Work", "Quick_yellow"},
        {"-", "", ""},
        {"Notation", "Active Grammar Notation", "Typical"},
        {"-", "", ""},
        {"Undo", "Undo Transformation", "StopUndo_Tr"},
        {"Redo", "Redo Transformation", "StopRedo_Tr"},
        {"-", "", ""},
        {"Extra", "Remove Extraneous Symbols", "Extra"},
        {"Factoring", "Left Factoring", "Factoring"},
        {"Loops", "Reduce Indirect Left Recursion to Immediate One", "Loops"},
        {"Recursion", "Eliminate Immediate Left Recursion", "Recursion"},
        {"-", "", ""},
        {"Tree", "Build Derivation Tree", "Tree"},
        {"LL1", "Test of grammar for a belonging to LL(1) type", "LL1"},
        {"-", "", ""},
        {"Build", "Parser code builder", "bas"},
        {"Delete Results", "Remove Results", "Delete Results"},
        {"-", "", ""},
        {"Help", "Help", "Help"},
    };
    // Buttons go onto the first bar until Undo is reached, and from there onto the second.
    QToolBar* bar = tbToolBar;
    for (const Button& b : buttons) {
        // The transformations and the builder begin the second bar.
        if (QString(b.key) == "Undo") bar = tbToolBar2;
        if (QString(b.key) == "-") {
            // A separator never opens the second bar: one met while that bar is still empty is
            // dropped.
            if (bar == tbToolBar2 && bar->actions().isEmpty()) continue;
            bar->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        auto* a = new QAction(ToolbarIcon(b.image), QString::fromLatin1(b.tip), this);
        // The "tb" prefix keeps the button names apart from the menu entries' object names.
        a->setObjectName("tb" + key);
        images_.insert(key, b.image);
        buttons_.insert(key, a);
        // Separators get no action, so only real buttons reach tbToolBar_ButtonClick.
        connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        if (key == "Notation" || key == "Build") {
            auto* m = new QMenu(this);
            // The parent number is the button's position in the table above, and the items are
            // numbered from 1. For example, choosing "Java" (list index 4) calls
            // tbToolBar_ButtonMenuClick(25, 5).
            const int parent = key == "Notation" ? 12 : 25;
            const QStringList items = key == "Notation"
                                          ? QStringList{"Typical EBNF", "W3C EBNF", "... repeater", "... repeater;"}
                                          : QStringList{"VB, VBA", "VBScript", "Fortran 90", "Fortran 77", "Java",
                                                        "JScript", "Delphi",   "C++",        "C++ class"};
            for (int i = 0; i < items.size(); ++i) {
                QAction* item = m->addAction(items[i]);
                connect(item, &QAction::triggered, this,
                        [this, parent, i] { tbToolBar_ButtonMenuClick(parent, i + 1); });
            }
            // The tool button exists only after addAction, so its popup mode is set afterwards. In
            // MenuButtonPopup mode, the face runs the action and the arrow opens the list.
            a->setMenu(m);
            bar->addAction(a);
            if (auto* tb = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
                tb->setPopupMode(QToolButton::MenuButtonPopup);
        } else {
            bar->addAction(a);
        }
    }
}

// A break is inserted when the two bars' preferred widths together exceed the window and removed
// when they fit. When the state already matches, nothing changes, so the layout is not redone. For
// example, bars of 500 and 400 pixels on an 800-pixel window get a break, and widening the window
// to 950 removes it.
void frmMain::fitToolBars()
{
    if (!tbToolBar || !tbToolBar2) return;
    const bool broken = toolBarBreak(tbToolBar2);
    const int needed = tbToolBar->sizeHint().width() + tbToolBar2->sizeHint().width();
    const bool wanted = needed > width();
    if (wanted == broken) return;
    if (wanted) insertToolBarBreak(tbToolBar2);
    else removeToolBarBreak(tbToolBar2);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    // The base call comes first, so width() already holds the new size when the bars are fitted.
    QMainWindow::resizeEvent(event);
    fitToolBars();
}

// Both bars in order, separators included, since a toolbar's separators are actions too.
QList<QAction*> frmMain::ToolbarActions() const
{
    QList<QAction*> all = tbToolBar->actions();
    all += tbToolBar2->actions();
    return all;
}

// An unknown key yields an empty string.
QString frmMain::ButtonImage(const QString& key) const { return images_.value(key); }

// Keys with no button are ignored. The image name is remembered, so ButtonImage reports the
// picture now shown.
void frmMain::SetButtonImage(const QString& key, const QString& image)
{
    QAction* a = buttons_.value(key);
    if (!a) return;
    images_.insert(key, image);
    a->setIcon(ToolbarIcon(image));
}

// The progress bar is permanent on the right and stays hidden until ShowProgressBar. The panels
// come after it, and the first panel added is the one that Panel1 and the Panel1 text methods
// reach.
void frmMain::createStatusBar()
{
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setVisible(false);
    ProgressBar1->setMaximumWidth(200);
    statusBar()->addPermanentWidget(ProgressBar1);
    panels_ = std::make_unique<StatusBarPanels>(statusBar(), this);
    AddPanel(kPanel1Key, QStringLiteral("Ready"));
    sbPanel1_Width();
}

QLabel* frmMain::Panel(const QString& key) const { return panels_->Find(key); }

void frmMain::SetPanelText(const QString& key, const QString& text)
{
    if (QLabel* p = Panel(key)) p->setText(text);
}

// Hidden docks stay hidden; only the visible ones are brought to the front.
void frmMain::RaiseDocks()
{
    if (LogDock && LogDock->isVisible()) LogDock->raise();
    if (NavDock && NavDock->isVisible()) NavDock->raise();
}

// The toolbar buttons and the Tools entries are set together, so both always show the same undo
// and redo state.
void frmMain::ShowUndoState(const QString& undoImage, bool undoEnabled, const QString& redoImage, bool redoEnabled)
{
    SetButtonImage(QStringLiteral("Undo"), undoImage);
    SetButtonImage(QStringLiteral("Redo"), redoImage);
    if (QAction* a = toolButton(QStringLiteral("Undo"))) a->setEnabled(undoEnabled);
    if (QAction* a = toolButton(QStringLiteral("Redo"))) a->setEnabled(redoEnabled);
    cmd_.mnuToolsUndo->setEnabled(undoEnabled);
    cmd_.mnuToolsRedo->setEnabled(redoEnabled);
}

// These two dereference panels_ without a check and so need createStatusBar to have run. Panel1
// instead returns null before that, which RepaintPanel1 relies on.
QString frmMain::Panel1Text() const { return panels_->First()->text(); }
void frmMain::SetPanel1Text(const QString& text) { panels_->First()->setText(text); }
QLabel* frmMain::Panel1() const { return panels_ ? panels_->First() : nullptr; }

// repaint paints at once, unlike update, so new text shows even while long work keeps the event
// loop from running.
void frmMain::RepaintPanel1()
{
    if (QLabel* panel = Panel1()) panel->repaint();
}

void frmMain::ShowProgressBar(bool visible) { ProgressBar1->setVisible(visible); }
int frmMain::ProgressMaximum() const { return ProgressBar1->maximum(); }

// The range is reset only when the maximum differs or the minimum is not 0. For example,
// SetProgress(30, 120) first sets 0 to 120 and then 30, and later calls with 120 only move the
// value.
void frmMain::SetProgress(int value, int maximum)
{
    if (ProgressBar1->minimum() != 0 || ProgressBar1->maximum() != maximum) ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(value);
}

QMdiSubWindow* frmMain::AddSubWindow(QWidget* child) { return mdiArea->addSubWindow(child); }

// Returns the previous state for the caller to restore: was = SetAreaPainting(false); ...;
// SetAreaPainting(was).
bool frmMain::SetAreaPainting(bool on)
{
    const bool was = mdiArea->updatesEnabled();
    mdiArea->setUpdatesEnabled(on);
    return was;
}
int frmMain::PanelCount() const { return panels_->Count(); }
QStringList frmMain::PanelKeys() const { return panels_->Keys(); }
bool frmMain::PanelInset(const QString& key) const { return panels_->Inset(key); }
void frmMain::SetPanelInset(const QString& key, bool inset) { panels_->SetInset(key, inset); }
void frmMain::RemovePanel(const QString& key) { panels_->Remove(key); }

void frmMain::AddPanel(const QString& key, const QString& text)
{
    // The panel's width is 300 twips in pixels, or 20 at 15 twips per pixel.
    panels_->Add(key, text, static_cast<int>(300 / TwipsPerPixel()));
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the viewport in the constructor, before createStatusBar, so
    // events can arrive while panels_ is still null. The check below allows for that.
    if (mdiArea && watched == mdiArea->viewport() && event->type() == QEvent::Resize) MDIForm_Resize();
    // The docked Process window's height, as the user drags its edge.
    if (watched == LogDock && event->type() == QEvent::Resize && LogDock->isVisible())
        ws_.State.layout.LogHeight = static_cast<std::int32_t>(LogDock->height() * ModuleMain::TwipsPerPixel());
    // A press on a status panel runs its click handler later through the queue, after the press
    // itself is done. Every event still goes on to the base filter, so none is swallowed here.
    if (event->type() == QEvent::MouseButtonPress) {
        if (const QString key = panels_ ? panels_->KeyOf(watched) : QString(); !key.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, key] { sbStatusBar_PanelClick(key); }, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

// The first panel keeps 4000 twips and grows into the room the grammar panels leave, so that
// a run's long reports are read whole without squeezing the grammar names.
void frmMain::sbPanel1_Width()
{
    // The least width is 4000 twips in pixels, truncated: at 15 twips per pixel, 4000 / 15 is
    // 266.67, giving 266.
    panels_->First()->SetLeastWidth(static_cast<int>(4000 / TwipsPerPixel()));
}

void frmMain::LineNum()
{
    if (!ws_.ActiveGrammar) return;
    RichText& t = ws_.ActiveGrammar->rtfText;
    SetPanel1Text(QStringLiteral("Line %1").arg(t.GetLineFromChar(t.SelStart()) + 1));
}

// Element 0 is always an empty placeholder, and words follow it, split on spaces and tabs. Quotes
// are kept as ordinary characters. Once maxArgs words are taken, the rest is ignored. For example,
// "a.grm  b.grm c" with maxArgs 2 gives {"", "a.grm", "b.grm"}, and maxArgs 0 gives {""}.
QStringList frmMain::GetCommandLine(const QString& commandText, int maxArgs)
{
    QStringList args{QString()};
    bool inArg = false;
    for (QChar c : commandText) {
        if (c == ' ' || c == '\t') {
            inArg = false;
            continue;
        }
        if (!inArg) {
            if (args.size() - 1 >= maxArgs) break;
            args << QString();
            inArg = true;
        }
        args.last() += c;
    }
    return args;
}

void frmMain::VarInit()
{
    // The language table is a constant of the program (language_table.h).
    (void)LanguageTable();
}

// ---- load, layout, closing ----

QRect frmMain::FrameTwips() const
{
    // Pixels times twips per pixel, rounded. pos() is the outer frame's corner while width() and
    // height() are the inner size, the same pair that placeOnScreen restores through move and
    // resize.
    const double t = ModuleMain::TwipsPerPixel();
    return QRect(qRound(pos().x() * t), qRound(pos().y() * t), qRound(width() * t), qRound(height() * t));
}

// Puts the frame at a stored rectangle, kept on a screen: a rectangle that no screen shows
// enough of goes to the default place, and one larger than the screen is cut to it.
void frmMain::placeOnScreen(QRect twips)
{
    // The screen is the one under a point 40 by 10 pixels inside the top-left corner, or the
    // primary screen if none. The size is cut to that screen's available area first. For example,
    // a rectangle stored at x = 3000 px for a monitor no longer attached finds no screen, has no
    // overlap with the primary, and goes to the default position, or to the area's corner if even
    // that does not fit.
    const double t = ModuleMain::TwipsPerPixel();
    QRect px(qRound(twips.left() / t), qRound(twips.top() / t), qRound(twips.width() / t), qRound(twips.height() / t));
    const QScreen* screen = QGuiApplication::screenAt(px.topLeft() + QPoint(40, 10));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        px.setWidth(std::min(px.width(), avail.width()));
        px.setHeight(std::min(px.height(), avail.height()));
        const QRect visible = px.intersected(avail);
        if (visible.width() < 100 || visible.height() < 50 || px.top() < avail.top() - 5) {
            px.moveTo(qRound(Settings::DefaultLeft / t) + avail.left(), qRound(Settings::DefaultTop / t) + avail.top());
            if (!avail.contains(px)) px.moveTo(avail.topLeft());
        }
    }
    resize(px.size());
    move(px.topLeft());
}

void frmMain::MDIForm_Load(const QString& commandText)
{
    // The frame gets its stored size but starts just past the primary screen's bottom-right
    // corner. InStartupMove keeps MDIForm_Resize idle until the slide below has ended.
    const QRect stored = AppSettings().mainRect();
    const double t = ModuleMain::TwipsPerPixel();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenPx = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    InStartupMove = true;
    resize(qRound(stored.width() / t), qRound(stored.height() / t));
    move(screenPx.right() + 1, screenPx.bottom() + 1);

    // Options are applied before the Navigation and Process windows, since whether they open is
    // read from the state that OptionsInit sets.
    dialogs::OptionsInit(ws_.State);
    VarInit();
    if (ws_.State.layout.ShowNavigation) ShowNavigationWindow();
    if (ws_.State.layout.ShowProcess) ShowProcessWindow();
    sbPanel1_Width();
    show();
    AddGrammarWindow(QString());
    cmd_.mnuWindowDocking->setChecked(true);
    ws_.State.layout.DockingView = true;

    // Arrival: slide in from the bottom-right corner, at most 300 ms.
    {
        QRect target = stored;
        ui::UiServices& u = ui::Ui();
        const int targetLeft = qRound(target.left() / t), targetTop = qRound(target.top() / t);
        // Each step covers one fiftieth of the start distance. For example, from x = 1920 to a
        // target of 100 the step is round(1820 / 50) = 36 pixels.
        const int dx = qRound((pos().x() - targetLeft) / 50.0), dy = qRound((pos().y() - targetTop) / 50.0);
        const std::int64_t t0 = u.tickCount();
        do {
            // The slide stops after 300 ticks, or once it is within 500 twips horizontally of the
            // target (about 33 pixels at 15 twips per pixel). The loop also ends when the frame no
            // longer reaches past both the right and the bottom screen edge. placeOnScreen then
            // sets the exact rectangle wherever the slide stopped.
            if (u.tickCount() >= t0 + 300 || std::abs(pos().x() - targetLeft) * t <= 500) break;
            const std::int64_t step = u.tickCount();
            while (u.tickCount() < step + 1) u.processEvents();
            move(pos().x() - dx, pos().y() - dy);
        } while (pos().x() + width() > screenPx.right() && pos().y() + height() > screenPx.bottom());
        placeOnScreen(target);
    }
    InStartupMove = false;
    MDIForm_Resize();

    QString file = commandText;
    // An empty command line, or one that is a single space or tab, opens no file.
    if (file.isEmpty() || file == " " || file == "\t") return;
    // Only one pair of quotes around the whole text is removed: "\"my grammar.grm\"" becomes my
    // grammar.grm. A lone quote character is kept as it is.
    if (file.size() >= 2 && file.startsWith('"') && file.endsWith('"')) file = file.mid(1, file.size() - 2);
    // The splash goes, faded or not, before the command-line file is opened: a message about
    // the file must not sit behind it.
    dialogs::CloseSplash();
    OpenGrammarFolder(file);
}

void frmMain::ShowNavigationWindow()
{
    // The dock is made once and reused, but each call puts a new frmSwitch in it. While the frame
    // is closing, the dock's hiding leaves the menu check alone.
    if (!NavDock) {
        NavDock = new QDockWidget(QStringLiteral("Navigation"), this);
        NavDock->setObjectName(QStringLiteral("NavDock"));
        addDockWidget(Qt::RightDockWidgetArea, NavDock);
        connect(NavDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            if (!closing_) cmd_.mnuViewNavigation->setChecked(visible);
        });
    }
    auto* nav = new frmSwitch(ws_, NavDock);
    connect(nav, &frmSwitch::nodeChosen, this, [this](const QString& key) {
        // A node that switches grammars resizes the area, so the chosen grammar fills it in the
        // docking view.
        if (frmGrammar::NodeChosen(ws_, key)) MDIForm_Resize();
    });
    NavDock->setWidget(nav);
    NavDock->show();
    // The width is reset to 2600 twips on every call, about 173 pixels at 15 twips per pixel.
    ws_.State.layout.NavWidth = 2600;
    resizeDocks({NavDock}, {static_cast<int>(ws_.State.layout.NavWidth / ModuleMain::TwipsPerPixel())}, Qt::Horizontal);
    ws_.NavWindow = nav;
    cmd_.mnuViewNavigation->setChecked(true);
}

void frmMain::MDIForm_Resize()
{
    // Skipped while the frame is minimized, when the viewport's size means nothing, and during the
    // start-up slide.
    if (isMinimized() || InStartupMove) return;
    ws_.State.layout.NavDocked = ws_.State.layout.LogDocked = false;
    const double t = ModuleMain::TwipsPerPixel();
    const QSize area = mdiArea->viewport()->size();
    ws_.State.layout.ChildWidth = static_cast<std::int32_t>(area.width() * t);
    ws_.State.layout.ChildHeight = static_cast<std::int32_t>(area.height() * t);
    // Only in the docking view, and only for an active grammar that is neither minimized nor
    // maximized, does the grammar take the whole viewport from its top-left corner.
    if (ws_.GrammarCount >= 1 && ws_.ActiveGrammar && ws_.State.layout.DockingView) {
        if (QMdiSubWindow* sub = ws_.ActiveGrammar->subWindow()) {
            if (!sub->isMinimized() && !sub->isMaximized()) sub->setGeometry(QRect(QPoint(0, 0), area));
        }
    }
    ws_.State.layout.NavDocked = ws_.State.layout.LogDocked = true;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Unload query: every grammar window is closed first; a Cancel keeps the frame.
    CloseAllGrammars();
    // A document that outlived its grammar is asked about as well.
    bool& cancelled = ws_.State.run.CloseCancelled;
    // CloseAllGrammars sets CloseCancelled when a grammar refuses to close, and in that case the
    // documents are not asked. Windows other than documents count as Yes. Changes answered No are
    // only noted here and dropped after the loop, so a later Cancel leaves earlier documents as
    // they were.
    std::vector<frmDocument*> discarded;
    for (QMdiSubWindow* sub : mdiArea && !cancelled ? mdiArea->subWindowList() : QList<QMdiSubWindow*>()) {
        auto* d = qobject_cast<frmDocument*>(sub->widget());
        const ui::Answer a = d ? d->QuerySave() : ui::Yes;
        if (a == ui::Cancel) {
            cancelled = true;
            break;
        }
        // Only a document can answer No, so d is set here.
        if (a == ui::No && d->TextChanged()) discarded.push_back(d);
    }
    if (cancelled) {
        // The flag is cleared, so the next attempt to close starts fresh.
        cancelled = false;
        event->ignore();
        return;
    }
    for (frmDocument* d : discarded) d->ForgetChanges();
    dialogs::RemoveOptCollection();
    // Unload: the rectangle of a frame that is not minimized is kept for the next start.
    if (!isMinimized()) {
        AppSettings().setMainRect(FrameTwips());
        AppSettings().sync();
    }
    // Set before accepting, so the docks hiding during teardown no longer change the View menu's
    // checks.
    closing_ = true;
    event->accept();
}

// ---- open-grammar list ----

frmGrammar* frmMain::AddGrammarWindow(const QString& fileName)
{
    // The first panel plus one panel per grammar: at 16 panels, 15 grammars are already open.
    if (PanelCount() >= 16) {
        ui::Ui().messageBox(QStringLiteral("Can't load more then 15 grammars"), ui::AppTitle(), ui::Buttons::Ok,
                            ui::Icon::None);
        return nullptr;
    }
    // Grammars is indexed from 1 to GrammarCount, with slot 0 unused, and each window's Tag is its
    // index. For example, with two grammars the third becomes number 3 in a vector of size 4.
    // Closed grammars leave null slots until SetNextGrammar trims the end.
    ++ws_.GrammarCount;
    ws_.Grammars.resize(static_cast<size_t>(ws_.GrammarCount) + 1, nullptr);
    auto* g = new frmGrammar(ws_);
    ws_.Grammars[static_cast<size_t>(ws_.GrammarCount)] = g;
    // When a grammar closes, its slot is cleared and the next grammar is activated. The first
    // panel then shows that grammar's caret line, or "Ready" if none is left.
    connect(g, &frmGrammar::closed, this, [this](int number) {
        DelGrammar(number);
        SetNextGrammar(number);
        if (ws_.ActiveGrammar) LineNum();
        else SetPanel1Text(QStringLiteral("Ready"));
    });
    g->Tag = ws_.GrammarCount;
    // Untitled numbers keep rising for the whole session; a closed one is never reused.
    if (fileName.isEmpty()) g->SetCaption(QStringLiteral("Untitled %1").arg(++UntitledCount));
    else g->SetCaption(fileName);
    ws_.ActiveGrammar = g;
    ws_.ActiveChild = g;
    QMdiSubWindow* sub = mdiArea->addSubWindow(g);
    sub->setWindowIcon(ToolbarIcon(QStringLiteral("Grammar1")));
    sub->show();
    ws_.ActiveGrammar = g;
    ws_.ActiveChild = g;
    pipeline_->ResetForNewGrammar();
    SetGrammarPanel();
    // Must follow SetGrammarPanel, which sets the ActiveGrammarName that this node is filed under.
    AddGrammarTreeNode();
    // A new grammar starts in the language currently switched on.
    g->iGrmLanguage = ws_.State.switches.CurLanguage;
    g->NotationLanguageSwitch();
    MDIForm_Resize();
    ws_.State.layout.NavRefresh = true;
    g->editor->setFocus();
    return g;
}

// Finds the grammar a sub-window belongs to: a grammar window is its own, and a document, grid or
// tree belongs to its Owner. Any other widget, or a null sub-window, gives null.
frmGrammar* frmMain::GrammarOfWindow(const QMdiSubWindow* sub)
{
    QWidget* w = sub ? sub->widget() : nullptr;
    if (auto* g = qobject_cast<frmGrammar*>(w)) return g;
    if (auto* d = qobject_cast<frmDocument*>(w)) return qobject_cast<frmGrammar*>(d->Owner());
    if (auto* g = qobject_cast<frmGrid*>(w)) return qobject_cast<frmGrammar*>(g->Owner());
    if (auto* t = qobject_cast<frmTree*>(w)) return qobject_cast<frmGrammar*>(t->Owner());
    return nullptr;
}

void frmMain::subWindowActivated(QMdiSubWindow* sub)
{
    // showingActive_ is set while ShowActiveGrammar activates a window itself; that activation
    // must not run the handling below again.
    if (!sub || showingActive_) return;
    frmGrammar* owner = GrammarOfWindow(sub);
    // A run works on the active grammar to its end: its windows stay in front, whatever window
    // a closing result hands the focus to.
    if (!ws_.State.run.Idle) {
        if (ws_.ActiveGrammar && owner && owner != ws_.ActiveGrammar) ShowActiveGrammar();
        return;
    }
    QWidget* w = sub->widget();
    if (auto* g = qobject_cast<frmGrammar*>(w)) {
        g->rtfText_GotFocus();
        return;
    }
    // A result of another grammar makes that grammar the one the commands act on.
    if (owner && owner != ws_.ActiveGrammar) owner->rtfText_GotFocus();
    // The window in front is the one the commands act on, whether or not the focus went with
    // it (activated while the program was in the background): as its own focus would.
    if (auto* d = qobject_cast<frmDocument*>(w)) d->rtfText_GotFocus();
    else if (auto* grid = qobject_cast<frmGrid*>(w)) grid->MSHFlexGrid1_GotFocus();
    else if (auto* t = qobject_cast<frmTree*>(w)) t->TView_GotFocus();
}

// Does nothing when no grammar is active or the front window already belongs to it. A minimized
// grammar window is restored before being raised, and the guard flag keeps subWindowActivated out
// of this activation.
void frmMain::ShowActiveGrammar()
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g || GrammarOfWindow(mdiArea->activeSubWindow()) == g) return;
    QMdiSubWindow* sub = g->subWindow();
    if (!sub) return;
    showingActive_ = true;
    if (sub->isMinimized()) sub->showNormal();
    sub->raise();
    mdiArea->setActiveSubWindow(sub);
    showingActive_ = false;
    g->WSwitch(false);
}

void frmMain::SetGrammarPanel()
{
    // The new panel is keyed by the grammar's number. Every other panel loses its inset, so
    // exactly one inset panel marks the active grammar.
    const QString key = frmGrammar::KeyOf(ws_.GrammarCount);
    AddPanel(key, ws_.ActiveGrammar ? ws_.ActiveGrammar->Caption() : QString());
    for (const QString& k : panels_->Keys()) SetPanelInset(k, false);
    ws_.State.run.ActiveGrammarName = key;
    SetPanelInset(key, true);
    if (ws_.ActiveGrammar) Panel(key)->setText(ws_.ActiveGrammar->Caption());
}

void frmMain::AddGrammarTreeNode()
{
    // Nothing is added unless navigation is shown, its window exists and a grammar is active.
    if (!ws_.State.layout.ShowNavigation || !ws_.NavWindow || !ws_.ActiveGrammar) return;
    ws_.NavWindow->AddRootNode(ws_.State.run.ActiveGrammarName, ws_.ActiveGrammar->Caption(),
                               QStringLiteral("Grammar1"));
}

void frmMain::DelGrammar(int index)
{
    // An index outside 1 to size - 1 is ignored. The slot is cleared rather than erased, so the
    // other grammars' numbers stay valid indexes.
    if (index >= 1 && index < static_cast<int>(ws_.Grammars.size())) ws_.Grammars[static_cast<size_t>(index)] = nullptr;
}

// The search goes up from the closed number first, then down from the highest, and the downward
// search trims GrammarCount to the highest grammar still open. For example, with grammars 1 to 4
// where 2 and 4 are already closed, closing 3 finds nothing above, reaches grammar 1 going down,
// and sets GrammarCount to 1 and the vector size to 2.
void frmMain::SetNextGrammar(int index)
{
    const auto activate = [this](frmGrammar* g) {
        if (QMdiSubWindow* sub = g->subWindow()) {
            sub->raise();
            mdiArea->setActiveSubWindow(sub);
        }
        ws_.ActiveGrammar = g;
        ws_.ActiveChild = g;
        g->NotationLanguageSwitch();
        if (ws_.NavWindow) ws_.NavWindow->SelectNode(g->Key());
    };
    for (int k = index + 1; k <= ws_.GrammarCount; ++k) {
        if (frmGrammar* g = ws_.GrammarAt(k)) {
            activate(g);
            return;
        }
    }
    for (int k = ws_.GrammarCount; k >= 1; --k) {
        if (frmGrammar* g = ws_.GrammarAt(k)) {
            ws_.GrammarCount = k;
            ws_.Grammars.resize(static_cast<size_t>(k) + 1);
            activate(g);
            return;
        }
    }
    // No grammar is left: the list holds only the unused slot 0, and the toolbar pictures follow
    // the current notation and language switches.
    ws_.ActiveGrammar = nullptr;
    ws_.ActiveChild = nullptr;
    ws_.GrammarCount = 0;
    ws_.Grammars.assign(1, nullptr);
    ws_.SetNotationBuildImages(ws_.State.switches.CurNotation, ws_.State.switches.CurLanguage);
}

// A null grammar counts as closed. The sub-window is closed when there is one, so the close goes
// through the MDI area, and the result is false when the close was refused.
bool frmMain::UnloadGrammar(frmGrammar* g)
{
    if (!g) return true;
    if (QMdiSubWindow* sub = g->subWindow()) return sub->close();
    return g->close();
}

void frmMain::CloseAllGrammars()
{
    // A Cancel of an earlier closing, a window's own close box, answers nothing here.
    ws_.State.run.CloseCancelled = false;
    // QPointer reads as null once its window is deleted, so a grammar that closed in the loop is
    // never restored.
    const QPointer<frmGrammar> before = ws_.ActiveGrammar;
    const QPointer<ChildForm> beforeChild = ws_.ActiveChild;
    // Grammars close from the highest number down, each made active first so that its close and
    // any save question act on it. The loop stops at the first refusal.
    for (int k = ws_.GrammarCount; k >= 1; --k) {
        frmGrammar* g = ws_.GrammarAt(k);
        if (!g) continue;
        ws_.ActiveGrammar = g;
        ws_.ActiveChild = g;
        UnloadGrammar(g);
        if (ws_.State.run.CloseCancelled) {
            // The commands go back to the window the user was in, when it is still open.
            if (before && std::ranges::find(ws_.Grammars, before.data()) != ws_.Grammars.end()) {
                ws_.ActiveGrammar = before;
                ws_.ActiveChild = beforeChild ? beforeChild.data() : before.data();
            }
            return;
        }
    }
    // Every grammar closed: the list goes back to its empty state, as SetNextGrammar leaves it
    // when the last grammar goes.
    ws_.GrammarCount = 0;
    ws_.Grammars.assign(1, nullptr);
    ws_.SetNotationBuildImages(ws_.State.switches.CurNotation, ws_.State.switches.CurLanguage);
}
