// Grammar files: open, save, save as, save all, the parser document, and the File menu's state.
// A file is read before a window is made for it, and written to a temporary name in its folder
// that is renamed over it once complete.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSaveFile>
#include <QTextEdit>

#include "cp1251.h"
#include "frmDocument.h"
#include "frmGrammar.h"
#include "frmMain.h"
#include "frmSwitch.h"
#include "fs_name.h"
#include "language_table.h"
#include "module_main.h"
#include "output/text_file.h"
#include "pipeline.h"
#include "recent_files.h"
#include "safe_save.h"
#include "string_table.h"
#include "ui_services.h"

namespace {

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

bool writeFile(const QString& path, const std::string& bytes)
{
    QString reason;
    if (safe_save::WriteWhole(path, bytes, reason)) return true;
    ui::Ui().messageBox(QStringLiteral("Can't save ") + path + ": " + reason, ui::AppTitle(), ui::Buttons::Ok,
                        ui::Icon::Exclamation);
    return false;
}

// Generated sources keep LF line ends.
std::string withLF(const std::string& crlf)
{
    std::string out;
    out.reserve(crlf.size());
    for (size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) out += crlf[i];
    return out;
}

// An empty window takes an opened file in only when it holds nothing of another grammar: no
// results, no transformation to undo, no unsaved emptying of a file of its own.
bool takesFileIn(const frmGrammar* g)
{
    return g && g->TextEmpty() && !g->Results() && g->Store.Count() == 0 &&
           (ModuleMain::NeverSaved(g->Caption()) || !g->Changed());
}

} // namespace

QString frmMain::GrammarFilter() const
{
    return "Grammars (*" + ws_.State.switches.ExtSource + ")|*" + ws_.State.switches.ExtSource + "|All Files (*.*)|*.*";
}

void frmMain::mnuFileOpen_Click()
{
    if (!ws_.State.run.Idle) return;
    ui::FileDialog d;
    d.title = QStringLiteral("Open");
    d.filter = GrammarFilter();
    if (const auto name = ui::Ui().openFileName(d)) OpenGrammarFolder(fs_name::Text(*name));
}

void frmMain::OpenGrammarFolder(const QString& named)
{
    if (named.isEmpty()) return;
    // Callers name files in full: a relative name would be taken in whatever folder is
    // current, and a run's results would go next to a file nobody chose.
    if (!named.startsWith('/')) {
        ui::Ui().messageBox(QStringLiteral("Can't open ") + named + QStringLiteral(": the name is not a full path."),
                            ui::AppTitle(), ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // One file has one caption and one entry in the recent list however it was written.
    const QString path = fs_name::Absolute(named, QString());
    // A regular file of a grammar's size, read without waiting: a FIFO, a device or a huge file
    // is refused with why, as the batch program refuses it, and every other window stays.
    std::string data;
    std::string failure;
    if (!mv::files::ReadTextFile(fs_name::Bytes(path).toStdString(), mv::files::MaxGrammarBytes,
                                 mv::files::Links::Follow, data, failure)) {
        ui::Ui().messageBox(QStringLiteral("Can't open ") + path + ": " + fs_name::Text(QByteArray::fromStdString(failure)),
                            ui::AppTitle(), ui::Buttons::Ok, ui::Icon::Exclamation);
        ws_.State.run.Idle = true;
        return;
    }

    frmGrammar* g = nullptr;
    if (!takesFileIn(ws_.ActiveGrammar)) {
        g = AddGrammarWindow(path);
        if (!g) return;
    } else {
        g = ws_.ActiveGrammar;
        g->SetCaption(path);
    }
    ws_.State.run.Idle = false;
    g->LoadFileBytes(std::move(data));
    {
        QFont f = g->editor->document()->defaultFont();
        PickLocaleFont(f, 0);
        g->editor->document()->setDefaultFont(f);
    }
    g->grmDir = folderOf(path);
    g->diskStamp = safe_save::StampOf(path);
    ws_.State.run.Idle = true;
    RefreshRecentFiles(mnuRecentFile, path);
    if (QLabel* panel = Panel(g->Key())) {
        panel->setText(" " + g->Caption());
        panel->setToolTip(g->Caption());
    }
    g->MarkSaved();
    ws_.State.layout.TitlesCached = false;
    if (ws_.State.layout.ShowNavigation && ws_.NavWindow) ws_.NavWindow->SetNodeText(g->Key(), g->Caption());

    ws_.State.run.Idle = false;
    sbPanel1_Width();
    pipeline_->Parse(0);
    sbPanel1_Width();
    LineNum();
    if (g->subWindow()) g->subWindow()->raise();
    ws_.State.run.Idle = true;
    unsetCursor();
}

bool frmMain::saveGrammarTo(frmGrammar* g, const QString& path)
{
    // Another program's changes to the file are not overwritten without a question.
    if (path == g->Caption() && g->diskStamp) {
        const auto now = safe_save::StampOf(path);
        if (now && *now != *g->diskStamp &&
            ui::Ui().messageBox("The file " + path +
                                    " has been changed by another program since it was opened or saved.\r\n"
                                    "Overwrite it?",
                                ui::AppTitle(), ui::Buttons::YesNo, ui::Icon::Exclamation) != ui::Yes)
            return false;
    }
    const std::string bytes = g->FileBytes();
    if (!writeFile(path, bytes)) return false;
    g->FileWritten(bytes);
    g->diskStamp = safe_save::StampOf(path);
    return true;
}

void frmMain::grammarSavedAs(frmGrammar* g, const QString& path)
{
    g->grmDir = folderOf(path);
    // The documents of the last run may stand for a file that is now the grammar's.
    g->Run.GrammarFileIs(fs_name::Bytes(path));
    g->SetCaption(path);
    if (QLabel* panel = Panel(g->Key())) {
        panel->setText(path);
        panel->setToolTip(path);
    }
    if (ws_.NavWindow) ws_.NavWindow->SetNodeText(g->Key(), path);
    g->MarkSaved();
    RefreshRecentFiles(mnuRecentFile, path);
}

bool frmMain::saveNeverSaved(frmGrammar* g, const QString& title)
{
    ui::FileDialog d;
    d.title = title;
    d.filter = GrammarFilter();
    d.fileName = g->Caption();
    return saveThrough(g, d);
}

bool frmMain::saveThrough(frmGrammar* g, const ui::FileDialog& d)
{
    const auto chosen = ui::Ui().saveFileName(d);
    if (!chosen) return false;
    const QString name = fs_name::Text(*chosen);
    if (!saveGrammarTo(g, name)) return false;
    grammarSavedAs(g, name);
    return true;
}

bool frmMain::mnuFileSave_Click()
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g) return false;
    if (ModuleMain::NeverSaved(g->Caption())) return saveNeverSaved(g, QStringLiteral("Save Grammar"));
    if (!saveGrammarTo(g, g->Caption())) return false;
    g->MarkSaved();
    return true;
}

bool frmMain::mnuFileSaveAs_Click()
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g) return false;
    ui::FileDialog d;
    d.fileName =
        ModuleMain::NeverSaved(g->Caption()) && !g->GrammarName.isEmpty() ? g->GrammarName + ".grm" : g->Caption();
    d.title = QStringLiteral("Save Grammar As");
    d.initialFolder = g->grmDir;
    d.filter = GrammarFilter();
    return saveThrough(g, d);
}

void frmMain::mnuFileSaveAll_Click()
{
    const int count = ws_.GrammarCount;
    for (int i = 1; i <= count; ++i) {
        frmGrammar* g = ws_.GrammarAt(i);
        if (!g) continue;
        // An untitled window nobody has typed into holds nothing to save: no question, no
        // empty file.
        const bool untitled = ModuleMain::NeverSaved(g->Caption());
        if (untitled && g->TextEmpty() && !g->Changed()) continue;
        if (untitled) saveNeverSaved(g, QStringLiteral("Save"));
        else if (saveGrammarTo(g, g->Caption())) g->MarkSaved();
    }
}

void frmMain::mnuFileSaveParser_Click()
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g || !g->frmParser || !g->frmParser->rtf()) return;
    // Over the file the grammar's run wrote, in that run's folder.
    QString reason;
    if (!g->Run.SaveParser(withLF(g->frmParser->rtf()->Text()), reason)) {
        ui::Ui().messageBox(QStringLiteral("Can't save ") + g->Run.ParserFile() + ": " + reason, ui::AppTitle(),
                            ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // The document's own file now holds its text; a copy saved elsewhere still may not.
    auto* d = dynamic_cast<frmDocument*>(g->frmParser);
    if (d && d->FilePath == g->Run.ParserFile()) d->ForgetChanges();
}

void frmMain::mnuFileSaveParserAs_Click()
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g || !g->frmParser || !g->frmParser->rtf()) return;
    ui::FileDialog d;
    // The name of the file the run wrote: the grammar name after a Java build is the class's.
    d.fileName = g->Run.ParserFile().isEmpty() ? GeneratedParserFileName(g->GrammarName, g->iGrmLanguage)
                                               : QFileInfo(g->Run.ParserFile()).fileName();
    d.title = QStringLiteral("Save As");
    d.initialFolder = g->grmDir;
    const auto chosen = ui::Ui().saveFileName(d);
    if (!chosen) return;
    const QString name = fs_name::Text(*chosen);
    if (!writeFile(name, withLF(g->frmParser->rtf()->Text()))) return;
    // The document now stands for the copy, which its closing question names and saves; the
    // grammar's runs stay in the grammar's folder.
    g->frmParser->setWindowTitle(ui::AppTitle() + " - " + name);
    if (auto* d = dynamic_cast<frmDocument*>(g->frmParser)) {
        d->FilePath = name;
        d->CaptionFile = name;
        d->ForgetChanges();
    }
}

void frmMain::mnuFile_Click()
{
    if (!ws_.State.run.Idle) return;
    QAction* save = cmd_.mnuFileSave;
    QAction* saveAs = cmd_.mnuFileSaveAs;
    QAction* saveAll = cmd_.mnuFileSaveAll;
    QAction* parser = cmd_.mnuFileSaveParser;
    QAction* parserAs = cmd_.mnuFileSaveParserAs;
    save->setText(QStringLiteral("&Save Grammar"));
    saveAs->setText(QStringLiteral("Save Grammar &As..."));
    saveAll->setText(QStringLiteral("Save A&ll Grammars"));
    parser->setText(QStringLiteral("Sa&ve Parser"));
    parserAs->setText(QStringLiteral("Save Pa&rser As..."));
    frmGrammar* g = ws_.ActiveGrammar;
    const bool any = g != nullptr;
    cmd_.mnuFileClose->setEnabled(any);
    cmd_.mnuFileCloseResults->setEnabled(any && g->Results());
    cmd_.mnuFilePageSetup->setEnabled(any);
    // Print prints the active window's text; a matrix or the tree has none.
    cmd_.mnuFilePrint->setEnabled(any && ws_.ActiveChild && ws_.ActiveChild->rtf());
    if (!any) {
        for (QAction* a : {save, saveAs, saveAll, parser, parserAs}) a->setEnabled(false);
        return;
    }
    if (!g->GrammarName.isEmpty()) {
        // An "&" of the name is shown, not taken for a mnemonic.
        saveAs->setText("Save <" + QString(g->GrammarName).replace('&', QStringLiteral("&&")) + "> grammar &As");
        for (QAction* a : {save, saveAll, saveAs}) a->setEnabled(true);
    } else {
        for (QAction* a : {save, saveAll, saveAs}) a->setEnabled(g->Changed());
        // A grammar with a file of its own can be written elsewhere before a reading names it
        // (just saved, or its reading failed).
        if (!ModuleMain::NeverSaved(g->Caption())) saveAs->setEnabled(true);
    }
    g->frmParser = g->ResultParser();
    if (!g->frmParser) {
        parser->setEnabled(false);
        parserAs->setEnabled(false);
    } else {
        const QString file = QFileInfo(g->Run.ParserFile()).fileName();
        parser->setText("Save " + file);
        parserAs->setText("Save a copy of " + file + " As");
        parser->setEnabled(true);
        parserAs->setEnabled(true);
    }
}
