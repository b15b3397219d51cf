// Command dispatch: the Idle guard of every command, the toolbar bracket, the runs of the
// toolbar buttons, the Notation and Build drop-downs and the status-bar panels.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <functional>

#include "frmFind.h"
#include "frmLog.h"
#include "pipeline.h"
#include "recent_files.h"
#include "shell_fixture.h"

namespace {

// Records the pipeline steps the commands start; the LL(1) verdict is scripted.
class RecordingPipeline final : public Pipeline {
public:
    using Pipeline::Pipeline;
    // Each overridden step appends one entry here instead of doing its work, so a test can compare
    // the exact order of steps a command started.
    QStringList calls;
    // Scripted result that GetNewParser writes into GrammarIsLL1; the LL1 test sets it false to
    // reach the "not LL1 grammar" question.
    bool verdictLL1 = true;
    // Scripted result handed back through TryToTransformToLL1's out-parameter; true makes the LL1
    // command take its failure path.
    bool transformFails = false;
    // The grammar the extraneous-symbols step prints into the window; none when empty.
    std::string printed;

    // Recorded as "Parse(n)"; the toolbar transformations expect "Parse(0)" after their step, so a
    // different language argument would fail those cases.
    void Parse(std::int32_t language) override { calls << QStringLiteral("Parse(%1)").arg(language); }
    void ParseAndReport() override { calls << "ParseAndReport"; }
    void GetNewParser(std::int32_t language) override
    {
        // Records nothing while a run is in progress unless the main window says an LL1 run is
        // under way. This lets the LL1 command's second GetNewParser, which comes after the
        // transformation, be recorded, while a click made during another run records nothing.
        if (!ws_.State.run.Idle && !main_.IsLL1Run()) return;
        // The three numbers are the language, the build flag and the LL1 flag, with each bool
        // written as 1 or 0. For example, the Build button on language 1 records
        // "GetNewParser(1,1,0)", and the LL1 button on language 0 records "GetNewParser(0,0,1)".
        calls << QStringLiteral("GetNewParser(%1,%2,%3)")
                     .arg(language)
                     .arg(main_.IsBuildRequested())
                     .arg(main_.IsLL1Run());
        // The verdict goes into the shared run state, so the command that started the parser reads
        // it as if the analysis had produced it.
        ws_.State.run.GrammarIsLL1 = verdictLL1;
    }
    void RemoveExtraneousSymbols() override
    {
        calls << "RemoveExtraneousSymbols";
        // When printed is set, its text replaces the window's text, as a real transformation
        // would. The notation check after the "Extra" click depends on this text being present.
        if (!printed.empty()) ws_.ActiveGrammar->rtfText.SetText(printed);
    }
    void LeftFactoringStep() override { calls << "LeftFactoringStep"; }
    void RecursionLoopsStep() override { calls << "RecursionLoopsStep"; }
    void LeftRecursionStep() override { calls << "LeftRecursionStep"; }
    void BuildDerivationTree() override { calls << "BuildDerivationTree"; }
    void TryToTransformToLL1(bool& failed) override
    {
        calls << "TryToTransformToLL1";
        // Reported through the out-parameter. The LL1 command skips its second GetNewParser when
        // this is true.
        failed = transformFails;
    }
};

// The fixture starts the shell and then swaps in the recording pipeline, so every test begins with
// an empty call list.
class CommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The shell is started before the pipeline is installed, so the recorder only sees steps
        // started by the test itself.
        Start();
        auto p = std::make_unique<RecordingPipeline>(ws());
        // A non-owning pointer, kept before the unique_ptr moves into the main window. It stays
        // valid while that window holds the pipeline.
        pipeline = p.get();
        main()->setPipeline(std::move(p));
    }
    RecordingPipeline* pipeline = nullptr;
};

} // namespace

// Every command marked "Idle only" does nothing while a run is in progress.
TEST_F(CommandsTest, IdleOnlyCommandsDoNothingDuringARun)
{
    // Each command gets something it could act on: a file on disk for the recent list and the open
    // dialog, a selection, find text and clipboard text. If nothing changes, that proves the Idle
    // guard stopped it, not an empty input.
    const QString file = WriteFile("g.grm", "<g> ::= 'x'\n");
    active()->rtfText.SetText("<a> ::= 'b'");
    active()->rtfText.SetSelStart(0);
    active()->rtfText.SetSelLength(3);
    AppSettings().setRecentFile(1, file);
    LoadRecentFileMenu(main()->mnuRecentFile);
    ws().State.find.FindText = "b";
    QApplication::clipboard()->setText("pasted");
    // Queued file answers for any open dialog, three in case several commands would ask.
    ui_->files = {file, file, file};

    // Pairs a trace name with a call, so a failure names the command that broke the guard.
    struct Case {
        const char* name;
        std::function<void(frmMain&)> run;
    };
    const std::vector<Case> cases = {
        {"mnuFileNew", [](frmMain& m) { m.mnuFileNew_Click(); }},
        {"mnuFileOpen", [](frmMain& m) { m.mnuFileOpen_Click(); }},
        {"mnuFileClose", [](frmMain& m) { m.mnuFileClose_Click(); }},
        {"mnuFileCloseResults", [](frmMain& m) { m.mnuFileCloseResults_Click(); }},
        {"mnuFilePageSetup", [](frmMain& m) { m.mnuFilePageSetup_Click(); }},
        {"mnuFilePrint", [](frmMain& m) { m.mnuFilePrint_Click(); }},
        {"mnuRecentFile", [](frmMain& m) { m.mnuRecentFile_Click(1); }},
        {"mnuEditUndo", [](frmMain& m) { m.mnuEditUndo_Click(); }},
        {"mnuEditCopy", [](frmMain& m) { m.mnuEditCopy_Click(); }},
        {"mnuEditPaste", [](frmMain& m) { m.mnuEditPaste_Click(); }},
        {"mnuEditDelete", [](frmMain& m) { m.mnuEditDelete_Click(); }},
        {"mnuEditFind", [](frmMain& m) { m.mnuEditFind_Click(); }},
        {"mnuEditFindNext", [](frmMain& m) { m.mnuEditFindNext_Click(); }},
        {"mnuEditReplace", [](frmMain& m) { m.mnuEditReplace_Click(); }},
        {"mnuViewOptions", [](frmMain& m) { m.mnuViewOptions_Click(); }},
        {"mnuToolsOptions", [](frmMain& m) { m.mnuToolsOptions_Click(); }},
        {"mnuToolsUndo", [](frmMain& m) { m.mnuToolsUndo_Click(); }},
        {"mnuToolsRedo", [](frmMain& m) { m.mnuToolsRedo_Click(); }},
        {"mnuToolsExtraneous", [](frmMain& m) { m.mnuToolsExtraneous_Click(); }},
        {"mnuToolsLeftFactoring", [](frmMain& m) { m.mnuToolsLeftFactoring_Click(); }},
        {"mnuToolsRecursionLoops", [](frmMain& m) { m.mnuToolsRecursionLoops_Click(); }},
        {"mnuToolsLeftRecursion", [](frmMain& m) { m.mnuToolsLeftRecursion_Click(); }},
        {"mnuWindowNewWindow", [](frmMain& m) { m.mnuWindowNewWindow_Click(); }},
        {"mnuWindowDocking", [](frmMain& m) { m.mnuWindowDocking_Click(); }},
        {"mnuWindowCascade", [](frmMain& m) { m.mnuWindowCascade_Click(); }},
        {"mnuWindowTileHorizontal", [](frmMain& m) { m.mnuWindowTileHorizontal_Click(); }},
        {"mnuWindowTileVertical", [](frmMain& m) { m.mnuWindowTileVertical_Click(); }},
        {"mnuWindowArrangeIcons", [](frmMain& m) { m.mnuWindowArrangeIcons_Click(); }},
        {"sbStatusBar panel 0", [](frmMain& m) { m.sbStatusBar_PanelClick("Root  0"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again on each pass, so a command that wrongly cleared the flag cannot let the next
        // case through unguarded.
        ws().State.run.Idle = false;
        // A snapshot of everything a command could change: grammar count, text, selection,
        // docking, Process window, messages and dialogs. It is compared after the call.
        const int grammars = OpenGrammars();
        const std::string text = active()->rtfText.Text();
        const auto selStart = active()->rtfText.SelStart();
        const auto selLength = active()->rtfText.SelLength();
        const bool docking = ws().State.layout.DockingView;
        const bool processShown = main()->ProcessDock()->isVisible();
        const size_t messages = ui_->messages.size(), dialogs = ui_->dialogs.size();
        // The command runs once, with the flag off, and every check below must see the snapshot
        // unchanged.
        c.run(*main());
        EXPECT_FALSE(ws().State.run.Idle);
        EXPECT_EQ(OpenGrammars(), grammars);
        EXPECT_EQ(active()->rtfText.Text(), text);
        EXPECT_EQ(active()->rtfText.SelStart(), selStart);
        EXPECT_EQ(active()->rtfText.SelLength(), selLength);
        EXPECT_EQ(ws().State.layout.DockingView, docking);
        EXPECT_EQ(main()->ProcessDock()->isVisible(), processShown);
        EXPECT_EQ(ui_->messages.size(), messages);
        EXPECT_EQ(ui_->dialogs.size(), dialogs);
        EXPECT_EQ(ui_->printDialogs, 0);
        EXPECT_FALSE(main()->FindDialog().isVisible());
        // The recorded steps are printed on failure, so it shows which pipeline step slipped
        // through.
        EXPECT_TRUE(pipeline->calls.isEmpty()) << pipeline->calls.join(' ').toStdString();
    }
    // Restores Idle so teardown and later tests see a program that is not running.
    ws().State.run.Idle = true;
}

TEST_F(CommandsTest, CutDuringARunCopiesButLeavesTheTextAndSelectAllStillWorks)
{
    active()->rtfText.SetText("abc def");
    // Selects "def": start 4, length 3, in "abc def".
    active()->rtfText.SetSelStart(4);
    active()->rtfText.SetSelLength(3);
    QApplication::clipboard()->clear();
    ws().State.run.Idle = false;
    // During a run, Cut still copies the selection but removes nothing.
    main()->mnuEditCut_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "def");
    EXPECT_EQ(active()->rtfText.Text(), "abc def");
    // Select All is not guarded: it selects all 7 characters even while a run is in progress.
    main()->mnuEditSelectAll_Click();
    EXPECT_EQ(active()->rtfText.SelStart(), 0);
    EXPECT_EQ(active()->rtfText.SelLength(), 7);
    ws().State.run.Idle = true;
    // Once idle, Cut removes the whole selection made by Select All, leaving an empty text.
    main()->mnuEditCut_Click();
    EXPECT_EQ(active()->rtfText.Text(), "");
}

// While a run is in progress, the toolbar's Notation and Tree do nothing, and every click ends
// with the bracket's state.
TEST_F(CommandsTest, TheToolbarBracketRestoresTheStateAfterEveryButton)
{
    active()->rtfText.SetText("<a> ::= 'b'");
    // "Unknown" is not a real button key; it checks that even an unrecognised key passes through
    // the bracket and leaves its state restored.
    const QStringList keys = {"Notation", "Tree", "LL1", "Build", "Extra", "Factoring", "Loops", "Recursion",
                              "Undo", "Redo", "Delete Results", "Copy", "Find", "Unknown"};
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        // Each click starts from state opposite to what the bracket should leave: FastWork on,
        // GrammarIsLL1 false, resizing off and the progress bar showing.
        ws().State.run.FastWork = true;
        ws().State.run.GrammarIsLL1 = false;
        ws().State.layout.ResizeEnabled = false;
        main()->ProgressBar()->setVisible(true);
        main()->tbToolBar_ButtonClick(key);
        EXPECT_TRUE(ws().State.run.Idle);
        EXPECT_TRUE(ws().State.run.GrammarIsLL1);
        // FastWork is expected to stay true, so the bracket keeps the user's Quick mode instead of
        // resetting it.
        EXPECT_TRUE(ws().State.run.FastWork);
        EXPECT_TRUE(ws().State.layout.ResizeEnabled);
        EXPECT_FALSE(main()->LL1Run);
        EXPECT_FALSE(main()->BuildRequested);
        EXPECT_FALSE(main()->ProgressBar()->isVisible());
        // The "Find" key shows the find dialog; hiding it keeps the next key's run clean.
        main()->FindDialog().hide();
    }
    ws().State.run.FastWork = false;
}

TEST_F(CommandsTest, ToolbarRunsStartTheirPipelineSteps)
{
    active()->rtfText.SetText("<a> ::= 'b'");
    struct Case {
        const char* key;
        QStringList calls;
    };
    // Each transformation step is followed by a Parse(0) that reads the result again. Notation and
    // Tree start a single step, and LL1 and Build differ only in the flags passed to GetNewParser.
    const std::vector<Case> cases = {
        {"Notation", {"ParseAndReport"}},
        {"Tree", {"BuildDerivationTree"}},
        {"Extra", {"RemoveExtraneousSymbols", "Parse(0)"}},
        {"Factoring", {"LeftFactoringStep", "Parse(0)"}},
        {"Loops", {"RecursionLoopsStep", "Parse(0)"}},
        {"Recursion", {"LeftRecursionStep", "Parse(0)"}},
        {"LL1", {"GetNewParser(0,0,1)"}},
        {"Build", {"GetNewParser(1,1,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared per case, so each expectation lists only that key's own steps.
        pipeline->calls.clear();
        main()->tbToolBar_ButtonClick(c.key);
        EXPECT_EQ(pipeline->calls, c.calls);
    }
    // A transformation leaves the grammar in the Typical notation.
    active()->iGrmNotation = 3;
    // Gives the extraneous-symbols step a text to print, because a transformation only rewrites
    // the notation when there is a result in the window.
    pipeline->printed = "<a>::=b\r\n";
    main()->tbToolBar_ButtonClick("Extra");
    EXPECT_EQ(active()->iGrmNotation, 1);
    EXPECT_EQ(main()->ButtonImage("Notation"), "Typical");
}

TEST_F(CommandsTest, ATransformationOfAnEmptyTextDoesNothing)
{
    // On an empty window, neither the toolbar nor the menu starts a transformation step.
    main()->tbToolBar_ButtonClick("Extra");
    main()->mnuToolsLeftFactoring_Click();
    EXPECT_TRUE(pipeline->calls.isEmpty());
    // Opening the Tools menu recomputes the entries' enabled state; the check below needs this
    // call to see the empty text.
    main()->mnuTools_Click();
    EXPECT_FALSE(main()->action("mnuToolsExtraneous")->isEnabled());
    // A single character is enough text to enable the transformation entries.
    active()->rtfText.SetText("x");
    main()->mnuTools_Click();
    EXPECT_TRUE(main()->action("mnuToolsExtraneous")->isEnabled());
}

TEST_F(CommandsTest, BuildRefusesTheScriptTargetsAndStartsNoRun)
{
    // Languages 2 and 6 are refused with a message, one for each click, and no parser is started.
    for (int language : {2, 6}) {
        active()->iGrmLanguage = language;
        main()->tbToolBar_ButtonClick("Build");
    }
    EXPECT_TRUE(pipeline->calls.isEmpty());
    ASSERT_EQ(ui_->messages.size(), 2u);
    EXPECT_EQ(ui_->messages[0].text, "Sorry, 'VBScript' is not support yet");
    EXPECT_EQ(ui_->messages[1].text, "Sorry, 'JScript' is not support yet");
    // Language 5 is not refused, so Build starts a parser with the build flag set:
    // "GetNewParser(5,1,0)".
    active()->iGrmLanguage = 5;
    main()->tbToolBar_ButtonClick("Build");
    EXPECT_EQ(pipeline->calls, QStringList{"GetNewParser(5,1,0)"});
}

TEST_F(CommandsTest, LL1AsksOnlyForANonLL1GrammarAndTransformsOnYes)
{
    active()->GrammarName = "Expr";
    // With the scripted verdict true, LL1 finishes without asking anything.
    main()->tbToolBar_ButtonClick("LL1");
    EXPECT_TRUE(ui_->messages.empty());

    pipeline->verdictLL1 = false;
    // The answer queue supplies the reply to the Yes/No question the non-LL1 verdict raises.
    ui_->answers = {ui::No};
    main()->tbToolBar_ButtonClick("LL1");
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0].text, "<Expr> is not LL1 grammar.\r\nTry to transform <Expr> to LL1 type?");
    EXPECT_EQ(ui_->messages[0].buttons, ui::Buttons::YesNo);
    // Answering No still clears the LL1 flag once the click ends.
    EXPECT_FALSE(main()->LL1Run);

    pipeline->calls.clear();
    ui_->answers = {ui::Yes};
    main()->tbToolBar_ButtonClick("LL1");
    // On Yes, the parser is read, the transformation is tried and the parser is read again; the
    // second read is recorded only because the LL1 run flag lets it past the recorder's guard.
    EXPECT_EQ(pipeline->calls, (QStringList{"GetNewParser(0,0,1)", "TryToTransformToLL1", "GetNewParser(0,0,1)"}));
    EXPECT_TRUE(main()->LogText.find("   - Successful transformation <Expr> to LL1 type\r\n") != std::string::npos);

    pipeline->calls.clear();
    // When the transformation fails, the second read is skipped, and the failure goes both to a
    // message box and to the first status panel.
    pipeline->transformFails = true;
    ui_->answers = {ui::Yes};
    main()->tbToolBar_ButtonClick("LL1");
    EXPECT_EQ(pipeline->calls, (QStringList{"GetNewParser(0,0,1)", "TryToTransformToLL1"}));
    EXPECT_EQ(ui_->messages.back().text, "Can not transform <Expr> to LL1 type");
    EXPECT_EQ(main()->Panel1Text(), "Can not transform <Expr> to LL1 type");
}

TEST_F(CommandsTest, TheHelpButtonAnswersWithItsMessage)
{
    // The toolbar's Help answers with a message of its own.
    main()->tbToolBar_ButtonClick("Help");
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0].text, "Sorry, 'Help' button is not support yet");
    // Each Help menu entry adds one message, which brings the count to 3; the text checked is that
    // of the last entry.
    main()->mnuHelpContents_Click();
    main()->mnuHelpSearchForHelpOn_Click();
    ASSERT_EQ(ui_->messages.size(), 3u);
    EXPECT_EQ(ui_->messages[2].text,
              "Unable to display Help Contents. There is no Help associated with this project.");
}

TEST_F(CommandsTest, DeleteResultsDuringATreeBuildInterruptsIt)
{
    frmGrammar* g = active();
    // A tree build in progress: run not idle, tree flagged as allowed and building, progress bar
    // shown.
    ws().State.run.Idle = false;
    g->TreeAllowed = g->TreeBuilding = true;
    main()->ProgressBar()->setVisible(true);
    // Delete Results acts even though Idle is false, stopping the tree build.
    main()->tbToolBar_ButtonClick("Delete Results");
    EXPECT_FALSE(g->TreeBuilding);
    EXPECT_FALSE(g->TreeAllowed);
    // The interruption note is stored for the run to report when it stops.
    EXPECT_EQ(ws().State.run.InterruptMsg, ". Process interrupted by user.");
}

TEST_F(CommandsTest, TheNotationDropDownSetsTheGrammarsNotationAndReadsItAgain)
{
    struct Case {
        int index;
        const char* image;
        const char* ruleEnd;
    };
    // Index 1 is tried again at the end, to show that moving back from "MSDN with ;" restores the
    // line-break rule ends.
    for (const Case& c : {Case{1, "Typical", "\r"}, Case{2, "w3c", "\r"}, Case{3, "MSDN", "\r"},
                          Case{4, "MSDN with ;", ";"}, Case{1, "Typical", "\r"}}) {
        SCOPED_TRACE(c.index);
        pipeline->calls.clear();
        // 12 is the toolbar index passed for the Notation drop-down; the second argument is the
        // chosen notation, 1 to 4.
        main()->tbToolBar_ButtonMenuClick(12, c.index);
        EXPECT_EQ(active()->iGrmNotation, c.index);
        EXPECT_EQ(main()->ButtonImage("Notation"), c.image);
        EXPECT_EQ(ws().State.run.RuleEnd1, c.ruleEnd);
        // The rule ends come in pairs: "\r" with "\n" for notations 1 to 3, and ";" with ";" for
        // notation 4.
        EXPECT_EQ(ws().State.run.RuleEnd2, c.ruleEnd == QString("\r") ? QString("\n") : QString(";"));
        EXPECT_EQ(pipeline->calls, QStringList{"ParseAndReport"});
        EXPECT_TRUE(ws().State.run.Idle);
    }
    // The program's stored notation stays 1, because with a grammar open the choice goes to that
    // grammar.
    EXPECT_EQ(ws().State.switches.CurNotation, 1);

    // During a run the choice is stored but nothing is read.
    pipeline->calls.clear();
    ws().State.run.Idle = false;
    // During a run the grammar takes notation 2, but ParseAndReport is not started.
    main()->tbToolBar_ButtonMenuClick(12, 2);
    EXPECT_EQ(active()->iGrmNotation, 2);
    EXPECT_TRUE(pipeline->calls.isEmpty());
}

TEST_F(CommandsTest, TheBuildDropDownSetsTheLanguageAndRunsTheAnalysis)
{
    // Image names indexed by language; index 0 is never used because the loop runs from 1 to 9.
    const char* images[] = {"", "bas", "vbs", "f90", "for", "java_", "js", "pas", "cc", "cpp"};
    for (int language = 1; language <= 9; ++language) {
        SCOPED_TRACE(language);
        pipeline->calls.clear();
        ui_->messages.clear();
        // 25 is the toolbar index passed for the Build drop-down; the second argument is the
        // language.
        main()->tbToolBar_ButtonMenuClick(25, language);
        EXPECT_EQ(active()->iGrmLanguage, language);
        EXPECT_EQ(main()->ButtonImage("Build"), images[language]);
        // The drop-down starts the analysis without the build flag, as "GetNewParser(n,0,0)".
        // Unlike the Build button, it does this even for languages 2 and 6.
        EXPECT_EQ(pipeline->calls, QStringList{QStringLiteral("GetNewParser(%1,0,0)").arg(language)});
        // Languages 2 and 6 still add their one message, while the analysis goes ahead.
        EXPECT_EQ(ui_->messages.size(), language == 2 || language == 6 ? 1u : 0u);
    }
    // The program's own language stays 1 while a grammar is open.
    EXPECT_EQ(ws().State.switches.CurLanguage, 1);
}

TEST_F(CommandsTest, WithoutAGrammarTheDropDownsSetTheProgramsChoice)
{
    // With no grammar window, both choices go to the program's switches and nothing is parsed.
    main()->UnloadGrammar(active());
    main()->tbToolBar_ButtonMenuClick(25, 7);
    main()->tbToolBar_ButtonMenuClick(12, 4);
    EXPECT_EQ(ws().State.switches.CurLanguage, 7);
    EXPECT_EQ(ws().State.switches.CurNotation, 4);
    // Choosing notation 4 sets the rule end to ";" even without a grammar.
    EXPECT_EQ(ws().State.run.RuleEnd1, ";");
    EXPECT_TRUE(pipeline->calls.isEmpty());
    // A new window takes the program's stored choices: language 7, whose image is "pas", and
    // notation 4.
    frmGrammar* g = main()->AddGrammarWindow(QString());
    EXPECT_EQ(g->iGrmLanguage, 7);
    EXPECT_EQ(g->iGrmNotation, 4);
    EXPECT_EQ(main()->ButtonImage("Build"), "pas");
}

TEST_F(CommandsTest, QuickModeSwitchesTheImageAndFastWork)
{
    // Quick toggles FastWork and its image, green when on and yellow when off.
    main()->tbToolBar_ButtonClick("Quick");
    EXPECT_TRUE(ws().State.run.FastWork);
    EXPECT_EQ(main()->ButtonImage("Quick"), "Quick_green");
    main()->tbToolBar_ButtonClick("Quick");
    EXPECT_FALSE(ws().State.run.FastWork);
    EXPECT_EQ(main()->ButtonImage("Quick"), "Quick_yellow");
    // Only one Parse(0) is recorded across the two clicks.
    EXPECT_EQ(pipeline->calls, QStringList{"Parse(0)"});

    // With no grammar window only the image and the flag change.
    main()->UnloadGrammar(active());
    pipeline->calls.clear();
    main()->tbToolBar_ButtonClick("Quick");
    EXPECT_TRUE(ws().State.run.FastWork);
    EXPECT_TRUE(pipeline->calls.isEmpty());
    // Turned off again so later tests start in normal mode.
    ws().State.run.FastWork = false;
}

TEST_F(CommandsTest, QuickModeKeepsTheSelectionAndPutsTheTextInThePlainFont)
{
    RichText& t = active()->rtfText;
    t.SetText("<a> ::= 'b'");
    t.SetSelStart(0);
    t.SetSelLength(3);
    // Colours the first three characters, so the check below can see them take the plain font's
    // colour.
    t.SetSelColor(ModuleMain::RGB(0, 0, 128));
    // A selection of 4 characters from position 2, which Quick mode must leave where it is.
    t.SetSelStart(2);
    t.SetSelLength(4);
    main()->tbToolBar_ButtonClick("Quick");
    EXPECT_EQ(t.SelStart(), 2);
    EXPECT_EQ(t.SelLength(), 4);
    t.SetSelStart(0);
    // Selects the whole text, so SelColor reports one colour for all of it: the plain text font's
    // colour.
    t.SetSelLength(t.TextLength());
    EXPECT_EQ(t.SelColor(), ws().State.switches.Fonts.TextsFont.FontColor);
    ws().State.run.FastWork = false;
}

TEST_F(CommandsTest, StatusPanelClicks)
{
    main()->AddGrammarWindow(QString());
    // The panel text carries a number. "Root  1" activates grammar 1, both as the MDI area's
    // active subwindow and as the active grammar.
    main()->sbStatusBar_PanelClick("Root  1");
    EXPECT_EQ(main()->MdiArea()->activeSubWindow(), ws().GrammarAt(1)->subWindow());
    EXPECT_EQ(active(), ws().GrammarAt(1));

    EXPECT_FALSE(main()->ProcessDock()->isVisible());
    // "Root  0" toggles the Process window and keeps the View menu's check mark in step with it.
    main()->sbStatusBar_PanelClick("Root  0");
    EXPECT_TRUE(main()->ProcessDock()->isVisible());
    EXPECT_TRUE(main()->action("mnuViewProcess")->isChecked());
    main()->sbStatusBar_PanelClick("Root  0");
    EXPECT_FALSE(main()->ProcessDock()->isVisible());

    // Unknown numbers only lay the frame out again.
    main()->sbStatusBar_PanelClick("Root  9");
    main()->sbStatusBar_PanelClick("Root");
    EXPECT_EQ(active(), ws().GrammarAt(1));
    EXPECT_FALSE(main()->ProcessDock()->isVisible());
}

// A long file's text comes into its window in a document of its own once read: typing there
// still enables Undo without a menu opening, also when the file is opened as at the start.
TEST_F(CommandsTest, TypingInALongOpenedFileEnablesUndo)
{
    std::string text;
    while (text.size() < 300 * 1024) text += "<a> ::= 'x' <b>\n<b> ::= 'y'\n";
    const QString file = WriteFile("long.grm", text);
    ui_->files = {file};
    // The same file is opened twice, once through the File menu and once as at start-up; both
    // paths must wire up Undo the same way.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"menu", [&] { main()->action("mnuFileOpen")->trigger(); }},
        {"start", [&] { main()->OpenGrammarFolder(file); }},
    };
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        open();
        ASSERT_EQ(active()->Caption(), file);
        // Lets queued updates run, so the text that arrives after reading can settle before Undo
        // is checked.
        QApplication::processEvents();
        // Freshly loaded text gives nothing to undo.
        EXPECT_FALSE(main()->action("mnuEditUndo")->isEnabled());
        active()->rtfText.SetSelStart(0);
        // Typing one character at the start should enable Undo once events are processed.
        active()->rtfText.SetSelText("!");
        QApplication::processEvents();
        EXPECT_TRUE(main()->action("mnuEditUndo")->isEnabled());
        // Clears the changed state the typed character left, before the file is opened the second
        // way.
        active()->MarkSaved();
    }
}

// No menu is opened here: a key works as soon as the window's state allows its command.
TEST_F(CommandsTest, ShortcutsFollowTheActiveWindowWithoutAMenuOpening)
{
    // A new untitled window must become active, not grammar 1.
    main()->mnuFileNew_Click();
    QApplication::processEvents();
    ASSERT_NE(active(), ws().GrammarAt(1));
    // An empty untitled window can neither be saved nor searched.
    EXPECT_FALSE(main()->action("mnuFileSave")->isEnabled());
    EXPECT_FALSE(main()->action("mnuEditFind")->isEnabled());
    // Typing text enables Save, Find, Find Next, Replace and Undo without a menu being opened.
    active()->rtfText.SetSelText("<a> ::= 'x'");
    for (const char* name : {"mnuFileSave", "mnuEditFind", "mnuEditFindNext", "mnuEditReplace", "mnuEditUndo"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(main()->action(name)->isEnabled());
    }
    // An untitled grammar asks for a name, so Save shows the "Save Grammar" dialog.
    main()->action("mnuFileSave")->trigger();
    ASSERT_EQ(ui_->dialogs.size(), 1u);
    EXPECT_EQ(ui_->dialogs[0].title, "Save Grammar");

    // An opened file's text enables finding at once.
    const QString file = WriteFile("g.grm", "<g> ::= 'x'\n");
    ui_->files = {file};
    main()->action("mnuFileOpen")->trigger();
    ASSERT_EQ(active()->Caption(), file);
    EXPECT_TRUE(main()->action("mnuEditFind")->isEnabled());
    // Copy waits for a selection; selecting the first three characters enables it.
    EXPECT_FALSE(main()->action("mnuEditCopy")->isEnabled());
    active()->rtfText.SetSelStart(0);
    active()->rtfText.SetSelLength(3);
    EXPECT_TRUE(main()->action("mnuEditCopy")->isEnabled());
}

TEST_F(CommandsTest, MenusOpenWithTheirEntriesEnabledByTheSituation)
{
    // Opening a menu recomputes its entries. Each check below comes after a menu click, because
    // that click is what refreshes the state.
    main()->mnuFile_Click();
    EXPECT_TRUE(main()->action("mnuFileClose")->isEnabled());
    EXPECT_FALSE(main()->action("mnuFileSave")->isEnabled());  // untitled, unchanged
    EXPECT_FALSE(main()->action("mnuFileSaveParser")->isEnabled());
    active()->rtfText.SetSelText("x");
    main()->mnuFile_Click();
    EXPECT_TRUE(main()->action("mnuFileSave")->isEnabled());
    active()->GrammarName = "Expr";
    main()->mnuFile_Click();
    // Save As names the grammar in its text.
    EXPECT_EQ(main()->action("mnuFileSaveAs")->text(), "Save <Expr> grammar &As");

    main()->mnuEdit_Click();
    EXPECT_TRUE(main()->action("mnuEditFind")->isEnabled());
    EXPECT_FALSE(main()->action("mnuEditCopy")->isEnabled());
    // Select All creates a selection, so the next Edit menu click enables Copy.
    main()->mnuEditSelectAll_Click();
    main()->mnuEdit_Click();
    EXPECT_TRUE(main()->action("mnuEditCopy")->isEnabled());

    // Marked saved so that unloading meets no unsaved change to ask about.
    active()->MarkSaved();
    main()->UnloadGrammar(active());
    main()->mnuFile_Click();
    main()->mnuEdit_Click();
    main()->mnuWindow_Click();
    // With no grammar window, every entry that acts on a grammar is disabled, including Paste and
    // Docking.
    for (const char* n : {"mnuFileClose", "mnuFileSave", "mnuFileSaveAs", "mnuFilePrint", "mnuEditFind",
                          "mnuEditPaste", "mnuWindowCascade", "mnuWindowDocking"})
        EXPECT_FALSE(main()->action(n)->isEnabled()) << n;
}

TEST_F(CommandsTest, ArrangeIconsMinimizesEveryGrammarAndHidesTheProcessWindow)
{
    main()->AddGrammarWindow(QString());
    // The Process window is shown first, so hiding it is a result of Arrange Icons.
    main()->mnuViewProcess_Click();
    ASSERT_TRUE(main()->ProcessDock()->isVisible());
    main()->mnuWindowArrangeIcons_Click();
    EXPECT_FALSE(main()->ProcessDock()->isVisible());
    EXPECT_TRUE(ws().GrammarAt(1)->subWindow()->isMinimized());
    EXPECT_TRUE(ws().GrammarAt(2)->subWindow()->isMinimized());
}

TEST_F(CommandsTest, TilingTurnsTheDockingViewOff)
{
    main()->AddGrammarWindow(QString());
    main()->mnuWindowTileVertical_Click();
    EXPECT_FALSE(ws().State.layout.DockingView);
    EXPECT_FALSE(main()->action("mnuWindowDocking")->isChecked());
    // Vertical tiling places the two windows side by side without overlap, and it turns the
    // docking view off.
    const QRect a = ws().GrammarAt(1)->subWindow()->geometry(), b = ws().GrammarAt(2)->subWindow()->geometry();
    EXPECT_FALSE(a.intersects(b));
    main()->mnuWindowDocking_Click();
    EXPECT_TRUE(ws().State.layout.DockingView);
}

TEST_F(CommandsTest, PrintOffersTheSelectionOnlyWhenThereIsOne)
{
    active()->rtfText.SetText("abc");
    // The first print has no selection and the second has two characters selected; the bool in
    // each request records whether the selection was offered.
    main()->mnuFilePrint_Click();
    active()->rtfText.SetSelStart(0);
    active()->rtfText.SetSelLength(2);
    main()->mnuFilePrint_Click();
    main()->mnuFilePageSetup_Click();
    ASSERT_EQ(ui_->printRequests.size(), 3u);
    // Each request is its title paired with whether printing the selection was offered.
    EXPECT_EQ(ui_->printRequests[0], std::make_pair(QString("Print"), false));
    EXPECT_EQ(ui_->printRequests[1], std::make_pair(QString("Print"), true));
    EXPECT_EQ(ui_->printRequests[2].first, "Page Setup");
}

TEST_F(CommandsTest, ExitWithAChangedGrammarAnsweredCancelKeepsTheProgram)
{
    active()->rtfText.SetText("<a> ::= 'x'");
    // The changed grammar makes Exit ask; answering Cancel keeps the window, the grammar and its
    // text.
    ui_->answers = {ui::Cancel};
    main()->mnuFileExit_Click();
    EXPECT_TRUE(main()->isVisible());
    // The cancel flag is not left set afterwards.
    EXPECT_FALSE(ws().State.run.CloseCancelled);
    EXPECT_EQ(OpenGrammars(), 1);
    EXPECT_EQ(active()->rtfText.Text(), "<a> ::= 'x'");
}

TEST_F(CommandsTest, TheProcessWindowKeepsItsHeightAndTheTipSaysHowToSeeIt)
{
    EXPECT_EQ(main()->Panel1()->toolTip(), "Click to see the Process window");
    // The starting height of the Process window, in twips.
    EXPECT_EQ(ws().State.layout.LogHeight, 1388);
    main()->mnuViewProcess_Click();
    EXPECT_EQ(main()->Panel1()->toolTip(), "Click to hide the Process window");
    // Resizing the dock to 120 pixels stores the height converted to twips, 120 times
    // TwipsPerPixel.
    main()->ProcessDock()->resize(main()->ProcessDock()->width(), 120);
    EXPECT_EQ(ws().State.layout.LogHeight, static_cast<std::int32_t>(120 * frmMain::TwipsPerPixel()));
}

// A click during a run (the run lets events through) starts no second run and leaves the
// run's guard in place.
TEST_F(CommandsTest, ToolbarClicksDuringARunStartNothingAndKeepTheGuard)
{
    active()->rtfText.SetText("<a> ::= 'b'");
    // Includes the Quick, Delete Results and Help keys. During a run, none of them may clear the
    // run guard or start a step.
    for (const char* key : {"LL1", "Build", "Notation", "Tree", "Extra", "Undo", "Copy", "Quick", "Delete Results", "Help"}) {
        SCOPED_TRACE(key);
        ws().State.run.Idle = false;
        // Starting values the bracket would overwrite; they must stay as they are, because the
        // guard stops the click before the bracket runs.
        ws().State.run.GrammarIsLL1 = false;
        ws().State.run.FastWork = false;
        main()->tbToolBar_ButtonClick(key);
        EXPECT_FALSE(ws().State.run.Idle);
        EXPECT_FALSE(ws().State.run.GrammarIsLL1);
        EXPECT_FALSE(main()->LL1Run);
        EXPECT_FALSE(ws().State.run.FastWork);
        EXPECT_TRUE(pipeline->calls.isEmpty()) << pipeline->calls.join(' ').toStdString();
    }
    ws().State.run.Idle = false;
    // During a run, the Build drop-down stores language 5 but starts no analysis and leaves Idle
    // off.
    main()->tbToolBar_ButtonMenuClick(25, 5);
    EXPECT_EQ(active()->iGrmLanguage, 5);
    EXPECT_TRUE(pipeline->calls.isEmpty());
    EXPECT_FALSE(ws().State.run.Idle);
    // Restores the idle state and the LL1 verdict the other tests expect.
    ws().State.run.Idle = true;
    ws().State.run.GrammarIsLL1 = true;
}

TEST_F(CommandsTest, EditCommandsActOnTheActiveChildsText)
{
    RichText& t = active()->rtfText;
    // "\r\n" counts as two characters, so start 5 and length 3 select "def".
    t.SetText("abc\r\ndef");
    t.SetSelStart(5);
    t.SetSelLength(3);
    main()->mnuEditCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "def");
    // Delete removes the selection and leaves "abc\r\n".
    main()->mnuEditDelete_Click();
    EXPECT_EQ(t.Text(), "abc\r\n");
    main()->mnuEditPaste_Click();
    EXPECT_EQ(t.Text(), "abc\r\ndef");
    // Undo reverses the paste that came just before.
    main()->mnuEditUndo_Click();
    EXPECT_EQ(t.Text(), "abc\r\n");
    QApplication::clipboard()->setText(QString::fromUtf8("\xD1\x8F"));  // я
    main()->mnuEditPaste_Click();
    // The pasted character arrives in the text as the single byte 0xFF.
    EXPECT_EQ(t.Text(), "abc\r\n\xFF");
}

// The toolbar's Cut, Copy and Paste are never disabled: with nothing selected to cut or copy, or
// no text to paste, they leave the clipboard and the text as they are, as the Edit menu would.
TEST_F(CommandsTest, EditButtonsWithNothingToActOnChangeNothing)
{
    RichText& t = active()->rtfText;
    t.SetText("abc def");
    // Sets only the start, so the selection is empty.
    t.SetSelStart(2);
    QApplication::clipboard()->setText("kept");
    for (const char* key : {"Copy", "Cut"}) {
        SCOPED_TRACE(key);
        main()->tbToolBar_ButtonClick(key);
        EXPECT_EQ(QApplication::clipboard()->text(), "kept");
        EXPECT_EQ(t.Text(), "abc def");
    }
    // With the clipboard empty, Paste keeps the text and the "def" selection.
    QApplication::clipboard()->clear();
    t.SetSelStart(4);
    t.SetSelLength(3);
    main()->tbToolBar_ButtonClick("Paste");
    EXPECT_EQ(t.Text(), "abc def");
    EXPECT_EQ(t.SelText(), "def");
}

TEST_F(CommandsTest, TheViewMenuTogglesTheBarsAndTheNavigationWindow)
{
    // The menu inverts the check mark as it is clicked; the command follows it.
    main()->action("mnuViewToolbar")->setChecked(false);
    // Hiding the toolbar hides both the main toolbar and the grammar toolbar.
    main()->mnuViewToolbar_Click();
    EXPECT_FALSE(main()->ToolBar()->isVisible());
    EXPECT_FALSE(main()->GrammarToolBar()->isVisible());
    main()->action("mnuViewStatusBar")->setChecked(false);
    main()->mnuViewStatusBar_Click();
    EXPECT_FALSE(main()->statusBar()->isVisible());

    ASSERT_TRUE(main()->NavigationDock()->isVisible());
    // The navigation command flips the window's visibility and sets its own check mark to match.
    main()->mnuViewNavigation_Click();
    EXPECT_FALSE(main()->NavigationDock()->isVisible());
    EXPECT_FALSE(main()->action("mnuViewNavigation")->isChecked());
    main()->mnuViewNavigation_Click();
    EXPECT_TRUE(main()->NavigationDock()->isVisible());
    EXPECT_TRUE(main()->action("mnuViewNavigation")->isChecked());
}

// The dock's own close button: the grammar window takes the room the dock gave up.
TEST_F(CommandsTest, ClosingTheNavigationWindowLeavesNoGap)
{
    // The window is shown and events are processed, so real layout sizes exist before widths are
    // measured.
    main()->show();
    QApplication::processEvents();
    ASSERT_TRUE(ws().State.layout.DockingView);
    ASSERT_TRUE(main()->NavigationDock()->isVisible());
    QWidget* viewport = main()->MdiArea()->viewport();
    const int before = viewport->width();
    // Closing the dock itself, not through the menu, must widen the viewport, and the active
    // grammar must fill it from its origin.
    main()->NavigationDock()->close();
    QApplication::processEvents();
    ASSERT_GT(viewport->width(), before);
    EXPECT_EQ(active()->subWindow()->geometry(), QRect(QPoint(0, 0), viewport->size()));
    // Showing the navigation window again restores the original width, and the grammar window
    // resizes to match.
    main()->mnuViewNavigation_Click();
    QApplication::processEvents();
    EXPECT_EQ(viewport->width(), before);
    EXPECT_EQ(active()->subWindow()->geometry(), QRect(QPoint(0, 0), viewport->size()));
}

TEST_F(CommandsTest, ACheckedEntryRefusedDuringARunKeepsItsMark)
{
    ws().State.run.Idle = false;
    // trigger() toggles the check mark; the refused command must put it back, and the docking view
    // must stay on.
    main()->action("mnuWindowDocking")->trigger();
    EXPECT_TRUE(main()->action("mnuWindowDocking")->isChecked());
    EXPECT_TRUE(ws().State.layout.DockingView);
    ws().State.run.Idle = true;
    // With ShowProcess false, triggering the Process entry leaves it unchecked.
    ws().State.layout.ShowProcess = false;
    main()->action("mnuViewProcess")->trigger();
    EXPECT_FALSE(main()->action("mnuViewProcess")->isChecked());
    // Restored so later tests see the Process setting they expect.
    ws().State.layout.ShowProcess = true;
}

// The commands follow the active window as it changes, before any menu is opened: closing the
// last grammar leaves nothing that acts on one enabled, and a new grammar enables them again.
TEST_F(CommandsTest, TheCommandsFollowTheActiveWindowWithoutAMenuOpened)
{
    // Commands that need a grammar window. Their enabled state is checked only after events are
    // processed, with no menu opened.
    const char* const grammarCommands[] = {"mnuFileClose", "mnuFilePrint", "mnuWindowCascade", "mnuWindowTileVertical"};
    main()->show();
    // Unloading the last grammar must disable every one of them.
    main()->UnloadGrammar(active());
    QApplication::processEvents();
    for (const char* name : grammarCommands) EXPECT_FALSE(main()->action(name)->isEnabled()) << name;
    // Adding a new grammar window enables them again.
    main()->AddGrammarWindow(QString());
    QApplication::processEvents();
    for (const char* name : grammarCommands) EXPECT_TRUE(main()->action(name)->isEnabled()) << name;
}
