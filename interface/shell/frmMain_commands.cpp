// Every menu entry, toolbar button and status-bar panel click of the main window. Commands that
// would start work or change text do nothing while a run is in progress (Idle false).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTime>
#include <QToolBar>
#include <QUrl>
#include <memory>

#include "cp1251.h"
#include "dialogs.h"
#include "frmDocument.h"
#include "find_text.h"
#include "frmFind.h"
#include "frmGrammar.h"
#include "frmLog.h"
#include "frmMain.h"
#include "frmSwitch.h"
#include "language_table.h"
#include "module_main.h"
#include "pipeline.h"
#include "recent_files.h"
#include "run_guard.h"
#include "ui_services.h"

namespace {

// Gives the wall-clock time as 24-hour "HH:mm:ss". tbLL1 puts it at the start of the log line it
// writes after a transformation attempt.
QString timeOfDay() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

// Raises the grammar's subwindow without making it the active one. A null grammar, or a grammar
// with no subwindow, is left alone.
void bringToFront(frmGrammar* g)
{
    if (g && g->subWindow()) g->subWindow()->raise();
}

// Shows a message for the two script targets only; any other language code passes silently. Both
// the Build button and the Build drop-down menu call this.
void refuseScriptTarget(int language)
{
    if (language == 2 || language == 6)
        ui::Ui().messageBox(language == 2 ? QStringLiteral("Sorry, 'VBScript' is not support yet")
                                          : QStringLiteral("Sorry, 'JScript' is not support yet"),
                            ui::AppTitle(), ui::Buttons::Ok, ui::Icon::None);
}

} // namespace

// ---- menus opened ----

void frmMain::mnuTools_Click()
{
    // During a run the Tools menu keeps whatever enabling it had before; nothing is recomputed.
    if (!ws_.State.run.Idle) return;
    frmGrammar* g = ws_.ActiveGrammar;
    // The four transformations need an active grammar with text, the same test
    // transformationCommand makes before it starts.
    for (QAction* a :
         {cmd_.mnuToolsExtraneous, cmd_.mnuToolsLeftFactoring, cmd_.mnuToolsRecursionLoops, cmd_.mnuToolsLeftRecursion})
        a->setEnabled(g && !g->TextEmpty());
    // With no grammar there is nothing to undo or redo. With one, the grammar's SetButtonValue is
    // called instead of setting the two entries here.
    if (!g) {
        cmd_.mnuToolsUndo->setEnabled(false);
        cmd_.mnuToolsRedo->setEnabled(false);
    } else {
        g->SetButtonValue();
    }
}

void frmMain::mnuEdit_Click()
{
    // During a run the Edit menu stays as it was.
    if (!ws_.State.run.Idle) return;
    // The toolbar's Cut, Copy, Paste and Find are offered as the menu offers them.
    const auto toolbarFollows = [this] {
        for (const auto& [key, item] : {std::pair{"Cut", cmd_.mnuEditCut}, std::pair{"Copy", cmd_.mnuEditCopy},
                                        std::pair{"Paste", cmd_.mnuEditPaste}, std::pair{"Find", cmd_.mnuEditFind}})
            if (QAction* b = toolButton(QLatin1String(key))) b->setEnabled(item->isEnabled());
    };
    // No grammar, no active child, or a child without a rich-text box: every Edit entry is greyed
    // out, and the toolbar follows.
    if (!ws_.ActiveGrammar || !ws_.ActiveChild || !ws_.ActiveChild->rtf()) {
        for (QAction* a : {cmd_.mnuEditUndo, cmd_.mnuEditCopy, cmd_.mnuEditCut, cmd_.mnuEditPaste, cmd_.mnuEditDelete,
                           cmd_.mnuEditSelectAll, cmd_.mnuEditFind, cmd_.mnuEditFindNext, cmd_.mnuEditReplace})
            a->setEnabled(false);
        return toolbarFollows();
    }
    RichText* t = ws_.ActiveChild->rtf();
    // A read-only listing is greyed out for what would change it, as any read-only text.
    const bool locked = LockedListing(ws_.ActiveChild);
    // Undo follows the box's own document undo stack, so it is not blocked by a locked listing.
    cmd_.mnuEditUndo->setEnabled(t->document()->isUndoAvailable());
    // Paste needs clipboard text and a text that may change.
    cmd_.mnuEditPaste->setEnabled(!locked && !QApplication::clipboard()->text().isEmpty());
    const bool empty = t->TextLength() == 0;
    for (QAction* a : {cmd_.mnuEditSelectAll, cmd_.mnuEditFind, cmd_.mnuEditFindNext})
        a->setEnabled(!empty);
    cmd_.mnuEditReplace->setEnabled(!empty && !locked);
    // A selection only counts in a non-empty text. Copy needs just the selection, while Cut and
    // Delete also need an unlocked text because they remove it.
    const bool selection = !empty && t->SelLength() > 0;
    cmd_.mnuEditCopy->setEnabled(selection);
    for (QAction* a : {cmd_.mnuEditCut, cmd_.mnuEditDelete}) a->setEnabled(selection && !locked);
    toolbarFollows();
}

void frmMain::mnuWindow_Click()
{
    // There is no Idle check here: the arrangement entries depend only on whether a grammar is
    // active.
    for (QAction* a : {cmd_.mnuWindowDocking, cmd_.mnuWindowCascade, cmd_.mnuWindowTileHorizontal,
                       cmd_.mnuWindowTileVertical, cmd_.mnuWindowArrangeIcons})
        a->setEnabled(ws_.ActiveGrammar != nullptr);
}

// Every command's enabling from the active window and its text; each menu refreshes its own
// part again as it opens.
void frmMain::updateActions()
{
    // The active document's signals are hooked first. Then the state bits are recorded, so
    // activeTextChanged can tell a real change from a keystroke that leaves the enabling as it is.
    followActiveText();
    followedState_ = activeTextState();
    // Only the File menu's opening picks the parser document that Save Parser saves; a run
    // may have picked another one, which following the state must not undo.
    frmGrammar* g = ws_.ActiveGrammar;
    ChildForm* const parser = g ? g->frmParser : nullptr;
    mnuFile_Click();
    // The parser choice is put back only if the same grammar is still active after the File menu's
    // refresh.
    if (g && ws_.ActiveGrammar == g) g->frmParser = parser;
    mnuEdit_Click();
    mnuTools_Click();
    mnuWindow_Click();
}

void frmMain::followActiveText()
{
    RichText* t = ws_.ActiveChild ? ws_.ActiveChild->rtf() : nullptr;
    QTextDocument* doc = t ? t->document() : nullptr;
    // The same document as before, including none both times, keeps the existing connections.
    if (doc == followedText_) return;
    // The old document's connections are dropped, so its signals no longer trigger refreshes once
    // another window is active.
    for (const QMetaObject::Connection& c : following_) disconnect(c);
    following_.clear();
    // followedText_ is a QPointer, so it becomes null when the followed document is destroyed. A
    // new document then never compares equal to it.
    followedText_ = doc;
    if (!doc) return;
    following_.push_back(connect(doc, &QTextDocument::contentsChanged, this, &frmMain::activeTextChanged));
    following_.push_back(connect(doc, &QTextDocument::undoAvailable, this, &frmMain::activeTextChanged));
    // A long text's box gets a new document once it is read: the new one is followed then.
    following_.push_back(
        connect(doc, &QObject::destroyed, this, [this] { updateActions(); }, Qt::QueuedConnection));
    // The selection signal comes from whichever widget shows the box, a QTextEdit or a
    // QPlainTextEdit. If it is neither, selection changes are not followed.
    if (QTextEdit* e = t->edit()) {
        following_.push_back(connect(e, &QTextEdit::selectionChanged, this, &frmMain::activeTextChanged));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(t->view())) {
        following_.push_back(connect(p, &QPlainTextEdit::selectionChanged, this, &frmMain::activeTextChanged));
    }
}

// Only what the enabling reads, so that typing does not redo it for every key.
int frmMain::activeTextState() const
{
    // No text box gives 0. Otherwise bit 1 is always set, so a box with every other flag clear
    // (value 1) differs from no box. Example: a non-empty, unchanged grammar text with undo
    // available, no selection and no lock gives 1|8|64 = 73. The initial followedState_ of -1
    // matches no result, so the first change always refreshes.
    RichText* t = ws_.ActiveChild ? ws_.ActiveChild->rtf() : nullptr;
    if (!t) return 0;
    const bool empty = t->TextLength() == 0;
    return 1 | (empty ? 2 : 0) | (ws_.ActiveGrammar && ws_.ActiveGrammar->Changed() ? 4 : 0) |
           (t->document()->isUndoAvailable() ? 8 : 0) | (!empty && t->SelLength() > 0 ? 16 : 0) |
           (LockedListing(ws_.ActiveChild) ? 32 : 0) | (ws_.ActiveGrammar ? 64 : 0);
}

void frmMain::activeTextChanged()
{
    // Changes made during a run are ignored here; closeRunBracket calls updateActions once the run
    // is over.
    if (!ws_.State.run.Idle) return;
    // A window the focus went to has its text followed from now on.
    RichText* t = ws_.ActiveChild ? ws_.ActiveChild->rtf() : nullptr;
    // Typing one more character into a non-empty text that is already marked changed keeps the
    // same document and the same bits, so no refresh happens.
    if ((t ? t->document() : nullptr) == followedText_.data() && activeTextState() == followedState_) return;
    updateActions();
}

// ---- File ----

void frmMain::mnuFileNew_Click()
{
    // AddGrammarWindow is given an empty name.
    if (ws_.State.run.Idle) AddGrammarWindow(QString());
}

// A new window is a new untitled grammar, exactly as File New.
void frmMain::mnuWindowNewWindow_Click() { mnuFileNew_Click(); }

void frmMain::mnuFileClose_Click()
{
    // Closes the active grammar as its close box would, asking about unsaved text through
    // UnloadGrammar.
    if (ws_.State.run.Idle && ws_.ActiveGrammar) UnloadGrammar(ws_.ActiveGrammar);
    // The cancel flag is cleared whether or not a close was attempted.
    ws_.State.run.CloseCancelled = false;
}

void frmMain::mnuFileCloseResults_Click()
{
    if (!ws_.State.run.Idle || !ws_.ActiveGrammar) return;
    frmGrammar* g = ws_.ActiveGrammar;
    // TreeBuilding is cleared before the tree window is closed.
    g->TreeBuilding = false;
    g->CloseTree();
    g->CloseAllDocuments();
    g->CloseAllGrids();
    // The grammar's node in the navigation tree goes back to the "Grammar1" image once its results
    // are gone.
    if (ws_.NavWindow) ws_.NavWindow->SetNodeImage(ws_.State.run.ActiveGrammarName, QStringLiteral("Grammar1"));
    WinOnTop(g);
}

// Exit goes through close(), so closeEvent runs just as it does for the frame's close box.
void frmMain::mnuFileExit_Click() { close(); }

void frmMain::mnuRecentFile_Click(int index)
{
    // Index 0 is the separator, so only 1 up to the last entry open a file. The path is held in
    // the action's data.
    if (!ws_.State.run.Idle || index < 1 || index >= static_cast<int>(mnuRecentFile.size())) return;
    OpenGrammarFolder(mnuRecentFile[static_cast<size_t>(index)]->data().toString());
    // The recent-file menu is rebuilt after the open.
    LoadRecentFileMenu(mnuRecentFile);
}

void frmMain::mnuFilePrint_Click()
{
    if (!ws_.State.run.Idle || !ws_.ActiveChild || !ws_.ActiveChild->rtf()) return;
    RichText* t = ws_.ActiveChild->rtf();
    // The dialog offers "Selection" only when something is selected.
    const bool selection = t->SelLength() > 0;
    if (!ui::Ui().printDialog(Printer(), QStringLiteral("Print"), selection)) return;
    // A printed selection is rebuilt as plain text in the box's default font, converted from the
    // code-page bytes, so it carries no colours.
    if (selection && Printer().printRange() == QPrinter::Selection) {
        QTextDocument part;
        part.setDefaultFont(t->document()->defaultFont());
        part.setPlainText(cp1251::toUnicode(t->SelText()));
        part.print(&Printer());
    } else {
        // The colours are laid over the view, not held by the document's characters.
        const std::unique_ptr<QTextDocument> whole = t->Flattened();
        whole->print(&Printer());
    }
}

void frmMain::mnuFilePageSetup_Click()
{
    // Page Setup uses the same print dialog with no selection option, and only changes the shared
    // printer's settings.
    if (ws_.State.run.Idle) ui::Ui().printDialog(Printer(), QStringLiteral("Page Setup"), false);
}

// ---- Edit ----

// The box the Edit menu's enabling reads: an edited result document takes back its own edit,
// never the grammar's last typing behind it.
void frmMain::mnuEditUndo_Click()
{
    if (!ws_.State.run.Idle || !ws_.ActiveGrammar || !ws_.ActiveChild || !ws_.ActiveChild->rtf()) return;
    RichText* t = ws_.ActiveChild->rtf();
    // This undoes the Qt document of the box itself, not the grammar's text store that Tools Undo
    // steps through.
    if (!t->document()->isUndoAvailable()) return;
    if (QTextEdit* e = t->edit()) e->undo();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(t->view())) p->undo();
}

// With no selection to take, no text to put in or a listing that cannot change, Cut, Copy and
// Paste do nothing, as the Edit menu's enabling has it, and leave the clipboard and the
// selection alone. During a run Cut only copies: the text is the run's until it ends.
void frmMain::mnuEditCut_Click()
{
    // Nothing is checked against Idle here, so during a run the selection is still copied.
    if (!ws_.ActiveChild || !ws_.ActiveChild->rtf() || LockedListing(ws_.ActiveChild) ||
        ws_.ActiveChild->rtf()->SelLength() == 0)
        return;
    RichText* t = ws_.ActiveChild->rtf();
    // The box holds code-page bytes; the clipboard gets them as Unicode.
    QApplication::clipboard()->setText(cp1251::toUnicode(t->SelText()));
    if (ws_.State.run.Idle) t->SetSelText("");
}

void frmMain::mnuEditCopy_Click()
{
    // Unlike Cut, Copy does nothing during a run.
    if (ws_.State.run.Idle && ws_.ActiveChild && ws_.ActiveChild->rtf() && ws_.ActiveChild->rtf()->SelLength() > 0)
        QApplication::clipboard()->setText(cp1251::toUnicode(ws_.ActiveChild->rtf()->SelText()));
}

void frmMain::mnuEditPaste_Click()
{
    // The clipboard is read before the checks and converted back to the code page on insertion.
    const QString pasted = QApplication::clipboard()->text();
    if (ws_.State.run.Idle && ws_.ActiveChild && ws_.ActiveChild->rtf() && !LockedListing(ws_.ActiveChild) &&
        !pasted.isEmpty())
        ws_.ActiveChild->rtf()->SetSelText(cp1251::fromUnicode(pasted));
}

void frmMain::mnuEditDelete_Click()
{
    // Delete replaces the selection with nothing; an empty selection leaves the text unchanged.
    if (ws_.State.run.Idle && ws_.ActiveChild && ws_.ActiveChild->rtf() && !LockedListing(ws_.ActiveChild))
        ws_.ActiveChild->rtf()->SetSelText("");
}

void frmMain::mnuEditSelectAll_Click()
{
    // Select All runs during a run and on locked listings, since selecting changes no text.
    if (!ws_.ActiveChild || !ws_.ActiveChild->rtf()) return;
    RichText* t = ws_.ActiveChild->rtf();
    t->SetSelStart(0);
    t->SetSelLength(t->TextLength());
}

void frmMain::mnuEditFind_Click()
{
    if (!ws_.State.run.Idle || !ws_.ActiveChild || !ws_.ActiveChild->rtf()) return;
    frmFind& f = FindDialog();
    // The selected text, if any, seeds the search. Otherwise the last search text is offered
    // again.
    const std::string sel = ws_.ActiveChild->rtf()->SelText();
    f.txtFind->setText(sel.empty() ? ws_.State.find.FindText : cp1251::toUnicode(sel));
    // The flags are set before ShowFind so the dialog opens with them in place.
    ws_.State.find.FindRestart = true;
    ws_.State.find.FindOnly = true;
    // A stored match-case setting only ticks the box here; it never clears it.
    if (ws_.State.find.FindMatchCase) f.chkCase->setChecked(true);
    f.ShowFind();
}

void frmMain::mnuEditFindNext_Click()
{
    if (!ws_.State.run.Idle) return;
    // With nothing searched for yet, Find Next opens the Find dialog instead.
    if (ws_.State.find.FindText.isEmpty()) mnuEditFind_Click();
    else FindNextInText(ws_);
}

void frmMain::mnuEditReplace_Click()
{
    if (!ws_.State.run.Idle) return;
    // The Find dialog is prepared first, with the selection as its text, then switched to its
    // Replace form.
    mnuEditFind_Click();
    if (ws_.ActiveChild) FindDialog().cmdReplace_Click();
}

// ---- View ----

void frmMain::mnuViewToolbar_Click()
{
    const bool shown = cmd_.mnuViewToolbar->isChecked();
    // Both toolbar parts are shown or hidden together, following the menu's check mark.
    tbToolBar->setVisible(shown);
    tbToolBar2->setVisible(shown);
}

void frmMain::mnuViewStatusBar_Click() { statusBar()->setVisible(cmd_.mnuViewStatusBar->isChecked()); }

void frmMain::mnuViewProcess_Click()
{
    // When the option does not allow the Process window, the click's toggled check mark is put
    // back to match the dock's real visibility.
    if (!ws_.State.layout.ShowProcess) {
        cmd_.mnuViewProcess->setChecked(LogDock && LogDock->isVisible());
        return;
    }
    // A maximized MDI child is restored to normal so the dock can show beside it. In that case the
    // dock is always shown, never toggled.
    if (ws_.LogWindow && LogDock) {
        QMdiSubWindow* active = mdiArea->activeSubWindow();
        if (active && active->isMaximized()) {
            active->showNormal();
            LogDock->show();
            cmd_.mnuViewProcess->setChecked(true);
            Panel1()->setToolTip(QStringLiteral("Click to hide the Process window"));
        } else {
            ProcessChecker();
        }
    } else {
        // Without a log window one is made first, then its dock is shown.
        ShowProcessWindow();
        LogDock->show();
        cmd_.mnuViewProcess->setChecked(true);
    }
}

void frmMain::ProcessChecker()
{
    if (!LogDock) return;
    // Panel 1's tooltip names what the next click on that panel will do, since clicking it leads
    // here through mnuViewProcess_Click.
    if (LogDock->isVisible()) {
        LogDock->hide();
        Panel1()->setToolTip(QStringLiteral("Click to see the Process window"));
        cmd_.mnuViewProcess->setChecked(false);
    } else {
        LogDock->show();
        Panel1()->setToolTip(QStringLiteral("Click to hide the Process window"));
        cmd_.mnuViewProcess->setChecked(true);
    }
    // The frame is laid out again to fit the dock's new state.
    MDIForm_Resize();
}

void frmMain::mnuViewNavigation_Click()
{
    // Navigation that is switched off or not yet built only re-syncs the check mark with the dock.
    if (!ws_.State.layout.ShowNavigation || !ws_.NavWindow || !NavDock) {
        cmd_.mnuViewNavigation->setChecked(NavDock && NavDock->isVisible());
        return;
    }
    QMdiSubWindow* active = mdiArea->activeSubWindow();
    if (active && active->isMaximized()) {
        active->showNormal();
        NavDock->show();
        cmd_.mnuViewNavigation->setChecked(true);
    } else {
        NavigationChecker();
    }
}

void frmMain::NavigationChecker()
{
    if (!NavDock) return;
    // Toggles the dock and keeps the menu's check mark equal to its visibility.
    const bool show = !NavDock->isVisible();
    NavDock->setVisible(show);
    cmd_.mnuViewNavigation->setChecked(show);
    MDIForm_Resize();
}

void frmMain::mnuViewOptions_Click()
{
    // The dialog calls optionsApplied back when the user applies changes.
    if (ws_.State.run.Idle)
        dialogs::ShowOptions(ws_, this, [this](bool fontsChanged) { optionsApplied(fontsChanged); });
}

void frmMain::mnuToolsOptions_Click() { mnuViewOptions_Click(); }

// ---- Tools ----

void frmMain::transformationCommand(void (Pipeline::*step)())
{
    frmGrammar* g = ws_.ActiveGrammar;
    // An empty grammar text is refused, as the Tools menu's enabling does.
    if (!ws_.State.run.Idle || !g || g->TextEmpty()) return;
    // The pipeline guard is held for the whole command, from the step through the re-parse.
    const Pipeline::OneCommand command(*pipeline_);
    // Marking the work busy makes other commands refuse and activeTextChanged skip the text
    // changes the step makes.
    ws_.State.run.Idle = false;
    // The text store is added to before the step and settled after it, bracketing the change the
    // step makes.
    g->rtfStoreAdd();
    sbPanel1_Width();
    bringToFront(g);
    g->SetNavNodesToGray();
    // Only a grammar the step printed is in the Typical notation: a step that failed left the
    // text as written, in its own notation.
    const std::shared_ptr<const std::string> before = g->rtfText.SharedText();
    (pipeline_.get()->*step)();
    if (*g->rtfText.SharedText() != *before) g->iGrmNotation = 1;
    g->rtfStoreSettle();
    g->NotationLanguageSwitch();
    g->SetFont();
    ws_.State.run.Idle = false;
    ModuleMain::ApplyTextsFontToAll(g->rtfText, ws_.State.switches.Fonts.TextsFont);
    // The grammar is parsed again in its new notation, which recolours it unless fast work is on.
    pipeline_->Parse(0);
    sbPanel1_Width();
    // Idle returns before the caret line, the switch and the active-window update, which run as
    // after any command.
    ws_.State.run.Idle = true;
    LineNum();
    g->WSwitch(false);
    ShowActiveGrammar();
}

void frmMain::mnuToolsExtraneous_Click() { transformationCommand(&Pipeline::RemoveExtraneousSymbols); }
void frmMain::mnuToolsLeftFactoring_Click() { transformationCommand(&Pipeline::LeftFactoringStep); }
void frmMain::mnuToolsRecursionLoops_Click() { transformationCommand(&Pipeline::RecursionLoopsStep); }
void frmMain::mnuToolsLeftRecursion_Click() { transformationCommand(&Pipeline::LeftRecursionStep); }

void frmMain::undoRedoCommand(bool redo)
{
    frmGrammar* g = ws_.ActiveGrammar;
    // Unlike the transformations, there is no empty-text check, so an empty grammar can still be
    // undone.
    if (!ws_.State.run.Idle || !g) return;
    ws_.State.run.Idle = false;
    sbPanel1_Width();
    bringToFront(g);
    g->SetNavNodesToGray();
    if (redo) g->rtfRedo();
    else g->rtfUndo();
    sbPanel1_Width();
    ws_.State.run.Idle = true;
    g->WSwitch(false);
    ShowActiveGrammar();
}

void frmMain::mnuToolsUndo_Click() { undoRedoCommand(false); }
void frmMain::mnuToolsRedo_Click() { undoRedoCommand(true); }

// ---- Window ----

void frmMain::mnuWindowDocking_Click()
{
    QAction* a = cmd_.mnuWindowDocking;
    if (!ws_.State.run.Idle) {
        a->setChecked(ws_.State.layout.DockingView); // the menu's click inverted it
        return;
    }
    // The new state is taken from the stored flag rather than from the action's own toggle, so the
    // two cannot drift apart.
    a->setChecked(!ws_.State.layout.DockingView);
    ws_.State.layout.DockingView = a->isChecked();
    MDIForm_Resize();
}

void frmMain::arrange(int how)
{
    if (!ws_.State.run.Idle) return;
    // Tiling and cascading first leave the docking view, through the same toggle the menu uses.
    if (ws_.State.layout.DockingView) mnuWindowDocking_Click();
    const QList<QMdiSubWindow*> subs = mdiArea->subWindowList();
    // Maximized and minimized subwindows are restored so the arrangement can size them.
    for (QMdiSubWindow* s : subs) s->showNormal();
    if (how == 0) {
        mdiArea->cascadeSubWindows();
    } else {
        // Tile horizontally: one window above the other; vertically: side by side.
        const QRect area = mdiArea->viewport()->rect();
        QList<QMdiSubWindow*> visible;
        for (QMdiSubWindow* s : subs)
            if (s->isVisible()) visible << s;
        // Example: a viewport 1000 pixels high with 3 visible windows, tiled horizontally, gives
        // tops of 0, 333 and 666 and heights of 333, leaving a pixel at the bottom. With no
        // visible windows the loop does not run, so nothing is divided by zero.
        const int n = static_cast<int>(visible.size());
        for (int i = 0; i < n; ++i) {
            if (how == 1) visible[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
            else visible[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
        }
    }
    // The active window is put on top again after the arrangement.
    if (QMdiSubWindow* active = mdiArea->activeSubWindow()) WinOnTop(active);
}

void frmMain::mnuWindowCascade_Click() { arrange(0); }
void frmMain::mnuWindowTileHorizontal_Click() { arrange(1); }
void frmMain::mnuWindowTileVertical_Click() { arrange(2); }

void frmMain::mnuWindowArrangeIcons_Click()
{
    if (!ws_.State.run.Idle) return;
    // Grammar slots are walked from the last to the first, and empty slots are skipped.
    for (int k = ws_.GrammarCount; k >= 1; --k) {
        frmGrammar* g = ws_.GrammarAt(k);
        if (!g) continue;
        // The Process dock is hidden with the first grammar. Later passes find it already hidden.
        if (LogDock && LogDock->isVisible()) {
            LogDock->hide();
            Panel1()->setToolTip(QStringLiteral("Click to see the Process window"));
            cmd_.mnuViewProcess->setChecked(false);
        }
        g->ArrangeTree();
        g->ArrangeAllDocuments();
        g->ArrangeAllGrids();
        // Each grammar's trees, documents and grids are arranged before its own window is
        // minimized.
        if (g->subWindow()) g->subWindow()->showMinimized();
    }
}

// ---- Help ----

void frmMain::mnuHelpContents_Click()
{
    // An empty HelpFile means no help is associated with the program, so only this message
    // appears.
    if (HelpFile.isEmpty()) {
        ui::Ui().messageBox(
            QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."),
            windowTitle(), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    // The help file is handed to the desktop's default handler as a local file. If that fails, a
    // message names the file.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(HelpFile)))
        ui::Ui().messageBox(QStringLiteral("Can't open the help file ") + HelpFile, windowTitle(), ui::Buttons::Ok,
                            ui::Icon::Exclamation);
}

void frmMain::mnuHelpSearchForHelpOn_Click() { mnuHelpContents_Click(); }

void frmMain::mnuHelpAbout_Click() { dialogs::ShowAbout(this); }

// ---- toolbar ----

void frmMain::closeRunBracket()
{
    // Undoes what a run set on the active grammar: its editor is shown again, selection-change
    // handling is resumed and its cursor is restored.
    if (frmGrammar* g = ws_.ActiveGrammar) {
        g->editor->setVisible(true);
        g->HoldSelChange = false;
        g->unsetCursor();
    }
    ProgressBar1->setVisible(false);
    unsetCursor();
    if (ws_.ActiveChild) ws_.ActiveChild->unsetCursor();
    LL1Run = false;
    BuildRequested = false;
    // GrammarIsLL1 is reset to true so the next LL1 run starts from "is LL1". tbLL1 reads it as
    // false only after its own parser build.
    ws_.State.run.GrammarIsLL1 = true;
    ws_.State.run.Idle = true;
    ws_.State.layout.ResizeEnabled = true;
    // FastWork goes back to the value remembered when the run began. tbQuick updates that value,
    // so a Quick toggle made in the run survives.
    ws_.State.run.FastWork = SavedFastWork;
    sbPanel1_Width();
    ShowActiveGrammar();
    // The run's last window in front, which has the focus, is the one the commands act on now.
    if (QMdiSubWindow* sub = mdiArea->activeSubWindow())
        if (auto* child = dynamic_cast<ChildForm*>(sub->widget()); child && GrammarOfWindow(sub) == ws_.ActiveGrammar)
            ws_.ActiveChild = child;
    // This comes last, once Idle is true, because the menus' Idle checks would otherwise skip the
    // refresh.
    updateActions();
}

void frmMain::tbToolBar_ButtonClick(const QString& key)
{
    // A click that arrives while a run lets events through leaves the run's own state alone:
    // it neither starts a second run (LL1, Build) nor ends the first one's guard.
    if (!ws_.State.run.Idle) {
        if (key == "LL1" || key == "Build" || key == "Notation" || key == "Tree") return;
        // Whatever the inner command does to SavedFastWork, the outer run's value is put back,
        // since the outer run's closeRunBracket restores FastWork from it.
        const bool saved = SavedFastWork;
        RunLogged(this, key, [&] {
            if (key == "Delete Results") {
                frmGrammar* g = ws_.ActiveGrammar;
                // Delete Results during a tree build only stops the build, clearing its flags and
                // recording the interruption. It closes nothing.
                if (g && g->TreeAllowed && g->TreeBuilding && ProgressBar1->isVisible()) {
                    g->TreeBuilding = false;
                    g->TreeAllowed = false;
                    ProgressBar1->setVisible(false);
                    ws_.State.run.InterruptMsg = QStringLiteral(". Process interrupted by user.");
                }
            } else if (key != "Quick") {
                tbToolBar_Dispatch(key);
            }
        });
        SavedFastWork = saved;
        return;
    }
    // The bracket calls closeRunBracket when this scope ends, after RunLogged has run the command,
    // and so puts back FastWork as remembered here.
    BuildRequested = false;
    SavedFastWork = ws_.State.run.FastWork;
    const RunBracket bracket(this, [this] { closeRunBracket(); });
    const Pipeline::OneCommand command(*pipeline_);
    RunLogged(this, key, [&] { tbToolBar_Dispatch(key); });
}

// The buttons' own steps, where a button does more than one menu command.
void frmMain::tbSave()
{
    // The grammar is saved first; the parser file is saved after it.
    mnuFileSave_Click();
    // The parser document as the File menu names it: the run's last document may be the C++
    // class header, whose text is not the parser file's.
    if (frmGrammar* g = ws_.ActiveGrammar) g->frmParser = g->ResultParser();
    mnuFileSaveParser_Click();
}

void frmMain::tbQuick()
{
    ToggleQuickMode();
    // Remembering the new mode keeps the bracket's restore from undoing the toggle.
    SavedFastWork = ws_.State.run.FastWork;
}

void frmMain::tbNotation()
{
    // Idle is not set back here: the bracket opened by the toolbar click restores it.
    if (!ws_.State.run.Idle) return;
    ws_.State.run.Idle = false;
    sbPanel1_Width();
    if (frmGrammar* g = ws_.ActiveGrammar) {
        bringToFront(g);
        // The caret line is shown before the parse too, so panel 1 is current while the parse
        // runs.
        LineNum();
        pipeline_->ParseAndReport();
        // A syntax error moved the caret onto it.
        LineNum();
        g->WSwitch(false);
        WinOnTop(g);
    }
}

void frmMain::tbTree()
{
    if (!ws_.State.run.Idle) return;
    ws_.State.run.Idle = false;
    sbPanel1_Width();
    // The tree is built with Idle still false; the bracket ends the run.
    pipeline_->BuildDerivationTree();
}

void frmMain::tbLL1()
{
    // LL1Run is true across the parser build so IsLL1Run reports it to the frame's users.
    LL1Run = true;
    pipeline_->GetNewParser(0);
    // GetNewParser leaves GrammarIsLL1 false when the grammar is not LL1. The user is then asked
    // whether to transform it.
    if (!ws_.State.run.GrammarIsLL1) {
        // The name the run read, which the user was just told of when no grammar may take it:
        // the grammar keeps its last valid one, or none.
        const frmGrammar* g = ws_.ActiveGrammar;
        const QString name = !g ? QString() : g->Run.Named() ? cp1251::toUnicode(g->Run.Base()) : g->GrammarName;
        const ui::Answer a =
            ui::Ui().messageBox("<" + name + "> is not LL1 grammar.\r\nTry to transform <" + name + "> to LL1 type?",
                                ui::AppTitle(), ui::Buttons::YesNo, ui::Icon::Question);
        if (a == ui::Yes) {
            sbPanel1_Width();
            bool failed = false;
            pipeline_->TryToTransformToLL1(failed);
            const QString text = pipeline_->TransformReport(name, failed);
            // The log line is the time of day, three spaces, a dash and the report, ended by CR
            // LF.
            WriteLog(timeOfDay() + "   - " + text + "\r\n");
            SetPanel1Text(text);
            // On failure the report is also shown as a message. On success the parser is built
            // again exactly as the first time.
            if (failed) ui::Ui().messageBox(text, ui::AppTitle(), ui::Buttons::Ok, ui::Icon::None);
            else pipeline_->GetNewParser(0);
        }
    }
    LL1Run = false;
}

void frmMain::tbBuild()
{
    // The request flag stays set until closeRunBracket clears it, even when no parser is built.
    BuildRequested = true;
    if (frmGrammar* g = ws_.ActiveGrammar) {
        const int language = g->iGrmLanguage;
        // Codes 2 and 6 only get the refusal message. Codes outside 1 to 9 do nothing.
        if (language == 2 || language == 6) refuseScriptTarget(language);
        else if (language >= 1 && language <= 9) pipeline_->GetNewParser(language);
    }
}

void frmMain::tbHelp()
{
    ui::Ui().messageBox(QStringLiteral("Sorry, 'Help' button is not support yet"), ui::AppTitle(), ui::Buttons::Ok,
                        ui::Icon::None);
}

void frmMain::tbToolBar_Dispatch(const QString& key)
{
    // What each button runs, by its key.
    static const std::pair<const char*, void (frmMain::*)()> steps[] = {
        {"New", &frmMain::mnuFileNew_Click},
        {"Open", &frmMain::mnuFileOpen_Click},
        {"Save", &frmMain::tbSave},
        {"Cut", &frmMain::mnuEditCut_Click},
        {"Copy", &frmMain::mnuEditCopy_Click},
        {"Paste", &frmMain::mnuEditPaste_Click},
        {"Find", &frmMain::mnuEditFind_Click},
        {"Quick", &frmMain::tbQuick},
        {"Undo", &frmMain::mnuToolsUndo_Click},
        {"Redo", &frmMain::mnuToolsRedo_Click},
        {"Notation", &frmMain::tbNotation},
        {"Tree", &frmMain::tbTree},
        {"Extra", &frmMain::mnuToolsExtraneous_Click},
        {"Factoring", &frmMain::mnuToolsLeftFactoring_Click},
        {"Loops", &frmMain::mnuToolsRecursionLoops_Click},
        {"Recursion", &frmMain::mnuToolsLeftRecursion_Click},
        {"LL1", &frmMain::tbLL1},
        {"Build", &frmMain::tbBuild},
        {"Delete Results", &frmMain::mnuFileCloseResults_Click},
        {"Help", &frmMain::tbHelp},
    };
    // The table has one entry per button key and is searched in order. A key that is not in it
    // does nothing.
    for (const auto& [name, step] : steps)
        if (key == QLatin1String(name)) return (this->*step)();
}

void frmMain::tbToolBar_ButtonMenuClick(int parentButton, int index)
{
    // During a run the choice is stored, and nothing is started or restored.
    const bool duringRun = !ws_.State.run.Idle;
    // The current mode is remembered even during a run.
    SavedFastWork = ws_.State.run.FastWork;
    // During a run its own bracket closes it.
    const RunBracket bracket(this, [this, duringRun] {
        if (!duringRun) closeRunBracket();
    });
    RunLogged(this, QStringLiteral("the toolbar menu"), [&] {
        frmGrammar* g = ws_.ActiveGrammar;
        if (parentButton == 12) {
            // Only items 1 to 4 change the chosen notation. Any other index reapplies the last
            // choice.
            if (index >= 1 && index <= 4) {
                MenuNotation = index;
                SetButtonImage(QStringLiteral("Notation"), NotationImage(index));
            }
            // With no grammar open, the choice becomes the workspace's current notation and
            // updates the button images.
            if (!g) {
                ws_.State.switches.CurNotation = MenuNotation;
                ws_.SetNotationBuildImages(ws_.State.switches.CurNotation, ws_.State.switches.CurLanguage);
            } else {
                g->iGrmNotation = MenuNotation;
                g->NotationLanguageSwitch();
                // When idle, the grammar is parsed and reported as the Notation button does.
                // During a run it only takes the new notation.
                if (ws_.State.run.Idle) {
                    ws_.State.run.Idle = false;
                    sbPanel1_Width();
                    bringToFront(g);
                    LineNum();
                    pipeline_->ParseAndReport();
                    // A syntax error moved the caret onto it.
                    LineNum();
                    g->WSwitch(false);
                }
            }
        } else if (parentButton == 25) {
            // Items 1 to 9 are stored and shown even for the script targets, which also get the
            // refusal message.
            if (index >= 1 && index <= 9) {
                MenuLanguage = index;
                SetButtonImage(QStringLiteral("Build"), QString::fromLatin1(LanguageRowOf(index)->Image));
                refuseScriptTarget(index);
            }
            if (g) {
                g->iGrmLanguage = MenuLanguage;
                // During a run the language is stored on the grammar but no parser is built.
                if (!duringRun) pipeline_->GetNewParser(MenuLanguage);
            } else {
                ws_.State.switches.CurLanguage = MenuLanguage;
            }
            if (ws_.ActiveChild) ws_.ActiveChild->unsetCursor();
        }
    });
}

void frmMain::sbStatusBar_PanelClick(const QString& key)
{
    if (!ws_.State.run.Idle) return;
    bool ok = false;
    // The number is read after the key's first four characters. For panel 1's key "Root  0" that
    // is "  0", which trims to 0, so the click toggles the Process window. A key without a number
    // only re-lays out the frame.
    const int n = key.mid(4).trimmed().toInt(&ok);
    if (ok && n >= 1 && n <= ws_.GrammarCount) {
        if (frmGrammar* g = ws_.GrammarAt(n)) {
            if (g->subWindow()) {
                g->subWindow()->raise();
                // The grammar's window is raised and made the active subwindow, so commands act on
                // it.
                mdiArea->setActiveSubWindow(g->subWindow());
            }
            WinOnTop(g);
        }
    } else if (ok && n == 0) {
        mnuViewProcess_Click();
    }
    MDIForm_Resize();
}

void frmMain::ToggleQuickMode()
{
    // Turning fast work on resets the active grammar's whole text to the plain texts font, which
    // drops its colouring.
    if (!ws_.State.run.FastWork) {
        SetButtonImage(QStringLiteral("Quick"), QStringLiteral("Quick_green"));
        if (ws_.ActiveGrammar) {
            RichText& t = ws_.ActiveGrammar->rtfText;
            // The selection is saved before the font change and put back after it.
            const auto start = t.SelStart(), length = t.SelLength();
            // Idle is false while the font is applied, so activeTextChanged ignores the resulting
            // document changes.
            ws_.State.run.Idle = false;
            ModuleMain::ApplyTextsFontToAll(t, ws_.State.switches.Fonts.TextsFont);
            t.SetSelStart(start);
            t.SetSelLength(length);
            ws_.State.run.Idle = true;
        }
        ws_.State.run.FastWork = true;
    } else {
        SetButtonImage(QStringLiteral("Quick"), QStringLiteral("Quick_yellow"));
        ws_.State.run.FastWork = false;
        if (ws_.ActiveGrammar) {
            frmGrammar* g = ws_.ActiveGrammar;
            RichText& t = g->rtfText;
            const auto start = t.SelStart(), length = t.SelLength();
            ws_.State.run.Idle = false;
            // Turning fast work off parses the grammar again, which colours it, with the selection
            // kept as it was.
            pipeline().Parse(0);
            t.SetSelStart(start);
            t.SetSelLength(length);
            ws_.State.run.Idle = true;
            LineNum();
            g->WSwitch(false);
            WinOnTop(g);
            // The grammar this method started with is made the active one again after being put on
            // top.
            ws_.ActiveGrammar = g;
        }
    }
}

frmFind& frmMain::FindDialog()
{
    // find_ is a QPointer, so a dialog that has been destroyed is made again on the next call.
    if (!find_) find_ = new frmFind(ws_, this);
    return *find_;
}

void frmMain::optionsApplied(bool fontsChanged)
{
    sbPanel1_Width();
    // Every open grammar takes the new fonts; the active one is coloured again below.
    if (fontsChanged)
        for (int k = 1; k <= ws_.GrammarCount; ++k)
            if (frmGrammar* g = ws_.GrammarAt(k)) g->SetFont();
    // In fast work the active grammar is not recoloured with the new fonts.
    if (!ws_.State.run.FastWork) pipeline().ParseGrammarForFonts();
    sbPanel1_Width();
    if (QMdiSubWindow* w = mdiArea->activeSubWindow()) w->unsetCursor();
}
