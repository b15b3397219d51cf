// What a child window or a processing run asks of the main window: the Process log, the status
// panels, the progress bar, a place in the MDI area and the toolbar's state. The main window
// implements it and hands it to the workspace, which never names the main window itself nor
// reaches its widgets.
#pragma once

#include <QByteArray>

#include <QString>
#include <string>

class QMdiSubWindow;
class QWidget;

class MainFrame {
public:
    virtual ~MainFrame() = default;

    // The owner of small windows and message boxes: their parent, the rectangle they are
    // placed over and the title they carry.
    virtual QWidget* DialogOwner() = 0;

    // ---- Process log ----
    virtual void WriteLog(const QString& text) = 0;
    // The log as the log file holds it: UTF-8, a file name's other bytes as they are.
    virtual const std::string& LogBytes() const = 0;
    virtual void ShowProcessWindow() = 0;
    // The folder "Tamberlix.log" is written in: the folder of the latest run (the file system's
    // bytes). Until one is known the log is kept in the window only.
    virtual void SetLogFolder(const QByteArray& folder) = 0;
    // A reading's error text: shown in the syntax-error window and marked in the grammar.
    virtual void RefreshGrammarText(const std::string& errorText) = 0;

    // ---- status panels ----
    virtual QString Panel1Text() const = 0;
    virtual void SetPanel1Text(const QString& text) = 0;
    // Panel 1 painted at once, while a run keeps the window's messages waiting.
    virtual void RepaintPanel1() = 0;
    // The text of the panel keyed `key`; nothing when there is none.
    virtual void SetPanelText(const QString& key, const QString& text) = 0;
    virtual void SetPanelInset(const QString& key, bool inset) = 0;
    virtual void RemovePanel(const QString& key) = 0;

    // ---- progress ----
    virtual void ShowProgressBar(bool visible) = 0;
    virtual int ProgressMaximum() const = 0;
    // The bar at `value` of 0..`maximum`.
    virtual void SetProgress(int value, int maximum) = 0;

    // ---- windows ----
    // A child window placed in the MDI area; the sub-window that holds it.
    virtual QMdiSubWindow* AddSubWindow(QWidget* child) = 0;
    // Whether the MDI area paints; gives whether it did before.
    virtual bool SetAreaPainting(bool on) = 0;
    virtual void WinOnTop(QWidget* form) = 0;
    // The docked windows in front of the MDI children.
    virtual void RaiseDocks() = 0;

    // ---- the open grammars ----
    // The active grammar saved (under a new name); false when it was not.
    virtual bool SaveGrammar() = 0;
    virtual bool SaveGrammarAs() = 0;

    // ---- toolbar and commands ----
    virtual QString ButtonImage(const QString& key) const = 0;
    virtual void SetButtonImage(const QString& key, const QString& image) = 0;
    // A grammar's undo store changed: the Undo and Redo commands show its state.
    virtual void ShowUndoState(const QString& undoImage, bool undoEnabled, const QString& redoImage,
                               bool redoEnabled) = 0;

    // ---- the run ----
    virtual bool IsBuildRequested() const = 0;
    virtual bool IsLL1Run() const = 0;
};
