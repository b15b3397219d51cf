// Find in text: forwards, backwards, wrapping, case, and a restart after the caret moved.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "find_text.h"
#include "frmFind.h"
#include "shell_fixture.h"

namespace {

class FindTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Start();
        text().SetText("abc\r\nxx abc\r\nABC abc");
        ws().State.find.FindText = "abc";
        ws().State.find.FindMatchCase = true;
        // With FindRestart set, the first search starts at the caret itself, so a caret at 0 finds
        // the "abc" at 0 rather than the one at 8.
        ws().State.find.FindRestart = true;
        ws().State.find.FindWrapAnswer = 0;
    }
    // Each test starts with one grammar window holding three lines, searching case-sensitively for
    // "abc" with a restart pending and no answer stored from the wrap message.
    RichText& text() { return active()->rtfText; }
    // Moves the caret as a click would.
    void Click(int pos)
    {
        text().SetSelStart(pos);
    }
    // Returns the selection start after the search, which is the start of the match found.
    int Next()
    {
        FindNextInText(ws());
        return static_cast<int>(text().SelStart());
    }
};

} // namespace

// Positions count CR LF as two: "abc" at 0, 8 and 17 (and "ABC" at 13).
TEST_F(FindTest, ForwardsThroughEveryOccurrenceThenTheMessageThenFromTheTop)
{
    ws().State.find.FindDirection = 1;
    Click(0);
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(text().SelLength(), 3);
    EXPECT_EQ(Next(), 8);
    EXPECT_EQ(main()->Panel1Text(), "Line 2");
    EXPECT_EQ(Next(), 17);
    EXPECT_TRUE(ui_->messages.empty());
    // No "abc" follows 17, and the "ABC" at 13 differs in case, so this call shows the message
    // instead of moving.
    Next();
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0].text, "The specified region has been searched.");
    EXPECT_EQ(ws().State.find.FindWrapAnswer, ui::Ok);
    // Once the message has been answered, the next search wraps to the top and clears the stored
    // answer.
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(ws().State.find.FindWrapAnswer, 0);
    EXPECT_TRUE(ws().State.run.Idle);
}

TEST_F(FindTest, BackwardsFromInsideAnOccurrenceAndWrappingToTheLast)
{
    ws().State.find.FindDirection = 2;
    // Going up from 9, the occurrence at 8 does not end at or before the caret, so the one at 0 is
    // found.
    Click(9);  // inside the second "abc"
    EXPECT_EQ(Next(), 0);
    // Nothing lies above 0: the message comes, and the search after it wraps to the last
    // occurrence.
    Next();
    EXPECT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(Next(), 17);
    EXPECT_EQ(Next(), 8);
}

// Upwards from a caret just after an occurrence (a click there, or the end of the text), that
// occurrence is the first found.
TEST_F(FindTest, BackwardsFindsTheOccurrenceThatEndsAtTheCaret)
{
    ws().State.find.FindDirection = 2;
    struct Case {
        int caret, found;
    };
    // An occurrence counts when it ends at or before the caret: 20 and 11 end matches at 17 and 8,
    // and 3 ends the one at 0; 10 is one short of the end of the match at 8, so the search falls
    // back to 0.
    for (const Case c : {Case{20, 17}, Case{11, 8}, Case{3, 0}, Case{10, 0}}) {
        SCOPED_TRACE(c.caret);
        Click(c.caret);
        // Restart is set for each case so the search starts from the new caret and does not
        // continue from the last match.
        ws().State.find.FindRestart = true;
        EXPECT_EQ(Next(), c.found);
        EXPECT_TRUE(ui_->messages.empty());
    }
}

TEST_F(FindTest, MatchCaseDecidesWhetherUpperCaseIsFound)
{
    ws().State.find.FindDirection = 1;
    ws().State.find.FindText = "ABC";
    Click(0);
    // Case matched: only the "ABC" at 13 is found.
    EXPECT_EQ(Next(), 13);
    ws().State.find.FindMatchCase = false;
    ws().State.find.FindText = "ABC";
    Click(0);
    // Case ignored: all four occurrences match, in order 0, 8, 13.
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(Next(), 8);
    EXPECT_EQ(Next(), 13);
}

TEST_F(FindTest, AClickElsewhereRestartsTheSearchAtTheCaret)
{
    ws().State.find.FindDirection = 1;
    Click(0);
    EXPECT_EQ(Next(), 0);
    // The user clicks after the second occurrence: the editor marks the restart.
    Click(12);
    // Without the restart, the search would continue after 0 and find 8; from the caret at 12 it
    // finds 17.
    EXPECT_TRUE(ws().State.find.FindRestart);
    EXPECT_EQ(Next(), 17);
}

TEST_F(FindTest, FindNextWithNothingSoughtOpensTheDialog)
{
    ws().State.find.FindText.clear();
    main()->mnuEditFindNext_Click();
    EXPECT_TRUE(main()->FindDialog().isVisible());
    // FindOnly marks the dialog's find form, as opposed to the replace form checked in the replace
    // test.
    EXPECT_TRUE(ws().State.find.FindOnly);
    main()->FindDialog().hide();
}

TEST_F(FindTest, TheDialogTakesTheSelectionOverTheLastSearch)
{
    ws().State.find.FindText = "old";
    // A selection of "ABC" at 13 takes the place of the last search; with only a caret, the last
    // search "old" is kept.
    text().SetSelStart(13);
    text().SetSelLength(3);
    main()->mnuEditFind_Click();
    EXPECT_EQ(main()->FindDialog().txtFind->text(), "ABC");
    EXPECT_TRUE(ws().State.find.FindRestart);
    text().SetSelStart(0);
    main()->mnuEditFind_Click();
    EXPECT_EQ(main()->FindDialog().txtFind->text(), "old");
    main()->FindDialog().hide();
}

TEST_F(FindTest, ReplaceTurnsTheDialogIntoItsReplaceFormAndReplaces)
{
    ws().State.find.FindDirection = 1;
    Click(0);
    main()->mnuEditReplace_Click();
    frmFind& f = main()->FindDialog();
    EXPECT_FALSE(ws().State.find.FindOnly);
    EXPECT_EQ(f.windowTitle(), "Replace");
    f.txtFind->setText("abc");
    f.chkCase->setChecked(true);
    f.txtReplace->setText("q");
    f.cmdFind_Click();
    EXPECT_EQ(text().SelStart(), 0);
    // Replacing turns the match at 0 into "q" and moves to the next match: the "abc" that was at 8
    // now starts at 6, since three characters became one.
    f.cmdReplace_Click();
    EXPECT_EQ(text().Text(), "q\r\nxx abc\r\nABC abc");
    EXPECT_EQ(text().SelStart(), 6);
    f.hide();
}

TEST_F(FindTest, FindNextWaitsForATextToFind)
{
    ws().State.find.FindText.clear();
    Click(0);
    main()->mnuEditFind_Click();
    frmFind& f = main()->FindDialog();
    EXPECT_TRUE(f.txtFind->text().isEmpty());
    // Find Next stays disabled while the find box is empty.
    EXPECT_FALSE(f.cmdFind->isEnabled());
    f.txtFind->setText("abc");
    EXPECT_TRUE(f.cmdFind->isEnabled());
    f.txtFind->clear();
    EXPECT_FALSE(f.cmdFind->isEnabled());
    f.hide();
}

// What the dialog shows when it is cancelled is what Find Next searches for: its text, its case
// and its direction.
TEST_F(FindTest, FindNextAfterCancelSearchesAsTheDialogWasLeft)
{
    Click(0);
    main()->mnuEditFind_Click();
    frmFind& f = main()->FindDialog();
    f.txtFind->setText("ABC");
    f.chkCase->setChecked(true);
    f.optUp->setChecked(true);
    QPushButton* cancel = nullptr;
    for (QPushButton* b : f.findChildren<QPushButton*>())
        if (b->text() == "Cancel") cancel = b;
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_FALSE(f.isVisible());
    // From the end of the text, an upward, case-sensitive search for "ABC" finds 13, so the text,
    // the case and the direction all carried over.
    Click(20);
    main()->mnuEditFindNext_Click();
    EXPECT_EQ(text().SelStart(), 13);
    EXPECT_TRUE(ui_->messages.empty());
}
