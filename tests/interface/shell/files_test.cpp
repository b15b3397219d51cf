// Grammar files: opened into a window only once read, saved in their own line ends and bytes,
// written to a temporary name and renamed, and failures reported.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>
#include <functional>

#include "frmSwitch.h"
#include "language_table.h"
#include "recent_files.h"
#include "shell_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/support/small_disk.h"

namespace {

struct Sample {
    const char* name;
    int notation;
    std::string lf;  // the text with LF line ends
};

// One grammar per notation, with characters of the code page's upper half.
const std::vector<Sample>& samples()
{
    static const std::vector<Sample> s = {
        {"typical", 1, "! Ausdr\xFC" "cke \xE8 \xFF\n<Expr> ::= <Term> { '+' <Term> }*\n<Term> ::= 'x' | '\xC0' | '\xA0'\n"},
        {"w3c", 2, "Expr ::= Term ( '+' Term )*\nTerm ::= 'x' | [#x80-#xFF] | '\x98'\n"},
        {"msdn", 3, "expr:\n\tterm\n\texpr + term\nterm:\n\tx\n\t\xE0\n"},
        {"msdn-semicolon", 4, "expr : term | expr '+' term ;\nterm : 'x' | '\xE9' ;\n"},
    };
    return s;
}

std::string withEnds(const std::string& lf, const std::string& end)
{
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += end;
        else out += c;
    }
    return out;
}

} // namespace

TEST_F(ShellTest, FilesOfEveryNotationAndLineEndKeepTheirBytesThroughOpenAndSave)
{
    Start();
    for (const Sample& s : samples()) {
        for (const std::string end : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(std::string(s.name) + (end == "\n" ? " LF" : end == "\r" ? " CR" : " CRLF"));
            const std::string bytes = withEnds(s.lf, end);
            const QString file = WriteFile(std::string(s.name) + ".grm", bytes);
            main()->OpenGrammarFolder(file);
            frmGrammar* g = active();
            ASSERT_EQ(g->Caption(), file);
            g->iGrmNotation = s.notation;
            // The readers get CR LF whatever the file holds.
            EXPECT_EQ(g->rtfText.Text(), withEnds(s.lf, "\r\n"));
            EXPECT_FALSE(g->Changed());
            EXPECT_EQ(g->grmDir, QFileInfo(file).absolutePath() + "/");
            // An edit, then Save: the file keeps its line ends and every other byte.
            g->rtfText.SetSelStart(0);
            g->rtfText.SetSelText("!x" + end.substr(0, 0) + "\r\n");
            EXPECT_TRUE(g->Changed());
            ASSERT_TRUE(main()->mnuFileSave_Click());
            EXPECT_FALSE(g->Changed());
            EXPECT_EQ(ReadFile(file), "!x" + end + bytes);
            main()->UnloadGrammar(g);
        }
    }
    EXPECT_TRUE(ui_->messages.empty());
    EXPECT_TRUE(ui_->dialogs.empty());
}

TEST_F(ShellTest, ANewGrammarIsSavedWithLFAndTakesItsPath)
{
    Start();
    frmGrammar* g = active();
    g->rtfText.SetText("<a> ::= 'x'\r\n<b> ::= 'y'");
    g->rtfText.SetSelText("");  // marks a change
    const QString file = Path("new.grm");
    ui_->files = {file};
    ASSERT_TRUE(main()->mnuFileSave_Click());
    ASSERT_EQ(ui_->dialogs.size(), 1u);
    EXPECT_EQ(ui_->dialogs[0].title, "Save Grammar");
    EXPECT_EQ(ui_->dialogs[0].fileName, "Untitled 1");
    EXPECT_EQ(ui_->dialogs[0].filter, "Grammars (*.grm)|*.grm|All Files (*.*)|*.*");
    EXPECT_EQ(ReadFile(file), "<a> ::= 'x'\n<b> ::= 'y'");
    EXPECT_EQ(g->Caption(), file);
    EXPECT_EQ(main()->Panel(g->Key())->text(), file);
    EXPECT_EQ(ws().NavWindow->Node(g->Key())->text(0), file);
    EXPECT_EQ(AppSettings().recentFile(1), file);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList({"new*"}, QDir::Files), QStringList{"new.grm"});
}

TEST_F(ShellTest, SaveAsProposesTheGrammarNameWithTheGrmExtension)
{
    Start();
    ws().State.switches.ExtSource = ".ebnf";
    active()->GrammarName = "Expr";
    main()->mnuFileSaveAs_Click();
    ASSERT_EQ(ui_->dialogs.size(), 1u);
    EXPECT_EQ(ui_->dialogs[0].fileName, "Expr.grm");
    EXPECT_EQ(ui_->dialogs[0].title, "Save Grammar As");
    EXPECT_EQ(ui_->dialogs[0].filter, "Grammars (*.ebnf)|*.ebnf|All Files (*.*)|*.*");
    EXPECT_EQ(active()->Caption(), "Untitled 1");  // cancelled: nothing changed
}

TEST_F(ShellTest, SaveAllAsksForEachUntitledGrammarItsOwnName)
{
    Start();
    main()->AddGrammarWindow(QString());
    main()->AddGrammarWindow(QString());
    for (int k = 1; k <= 3; ++k)
        ws().GrammarAt(k)->rtfText.SetText(QStringLiteral("<g%1> ::= 'x'").arg(k).toStdString());
    ui_->files = {Path("one.grm"), std::nullopt, Path("three.grm")};
    main()->mnuFileSaveAll_Click();
    ASSERT_EQ(ui_->dialogs.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ui_->dialogs[k].fileName, QStringLiteral("Untitled %1").arg(k + 1));
        EXPECT_EQ(ui_->dialogs[k].title, "Save");
    }
    EXPECT_EQ(ws().GrammarAt(1)->Caption(), Path("one.grm"));
    EXPECT_EQ(ws().GrammarAt(2)->Caption(), "Untitled 2");
    EXPECT_EQ(ws().GrammarAt(3)->Caption(), Path("three.grm"));
    EXPECT_EQ(ReadFile(Path("three.grm")), "<g3> ::= 'x'");
}

// The window the program starts with, never touched, holds nothing to save: Save All asks only
// about the others. An untitled window emptied by the user is a change and is still asked about.
TEST_F(ShellTest, SaveAllPassesOverAnUntouchedEmptyUntitledWindow)
{
    Start();
    const QString opened = WriteFile("opened.grm", "<o> ::= 'x'\n");
    main()->AddGrammarWindow(QString());
    main()->AddGrammarWindow(QString());
    frmGrammar* emptied = ws().GrammarAt(2);
    emptied->rtfText.SetText("<e> ::= 'z'");
    emptied->rtfText.SetText("");
    ASSERT_TRUE(emptied->Changed());
    frmGrammar* typed = ws().GrammarAt(3);
    typed->rtfText.SetText("<t> ::= 'y'");
    main()->OpenGrammarFolder(opened);  // in a fourth window: the active one holds a text
    ASSERT_EQ(ws().GrammarCount, 4);
    frmGrammar* file = ws().GrammarAt(4);
    ASSERT_EQ(file->Caption(), opened);
    file->rtfText.SetSelStart(0);
    file->rtfText.SetSelText("!\r\n");
    ui_->files = {std::nullopt, Path("typed.grm")};
    main()->mnuFileSaveAll_Click();
    ASSERT_EQ(ui_->dialogs.size(), 2u);
    EXPECT_EQ(ui_->dialogs[0].fileName, "Untitled 2");
    EXPECT_EQ(ui_->dialogs[1].fileName, "Untitled 3");
    EXPECT_EQ(ws().GrammarAt(1)->Caption(), "Untitled 1");
    EXPECT_FALSE(ws().GrammarAt(1)->Changed());
    EXPECT_EQ(ReadFile(Path("typed.grm")), "<t> ::= 'y'");
    EXPECT_EQ(ReadFile(opened), "!\n<o> ::= 'x'\n");
    EXPECT_TRUE(ui_->messages.empty());
}

// Save As writes a copy of any grammar that has a file, whether or not a reading has named it
// yet; an untouched untitled window has nothing to write.
TEST_F(ShellTest, SaveAsIsOfferedForEveryGrammarWithAFile)
{
    Start();
    const auto saveAsEnabled = [&] {
        main()->mnuFile_Click();
        return main()->action("mnuFileSaveAs")->isEnabled();
    };
    EXPECT_FALSE(saveAsEnabled());
    active()->rtfText.SetText("<a> ::= 'x'\n");
    EXPECT_TRUE(saveAsEnabled());
    ui_->files = {Path("fresh.grm")};
    ASSERT_TRUE(main()->mnuFileSave_Click());
    ASSERT_TRUE(active()->GrammarName.isEmpty());
    EXPECT_TRUE(saveAsEnabled());
    main()->OpenGrammarFolder(WriteFile("broken.grm", "::= 'x'\n"));
    ASSERT_TRUE(active()->GrammarName.isEmpty());
    EXPECT_TRUE(saveAsEnabled());
    EXPECT_FALSE(main()->action("mnuFileSave")->isEnabled());
}

TEST_F(ShellTest, AFailedSaveIsReportedAndLeavesTheFileAsItWas)
{
    Start();
    const QString file = WriteFile("keep.grm", "old\n");
    main()->OpenGrammarFolder(file);
    active()->rtfText.SetText("new text");
    active()->rtfText.SetSelText("!");
    // The folder cannot take the temporary file: make the name a folder.
    QDir().mkpath(Path("blocked.grm"));
    ui_->files = {Path("blocked.grm")};
    EXPECT_FALSE(main()->mnuFileSaveAs_Click());
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(ui_->messages[0].text.startsWith("Can't save "));
    EXPECT_EQ(active()->Caption(), file);
    EXPECT_TRUE(active()->Changed());
    EXPECT_EQ(ReadFile(file), "old\n");
}

TEST_F(ShellTest, OpeningReusesAnEmptyActiveWindowAndOtherwiseAddsOne)
{
    Start();
    const QString a = WriteFile("a.grm", "<a> ::= 'x'\n");
    const QString b = WriteFile("b.grm", "<b> ::= 'y'\n");
    main()->OpenGrammarFolder(a);
    EXPECT_EQ(ws().GrammarCount, 1);
    EXPECT_EQ(active()->Caption(), a);
    // The reading of the opened grammar names its panel and node after the grammar.
    EXPECT_EQ(main()->Panel("Root  1")->text(), "a ");
    EXPECT_EQ(ws().NavWindow->Node("Root  1")->text(0), "a");
    main()->OpenGrammarFolder(b);
    EXPECT_EQ(ws().GrammarCount, 2);
    EXPECT_EQ(active()->Caption(), b);
    EXPECT_EQ(ws().GrammarAt(1)->Caption(), a);
    EXPECT_EQ(AppSettings().recentFiles(), (QStringList{b, a}));
    EXPECT_TRUE(ws().State.run.Idle);
}

TEST_F(ShellTest, AFileThatCannotBeReadGetsNoWindow)
{
    Start();
    active()->rtfText.SetText("keep");
    main()->OpenGrammarFolder(Path("missing.grm"));
    EXPECT_EQ(OpenGrammars(), 1);
    EXPECT_EQ(active()->rtfText.Text(), "keep");
    EXPECT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(AppSettings().recentFiles().isEmpty());
    EXPECT_TRUE(ws().State.run.Idle);
}

// The current folder holds a file of the name, yet a relative name is no file of anybody's
// choosing: it is refused, from a caller and from a stored recent entry alike.
TEST_F(ShellTest, ARelativeNameIsRefusedNotTakenInTheCurrentFolder)
{
    Start();
    WriteFile("rel.grm", "<r> ::= 'x'\n");
    QDir().mkpath(Path("d"));
    ASSERT_EQ(QDir::currentPath(), QDir(Path("")).absolutePath());
    const std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"rel.grm", [&] { main()->OpenGrammarFolder("rel.grm"); }},
        {"./rel.grm", [&] { main()->OpenGrammarFolder("./rel.grm"); }},
        {"d/../rel.grm", [&] { main()->OpenGrammarFolder("d/../rel.grm"); }},
        {"recent entry", [&] {
             AppSettings().setRecentFile(1, "rel.grm");
             LoadRecentFileMenu(main()->mnuRecentFile);
             main()->mnuRecentFile_Click(1);
         }},
    };
    for (const auto& [name, open] : ways) {
        SCOPED_TRACE(name);
        ui_->messages.clear();
        active()->rtfText.SetText("keep");
        open();
        EXPECT_EQ(OpenGrammars(), 1);
        EXPECT_EQ(active()->rtfText.Text(), "keep");
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_TRUE(ui_->messages[0].text.startsWith("Can't open ")) << ui_->messages[0].text.toStdString();
        EXPECT_TRUE(ws().State.run.Idle);
    }
    // Only the stored entry is in the list; nothing was added for a refused name.
    EXPECT_EQ(AppSettings().recentFiles(), QStringList{"rel.grm"});
}

TEST_F(ShellTest, TheOpenCommandUsesTheDialogAndACancelChangesNothing)
{
    Start();
    main()->mnuFileOpen_Click();
    ASSERT_EQ(ui_->dialogs.size(), 1u);
    EXPECT_EQ(ui_->dialogs[0].title, "Open");
    EXPECT_EQ(OpenGrammars(), 1);
    const QString f = WriteFile("o.grm", "<o> ::= 'x'\n");
    ui_->files = {f};
    main()->mnuFileOpen_Click();
    EXPECT_EQ(active()->Caption(), f);
}

TEST_F(ShellTest, ParserFilesAreSavedUnderTheGeneratorsNames)
{
    struct Case {
        int language;
        const char* name;
    };
    for (const Case& c : {Case{1, "Expr.bas"}, Case{3, "Expr.f90"}, Case{4, "Expr.for"}, Case{5, "ExprParser.java"},
                          Case{7, "Expr.pas"}, Case{8, "expr.cxx"}, Case{9, "expr.cpp"}}) {
        EXPECT_EQ(GeneratedParserFileName("Expr", c.language), c.name) << c.language;
    }
    EXPECT_EQ(GeneratedParserFileName(QString::fromUtf8("\xD0\x90\xD0\xB1" "C"), 8), QString::fromUtf8("\xD0\xB0\xD0\xB1" "c.cxx"));
    EXPECT_EQ(GeneratedHeaderFileName("Expr"), "expr.h");

    Start();
    frmGrammar doc(ws()); // any window with a rich text serves as the parser document here
    doc.rtfText.SetText("class ExprParser {}\r\n");
    active()->GrammarName = "Expr";
    active()->iGrmLanguage = 5;
    active()->frmParser = &doc;
    // No run wrote a parser of this window: nothing goes into the current folder.
    main()->mnuFileSaveParser_Click();
    EXPECT_FALSE(QFileInfo::exists(Path("ExprParser.java")));
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(ui_->messages[0].text.contains("no parser was written")) << ui_->messages[0].text.toStdString();
    ui_->files = {Path("copy/Other.java")};
    QDir().mkpath(Path("copy"));
    main()->mnuFileSaveParserAs_Click();
    EXPECT_EQ(ui_->dialogs.at(0).fileName, "ExprParser.java");
    EXPECT_EQ(ui_->dialogs.at(0).title, "Save As");
    EXPECT_EQ(ReadFile(Path("copy/Other.java")), "class ExprParser {}\n");
    EXPECT_EQ(doc.windowTitle(), "Tamberlix - " + Path("copy/Other.java"));
    EXPECT_EQ(active()->grmDir, QString());
    active()->frmParser = nullptr;
}

TEST_F(ShellTest, AGrammarChangedOnDiskSinceItWasOpenedIsOverwrittenOnlyAfterAQuestion)
{
    Start();
    const QString file = WriteFile("shared.grm", "<S> ::= 'a'\n");
    main()->OpenGrammarFolder(file);
    active()->rtfText.SetSelStart(0);
    active()->rtfText.SetSelText("<T> ::= 'b'\n");
    // Another program writes the file meanwhile (a new inode, as editors save).
    QFile::remove(file);
    WriteFile("shared.grm", "theirs\n");
    for (const ui::Answer answer : {ui::No, ui::Yes}) {
        ui_->messages.clear();
        ui_->answers = {answer};
        EXPECT_EQ(main()->mnuFileSave_Click(), answer == ui::Yes);
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_TRUE(ui_->messages[0].text.contains("changed by another program")) << ui_->messages[0].text.toStdString();
        EXPECT_EQ(ReadFile(file) == "theirs\n", answer == ui::No);
    }
    // Saved by us: the next save asks nothing.
    ui_->messages.clear();
    EXPECT_TRUE(main()->mnuFileSave_Click());
    EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(ShellTest, AGrammarSaveOnAFullDiskSaysWhyAndKeepsTheOldFile)
{
    Start();
    const QString file = WriteFile("big.grm", "<S> ::= 'a'\n");
    main()->OpenGrammarFolder(file);
    active()->rtfText.SetSelStart(0);
    active()->rtfText.SetSelText(std::string(8192, ' '));
    {
        mv::testing::SmallDisk::Filling full(1024);
        EXPECT_FALSE(main()->mnuFileSave_Click());
    }
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(ui_->messages[0].text.contains("File too large")) << ui_->messages[0].text.toStdString();
    EXPECT_EQ(ReadFile(file), "<S> ::= 'a'\n");
    EXPECT_TRUE(active()->Changed());
}

TEST_F(ShellTest, ASavedGrammarKeepsItsPermissionsAndOwner)
{
    Start();
    const QString file = WriteFile("owned.grm", "<S> ::= 'a'\n");
    const QByteArray name = QFile::encodeName(file);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(name.constData(), 4321, 4321), 0);
    }
    main()->OpenGrammarFolder(file);
    active()->rtfText.SetSelStart(0);
    active()->rtfText.SetSelText("<T> ::= 'b'\n");
    EXPECT_TRUE(main()->mnuFileSave_Click());
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4321u);
    }
    EXPECT_EQ(ReadFile(file).substr(0, 11), "<T> ::= 'b'");
}

// A file whose lines end in different ways keeps every end that an edit did not touch; the
// edited lines take the file's most common end.
TEST_F(ShellTest, AFileOfMixedLineEndsKeepsTheEndsOfTheLinesNotEdited)
{
    Start();
    struct Case {
        std::string bytes;
        int from, length; // the edit: this range replaced by "c1\r\nc2" (length 0: no edit)
        std::string saved;
    };
    const Case cases[] = {
        {"a\r\nb\nc\rd\n", 0, 0, "a\r\nb\nc\rd\n"},
        {"x\r\r\ny\n\r", 0, 0, "x\r\r\ny\n\r"},
        {"a\nb\rc\n", 0, 0, "a\nb\rc\n"},
        // "c" of the third line becomes two lines.
        {"a\r\nb\nc\rd\n", 6, 1, "a\r\nb\nc1\nc2\rd\n"},
        {"a\r\nb\nc\rd\r\n", 6, 1, "a\r\nb\nc1\r\nc2\rd\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes) + " " + std::to_string(c.length));
        const QString file = WriteFile("mixed.grm", c.bytes);
        main()->OpenGrammarFolder(file);
        frmGrammar* g = active();
        if (c.length > 0) {
            g->rtfText.SetSelStart(c.from);
            g->rtfText.SetSelLength(c.length);
            g->rtfText.SetSelText("c1\r\nc2");
        }
        ASSERT_TRUE(main()->mnuFileSave_Click());
        EXPECT_EQ(ReadFile(file), c.saved);
        // Once saved, the file's ends are those written: a second save writes them again, and
        // an edit of the first line keeps every other end.
        ASSERT_TRUE(main()->mnuFileSave_Click());
        EXPECT_EQ(ReadFile(file), c.saved);
        g->rtfText.SetSelStart(0);
        g->rtfText.SetSelText("!");
        ASSERT_TRUE(main()->mnuFileSave_Click());
        EXPECT_EQ(ReadFile(file), "!" + c.saved);
        main()->UnloadGrammar(g);
    }
    EXPECT_TRUE(ui_->messages.empty());
}
