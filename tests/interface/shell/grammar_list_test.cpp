// The open-grammar list: at most 15 windows, numbering, keys, and the window that becomes
// active when one closes.
#include <QLabel>

#include "frmSwitch.h"
#include "shell_fixture.h"

TEST_F(ShellTest, TheSixteenthGrammarIsRefused)
{
    Start();
    // Start opens grammar 1, so this loop brings the count to fifteen.
    for (int i = 2; i <= 15; ++i) ASSERT_NE(main()->AddGrammarWindow(QString()), nullptr) << i;
    // Sixteen panels: one for each of the fifteen grammars plus the "Root  0" panel, which is the
    // only one left once every grammar closes.
    EXPECT_EQ(main()->PanelCount(), 16);
    frmGrammar* before = active();
    // The refusal returns nullptr and shows a message, leaving the count and the active window as
    // they were.
    EXPECT_EQ(main()->AddGrammarWindow(QString()), nullptr);
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0].text, "Can't load more then 15 grammars");
    EXPECT_EQ(ui_->messages[0].title, "Tamberlix");
    EXPECT_EQ(ws().GrammarCount, 15);
    EXPECT_EQ(active(), before);
    EXPECT_EQ(OpenGrammars(), 15);
}

TEST_F(ShellTest, OpeningAFileWithFifteenWindowsOpenLeavesEveryWindowAsItWas)
{
    Start();
    active()->rtfText.SetText("<a> ::= 'x'\r\n");
    // Every window holds text, so none is an empty window that opening could reuse; the file would
    // need a sixteenth window, which is refused.
    for (int i = 2; i <= 15; ++i) main()->AddGrammarWindow(QString())->rtfText.SetText("x");
    const QString file = WriteFile("g.grm", "<b> ::= 'y'\n");
    main()->OpenGrammarFolder(file);
    EXPECT_EQ(OpenGrammars(), 15);
    EXPECT_EQ(ws().GrammarAt(1)->rtfText.Text(), "<a> ::= 'x'\r\n");
    for (int k = 1; k <= 15; ++k) EXPECT_NE(ws().GrammarAt(k)->Caption(), file);
    EXPECT_TRUE(ws().State.run.Idle);
}

TEST_F(ShellTest, ClosingAWindowActivatesTheNextOpenOne)
{
    Start();
    main()->AddGrammarWindow(QString());
    main()->AddGrammarWindow(QString());
    ASSERT_EQ(ws().GrammarCount, 3);

    // Closing grammar 2 of three makes grammar 3 active.
    ASSERT_TRUE(main()->UnloadGrammar(ws().GrammarAt(2)));
    EXPECT_EQ(active(), ws().GrammarAt(3));
    // The count stays at three because slot 3 is still in use, even though slot 2 is now empty.
    EXPECT_EQ(ws().GrammarCount, 3);
    EXPECT_EQ(ws().GrammarAt(2), nullptr);

    // Closing grammar 3 then makes grammar 1 active and drops the emptied entries.
    ASSERT_TRUE(main()->UnloadGrammar(ws().GrammarAt(3)));
    EXPECT_EQ(active(), ws().GrammarAt(1));
    // With slots 2 and 3 empty, the trailing empty entries are dropped and the count falls to one.
    EXPECT_EQ(ws().GrammarCount, 1);

    ASSERT_TRUE(main()->UnloadGrammar(ws().GrammarAt(1)));
    EXPECT_EQ(active(), nullptr);
    EXPECT_EQ(ws().ActiveChild, nullptr);
    EXPECT_EQ(ws().GrammarCount, 0);
    // With no grammar left, the status shows Ready.
    EXPECT_EQ(main()->Panel1Text(), "Ready");
    EXPECT_EQ(main()->PanelKeys(), QStringList{"Root  0"});
}

TEST_F(ShellTest, ClosingTheLastOfThreeShrinksTheCount)
{
    Start();
    main()->AddGrammarWindow(QString());
    main()->AddGrammarWindow(QString());
    ASSERT_TRUE(main()->UnloadGrammar(ws().GrammarAt(3)));
    EXPECT_EQ(active(), ws().GrammarAt(2));
    // Closing the highest-numbered grammar shrinks the count at once, and grammar 2 becomes
    // active.
    EXPECT_EQ(ws().GrammarCount, 2);
    // The check accepts either the inset panel or the stored active name as a sign that grammar 2
    // is active.
    EXPECT_TRUE(main()->PanelInset("Root  2") || ws().State.run.ActiveGrammarName == "Root  2");
}

TEST_F(ShellTest, UntitledWindowsCountAcrossTheRunAndKeysAreRightAligned)
{
    Start();
    main()->UnloadGrammar(ws().GrammarAt(1));
    main()->AddGrammarWindow(QString());
    main()->UnloadGrammar(active());
    frmGrammar* g = main()->AddGrammarWindow(QString());
    // Untitled numbers are not reused: Untitled 1 and Untitled 2 were closed, yet the new window
    // is Untitled 3.
    EXPECT_EQ(g->Caption(), "Untitled 3");
    // KeyOf right-aligns the number in three places after "Root": 7 gives "Root  7", 10 gives
    // "Root 10" and 123 gives "Root123".
    EXPECT_EQ(frmGrammar::KeyOf(7), "Root  7");
    EXPECT_EQ(frmGrammar::KeyOf(10), "Root 10");
    EXPECT_EQ(frmGrammar::KeyOf(123), "Root123");
}

TEST_F(ShellTest, TheActivePanelIsTheOnlyInsetOne)
{
    Start();
    main()->AddGrammarWindow(QString());
    main()->AddGrammarWindow(QString());
    int inset = 0;
    // Counts the inset panels across all keys; only the active grammar's panel should be inset.
    for (const QString& k : main()->PanelKeys()) inset += main()->PanelInset(k) ? 1 : 0;
    EXPECT_EQ(inset, 1);
    EXPECT_TRUE(main()->PanelInset("Root  3"));
    EXPECT_EQ(ws().State.run.ActiveGrammarName, "Root  3");
    ASSERT_NE(ws().NavWindow->Node("Root  3"), nullptr);
}

TEST_F(ShellTest, CloseAllStopsAtACancelAndKeepsTheRestOpen)
{
    Start();
    main()->AddGrammarWindow(QString());
    main()->AddGrammarWindow(QString());
    ws().GrammarAt(2)->rtfText.SetSelText("changed");
    ASSERT_TRUE(ws().GrammarAt(2)->Changed());
    ui_->answers = {ui::Cancel};
    main()->CloseAllGrammars();
    EXPECT_TRUE(ws().State.run.CloseCancelled);
    // Grammar 3, unchanged, is gone while grammar 1 remains, so closing stopped at grammar 2's
    // Cancel before reaching grammar 1.
    EXPECT_EQ(ws().GrammarAt(3), nullptr);
    EXPECT_NE(ws().GrammarAt(2), nullptr);
    EXPECT_NE(ws().GrammarAt(1), nullptr);
    EXPECT_EQ(ui_->messages.at(0).text, "Save changes to the Untitled 2?");
    // The Cancel leaves CloseCancelled set, so it is cleared by hand.
    ws().State.run.CloseCancelled = false;
}

// A Cancel leaves the commands on the window the user was working in, not on the one asked.
TEST_F(ShellTest, CloseAllCancelledKeepsTheActiveGrammar)
{
    Start();
    main()->AddGrammarWindow(QString());
    main()->AddGrammarWindow(QString());
    ws().GrammarAt(3)->rtfText.SetSelText("changed");
    frmGrammar* first = ws().GrammarAt(1);
    // Grammar 1 is made active so that the question about grammar 3 concerns a window other than
    // the active one.
    main()->MdiArea()->setActiveSubWindow(first->subWindow());
    ASSERT_EQ(active(), first);
    ui_->answers = {ui::Cancel};
    main()->CloseAllGrammars();
    ASSERT_TRUE(ws().State.run.CloseCancelled);
    EXPECT_EQ(OpenGrammars(), 3);
    EXPECT_EQ(active(), first);
    EXPECT_EQ(ws().ActiveChild, first);
    EXPECT_EQ(main()->MdiArea()->activeSubWindow(), first->subWindow());
    ws().State.run.CloseCancelled = false;
}

TEST_F(ShellTest, AChangedWindowWhoseSaveIsCancelledOrFailsStaysOpen)
{
    Start();
    frmGrammar* g = active();
    g->rtfText.SetSelText("<a> ::= 'x'");
    // Yes, then the Save As dialog is cancelled: the window stays with its text.
    ui_->answers = {ui::Yes};
    // With no file queued, the Save As dialog returns nothing, as a cancel would, so the close
    // fails.
    EXPECT_FALSE(main()->UnloadGrammar(g));
    EXPECT_EQ(ws().GrammarAt(1), g);
    EXPECT_EQ(g->rtfText.Text(), "<a> ::= 'x'");
    EXPECT_EQ(ui_->dialogs.at(0).title, "Save Grammar As");
    ws().State.run.CloseCancelled = false;

    // Yes, and the file cannot be written: the window stays too.
    ui_->answers = {ui::Yes};
    // The folder does not exist, so writing the file fails.
    ui_->files = {Path("no-such-folder/a.grm")};
    EXPECT_FALSE(main()->UnloadGrammar(g));
    EXPECT_EQ(ws().GrammarAt(1), g);
    EXPECT_TRUE(g->Changed());
    ws().State.run.CloseCancelled = false;

    // No: it closes without saving.
    ui_->answers = {ui::No};
    // No closes the window without saving, and the count drops to zero.
    EXPECT_TRUE(main()->UnloadGrammar(g));
    EXPECT_EQ(ws().GrammarCount, 0);
}

TEST_F(ShellTest, AnUnchangedWindowClosesWithoutAQuestion)
{
    Start();
    // An unchanged window closes without showing any message.
    EXPECT_TRUE(main()->UnloadGrammar(active()));
    EXPECT_TRUE(ui_->messages.empty());
}
