// The processing run and the readings of the grammar text that it starts from. Every step is
// one or two engine calls, announced in the Process log and the status bar; what the options
// ask to see becomes a result window of the active grammar.
#include "pipeline.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTime>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>

#include "bound_builder.h"
#include "colouring.h"
#include "cp1251.h"
#include "engine_binding.h"
#include "frmDocument.h"
#include "frmError.h"
#include "frmGrammar.h"
#include "frmGrid.h"
#include "frmTree.h"
#include "frmSwitch.h"
#include "fs_name.h"
#include "workspace_state.h"
#include "output/result_name.h"
#include "readers.h"
#include "run_guard.h"
#include "ui_services.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString Time() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

std::string bytes(const QString& text) { return cp1251::fromUnicode(text); }

// Progress of a long colouring on the main window's progress bar; the window stays responsive.
// The bar and the events are taken a few times a second, not for every slice of ranges: each
// takes a repaint of the window.
Colouring::Progress progressOn(MainFrame& main)
{
    auto shown = std::make_shared<QElapsedTimer>();
    shown->start();
    return [&main, shown](std::size_t done, std::size_t total) {
        if (total < 8192) return;
        if (done >= total) {
            main.ShowProgressBar(false);
            return;
        }
        constexpr qint64 interval = 50;
        if (!shown->hasExpired(interval)) return;
        shown->restart();
        main.SetProgress(static_cast<int>(1000.0 * static_cast<double>(done) / static_cast<double>(total)), 1000);
        main.ShowProgressBar(true);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

// The grammar text as the reader is given it: CR LF at the end, the editor's text left as it is.
// A text that ends so already is the box's own, shared, not a copy.
std::shared_ptr<const std::string> readerText(frmGrammar& g)
{
    std::shared_ptr<const std::string> text = g.rtfText.SharedText();
    if (text->size() >= 2 && text->compare(text->size() - 2, 2, "\r\n") == 0) return text;
    auto ended = std::make_shared<std::string>();
    ended->reserve(text->size() + 2);
    ended->append(*text).append("\r\n");
    return ended;
}

// A colouring of a result document by one of the readers, given the box's text in CR LF.
using DocumentColouring = std::function<void(Colouring&, const std::string& text, frmDocument&, bool progress)>;

// The colouring of a document for when its text reaches the box, with the fonts and FastWork
// of the run that made it. No event runs meanwhile: the box may be painting. With progress the
// hourglass shows and the box is repainted once at the end; without, only the colours change.
frmDocument::Colour colourLater(Workspace& ws_, DocumentColouring colour)
{
    return [&ws_, fonts = ws_.State.switches.Fonts, fast = ws_.State.run.FastWork,
            colour = std::move(colour)](frmDocument& d, bool progress) {
        MainFrame* main = progress ? ws_.Frame : nullptr;
        if (main) {
            d.setCursor(Qt::WaitCursor);
            d.editor->setUpdatesEnabled(false);
        }
        const readers::Pos caret = d.rtfText.SelStart();
        const std::int32_t base = ws_.State.run.StyleBase;
        ws_.State.run.StyleBase = 0;
        {
            Colouring colouring(d.rtfText, ws_.State, fonts, fast);
            colouring.SetCaret(0);
            colour(colouring, d.rtfText.Text(), d, main != nullptr);
            // The caret goes back at once: moving it to where the reading ended would lay out the
            // whole text to show it.
            colouring.SetCaret(caret);
            // The document was just loaded: it takes the texts font as a whole. Writing its ranges
            // takes a few milliseconds; the code colouring showed its own progress.
            colouring.Finish({}, fast ? nullptr : &fonts.TextsFont);
        }
        ws_.State.run.StyleBase = base;
        d.rtfText.SetSelStart(caret);
        if (main) {
            d.unsetCursor();
            if (ws_.ActiveGrammar) ws_.ActiveGrammar->unsetCursor();
            main->DialogOwner()->unsetCursor();
            d.editor->setUpdatesEnabled(true);
        }
    };
}

// The MDI area is not repainted while a run fills it: each result window would otherwise be
// laid out and painted as it comes, under the ones that follow, which was most of a short
// run's time. The area is painted once, as the run left it. The status bar, the progress bar
// and the Process window go on showing the run.
class AreaHeld {
public:
    explicit AreaHeld(MainFrame& main) : main_(main), held_(main.SetAreaPainting(false)) {}
    ~AreaHeld()
    {
        if (held_) main_.SetAreaPainting(true);
    }
    AreaHeld(const AreaHeld&) = delete;
    AreaHeld& operator=(const AreaHeld&) = delete;

private:
    MainFrame& main_;
    bool held_;
};

// The relation matrices in the order the engine builds them, each from the ones before. A
// matrix has one column per nonterminal and N rows, then T rows per `terminalRows` and
// `extraRows` more; its grid has a title column and terminal titles for the rows past N.
struct MatrixStep {
    const char* log; // the status bar shows it without its indent and dots
    void (*EngineExports::*compute)();
    EngineClient::MatrixGetter fetch; // none for the product, which is only kept
    int terminalRows, extraRows;
    bool ProgramState::Switches::*show;
    const char* title;
    std::int32_t colour;
};

const MatrixStep matrixSteps[] = {
    {"   - Calculating Is-End-Of matrix...", &EngineExports::IsEndOf, &EngineExports::GetIsEndOf, 0, 0,
     &ProgramState::Switches::ShowIsEndOf, "Is-End-Of", ModuleMain::RGB(192, 0, 0)},
    {"   - Calculating Is-Followed-Directly-By matrix...", &EngineExports::IsFollowedDirectlyBy,
     &EngineExports::GetIsFolDirBy, 1, 0, nullptr, nullptr, 0},
    {"   - Calculating (Is-End-Of) x (Is-Followed-Directly-By) Production matrix", &EngineExports::EndOf_FolDirBy_Prod,
     nullptr, 0, 0, nullptr, nullptr, 0},
    {"   - Calculating Begins-With matrix...", &EngineExports::BeginsWith, &EngineExports::GetBeginsWith, 1, 0,
     &ProgramState::Switches::ShowBeginsWith, "Begins-With", ModuleMain::RGB(0, 192, 0)},
    {"   - Calculating Is-Followed-By matrix...", &EngineExports::IsFollowedBy, &EngineExports::GetIsFollowedBy, 1, 1,
     &ProgramState::Switches::ShowIsFollowedBy, "Is-Followed-By", ModuleMain::RGB(0, 0, 192)},
};

} // namespace

Pipeline::Pipeline(Workspace& ws) : ws_(ws), main_(*ws.Frame) {}

void Pipeline::Log(const QString& text) { main_.WriteLog(Time() + text + CrLf); }
void Pipeline::status(const QString& text) { main_.SetPanel1Text(text); }
void Pipeline::letRun() { ui::Ui().processEvents(); }

bool Pipeline::engineWrote(const EngineExports& e)
{
    const std::string error = EngineClient(e).LastError();
    if (error.empty()) return true;
    Log(" ... " + cp1251::toUnicode(error));
    return false;
}

void Pipeline::ResetForNewGrammar()
{
    ShowExtraneousLists = true;
    GrammarFirst = GrammarLast = 0;
}

// ---- readings of the grammar text ----

// A reading colours the text; a reading for a run also hands the grammar to the engine and
// takes the name the engine found. The status bar shows what it showed before.
void Pipeline::readGrammar(frmGrammar& g, bool engineRun, std::int32_t language)
{
    if (engineRun) ws_.ActiveChild = &g;
    openProcessLog();
    const QString panel = main_.Panel1Text();
    announceReading(g);
    const EngineExports* e = engineRun ? startReadingRun(g, language) : nullptr;
    if (engineRun && !e) {
        g.unsetCursor();
        return status(panel);
    }
    readText(g, e, engineRun);
    if (e && RunRefusal.empty()) takeGrammarName(g, *e);
    else if (e) Log(" ... " + cp1251::toUnicode(RunRefusal));
    status(panel);
}

// A new paragraph of the Process log, when it is shown.
void Pipeline::openProcessLog()
{
    if (!ws_.State.layout.ShowProcess) return;
    if (!ws_.LogWindow) main_.ShowProcessWindow();
    if (!main_.LogBytes().empty()) main_.WriteLog(CrLf);
}

void Pipeline::announceReading(frmGrammar& g)
{
    Log("   - Parsing grammar: " + g.Caption());
    status("Parsing grammar - " + g.Caption());
    g.setCursor(Qt::WaitCursor);
}

// The engine's run begins in the grammar's folder; nullptr when there is no engine. A folder or
// file the engine refuses is left in RunRefusal and the run names no file.
const EngineExports* Pipeline::startReadingRun(frmGrammar& g, std::int32_t language)
{
    const EngineExports* e = Engine();
    if (!e) return nullptr;
    const bool untitled = ModuleMain::NeverSaved(g.Caption()) || g.grmDir.isEmpty();
    const QString dir = untitled ? RunFiles::UntitledFolder(ws_.UntitledWorkFolder) : g.grmDir;
    // The folder in the file system's own bytes, never through the code page.
    const QByteArray folder = fs_name::Bytes(dir);
    const QByteArray file = untitled ? QByteArray() : fs_name::Bytes(g.Caption());
    const EngineClient engine(*e);
    engine.Start(language, folder.toStdString(), ws_.State.switches.BuildActions, ws_.State.switches.BuildTree, ws_.State.switches.BuildNames);
    RunRefusal = engine.LastError();
    g.Run.Begin(RunRefusal.empty() ? folder : QByteArray(), file);
    if (RunRefusal.empty()) main_.SetLogFolder(folder);
    // No result file may take the place of the grammar's own file.
    if (RunRefusal.empty() && !untitled) engine.SetGrammarFile(file.toStdString());
    return e;
}

// The text read and coloured, through the engine's builder when there is an engine; a syntax
// error is left in ParseErrorText and marked in the text.
void Pipeline::readText(frmGrammar& g, const EngineExports* e, bool engineRun)
{
    letRun();
    g.editor->setUpdatesEnabled(false);
    if (!engineRun || !ws_.State.run.FastWork) g.SetFont();
    const readers::Pos savedSelStart = g.rtfText.SelStart();
    if (!engineRun) ws_.ActiveChild = &g;
    const std::shared_ptr<const std::string> shared = readerText(g);
    const std::string& text = *shared;
    ws_.State.run.StyleBase = 0;
    g.ClearErrorList();
    // After a syntax error the caret goes to where the reading stopped.
    readers::Pos caret = savedSelStart;
    {
        Colouring colouring(g.rtfText, ws_.State);
        colouring.SetCaret(0);
        std::string error;
        if (e) {
            BoundBuilder builder(*e);
            colouring.Read(g.iGrmNotation, text, error, &builder, &DerivationTreeHooks(ws_));
            ParseErrorText = error;
        } else {
            colouring.Read(g.iGrmNotation, text, error, nullptr);
        }
        if (!error.empty()) caret = colouring.Caret();
        // Better than where the colouring stopped, which may be a line before the error.
        if (const readers::Pos at = g.ParseAfterSyntaxError(text, error, colouring); at >= 0) caret = at;
        colouring.Finish(progressOn(main_));
    }
    g.unsetCursor();
    main_.DialogOwner()->unsetCursor();
    g.rtfText.SetSelStart(caret);
    g.editor->setUpdatesEnabled(true);
    letRun();
}

// The name the engine took from the text names the run's files, and the grammar when it is a
// valid name; the status panel and the navigation tree show it.
void Pipeline::takeGrammarName(frmGrammar& g, const EngineExports& e)
{
    const std::optional<std::string> named = EngineClient(e).GrammarName();
    if (!named) return;
    const std::string& taken = *named;
    RunRefusal = mv::names::GrammarNameFault(mv::names::ResultBase(taken));
    if (RunRefusal.empty()) g.Run.Accept(taken);
    else Log(" ... " + cp1251::toUnicode(RunRefusal));
    std::string check;
    readers::Grammar_Name(taken, check);
    if (!check.empty()) {
        const bool said = inCommand_ && nameFaultSaid_ == taken;
        if (inCommand_) nameFaultSaid_ = taken;
        if (!said)
            ui::Ui().messageBox(QStringLiteral("Invalid grammar name '") + cp1251::toUnicode(taken) +
                                    QStringLiteral("'. Use next syntax:\r\n"
                                                   "<Grammar_Name> ::= <Letter> { <Letter> | <Digit> | _ }*\r\n"
                                                   "<Letter> ::= A-Z | a-z\r\n"
                                                   "<Digit> ::= 0-9"),
                                ui::AppTitle(), ui::Buttons::Ok, ui::Icon::None);
    } else {
        g.GrammarName = cp1251::toUnicode(taken);
    }
    // As the run's result windows name it; a run that names no file keeps the last valid name.
    const QString shown = g.RunName();
    if (shown.isEmpty()) return;
    main_.SetPanelText(ws_.State.run.ActiveGrammarName, shown + " ");
    if (ws_.State.layout.ShowNavigation && ws_.NavWindow)
        ws_.NavWindow->SetNodeText(ws_.State.run.ActiveGrammarName, shown);
}

void Pipeline::Parse(std::int32_t language)
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g || g->TextEmpty()) return;
    g->Run.Begin({}, {});
    RunRefusal.clear();
    readGrammar(*g, true, language);
}

void Pipeline::ParseGrammarForFonts()
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g || g->TextEmpty()) return;
    readGrammar(*g, false, 0);
}

void Pipeline::ParseAndReport()
{
    ParseErrorText.clear();
    Parse(0);
    if (!ParseErrorText.empty()) reportSyntaxError();
}

void Pipeline::reportSyntaxError()
{
    // The log is drawn with tabs wider than blanks too: its marker line keeps the quoted tabs.
    main_.WriteLog(Time() + " ... syntax error" + CrLf + cp1251::toUnicode(frmError::MarkerUnderTabs(ParseErrorText)));
    main_.RefreshGrammarText(ParseErrorText);
}

void Pipeline::MarkSyntaxErrors(RichText& text, const std::string& source, const std::string& errorText)
{
    if (errorText.empty() || !ws_.ActiveChild) return;
    // The text may lie further down in the rich text (the caller's StyleBase).
    const readers::Pos base = ws_.State.run.StyleBase;
    Colouring colouring(text, ws_.State);
    std::string error = errorText;
    readers::Pos lastEnd = 0;
    while (!error.empty()) {
        ws_.State.run.StyleBase = static_cast<std::int32_t>(base);
        const readers::Pos s = colouring.Caret() - base;
        readers::Pos p = 0;
        if (s + 2 <= static_cast<readers::Pos>(source.size())) {
            const auto lf = source.rfind('\n', static_cast<size_t>(s + 1));
            p = lf == std::string::npos ? 0 : static_cast<readers::Pos>(lf) + 1;
        }
        const auto lastLf = error.rfind('\n');
        const readers::Pos k =
            static_cast<readers::Pos>(lastLf == std::string::npos ? error.size() : error.size() - lastLf - 1);
        if (k == 0) break;
        const auto cr = source.find('\r', static_cast<size_t>(p));
        const readers::Pos e = cr == std::string::npos ? 0 : static_cast<readers::Pos>(cr) + 1;
        readers::Pos q = p + k;
        if (q == e) q = s + 1;
        colouring.ApplyTextsFont(q);
        colouring.ApplyErrorFont(e);
        ws_.State.run.StyleBase = static_cast<std::int32_t>(base + e - 1);
        if (e == 0) break;
        colouring.SetCaret(base + e - 1);
        // Each pass must get further into the text than the one before.
        if (e <= lastEnd) break;
        lastEnd = e;
        const std::string rest = source.substr(static_cast<size_t>(e - 1));
        if (rest.empty()) break;
        std::string next;
        colouring.Read(ws_.ActiveGrammar ? ws_.ActiveGrammar->iGrmNotation : 1, rest, next, nullptr);
        error = next;
    }
    colouring.Finish();
    ws_.State.run.StyleBase = static_cast<std::int32_t>(base);
}

// ---- removal of extraneous symbols ----

void Pipeline::RemoveExtraneousRules(std::int32_t, std::int32_t& head, std::int32_t& tail)
{
    removeExtraneous(false, head, tail);
}

void Pipeline::RemoveExtraneousSymbols()
{
    std::int32_t head = 0, tail = 0;
    removeExtraneous(true, head, tail);
}

// The run's cleaning and the Tools command share every step; the command always shows the
// removed lists and puts the cleaned grammar into the editor.
void Pipeline::removeExtraneous(bool tools, std::int32_t& head, std::int32_t& tail)
{
    Parse(0);
    frmGrammar* g = ws_.ActiveGrammar;
    if (!readingSucceeded()) return;
    const EngineExports* e = Engine();
    if (!g || !e) return;
    Cleaning cleaning{*g, *e, tools};
    identicalRulesStep(cleaning);
    if (!deadNonterminalsStep(cleaning)) return;
    unreachableNonterminalsStep(cleaning, head, tail);
    if (tools) cleanedGrammarToEditor(cleaning, head, tail);
    else if (cleaning.listed) cleanedGrammarDocument(cleaning, head, tail);
}

// False when the reading was refused or failed; the callers stop on ParseErrorText.
bool Pipeline::readingSucceeded()
{
    // The reason is in the log already.
    if (!RunRefusal.empty()) {
        ParseErrorText = RunRefusal;
        return false;
    }
    if (ParseErrorText.empty()) return true;
    reportSyntaxError();
    return false;
}

void Pipeline::identicalRulesStep(Cleaning& c)
{
    main_.WriteLog(Time() + " ... grammar - " + c.g.RunName() + CrLf + Time() +
                   "   - Searching and removing identical rules..." + CrLf);
    status("Searching and removing identical rules");
    letRun();
    std::int32_t ih = 0, it = 0;
    c.e.IdenticalRules(&ih, &it);
}

// False when no rule is alive: the grammar has nothing left to clean.
bool Pipeline::deadNonterminalsStep(Cleaning& c)
{
    main_.WriteLog(Time() + " ... grammar - " + c.g.RunName() + CrLf + Time() + "   - Searching dead nonterminals..." +
                   CrLf);
    status("Searching dead nonterminals");
    letRun();
    std::int32_t dh = 0, dt = 0, ah = 0, at = 0;
    c.e.Alive(&dh, &dt, &ah, &at);
    if (dh != 0 && dt != 0) {
        removeNonterminals(c, dh, dt, QStringLiteral("Dead nonterminals"), " dead nonterminals",
                           ws_.State.switches.ExtDead, QStringLiteral("dead"));
    } else {
        Log(" ... list of nonteminals is empty");
        status("List of dead nonteminals is empty");
    }
    if (ah != 0) return true;
    Log(" ... fatal error: there are no rules in this grammar");
    ParseErrorText = "Fatal error: there are no rules in this grammar";
    main_.RefreshGrammarText(ParseErrorText);
    return false;
}

// The reachable list comes back in head and tail.
void Pipeline::unreachableNonterminalsStep(Cleaning& c, std::int32_t& head, std::int32_t& tail)
{
    Log("   - Searching unreachable nonterminals...");
    status("Searching unreachable nonterminals");
    letRun();
    std::int32_t uh = 0, ut = 0, rh = 0, rt = 0;
    c.e.UnReachable(&uh, &ut, &rh, &rt);
    head = rh;
    tail = rt;
    if (uh != 0 && ut != 0) {
        removeNonterminals(c, uh, ut, QStringLiteral("Unreachable nonterminals"), " unreachable nonterminals",
                           ws_.State.switches.ExtUnreach, QStringLiteral("unreachable"));
    } else {
        Log(" ... list of nonteminals is empty");
        status("List of unreachable nonteminals is empty");
    }
}

// One list of extraneous nonterminals, shown as a document when the lists are wanted, then
// deleted from the grammar.
void Pipeline::removeNonterminals(Cleaning& c, std::int32_t h, std::int32_t t, const QString& docTitle,
                                  const char* fileTitle, const QString& ext, const QString& what)
{
    letRun();
    c.g.RemoveDocument(docTitle);
    QString listed;
    if (c.tools || ShowExtraneousLists) {
        c.listed = true;
        EngineClient(c.e).FileNonterminals(h, t, fileTitle, bytes(ext));
        if (engineWrote(c.e))
            if (frmDocument* d = LoadResultDocument(docTitle, ext)) listed = cp1251::toUnicode(d->rtfText.Text());
    }
    // The command's log shows the removed names too.
    main_.WriteLog((c.tools ? listed : QString()) + Time() + " ... removing " + what + " nonterminals" + CrLf);
    if (what == QLatin1String("dead"))
        status(c.tools ? QStringLiteral("Deleting dead nonterminals") : QStringLiteral("Removing dead nonterminals"));
    else status(QStringLiteral("Removing unreachable nonterminals"));
    letRun();
    c.e.DeleteNonterminals(&h, &t);
}

// The Tools command: the cleaned grammar replaces the editor's text.
void Pipeline::cleanedGrammarToEditor(Cleaning& c, std::int32_t head, std::int32_t tail)
{
    EngineClient(c.e).FileGrammar(head, tail, " grammar after removing extraneous symbols", ".tmp");
    // The text stays as it was when the engine could not print the grammar, and the user is told.
    if (!engineWrote(c.e)) {
        printedGrammarMissing();
        return;
    }
    std::string failure;
    frmGrammar& g = c.g;
    if (const auto cleaned = g.Run.Take(g.Run.ResultName(".tmp"), failure)) {
        g.bHoldUnChanged = true;
        g.rtfText.SetText(*cleaned);
        g.bHoldUnChanged = false;
        g.Tag = -g.Number();
    } else {
        // A run file's failure names its path: the file system's bytes.
        Log(" ... " + fs_name::Text(QByteArray::fromStdString(failure)));
        printedGrammarMissing();
    }
}

// The run, after it showed a removed list: the cleaned rules as a document.
void Pipeline::cleanedGrammarDocument(Cleaning& c, std::int32_t head, std::int32_t tail)
{
    const QString docTitle = QStringLiteral("Grammar after removing extraneous symbols");
    c.g.RemoveDocument(docTitle);
    EngineClient(c.e).FileRules(head, tail, " grammar after removing extraneous symbols", ".tmp");
    if (engineWrote(c.e)) LoadResultDocument(docTitle, QStringLiteral(".tmp"));
}

// ---- result documents ----

frmDocument* Pipeline::LoadResultDocument(const QString& title, const QString& extension)
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g) return nullptr;
    const bool idle = ws_.State.run.Idle;
    ws_.State.run.Idle = false;
    const std::string file = g->Run.ResultName(bytes(extension));
    // A file the engine did not write this time is reported, never shown in its place; the
    // program is left as idle as it was. The ".tmp" listings are read back and removed; the
    // others stay as the run's results, to be saved again from their documents.
    std::string failure;
    const bool scratch = extension == QLatin1String(".tmp");
    std::optional<std::string> text = scratch ? g->Run.Take(file, failure) : g->Run.Read(file, failure);
    if (!text) {
        Log(" ... the result file \"" + cp1251::toUnicode(file) + "\" is missing");
        ws_.State.run.Idle = idle;
        return nullptr;
    }
    frmDocument* d = g->LoadNewDoc(g->RunName(), title);
    ws_.ActiveChild = d;
    // The reading stops at the first line that is not in the listing's notation; what is
    // behind it keeps the texts font.
    d->Show(g->Run.Shown(file), std::move(*text), colourLater(ws_, [](Colouring& c, const std::string& text, frmDocument&, bool) {
        std::string error;
        c.Apply([&](readers::StyleHooks& hooks) { readers::BNFSetDocFonts2(text, error, hooks); });
    }));
    ws_.ActiveChild = g;
    // The user may close the window while the run lets events in.
    const QPointer<frmDocument> kept = d;
    letRun();
    return kept.data();
}

// ---- the run ----

void Pipeline::showMatrixGrid(bool& firstGrid)
{
    if (!firstGrid) return;
    Log(" ... preparing grid params to show the matrixes");
    status("...preparing grid params to show the matrixes");
    if (auto* grid = dynamic_cast<frmGrid*>(ws_.ActiveChild))
        grid->VertText(NonterminalNames, static_cast<int>(NonterminalNames.size()) - 1, TerminalNames,
                       static_cast<int>(TerminalNames.size()) - 2);
    firstGrid = false;
}

void Pipeline::gridStep(const std::string& matrix, int N, int T, int cols, int terminalTitles, int rows,
                        const QString& title, std::int32_t colour, bool& firstGrid)
{
    frmGrammar* g = ws_.ActiveGrammar;
    frmGrid* grid = g->LoadNewGrid(NonterminalNames, N, TerminalNames, T, cols, N + 1, g->RunName(), title);
    ws_.ActiveChild = grid;
    main_.WinOnTop(grid);
    showMatrixGrid(firstGrid);
    grid->ColumnTitles(NonterminalNames, N, TerminalNames, terminalTitles);
    grid->FillGrid(matrix, NonterminalNames, N, rows, RichText::ColourOf(colour));
}

void Pipeline::GetNewParser(std::int32_t language)
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g || g->TextEmpty()) return;
    if (!ws_.State.run.Idle && !main_.IsLL1Run()) return;
    const EngineExports* e = Engine();
    if (!e) return;
    const AreaHeld held(main_);
    analysisRun(g, e, language);
    // The results a person sees as the run ends get their texts now, while the code colouring
    // can show its progress; the others wait until they are seen.
    const QString panel = main_.Panel1Text();
    {
        // The fills are the run's own work, however the run ended.
        const BusyScope busy(ws_.State.run.Idle);
        if (ws_.ActiveGrammar) ws_.ActiveGrammar->FillSeenDocuments();
    }
    status(panel);
}

void Pipeline::analysisRun(frmGrammar* g, const EngineExports* e, std::int32_t language)
{
    startAnalysis(*g);
    std::int32_t first = 0, last = 0;
    RemoveExtraneousRules(language, first, last);
    if (!ParseErrorText.empty()) return analysisFailed();
    preparatoryTransformations(first, last);
    nullableStep(*e);
    nonterminalListStep(*e, first, last);
    std::int32_t N = 0, T = 0;
    markingStep(*e, N, T);
    symbolNamesStep(*g, *e, N, T);
    if (!matricesStep(*e, N, T)) return analysisFailed();
    selectStep(*e);
    resultStep(language);
    // The engine's scratch listing of the run is not left beside the grammar.
    g->Run.Remove(g->Run.ResultName(".tmp"));
    letRun();
    ws_.State.run.Idle = true;
    GrammarFirst = first;
    GrammarLast = last;
}

void Pipeline::startAnalysis(frmGrammar& g)
{
    ws_.State.run.Idle = false;
    g.CloseAllDocuments();
    g.CloseAllGrids();
    ws_.State.run.GrammarIsLL1 = true;
    MatrixFailed = false;
    ParseErrorText.clear();
}

// A run that ends early leaves its reason in the status bar, not the step it was at.
void Pipeline::analysisFailed()
{
    const std::string why = ParseErrorText.substr(0, ParseErrorText.find_first_of("\r\n"));
    status(cp1251::toUnicode(EngineClient::Trimmed(why.data(), why.size())));
}

void Pipeline::nullableStep(const EngineExports& e)
{
    Log("   - Searching nullable rules...");
    status("Searching nullable rules");
    letRun();
    std::int32_t nh = 0, nt = 0;
    e.Nullable(&nh, &nt);
    const bool nullableWritten = engineWrote(e);
    if (nh == 0 || nt == 0) {
        Log(" ... list of rules is empty");
        status("List of rules is empty");
    } else if (ws_.State.switches.ShowNull && nullableWritten) {
        LoadResultDocument(QStringLiteral("Nullable rules"), QStringLiteral(".tmp"));
    }
    letRun();
}

void Pipeline::nonterminalListStep(const EngineExports& e, std::int32_t first, std::int32_t last)
{
    if (ws_.State.switches.ShowNonterminals) {
        EngineClient(e).FileNonterminals(first, last, " list of nonterminals",
                                         bytes(ws_.State.switches.ExtNonterminals));
        if (engineWrote(e)) LoadResultDocument(QStringLiteral("Nonterminals"), ws_.State.switches.ExtNonterminals);
    }
}

void Pipeline::markingStep(const EngineExports& e, std::int32_t& N, std::int32_t& T)
{
    Log("   - Marking grammar...");
    status("Marking grammar");
    letRun();
    std::int32_t R = 0;
    e.NtmNumbering(&N);
    Log(" ... number of nonterminals - " + QString::number(N));
    letRun();
    e.TrmNumbering(&T);
    Log(" ... number of terminals - " + QString::number(T));
    letRun();
    if (T <= 0) main_.RefreshGrammarText("There are no terminals in this grammar.");
    e.RulesNumbering(&R);
    main_.WriteLog(Time() + " ... number of rules - " + QString::number(R) + CrLf + Time() +
                   " ... getting names of nonterminals" + CrLf);
    letRun();
    if (N < 0) N = 0;
    if (T < 0) T = 0;
}

void Pipeline::symbolNamesStep(frmGrammar& g, const EngineExports& e, std::int32_t N, std::int32_t T)
{
    const EngineClient engine(e);
    status("...getting names of nonterminals:");
    NonterminalNames.clear();
    for (const std::string& name : engine.NonterminalNames(N)) NonterminalNames.push_back(cp1251::toUnicode(name));
    letRun();
    Log(" ... getting names of terminals ");
    status("...getting names of terminals:");
    TerminalNames.clear();
    std::string list;
    // The user may close the window while the run lets events in.
    QPointer<frmDocument> terminals;
    if (ws_.State.switches.ShowTerminals) {
        terminals = g.LoadNewDoc(g.RunName(), QStringLiteral("Terminals"));
        ws_.ActiveChild = terminals;
        main_.WinOnTop(terminals);
    }
    const std::vector<std::string> terminalNames = engine.TerminalNames(T);
    for (std::size_t i = 0; i < terminalNames.size(); ++i) {
        const std::string& t = terminalNames[i];
        TerminalNames.push_back(cp1251::toUnicode(t));
        if (ws_.State.switches.ShowTerminals && i > 0) {
            const int c = static_cast<unsigned char>(t[0]);
            std::string number = std::to_string(i);
            if (number.size() < 7) number.insert(0, 7 - number.size(), ' ');
            list += number + std::string(10, ' ') + t + std::string(10, ' ');
            list += c == 10 ? std::string(10, ' ') + "        chr(" : std::string("chr(");
            list += std::to_string(c) + ")\r\n";
        }
    }
    TerminalNames.push_back(QStringLiteral("end marker"));
    letRun();
    if (terminals) {
        // The list itself is read, so that a line-feed or carriage-return terminal stays one
        // character; the box holds it as a line break.
        terminals->SetTextLater(list, colourLater(ws_, [list](Colouring& c, const std::string&, frmDocument&, bool) {
                                    std::string error;
                                    c.Apply([&](readers::StyleHooks& hooks) {
                                        LoneBreakShift shift(list, hooks);
                                        readers::SetTerminalListFont(list, error, shift);
                                    });
                                }));
        ws_.ActiveChild = &g;
        letRun();
    }
}

bool Pipeline::matricesStep(const EngineExports& e, std::int32_t N, std::int32_t T)
{
    const EngineClient engine(e);
    Log("   - Initializing matrixes...");
    status("Initializing matrixes");
    ParseErrorText = engine.InitMatrix();
    MatrixFailed = !ParseErrorText.empty();
    if (!ParseErrorText.empty()) {
        // Logged as the engine words it, after its leading blank.
        main_.WriteLog(Time() + " " + cp1251::toUnicode(ParseErrorText) + CrLf);
        main_.RefreshGrammarText(ParseErrorText);
        return false;
    }
    bool firstGrid = false;
    if (ws_.State.switches.ShowIsEndOf || ws_.State.switches.ShowBeginsWith || ws_.State.switches.ShowIsFollowedBy) {
        ws_.TitlePictures.assign(static_cast<size_t>(N + T) + 2, QPixmap());
        // The titles are measured afresh for every run, so that none is cut.
        ws_.State.layout.TitlesCached = false;
        firstGrid = true;
    }
    for (const MatrixStep& step : matrixSteps) {
        const QString log = QLatin1String(step.log);
        Log(log);
        QString shown = log.mid(5);
        if (shown.endsWith(QLatin1String("..."))) shown.chop(3);
        status(shown);
        letRun();
        (e.*step.compute)();
        letRun();
        if (!step.fetch) continue;
        const int symbolRows = T * step.terminalRows + step.extraRows, rows = N + symbolRows;
        const std::string matrix =
            engine.Matrix(step.fetch, static_cast<std::size_t>(rows), static_cast<std::size_t>(N));
        letRun();
        if (step.show && ws_.State.switches.*step.show)
            gridStep(matrix, N, T, rows + 1, symbolRows, rows, QLatin1String(step.title), step.colour, firstGrid);
    }
    return true;
}

void Pipeline::selectStep(const EngineExports& e)
{
    Log("   - Calculating the Set of select...");
    status("Calculating the Set of select");
    letRun();
    ws_.State.run.GrammarIsLL1 = EngineClient(e).FileSetOfSelect(bytes(ws_.State.switches.ExtSelect));
    const bool selectWritten = engineWrote(e);
    if (!ws_.State.run.GrammarIsLL1) {
        Log(" ... grammar is not LL(1)");
        status("Grammar is not LL(1)");
        letRun();
    }
    if (ws_.State.switches.ShowSelect && selectWritten)
        LoadResultDocument(QStringLiteral("Set of select"), ws_.State.switches.ExtSelect);
}

// The run ends on its result: the parser file, or the verdict of the test.
void Pipeline::resultStep(std::int32_t language)
{
    if (!main_.IsLL1Run() && main_.IsBuildRequested()) ParserCodeStep(language);
    else
        status(ws_.State.run.GrammarIsLL1 ? QStringLiteral("Grammar is LL(1)")
                                          : QStringLiteral("Grammar is not LL(1)"));
}

// ---- the parser code ----

void Pipeline::ParserCodeStep(std::int32_t language)
{
    frmGrammar* g = ws_.ActiveGrammar;
    const EngineExports* e = Engine();
    if (!g || !e) return;
    const std::string failure = generateParser(*e, language);
    const QString grammarName = g->RunName();
    const std::string parserFile = g->Run.ParserName(language);
    // The log, the status bar and the document name the file as it is on disk (the C++
    // targets write their names in lower case).
    const QString title = cp1251::toUnicode(parserFile);
    const QString head = generationLogHead(*g, title);
    // What the engine could not write is a failure, never a parser "kept in file".
    std::string unread;
    std::optional<std::string> code;
    if (failure.empty()) code = g->Run.Read(parserFile, unread);
    if (!code) return parserMissing(head, parserFile, failure);
    parserKept(*g, parserFile, head);
    if (ws_.State.switches.ShowParser) showParserCode(*g, language, grammarName, parserFile, std::move(*code));
}

// The engine writes the parser; what it could not write comes back.
std::string Pipeline::generateParser(const EngineExports& e, std::int32_t language)
{
    Log("   - Getting parser code...");
    status("getting parser code");
    letRun();
    e.TamberlixCode(&language);
    return EngineClient(e).LastError();
}

// The head of the generation's log, for the Process log; the log file and the run's scratch
// listing are removed.
QString Pipeline::generationLogHead(frmGrammar& g, const QString& title)
{
    RunFiles& run = g.Run;
    const std::string logFile = run.ResultName(".log");
    QString head;
    std::string unread;
    if (std::optional<std::string> log = run.Read(logFile, unread)) {
        // Only the head is wanted: the document closes before its text is ever in the box.
        head = cp1251::toUnicode(RichText::AsShown(log->substr(0, 256)).substr(0, 46));
        frmDocument* logDoc = g.LoadNewDoc(g.RunName(), title);
        logDoc->Show(run.Shown(logFile), std::move(*log));
        frmGrammar::CloseResultWindow(logDoc);
    }
    run.Remove(run.ResultName(".tmp"));
    run.Remove(logFile);
    return head;
}

void Pipeline::parserMissing(const QString& head, const std::string& parserFile, const std::string& failure)
{
    const QString why = failure.empty()
                            ? "The parser file \"" + cp1251::toUnicode(parserFile) + "\" was not written."
                            : fs_name::Text(QByteArray::fromStdString(failure));
    main_.WriteLog(Time() + " ..." + head + CrLf + Time() + " ... " + why + CrLf);
    status(why);
    // The status bar is overwritten by the next action: the reason is said where it stays.
    ui::Ui().messageBox(why, ui::AppTitle(), ui::Buttons::Ok, ui::Icon::Exclamation);
}

void Pipeline::parserKept(frmGrammar& g, const std::string& parserFile, const QString& head)
{
    const QString title = cp1251::toUnicode(parserFile);
    g.Run.ParserWritten(parserFile);
    main_.WriteLog(Time() + " ..." + head + CrLf + Time() + " ... The parser code is kept in file " + title + CrLf);
    // An untitled grammar has no folder of its own: the user is told where its files are.
    if (ModuleMain::NeverSaved(g.Caption()))
        Log("   - The files of the untitled grammar are in the folder " + fs_name::Text(g.Run.Folder()));
    status("The parser code is kept in file " + title);
}

// The parser (and the C++ class target's header) as documents of the grammar named
// `grammarName`, coloured by the "Build" button's image: Visual Basic, or C++ and Java alike;
// Fortran and Pascal code is not coloured.
void Pipeline::showParserCode(frmGrammar& g, std::int32_t language, const QString& grammarName,
                              const std::string& parserFile, std::string code)
{
    const QString image = main_.ButtonImage(QStringLiteral("Build"));
    const bool vb = image == QLatin1String("bas");
    const bool cpp = image == QLatin1String("java_") || image == QLatin1String("cc") || image == QLatin1String("cpp");
    const QString title = cp1251::toUnicode(parserFile);
    openCodeDocument(g, grammarName, title, parserFile, std::move(code), vb, cpp);
    status("The parser code is kept in file " + title);
    if (language != 9) return;
    const std::string header = g.Run.HeaderName();
    std::string unread;
    if (auto text = g.Run.Read(header, unread))
        g.frmHeader = openCodeDocument(g, grammarName, cp1251::toUnicode(header), header, std::move(*text), false, true);
}

// One code document, which becomes the grammar's parser window.
frmDocument* Pipeline::openCodeDocument(frmGrammar& g, const QString& grammarName, const QString& docTitle,
                                        const std::string& file, std::string text, bool asVB, bool asCpp)
{
    frmDocument* d = g.LoadNewDoc(grammarName, docTitle);
    ws_.ActiveChild = d;
    frmDocument::Colour colour;
    if (!ws_.State.run.FastWork && (asVB || asCpp)) {
        // Cleared for the rest of the run; its finish sets it again.
        ws_.State.run.Idle = false;
        colour = colourLater(ws_, [this, asVB](Colouring& c, const std::string& text, frmDocument& doc, bool progress) {
            std::optional<CodeProgress> shown;
            if (progress) shown.emplace(ws_.Frame, doc.rtfText, c);
            CodeProgress* host = shown ? &*shown : nullptr;
            c.Apply([&](readers::StyleHooks& hooks) {
                if (asVB) readers::SetVBCodeFonts(text, hooks, host);
                else readers::SetCppCodeFonts(text, hooks, host);
            });
        });
    }
    d->Show(g.Run.Shown(file), std::move(text), std::move(colour));
    d->SetLocked(false);
    g.frmParser = d;
    // The user may close the window while the run lets events in.
    const QPointer<frmDocument> kept = d;
    letRun();
    return kept.data();
}

// ---- commands of the transformation issue ----
