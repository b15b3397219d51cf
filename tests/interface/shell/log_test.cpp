// The Process log: the lines in the window, their colours, and the log file's bytes.
#include <QDir>
#include <QDockWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <unistd.h>

#include "frmLog.h"
#include "frmError.h"
#include "shell_fixture.h"

namespace {

std::int32_t colourAt(frmLog* log, int docPos)
{
    QTextCursor c(log->editor->document());
    c.setPosition(docPos + 1);
    const QColor q = c.charFormat().foreground().color();
    return q.red() + 256 * q.green() + 65536 * q.blue();
}

} // namespace

TEST_F(ShellTest, TheLogFileHoldsTheWholeLogAfterEveryLine)
{
    Start();
    main()->SetLogFolder(QFile::encodeName(Path("")));
    main()->WriteLog("12:00:00   - Grammar reading\r\n");
    EXPECT_EQ(ReadFile(Path("Tamberlix.log")), "12:00:00   - Grammar reading\r\n");
    // Code-page text, as a grammar's, goes into the file as UTF-8.
    main()->WriteLogBytes("12:00:01 ... 3 rules \xE8 \xFF\r\n");
    EXPECT_EQ(ReadFile(Path("Tamberlix.log")),
              "12:00:00   - Grammar reading\r\n12:00:01 ... 3 rules \xD0\xB8 \xD1\x8F\r\n");
    EXPECT_EQ(main()->LogFilePath(), QDir(Path("")).absoluteFilePath("Tamberlix.log"));
    EXPECT_EQ(ws().LogWindow->rtfText.Text(), "12:00:00   - Grammar reading\r\n12:00:01 ... 3 rules \xE8 \xFF\r\n");

    // A syntax error's break after the quoted line is in the file before its error window
    // waits for the user, who may end the program there.
    main()->WriteLog("12:00:02 ... syntax error\r\n<a> x\r\n");
    const std::string logged = "12:00:00   - Grammar reading\r\n12:00:01 ... 3 rules \xD0\xB8 \xD1\x8F\r\n"
                               "12:00:02 ... syntax error\r\n<a> x\r\n\r\n";
    std::string whileShown;
    modal_->script = [&](QDialog& d) {
        if (qobject_cast<frmError*>(&d)) whileShown = ReadFile(Path("Tamberlix.log"));
    };
    main()->RefreshGrammarText("Line 1, syntax error, found \"x\" when expecting \"=\"\r\n<a> x\r\n    !");
    EXPECT_EQ(whileShown, logged);
    EXPECT_EQ(ReadFile(Path("Tamberlix.log")), logged);
    EXPECT_EQ(ws().LogWindow->rtfText.Text(), "12:00:00   - Grammar reading\r\n12:00:01 ... 3 rules \xE8 \xFF\r\n"
                                              "12:00:02 ... syntax error\r\n<a> x\r\n\r\n");
}

// The code page has no "ü" and no "Ω": a grammar's file name is still in the log, in the window
// as read and in the file as the name's bytes, also when they are no UTF-8.
TEST_F(ShellTest, AGrammarsFileNameIsLoggedWhole)
{
    Start();
    main()->SetLogFolder(QFile::encodeName(Path("")));
    for (const std::string name : {"Gr\xC3\xBCn \xCE\xA9 \xD0\xB6.grm", "gr\xFCn.grm"}) {
        SCOPED_TRACE(name);
        const QByteArray path = QFile::encodeName(Path("")) + QByteArray::fromStdString(name);
        WriteFile(name, "<s> ::= 'x'\n");
        main()->OpenGrammarFolder(fs_name::Text(path));
        EXPECT_NE(ReadFile(Path("Tamberlix.log")).find("   - Parsing grammar: " + path.toStdString() + "\r\n"),
                  std::string::npos);
        EXPECT_TRUE(ws().LogWindow->editor->toPlainText().contains("   - Parsing grammar: " + fs_name::Shown(path) + "\n"));
    }
}

TEST_F(ShellTest, ALogFollowsTheFolderOfTheLatestRunNotTheCurrentFolder)
{
    Start();
    // No line is written before a run names the folder.
    main()->WriteLog("one\r\n");
    EXPECT_FALSE(QFile::exists(Path("Tamberlix.log")));
    main()->SetLogFolder(QFile::encodeName(Path("")));
    EXPECT_EQ(ReadFile(Path("Tamberlix.log")), "one\r\n");
    QDir().mkpath(Path("grammars"));
    QDir().mkpath(Path("elsewhere"));
    main()->SetLogFolder(QFile::encodeName(Path("grammars")));
    QDir::setCurrent(Path("elsewhere"));
    main()->WriteLog("two\r\n");
    EXPECT_EQ(ReadFile(Path("grammars/Tamberlix.log")), "one\r\ntwo\r\n");
    EXPECT_FALSE(QFile::exists(Path("elsewhere/Tamberlix.log")));
    QDir::setCurrent(Path(""));
}

TEST_F(ShellTest, NothingIsLoggedWhileTheProcessWindowIsSwitchedOff)
{
    Start();
    ws().State.layout.ShowProcess = false;
    main()->WriteLog("hidden\r\n");
    EXPECT_TRUE(main()->LogText.empty());
    EXPECT_FALSE(QFile::exists(Path("Tamberlix.log")));
}

TEST_F(ShellTest, LinesOfANonLL1GrammarAreInTheErrorColourUntilItIsLL1Again)
{
    Start();
    main()->WriteLog("a\r\n");
    ws().State.run.GrammarIsLL1 = false;
    main()->WriteLog("b\r\n");
    main()->WriteLog("c\r\n");
    ws().State.run.GrammarIsLL1 = true;
    main()->WriteLog("d\r\n");
    frmLog* log = ws().LogWindow;
    // Document positions: "a\n" 0-1, "b\n" 2-3, "c\n" 4-5, "d\n" 6-7.
    EXPECT_EQ(colourAt(log, 2), ws().State.switches.Fonts.ErrorFont.FontColor);
    EXPECT_EQ(colourAt(log, 4), ws().State.switches.Fonts.ErrorFont.FontColor);
    const QColor texts = RichText::ColourOf(ws().State.switches.Fonts.TextsFont.FontColor);
    EXPECT_EQ(colourAt(log, 6), texts.red() + 256 * texts.green() + 65536 * texts.blue());
    EXPECT_FALSE(main()->LogInErrorColour);
}

TEST_F(ShellTest, ALineWithoutAProcessWindowStartsANewEmptyLog)
{
    Start();
    main()->SetLogFolder(QFile::encodeName(Path("")));
    main()->WriteLog("old\r\n");
    delete main()->ProcessDock()->widget();
    ASSERT_EQ(ws().LogWindow, nullptr);
    main()->WriteLog("new\r\n");
    ASSERT_NE(ws().LogWindow, nullptr);
    EXPECT_EQ(ws().LogWindow->rtfText.Text(), "new\r\n");
    EXPECT_EQ(ReadFile(Path("Tamberlix.log")), "new\r\n");
}

TEST_F(ShellTest, ALogThatCannotBeWrittenGoesToTheDataFolderOrIsReportedOnce)
{
    Start();
    // The log's folder is gone: nothing can be written there, not even by root.
    QDir().mkpath(Path("gone"));
    main()->SetLogFolder(QFile::encodeName(Path("gone")));
    QDir(Path("gone")).removeRecursively();
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", Path("data").toLocal8Bit());
    main()->WriteLog("first\r\n");
    EXPECT_TRUE(main()->LogFilePath().startsWith(Path("data"))) << main()->LogFilePath().toStdString();
    EXPECT_EQ(ReadFile(main()->LogFilePath()), "first\r\n");
    EXPECT_TRUE(ui_->messages.empty());

    // Nowhere to write: the lines still reach the window, and one message says so.
    qputenv("XDG_DATA_HOME", "/dev/null/data");
    main()->WriteLog("second\r\n");
    main()->WriteLog("third\r\n");
    EXPECT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ws().LogWindow->rtfText.Text(), "first\r\nsecond\r\nthird\r\n");
    EXPECT_TRUE(main()->LogFilePath().isEmpty());
    if (oldData.isEmpty()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", oldData);
    QDir::setCurrent(Path(""));
}

TEST_F(ShellTest, TheProcessWindowIsToggledByTheViewMenuAndItsCloseBoxOnlyHidesIt)
{
    Start();
    EXPECT_EQ(main()->Panel1Text().isEmpty(), false);
    main()->mnuViewProcess_Click();
    EXPECT_TRUE(main()->ProcessDock()->isVisible());
    EXPECT_EQ(main()->Panel1()->toolTip(), "Click to hide the Process window");
    main()->ProcessDock()->close();
    EXPECT_FALSE(main()->ProcessDock()->isVisible());
    EXPECT_NE(ws().LogWindow, nullptr);
    EXPECT_FALSE(main()->action("mnuViewProcess")->isChecked());
    EXPECT_EQ(main()->Panel1()->toolTip(), "Click to see the Process window");
}

TEST_F(ShellTest, ASyntaxErrorIsShownAtTheEndOfTheLogAndInTheErrorWindow)
{
    Start();
    main()->WriteLog("12:00:00 ... syntax error\r\n<a> x\r\n");
    const std::string error = "Line 1, syntax error, found \"x\" when expecting \"=\"\r\n<a> x\r\n    !";
    std::string shown;
    modal_->script = [&shown](QDialog& d) {
        if (auto* w = qobject_cast<frmError*>(&d)) shown = w->rtfText.Text();
    };
    main()->RefreshGrammarText(error);
    EXPECT_EQ(main()->LogText, "12:00:00 ... syntax error\r\n<a> x\r\n\r\n");
    // The grammar line in the log is coloured as grammar text.
    RichText& log = ws().LogWindow->rtfText;
    log.SetSelStart(static_cast<RichText::Pos>(std::string("12:00:00 ... syntax error\r\n").size()));
    log.SetSelLength(3);
    EXPECT_EQ(log.SelText(), "<a>");
    EXPECT_EQ(log.SelColor(), ws().State.switches.Fonts.NtmFont.FontColor);
    EXPECT_EQ(shown, error);
    // Last, the error window's copy of the quoted line is read again from its start.
    EXPECT_EQ(ws().State.run.StyleBase, static_cast<std::int32_t>(error.find('\n') + 1));
    EXPECT_EQ(ws().ActiveChild, ws().ActiveGrammar);
}

TEST_F(ShellTest, AQuotedGrammarLineIsColouredInPlaceAfterALineThatEndsInALoneLineFeed)
{
    Start();
    // The capacity message breaks its two lines with a lone LF.
    for (const char* before : {"", "12:00:00 Fatal error: no room of memory.\nActual memory size: 4194304 bytes.\r\n",
                               "12:00:00 one\rtwo\r\n"}) {
        SCOPED_TRACE(before);
        main()->WriteLog(QString::fromLatin1(before) + "12:00:00 ... syntax error\r\n<a> x\r\n");
        main()->RefreshGrammarText("Line 1, syntax error, found \"x\" when expecting \"=\"\r\n<a> x\r\n    !");
        RichText& log = ws().LogWindow->rtfText;
        const std::string shown = log.Text();
        const size_t line = shown.rfind("<a> x\r\n");
        ASSERT_NE(line, std::string::npos);
        log.SetSelStart(static_cast<RichText::Pos>(line));
        log.SetSelLength(3);
        EXPECT_EQ(log.SelText(), "<a>");
        EXPECT_EQ(log.SelColor(), ws().State.switches.Fonts.NtmFont.FontColor);
        log.SetSelStart(static_cast<RichText::Pos>(line + 4));
        log.SetSelLength(1);
        EXPECT_EQ(log.SelText(), "x");
        EXPECT_EQ(log.SelColor(), ws().State.switches.Fonts.ErrorFont.FontColor);
        // The file keeps the lines as they were written.
        EXPECT_NE(main()->LogText.find(before), std::string::npos);
    }
}
