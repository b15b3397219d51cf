// Start-up order and the program-wide state.
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QMdiArea>
#include <QScreen>
#include <QSettings>

#include "readers.h"
#include "recent_files.h"
#include "string_table.h"

#include "frmLog.h"
#include "frmSwitch.h"
#include "shell_fixture.h"

// Main has not run in this test, so these are the state's own starting values; the next test shows
// which of them Main changes.
TEST_F(ShellTest, StartValuesAreTheDefaults)
{
    EXPECT_TRUE(ws().State.run.Idle);
    EXPECT_TRUE(ws().State.run.GrammarIsLL1);
    EXPECT_FALSE(ws().State.run.FastWork);
    EXPECT_EQ(ws().State.switches.CurNotation, 1);
    EXPECT_EQ(ws().State.switches.CurLanguage, 1);
    // The rule end is held as two separate one-character strings, CR then LF.
    EXPECT_EQ(ws().State.run.RuleEnd1, "\r");
    EXPECT_EQ(ws().State.run.RuleEnd2, "\n");
    EXPECT_EQ(ws().State.switches.ExtSource, ".grm");
    EXPECT_EQ(ws().State.switches.ExtSelect, ".tmp");
    EXPECT_EQ(ws().State.switches.Fonts.TextsFont.FontName, "Courier New");
    EXPECT_EQ(static_cast<std::uint32_t>(ws().State.switches.Fonts.TextsFont.FontColor), 0x80000008u);
    EXPECT_EQ(ws().State.switches.Fonts.MatrixFont.FontName, "Arial");
    EXPECT_EQ(ws().State.switches.Fonts.MatrixFont.FontSize, 7);
    EXPECT_EQ(ws().State.switches.Fonts.ErrorFont.FontColor, 160);
    EXPECT_EQ(ws().State.switches.Fonts.TrmFont.FontColor, 192 * 65536);
    EXPECT_EQ(ws().State.layout.GrayColor, ModuleMain::RGB(192, 192, 192));
    EXPECT_EQ(ws().State.layout.RoseColor, 236 + 256 * 192 + 65536 * 192);
    // Main has not run yet, so FindDirection still holds 0 here.
    EXPECT_EQ(ws().State.find.FindDirection, 0); // Main writes 1 last
}

TEST_F(ShellTest, MainOpensOneUntitledGrammarAndEndsInTheProgramFolder)
{
    // The current folder is saved because Main moves it to the program folder, and it is put back
    // at the end so later tests start where they expect.
    const QString before = QDir::currentPath();
    // The window Main returns is kept in main_, where main() reads it.
    main_ = ModuleMain::Main(ws(), {});
    EXPECT_EQ(QDir::currentPath(), QDir(ModuleMain::ProgramFolder()).absolutePath());
    ASSERT_NE(main(), nullptr);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(main()->windowTitle(), "Tamberlix");
    // With an empty command line, Main opens exactly one untitled grammar, numbered 1 in both its
    // caption and its Tag.
    EXPECT_EQ(ws().GrammarCount, 1);
    ASSERT_NE(ws().ActiveGrammar, nullptr);
    EXPECT_EQ(ws().ActiveGrammar->Caption(), "Untitled 1");
    EXPECT_EQ(ws().ActiveGrammar->Tag, 1);
    EXPECT_EQ(ws().ActiveChild, ws().ActiveGrammar);
    // This was 0 before Main ran, so Main is what sets it to 1.
    EXPECT_EQ(ws().State.find.FindDirection, 1);
    EXPECT_TRUE(ws().State.layout.DockingView);
    EXPECT_TRUE(main()->action("mnuWindowDocking")->isChecked());
    ASSERT_NE(ws().NavWindow, nullptr);
    EXPECT_TRUE(main()->NavigationDock()->isVisible());
    // The Process window is made at start but shown only on request.
    ASSERT_NE(ws().LogWindow, nullptr);
    EXPECT_FALSE(main()->ProcessDock()->isVisible());
    // Each key is "Root", two spaces and a number; the second panel is inset and has a matching
    // navigation node.
    EXPECT_EQ(main()->PanelKeys(), (QStringList{"Root  0", "Root  1"}));
    EXPECT_TRUE(main()->PanelInset("Root  1"));
    EXPECT_NE(ws().NavWindow->Node("Root  1"), nullptr);
    EXPECT_EQ(main()->ButtonImage("Notation"), "Typical");
    EXPECT_EQ(main()->ButtonImage("Build"), "bas");
    QDir::setCurrent(before);
}

TEST_F(ShellTest, ADamagedStoredRectangleGivesTheDefaultsAndAWindowOnTheScreen)
{
    {
        QSettings s(iniFile_, QSettings::IniFormat);
        s.setValue("Settings/MainLeft", "abc");
        s.setValue("Settings/MainTop", "99999999999");
        s.setValue("Settings/MainWidth", "-5");
        s.setValue("Settings/MainHeight", "");
    }
    // None of the four stored values is usable, since they are not a number, too large, negative
    // and empty, so mainRect returns the default rectangle in twips.
    EXPECT_EQ(AppSettings().mainRect(), QRect(300, 240, 11500, 8200));
    Start();
    const QRect screen = main()->screen()->availableGeometry();
    // Only the top-left corner has to lie on the screen, because the default size can be larger
    // than the screen.
    EXPECT_TRUE(screen.contains(main()->geometry().topLeft()));
}

TEST_F(ShellTest, ARectangleOffEveryScreenIsBroughtBack)
{
    AppSettings().setMainRect(QRect(-90000, 200000, 11500, 8200));
    Start();
    const QRect screen = main()->screen()->availableGeometry();
    // Start moves the window so that it overlaps the available area and its position lies inside
    // it.
    EXPECT_TRUE(screen.intersects(main()->geometry()));
    EXPECT_TRUE(screen.contains(main()->pos()));
}

TEST_F(ShellTest, TheRectangleIsStoredOnCloseUnlessMinimized)
{
    AppSettings().setMainRect(QRect(600, 480, 9000, 6000));
    Start();
    const double t = frmMain::TwipsPerPixel();
    // The stored rectangle is in twips, and the position in pixels is twips divided by
    // TwipsPerPixel, rounded: if t is 15, 600 and 480 give 40 and 32.
    EXPECT_EQ(main()->pos(), QPoint(qRound(600 / t), qRound(480 / t)));
    main()->resize(qRound(9600 / t), qRound(6600 / t));
    main()->close();
    // On close, the pixel size is turned back into twips, giving 9600 by 6600.
    EXPECT_EQ(AppSettings().mainRect().size(), QSize(9600, 6600));

    AppSettings().setMainRect(QRect(1, 2, 3000, 4000));
    Start();
    main()->showMinimized();
    main()->close();
    // Closing while minimized leaves all four stored values as they were.
    EXPECT_EQ(AppSettings().mainRect(), QRect(1, 2, 3000, 4000));
}

TEST_F(ShellTest, TheCommandLineFileIsOpenedAtStart)
{
    const QString file = WriteFile("start.grm", "<s> ::= 'x'\n");
    Start({file});
    EXPECT_EQ(ws().GrammarCount, 1);
    // The caption is the full path that WriteFile returned.
    EXPECT_EQ(ws().ActiveGrammar->Caption(), file);
    // The file has an LF line end, but the text in the box reads back with CR LF.
    EXPECT_EQ(ws().ActiveGrammar->rtfText.Text(), "<s> ::= 'x'\r\n");
}

TEST_F(ShellTest, ABlankCommandLineOpensNothing)
{
    // A single blank splits into no file name, as the GetCommandLine test shows, so nothing is
    // opened and no message is shown.
    Start({" "});
    EXPECT_EQ(ws().ActiveGrammar->Caption(), "Untitled 1");
    EXPECT_TRUE(ui_->messages.empty());
}

TEST(CommandLine, BlanksAndTabsSeparateQuotesAreKept)
{
    // The list starts with an empty item, and runs of blanks or tabs count as one separator.
    EXPECT_EQ(frmMain::GetCommandLine("a  b\tc"), (QStringList{"", "a", "b", "c"}));
    // Quotes are kept inside the words and give no grouping, so a quoted name that holds a space
    // splits in two.
    EXPECT_EQ(frmMain::GetCommandLine("\"x y\""), (QStringList{"", "\"x", "y\""}));
    // The second argument caps the number of words taken: with 2, the "3" is dropped.
    EXPECT_EQ(frmMain::GetCommandLine("1 2 3", 2), (QStringList{"", "1", "2"}));
    EXPECT_EQ(frmMain::GetCommandLine(" "), QStringList{""});
}

TEST_F(ShellTest, TheExampleGrammarIsATypicalGrammarTheReaderAccepts)
{
    const std::string text = ReadFile(SHELL_EXAMPLES "/expression.grm");
    ASSERT_FALSE(text.empty());
    std::string crlf;
    // Each LF gets a CR before it, to match the CR LF breaks the editor holds.
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    readers::RecordingBuilder builder;
    std::string error;
    // On failure, the reader's error text is printed with the result.
    EXPECT_EQ(readers::ParseGrammarByNotation(readers::Typical, crlf, error, {&builder}), readers::ReadStatus::Read)
        << error;
}

TEST(StringTable, TextsByIdAndFormsTakeThem)
{
    EXPECT_EQ(LoadResString(1000), "&File");
    EXPECT_EQ(LoadResString(1036), "&About ");
    EXPECT_EQ(LoadResString(1102), "&Save Grammar&&Parser");
    // An id with no text gives an empty string.
    EXPECT_EQ(LoadResString(20), "");
    EXPECT_EQ(LoadResString(1103), "");
    QWidget form;
    form.setProperty("tag", 1059);
    auto* label = new QLabel("design", &form);
    label->setProperty("tag", 1063);
    label->setProperty("tip", 1053);
    auto* keep = new QLabel("design", &form);
    keep->setProperty("tag", 21);
    // The form takes its title from its tag, and the label takes its text from its tag and its
    // tooltip from its tip; tag 21 has no text, so that label keeps its design text.
    LoadFormStrings(&form);
    EXPECT_EQ(form.windowTitle(), "Options");
    EXPECT_EQ(label->text(), "Fonts");
    EXPECT_EQ(label->toolTip(), "Warning");
    EXPECT_EQ(keep->text(), "design");
}

TEST(StringTable, LocaleFonts)
{
    QFont f("Courier New", 10);
    // The return value depends on the locale id, and the family is never changed.
    EXPECT_EQ(PickLocaleFont(f, 1049), 204);
    EXPECT_EQ(f.family(), "Courier New");
    // Some ids also lower the point size, here from 10 to 9; 1033 leaves it, and an unknown id
    // returns 1 and lowers it to 8.
    EXPECT_EQ(PickLocaleFont(f, 1041), 128);
    EXPECT_EQ(f.pointSize(), 9);
    EXPECT_EQ(PickLocaleFont(f, 1033), 0);
    EXPECT_EQ(f.pointSize(), 9);
    EXPECT_EQ(PickLocaleFont(f, 9999), 1);
    EXPECT_EQ(f.pointSize(), 8);
}

TEST_F(ShellTest, ARelativeCommandLineFileMeansTheFolderTheProgramStartedIn)
{
    WriteFile("rel.grm", "<r> ::= 'x'\n");
    const QString before = QDir::currentPath();
    QDir::setCurrent(Path(""));
    Start({"rel.grm"});
    // A relative name is resolved against the current folder at start, and the caption is the
    // absolute path.
    EXPECT_EQ(ws().ActiveGrammar->Caption(), QDir(Path("")).absoluteFilePath("rel.grm"));
    EXPECT_EQ(ws().ActiveGrammar->rtfText.Text(), "<r> ::= 'x'\r\n");
    QDir::setCurrent(before);
}

// "./x.grm" and "d//x.grm" name the file "x.grm" names: one caption, one entry in the list.
TEST_F(ShellTest, OneFileNamedInSeveralWaysHasOneCaptionAndOneRecentEntry)
{
    QDir().mkpath(Path("d"));
    WriteFile("d/x.grm", "<x> ::= 'x'\n");
    const QString file = Path("d/x.grm");
    const QString before = QDir::currentPath();
    QDir::setCurrent(Path(""));
    Start({"./d/x.grm"});
    EXPECT_EQ(ws().ActiveGrammar->Caption(), file);
    EXPECT_EQ(ws().ActiveGrammar->rtfText.Text(), "<x> ::= 'x'\r\n");
    // The "//", "/./" and "./" forms all clean to the same path, so the caption stays the cleaned
    // name.
    for (const QString& other : {Path("d//x.grm"), Path("d/./x.grm"), Path("./d/x.grm")}) {
        SCOPED_TRACE(other.toStdString());
        main()->OpenGrammarFolder(other);
        EXPECT_EQ(ws().ActiveGrammar->Caption(), file);
    }
    // Opening the file in these four ways leaves one recent entry.
    EXPECT_EQ(AppSettings().recentFiles(), QStringList{file});
    QDir::setCurrent(before);
}

// A list written before names were cleaned keeps one entry for the file once it is opened.
TEST_F(ShellTest, AnEntryStoredWithDotPartsIsTheEntryOfItsFile)
{
    // Each call puts its name at the front; "/g/./x.grm" cleans to "/g/x.grm", so the last call
    // moves that entry to the front: a, x, b becomes x, b, a.
    RefreshRecentFiles({}, "/g/a.grm");
    RefreshRecentFiles({}, "/g/./x.grm");
    RefreshRecentFiles({}, "/g/b.grm");
    RefreshRecentFiles({}, "/g/x.grm");
    EXPECT_EQ(AppSettings().recentFiles(), (QStringList{"/g/x.grm", "/g/b.grm", "/g/a.grm"}));
}

TEST_F(ShellTest, TheOptionsTextIsKeptAsWrittenAndMissingIsNotEmpty)
{
    // An option that was never written is nullopt, while one written as empty reads back as "", so
    // the two stay apart.
    EXPECT_EQ(AppSettings().options(), std::nullopt);
    AppSettings().setOptions("1,0,-1,");
    EXPECT_EQ(AppSettings().options(), QString("1,0,-1,"));
    AppSettings().setOptions("");
    EXPECT_EQ(AppSettings().options(), QString(""));
}

TEST_F(ShellTest, AMissingCommandLineFileIsReportedWithTheSplashGone)
{
    Start({Path("missing.grm")});
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(ui_->messages[0].text.contains("missing.grm"));
    // The message names the missing file and is shown only after the splash has closed.
    EXPECT_FALSE(ui_->messages[0].overSplash);
}
