// The three transformation commands of the Tools menu on the grammar text, through the
// program's own processing and the engine library.
#include <QDir>
#include <QFileInfo>
#include <QAction>
#include <QPlainTextEdit>

#include <algorithm>

#include "frmDocument.h"
#include "processing_fixture.h"

namespace {

using ToolsStepsTest = ProgramTest;

struct Case {
    const char* name;
    void (frmMain::*command)();
    const char* grammar;
    std::vector<const char*> links;  // log lines of the chain, in order
    const char* text;                // the text the command leaves
};

const Case cases[] = {
    {"left factoring", &frmMain::mnuToolsLeftFactoring_Click, "<S> ::= a b | a c\n", {" ... left factoring"},
     "<S>::=a<$S_a>\r\n<$S_a>::=b\r\n      |c\r\n"},
    // A grammar without recursion still goes through the loop reduction.
    {"recursion loops", &frmMain::mnuToolsRecursionLoops_Click, "<S> ::= a b | a c\n",
     {" ... left factoring", " ... reducing left recursion loops"}, "<S>::=a<$S_a>\r\n<$S_a>::=b\r\n      |c\r\n"},
    {"left recursion", &frmMain::mnuToolsLeftRecursion_Click, "<E> ::= <E> + i | i\n",
     {" ... left factoring", " ... reducing left recursion loops", " ... eliminating immediate left recursion"},
     "<E>::=i<$E>\r\n<$E>::=+i<$E>\r\n      |\r\n"},
};

TEST_F(ToolsStepsTest, EachCommandRunsItsChainAndPutsThePrintedGrammarIntoTheWindow)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetText(c.grammar);
        const std::string before = Text();
        main()->LogText.clear();
        (main()->*c.command)();
        EXPECT_EQ(Text(), c.text);
        EXPECT_TRUE(active()->Changed());
        std::size_t at = Log().find("   - Try to transform grammar to LL(1)...");
        ASSERT_NE(at, std::string::npos);
        for (const char* link : c.links) {
            at = Log().find(link, at);
            EXPECT_NE(at, std::string::npos) << link;
        }
        // Only the printed grammar's file was written, and it is gone.
        EXPECT_TRUE(QDir(QDir::currentPath()).entryList({"*.tmp"}, QDir::Files).isEmpty());
        main()->mnuToolsUndo_Click();
        EXPECT_EQ(Text(), before);
    }
}

// Tools/Undo takes a transformation back; Edit/Undo holds only the user's own edits, never the
// texts font that a command lays over the whole text: after a command there is nothing to undo,
// and after the Quick button one Edit/Undo takes back the last typing.
TEST_F(ToolsStepsTest, EditUndoTakesBackTypingNotTheFontsACommandLaysOver)
{
    SetText("<E> ::= <E> + i | i\n");
    main()->tbToolBar_ButtonClick("Recursion");
    const std::string transformed = Text();
    ASSERT_EQ(transformed, "<E>::=i<$E>\r\n<$E>::=+i<$E>\r\n      |\r\n");
    main()->mnuEdit_Click();
    EXPECT_FALSE(main()->action("mnuEditUndo")->isEnabled());

    QPlainTextEdit* e = active()->editor;
    e->moveCursor(QTextCursor::End);
    e->insertPlainText("<F> ::= f\n");
    main()->tbToolBar_ButtonClick("Quick");
    ASSERT_TRUE(ws().State.run.FastWork);
    main()->mnuEdit_Click();
    ASSERT_TRUE(main()->action("mnuEditUndo")->isEnabled());
    main()->mnuEditUndo_Click();
    EXPECT_EQ(Text(), transformed);
    main()->mnuEdit_Click();
    EXPECT_FALSE(main()->action("mnuEditUndo")->isEnabled());
}

TEST_F(ToolsStepsTest, UsersExtensionNamesThePrintedFile)
{
    ws().State.switches.ExtFact = ".fct";
    SetText("<S> ::= a b | a c\n");
    main()->mnuToolsLeftFactoring_Click();
    EXPECT_EQ(Text(), "<S>::=a<$S_a>\r\n<$S_a>::=b\r\n      |c\r\n");
    EXPECT_FALSE(QFileInfo::exists("S.fct"));
}

TEST_F(ToolsStepsTest, ACommandThatCannotPrintItsGrammarSaysSoAndLeavesTheText)
{
    // A folder in the way of the printed grammar's file: the engine cannot write it.
    ASSERT_TRUE(QDir().mkpath(Path("S.tmp")));
    std::vector<std::pair<const char*, void (frmMain::*)()>> commands{
        {"extraneous symbols", &frmMain::mnuToolsExtraneous_Click}};
    for (const Case& c : cases) commands.emplace_back(c.name, c.command);
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        SetText("<S> ::= a b | a c | <U>\n<U> ::= <U> u\n");
        const std::string before = Text();
        ui_->messages.clear();
        (main()->*command)();
        EXPECT_EQ(Text(), before);
        EXPECT_FALSE(active()->Changed());
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_EQ(ui_->messages[0].text, "The transformed grammar could not be loaded; the text is unchanged.");
    }
}

// Only a grammar the command printed is in the Typical notation: a command that left the text
// as it was leaves its notation too, so that the next reading reads it as written.
TEST_F(ToolsStepsTest, ACommandThatLeavesTheTextLeavesItsNotation)
{
    struct Failure {
        const char* name;
        const char* text;  // W3C
        bool blockPrint;
    };
    const Failure failures[] = {
        {"syntax error", "S ::= 'a' T\nT ::= 'b' | ( 'c'\n", false},
        {"printed grammar not written", "S ::= 'a' 'b' | 'a' 'c'\n", true},
    };
    const std::pair<const char*, void (frmMain::*)()> commands[] = {
        {"extraneous symbols", &frmMain::mnuToolsExtraneous_Click},
        {"left factoring", &frmMain::mnuToolsLeftFactoring_Click},
        {"recursion loops", &frmMain::mnuToolsRecursionLoops_Click},
        {"left recursion", &frmMain::mnuToolsLeftRecursion_Click},
    };
    for (const Failure& f : failures) {
        // A folder in the way of the printed grammar's file: the engine cannot write it.
        if (f.blockPrint) {
            ASSERT_TRUE(QDir().mkpath(Path("S.tmp")));
        }
        for (const auto& [name, command] : commands) {
            SCOPED_TRACE(std::string(f.name) + ", " + name);
            SetText(f.text);
            active()->iGrmNotation = 2;
            active()->NotationLanguageSwitch();
            const std::string before = Text();
            (main()->*command)();
            EXPECT_EQ(Text(), before);
            EXPECT_EQ(active()->iGrmNotation, 2);
            EXPECT_EQ(main()->ButtonImage("Notation"), "w3c");
        }
    }
    // Printed, the grammar is in the Typical notation.
    ASSERT_TRUE(QDir().rmdir(Path("S.tmp")));
    SetText("S ::= 'a' 'b' | 'a' 'c'\n");
    active()->iGrmNotation = 2;
    main()->mnuToolsLeftFactoring_Click();
    EXPECT_EQ(Text(), "<S>::=a<$S_a>\r\n<$S_a>::=b\r\n      |c\r\n");
    EXPECT_EQ(active()->iGrmNotation, 1);
    EXPECT_EQ(main()->ButtonImage("Notation"), "Typical");
}

// A command that left the text as it was is no step to take back: Undo and Redo go where they
// went before it.
TEST_F(ToolsStepsTest, ACommandThatLeavesTheTextLeavesTheUndoHistory)
{
    SetText("<S> ::= a b | a c\n");
    const std::string written = Text();
    main()->mnuToolsLeftFactoring_Click();
    const std::string factored = Text();
    ASSERT_NE(factored, written);
    // A folder in the way of the printed grammar's file: the engine cannot write it.
    ASSERT_TRUE(QDir().mkpath(Path("S.tmp")));
    const auto failedCommand = [&] {
        const int count = active()->Store.Count(), pos = active()->Store.Pos();
        const bool pending = active()->Store.Pending();
        const std::string shown = Text();
        main()->mnuToolsLeftFactoring_Click();
        ASSERT_EQ(Text(), shown);
        EXPECT_EQ(active()->Store.Count(), count);
        EXPECT_EQ(active()->Store.Pos(), pos);
        EXPECT_EQ(active()->Store.Pending(), pending);
    };
    // After the command: one Undo takes back the factoring.
    failedCommand();
    main()->mnuToolsUndo_Click();
    EXPECT_EQ(Text(), written);
    // After an Undo: Redo still brings the factoring back.
    failedCommand();
    EXPECT_TRUE(main()->action("mnuToolsRedo")->isEnabled());
    main()->mnuToolsRedo_Click();
    EXPECT_EQ(Text(), factored);
}

TEST_F(ToolsStepsTest, SyntaxErrorLeavesTheTextAndTriesNothing)
{
    SetText("<S> ::= a | <\n");
    const std::string before = Text();
    main()->mnuToolsLeftRecursion_Click();
    EXPECT_EQ(Text(), before);
    EXPECT_NE(Log().find("syntax error"), std::string::npos);
    EXPECT_EQ(Log().find("Try to transform grammar to LL(1)"), std::string::npos);
}

} // namespace

namespace {

// In a run, each transformation switched on joins the run and shows its listing when asked.
TEST_F(ToolsStepsTest, RunAppliesTheTransformationsItsSwitchesAsk)
{
    ws().State.switches.PreFact = ws().State.switches.PreLoops = ws().State.switches.PreLeftRecursion = true;
    ws().State.switches.ShowFact = true;
    ws().State.switches.ShowLoops = ws().State.switches.ShowLeftRecursion = false;
    SetText("<S> ::= a b | a c\n");
    main()->tbToolBar_ButtonClick("LL1");
    EXPECT_TRUE(ws().State.run.GrammarIsLL1);
    EXPECT_TRUE(ui_->messages.empty());
    std::vector<QString> titles;
    for (frmDocument* d : active()->Documents()) titles.push_back(d->windowTitle());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "S - Left factoring"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "S - No recursion loops"), titles.end());
    std::size_t at = Log().find("   - Try to transform grammar to LL(1)...");
    for (const char* link : {" ... left factoring", " ... reducing left recursion loops",
                             " ... eliminating immediate left recursion"}) {
        at = Log().find(link, at);
        EXPECT_NE(at, std::string::npos) << link;
    }
}

} // namespace
