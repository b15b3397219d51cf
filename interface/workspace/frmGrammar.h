// The window of one open grammar: its text in a rich-text editor, its notation, target
// language and folder, and its links to the main window's status bar, navigation tree and
// toolbar.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "child_form.h"
#include "run_files.h"
#include "safe_save.h"
#include "undo_store.h"

class QMdiSubWindow;
#include <QPlainTextEdit>
class frmTree;
class frmDocument;
class Colouring;
class frmGrid;
class Workspace;

class frmGrammar : public ChildForm {
    Q_OBJECT
public:
    // How the lines of the grammar's file end; a new grammar is written with LF.
    enum class LineEnds { LF, CRLF, CR };

    explicit frmGrammar(Workspace& ws, QWidget* parent = nullptr);

    // What the window shares with the frame and the other windows.
    Workspace& workspace() const { return ws_; }

    RichText* rtf() override { return &rtfText; }
    QPlainTextEdit* editor = nullptr;
    RichText rtfText;

    QString GrammarName;
    // The name the last run read, which names its files and result windows: also one no
    // grammar may take; the last valid name when the run named no file.
    QString RunName() const;
    std::int32_t iGrmNotation = 1;
    std::int32_t iGrmLanguage = 1;
    QString grmDir; // the file's folder with its final "/", "" when untitled
    ChildForm* frmParser = nullptr; // the result document of the generated parser
    // The C++ class target's header document: code as well, but never the parser file's text.
    ChildForm* frmHeader = nullptr;
    bool bHoldUnChanged = false;
    bool HoldSelChange = false;
    bool TreeBuilding = false;
    bool TreeAllowed = true;
    // The same two switches under the names the tree hooks and the tree window use: nodes are
    // added while bShowTree is set; a new tree may be built while bNoTree is set.
    bool& bShowTree = TreeBuilding;
    bool& bNoTree = TreeAllowed;
    QPointer<frmTree> DerivTree;
    // The window's number in Grammars; negative while the text has unsaved changes.
    int Tag = 0;
    LineEnds lineEnds = LineEnds::LF;
    // The file as it was last read or written here.
    std::optional<safe_save::Stamp> diskStamp;
    // The files of the window's last run, and the only names of them.
    RunFiles Run;

    int Number() const { return Tag < 0 ? -Tag : Tag; }
    bool Changed() const { return Tag < 0; }
    void MarkSaved();
    // "Root" and the number right-aligned in three characters.
    QString Key() const;
    static QString KeyOf(int number);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption);
    QMdiSubWindow* subWindow() const;

    // The text as the file holds it (the window's own line ends) and from a file's bytes.
    std::string FileBytes() const;
    void LoadFileBytes(std::string bytes);
    // The bytes just written to the grammar's file: a file of mixed line ends takes them as its
    // own from now on.
    void FileWritten(const std::string& bytes);
    bool TextEmpty() const;

    void NotationLanguageSwitch();
    void WSwitch(bool bRemove);
    void sbSwitch(bool bRemove);
    void SetFont();
    void rtfText_GotFocus();
    // The caret's line in the status bar.
    void ShowCaretLine();

    // ---- result windows ----
    bool Results() const;
    ChildForm* ResultParser() const;
    void LoadTree(const QString& sGrammarName);
    void TitleTree(const QString& sGrammarName);
    void DelTree();
    void CloseTree();
    void TreeOnTop();
    frmDocument* LoadNewDoc(const QString& sGrammarName, const QString& sName);
    frmGrid* LoadNewGrid(const std::vector<QString>& NtmName, int NontrmNumber, const std::vector<QString>& TrmName,
                         int TrmNumber, int nCols, int nRows, const QString& sGrammarName, const QString& sName);
    void DelDocument(int lDocumentNumber);
    void DelGrid(int lGridNumber);
    void RemoveDocument(const QString& sName);
    // Closes a result window and frees it at once, not when the event loop next runs: a run
    // that replaces its results would otherwise hold the old ones and the new ones together.
    static void CloseResultWindow(QWidget* w);
    void CloseAllDocuments();
    void CloseAllGrids();
    // The documents that can be seen now (shown, not minimized, not wholly under later
    // windows) get a text that waits, with progress shown.
    void FillSeenDocuments();
    void ArrangeTree();
    void ArrangeAllDocuments();
    void ArrangeAllGrids();
    void DocOnTop(int ind);
    void GridOnTop(int ind);
    void ExpandGrammarNode();
    void SetNavNodesToGray();
    // A click on the navigation node of this key; true when the MDI area's windows are to be
    // fitted to it again.
    static bool NodeChosen(Workspace& ws, const QString& key);
    int DocCount() const { return docCount_; }
    int GridCount() const { return gridCount_; }
    // Result window number i, or nullptr.
    frmDocument* Document(int i) const;
    frmGrid* Grid(int i) const;
    // The open documents and grids, lowest number first.
    std::vector<frmDocument*> Documents() const;
    std::vector<frmGrid*> Grids() const;

    // ---- colouring while editing ----
    // Marks the error of a full reading and colours on after it, error after error. Gives the
    // position of the first error's character, -1 when there is none to point at.
    readers::Pos ParseAfterSyntaxError(const std::string& sText, const std::string& ErrorMessage, Colouring& colouring);
    void ClearErrorList();
    void rtfText_SelChange();
    void SetButtonValue();
    // Before a transformation: the text shown becomes a step to come back to.
    void rtfStoreAdd();
    // After it: one that left the text as it was is no step, and Undo and Redo go where they
    // went before it.
    void rtfStoreSettle();
    void rtfUndo();
    void rtfRedo();
    UndoStore Store;

signals:
    // The window closed: its number is free and another grammar may become the active one.
    void closed(int number);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Workspace& ws_;
    // The text the file holds, by its hash, once the window holds texts to step back to: a
    // text brought back by Undo or Redo is a change unless it is that one.
    std::optional<std::size_t> savedTextHash_;
    // A file whose lines end in more than one way: the end of each of its breaks and its text
    // as read (CR LF), so that lines an edit did not touch keep their own ends; empty otherwise.
    std::vector<LineEnds> mixedEnds_;
    std::string mixedText_;
    void noteLineEnds(const std::string& bytes);
    std::string withMixedEnds(const std::string& crlf) const;
    void rtfText_Change();
    UndoStore::Step shownStep() const;
    void showStep(const UndoStore::Step& step);
    // Marks the error of a reading of the rule that begins at `from` in m.
    void MarkRuleError(const std::string& m, readers::Pos from, const std::string& err, Colouring& colouring);
    void showResult(QWidget* w);
    void resultClosed(bool grid, int number);
    void childActivated(const QString& tag);
    void treeNodeChosen(const frmTree& tree, const QString& key, const QString& tag);
    QString resultKey(const char* kind, int number) const;

    std::vector<QPointer<QWidget>> docWindows_{nullptr};
    // What each document shows ("Nonterminals"), whatever name its caption gave the grammar.
    std::vector<QString> docKinds_{QString()};
    std::vector<QPointer<QWidget>> gridWindows_{nullptr};
    int docCount_ = 0;
    int gridCount_ = 0;
    // Lines edited since they were last coloured: line (1-based) and where the search for the
    // line's rule start begins; a line of 0 is a free entry.
    struct ErrorEntry {
        std::int64_t line = 0;
        std::int64_t start = 0;
    };
    std::vector<ErrorEntry> errorList_;
    int errorCurrent_ = 0; // 1-based entry of the caret's line, 0 none
    int errorFree_ = 0;
    int lastLine_ = 0;
};
