// A text result of a grammar (a listing, the select sets, the parser code) in a plain-text box
// with colours, which lays out only the part that is seen.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "child_form.h"
#include "ui_services.h"

class QPlainTextEdit;
class Workspace;

// A result listing the user may not change (all but the parser's code): the Edit commands and
// Replace leave it as the run wrote it, since its closing question would write it back.
bool LockedListing(const ChildForm* w);

class frmDocument : public ChildForm {
    Q_OBJECT
public:
    // owner: the grammar window whose result this is; the active child once the document goes.
    // saveFolder: where an edited document without a file of its own is saved (with its final
    // "/"); without it, the folder of untitled grammars. grammarFile: whether a path is the
    // owner's grammar file, which a save never replaces.
    frmDocument(Workspace& ws, ChildForm* owner, std::function<QString()> saveFolder = {},
                std::function<bool(const QString&)> grammarFile = {}, QWidget* parent = nullptr);
    ~frmDocument() override;

    RichText* rtf() override { return &rtfText; }
    QPlainTextEdit* editor = nullptr;
    RichText rtfText;
    bool bHoldUnChanged = false;
    // The navigation key: grammar key, "Doc" and the number in three characters.
    QString Tag;

    int Number() const;
    bool Locked() const;
    void SetLocked(bool locked);
    bool TextChanged() const { return bTextChanged; }
    ChildForm* Owner() const { return owner_; }
    // What runs over the text once it is in the box: a colouring. `progress` says whether it
    // may show progress (and let the status bar repaint); it may not while the box paints.
    using Colour = std::function<void(frmDocument&, bool progress)>;
    // Loads a file as plain text without counting as an edit; false when it cannot be read. The
    // file is read at once; its text reaches the box, and `colour` runs over it, when the
    // document is first seen or read.
    bool LoadFile(const std::string& path, Colour colour = {});
    // Text already read from the file at `path` (a file of a run), which a save writes again.
    void Show(const QString& path, std::string bytes, Colour colour = {});
    // The same for a text made here.
    void SetTextLater(std::string bytes, Colour colour);
    // A waiting text goes into the box now, its colouring showing progress.
    void Fill();
    // The file the text was loaded from, in full; changes are saved there on close.
    QString FilePath;
    // That file as the caption names it after the grammar's name; the closing question shows it.
    QString CaptionFile;

    void rtfText_GotFocus();
    // The question about unsaved changes: Yes when they were saved, No when they may go,
    // Cancel when the window must stay (also when the save failed). Nothing is asked, and No
    // given, when the text is unchanged.
    ui::Answer QuerySave();
    // The changes may go: the window closes without a question.
    void ForgetChanges() { bTextChanged = false; }
    // An edit made while Idle is cleared (a replacement) is the user's all the same.
    void MarkChanged() { bTextChanged = true; }

signals:
    // The document took the focus (its Tag is the navigation key to select).
    void activated();
    // The document closed; its owner gives back its number.
    void closed(int number);

protected:
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rtfText_Change();
    void rtfText_SelChange();

    QPointer<ChildForm> owner_;
    std::function<QString()> saveFolder_;
    std::function<bool(const QString&)> grammarFile_;
    bool bTextChanged = false;
    bool fillShowsProgress_ = false;
    int lLastLine = 0;
    Workspace& ws_;
};
