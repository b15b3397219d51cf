// Every file a run touches is named by that run: its folder, the grammar name the engine took
// and the names it wrote. Nothing depends on the current folder or on the grammar name as the
// text holds it now; the grammar's own file is never removed or replaced; what the window
// reads is a regular file of a grammar's size, and what it leaves behind is the run's results.
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file_chooser.h"
#include "frmDocument.h"
#include "frmGrammar.h"
#include "fs_name.h"
#include "grammar_run_fixture.h"
#include "module_main.h"
#include "pipeline.h"
#include "safe_save.h"
#include "settings.h"
#include "support/chooser_keys.h"
#include "workspace_state.h"

namespace fs = std::filesystem;
using test_support::Press;
using test_support::Type;
using test_support::TypeName;

namespace {

class RunFilesTest : public WorkspaceTest {
protected:
    fs::path Root() const { return folder_->Path(); }

    // A grammar file in a folder of the test's own (the folder's bytes as given), opened as a
    // user would.
    frmGrammar* OpenIn(const std::string& folder, const std::string& file, const std::string& text)
    {
        const fs::path dir = Root() / folder;
        fs::create_directories(dir);
        std::ofstream(dir / file, std::ios::binary) << text;
        main()->OpenGrammarFolder(fs_name::Text(QByteArray::fromStdString((dir / file).string())));
        return active();
    }
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void Activate(frmGrammar* g) { main()->MdiArea()->setActiveSubWindow(g->subWindow()); }
    // The names in a folder, hidden ones too.
    static std::vector<std::string> Names(const fs::path& dir)
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

const char* const NotLL1 = "<S> ::= <S> a | b\n";
const char* const Small = "<G> ::= a <H>\n<H> ::= b |\n";

} // namespace

TEST_F(RunFilesTest, TheTransformationToLL1NeverRemovesTheGrammarsOwnFile)
{
    // Saved under the name of the engine's record of the cycles.
    OpenIn("t", "S.temp", NotLL1);
    ui_->answers = {ui::Yes};
    TestRun();
    EXPECT_EQ(Read(Root() / "t" / "S.temp"), NotLL1);
    EXPECT_NE(active()->rtfText.Text(), std::string(NotLL1));
}

TEST_F(RunFilesTest, SaveParserWritesTheFileTheGrammarsRunWroteWhateverIsCurrentOrActive)
{
    ws().State.switches.ShowParser = true;
    struct Case {
        int language;
        const char* parser;
    };
    // Java's class name carries "Parser" already: the file is not "AParserParser.java".
    for (const Case c : {Case{1, "A.bas"}, Case{5, "AParser.java"}}) {
        SCOPED_TRACE(c.parser);
        const std::string a = std::string("a") + std::to_string(c.language), b = "b" + std::to_string(c.language);
        frmGrammar* ga = OpenIn(a, "A.grm", "<A> ::= x <H>\n<H> ::= y |\n");
        ga->iGrmLanguage = c.language;
        ga->NotationLanguageSwitch();
        BuildRun();
        frmGrammar* gb = OpenIn(b, "A.grm", "<A> ::= z\n");
        gb->iGrmLanguage = c.language;
        gb->NotationLanguageSwitch();
        BuildRun();
        const std::string bParser = Read(Root() / b / c.parser);
        ASSERT_FALSE(bParser.empty());

        Activate(ga);
        ASSERT_EQ(active(), ga);
        QDir::setCurrent(QString::fromStdString((Root() / b).string()));
        auto* code = dynamic_cast<frmDocument*>(ga->ResultParser());
        ASSERT_NE(code, nullptr);
        code->rtfText.SetSelStart(0);
        code->rtfText.SetSelText("// mine\r\n");
        main()->mnuFile_Click();
        EXPECT_EQ(main()->action("mnuFileSaveParser")->text(), QString("Save ") + c.parser);
        main()->mnuFileSaveParser_Click();
        EXPECT_EQ(Read(Root() / a / c.parser).rfind("// mine\n", 0), 0u);
        EXPECT_EQ(Read(Root() / b / c.parser), bParser);
        EXPECT_FALSE(fs::exists(Root() / a / "AParserParser.java"));
        EXPECT_FALSE(fs::exists(Root() / b / "AParserParser.java"));
    }
}

// A C++ class build shows the parser and its header; the Save button writes the parser's own
// document into the parser file, never the header's text.
TEST_F(RunFilesTest, TheSaveButtonAfterACppClassBuildWritesTheParsersOwnCode)
{
    ws().State.switches.ShowParser = true;
    frmGrammar* g = OpenIn("c", "Sum.grm", "<Sum> ::= n { + n }*\n");
    g->iGrmLanguage = 9;
    g->NotationLanguageSwitch();
    BuildRun();
    const std::string header = Read(Root() / "c" / "sum.h");
    ASSERT_FALSE(header.empty());
    auto* code = dynamic_cast<frmDocument*>(g->ResultParser());
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(code->windowTitle().endsWith("sum.cpp"));
    code->rtfText.SetSelStart(0);
    code->rtfText.SetSelText("// mine\r\n");
    main()->tbToolBar_ButtonClick("Save");
    const std::string saved = Read(Root() / "c" / "sum.cpp");
    EXPECT_EQ(saved.rfind("// mine\n", 0), 0u) << saved.substr(0, 200);
    EXPECT_NE(saved.find("bool SumParser::parse("), std::string::npos);
    EXPECT_EQ(Read(Root() / "c" / "sum.h"), header);

    // With the parser's document closed, the header does not stand in for it.
    g->MarkSaved();
    ui_->answers = {ui::No};
    qobject_cast<QMdiSubWindow*>(code->parentWidget())->close();
    QApplication::processEvents();
    main()->mnuFile_Click();
    EXPECT_FALSE(main()->action("mnuFileSaveParser")->isEnabled());
    main()->tbToolBar_ButtonClick("Save");
    main()->mnuFileSaveParser_Click();
    EXPECT_EQ(Read(Root() / "c" / "sum.cpp"), saved);
}

TEST_F(RunFilesTest, ACopyOfTheParserSavedElsewhereLeavesTheNextRunInTheGrammarsFolder)
{
    ws().State.switches.ShowParser = true;
    frmGrammar* g = OpenIn("own", "A.grm", Small);
    BuildRun();
    fs::create_directories(Root() / "elsewhere");
    ui_->files = {QString::fromStdString((Root() / "elsewhere" / "copy.bas").string())};
    main()->mnuFile_Click();
    main()->mnuFileSaveParserAs_Click();
    ASSERT_TRUE(fs::exists(Root() / "elsewhere" / "copy.bas"));

    BuildRun();
    EXPECT_EQ(g->grmDir.toStdString(), (Root() / "own").string() + "/");
    EXPECT_EQ(g->Run.ParserFile().toStdString(), (Root() / "own" / "G.bas").string());
    EXPECT_EQ(Names(Root() / "elsewhere"), (std::vector<std::string>{"copy.bas"}));
}

// After Save Parser As the document stands for the copy: its closing question names the copy and
// Yes writes the copy, not the run's file.
TEST_F(RunFilesTest, AnEditedParserDocumentIsSavedToTheCopyItsTitleNames)
{
    ws().State.switches.ShowParser = true;
    frmGrammar* g = OpenIn("own", "A.grm", Small);
    BuildRun();
    const std::string runParser = Read(Root() / "own" / "G.bas");
    const fs::path copy = Root() / "elsewhere" / "copy.bas";
    fs::create_directories(copy.parent_path());
    ui_->files = {QString::fromStdString(copy.string())};
    main()->mnuFile_Click();
    main()->mnuFileSaveParserAs_Click();
    auto* code = dynamic_cast<frmDocument*>(g->ResultParser());
    ASSERT_NE(code, nullptr);
    code->rtfText.SetSelStart(0);
    code->rtfText.SetSelText("' mine\r\n");
    ui_->messages.clear();
    ui_->answers = {ui::Yes};
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(code->parentWidget())->close());
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0].text.toStdString(), "Save changes to the " + copy.string() + "?");
    EXPECT_EQ(Read(copy).rfind("' mine\r\n", 0), 0u);
    EXPECT_EQ(Read(Root() / "own" / "G.bas"), runParser);
}

// A parser document saved by Save Parser or Save Parser As holds what its file holds: closing
// it asks nothing and leaves the saved bytes (LF line ends) as they are.
TEST_F(RunFilesTest, AParserDocumentJustSavedClosesWithoutAQuestion)
{
    ws().State.switches.ShowParser = true;
    struct Case {
        const char* name;
        std::optional<fs::path> copy; // Save Parser As to this file; Save Parser without one
    };
    const Case cases[] = {{"save", std::nullopt}, {"save as", Root() / "elsewhere" / "copy.bas"}};
    fs::create_directories(Root() / "elsewhere");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenIn("own", "A.grm", Small);
        frmDocument* code = BuildAndEditParser();
        ASSERT_NE(code, nullptr);
        ASSERT_TRUE(code->TextChanged());
        main()->mnuFile_Click();
        if (c.copy) {
            ui_->files = {QString::fromStdString(c.copy->string())};
            main()->mnuFileSaveParserAs_Click();
        } else {
            main()->mnuFileSaveParser_Click();
        }
        const fs::path written = c.copy ? *c.copy : Root() / "own" / "G.bas";
        const std::string saved = Read(written);
        EXPECT_EQ(saved.rfind("' mine\n", 0), 0u);
        EXPECT_FALSE(code->TextChanged());
        ui_->messages.clear();
        ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(code->parentWidget())->close());
        EXPECT_TRUE(ui_->messages.empty());
        EXPECT_EQ(Read(written), saved);
    }
}

// A grammar saved under a file name of its last run is the grammar's own file from then on:
// neither Save Parser nor the closing question of a result document writes over it.
TEST_F(RunFilesTest, AGrammarSavedAsAFileOfItsRunIsNotOverwrittenByThatRunsDocuments)
{
    ws().State.switches.ShowParser = ws().State.switches.ShowNonterminals = true;
    ws().State.switches.ExtNonterminals = ".ntm";
    struct Case {
        const char* savedAs;
        const char* document; // the document whose text goes back to the file
        bool saveParser;      // through Save Parser, else by closing the document with Yes
    };
    const Case cases[] = {{"G.bas", "G.bas", true}, {"G.bas", "G.bas", false}, {"G.ntm", "Nonterminals", false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.savedAs) + (c.saveParser ? " Save Parser" : " close"));
        const std::string folder = "as" + std::to_string(++n);
        frmGrammar* g = OpenIn(folder, "G.grm", Small);
        BuildRun();
        const fs::path file = Root() / folder / c.savedAs;
        ui_->files = {QString::fromStdString(file.string())};
        ASSERT_TRUE(main()->mnuFileSaveAs_Click());
        ASSERT_EQ(Read(file), Small);
        frmDocument* d = nullptr;
        for (frmDocument* doc : g->Documents())
            if (doc->windowTitle().endsWith(QLatin1String(" - ") + c.document)) d = doc;
        ASSERT_NE(d, nullptr);
        d->SetLocked(false);
        d->rtfText.SetSelStart(0);
        d->rtfText.SetSelText("' mine\r\n");
        ui_->messages.clear();
        if (c.saveParser) {
            main()->mnuFile_Click();
            main()->mnuFileSaveParser_Click();
        } else {
            ui_->answers = {ui::Yes};
            // The document stays open with its text: nothing was saved.
            EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(d->parentWidget())->close());
            EXPECT_TRUE(d->TextChanged());
        }
        EXPECT_EQ(Read(file), Small);
        ASSERT_FALSE(ui_->messages.empty());
        EXPECT_TRUE(ui_->messages.back().text.contains("grammar's own file")) << ui_->messages.back().text.toStdString();
        d->ForgetChanges();
        main()->UnloadGrammar(g);
    }
}

TEST_F(RunFilesTest, TheLogIsNeverWrittenThroughALinkNorBeforeItsFolderIsKnown)
{
    // Nothing is written before a run has named the log's folder.
    main()->WriteLog("early\r\n");
    EXPECT_FALSE(fs::exists(Root() / "Tamberlix.log"));

    fs::create_directories(Root() / "g");
    std::ofstream(Root() / "victim") << "keep me";
    fs::create_symlink("../victim", Root() / "g" / "Tamberlix.log");
    fs::create_hard_link(Root() / "victim", Root() / "g2.log");
    OpenIn("g", "G.grm", Small);
    BuildRun();
    EXPECT_EQ(Read(Root() / "victim"), "keep me");
    EXPECT_TRUE(fs::is_symlink(Root() / "g" / "Tamberlix.log"));

    // A plain log there is written whole, the early lines too.
    fs::create_directories(Root() / "h");
    OpenIn("h", "G.grm", Small);
    BuildRun();
    const std::string log = Read(Root() / "h" / "Tamberlix.log");
    EXPECT_EQ(log.rfind("early\r\n", 0), 0u) << log;
    EXPECT_NE(log.find("The parser code is kept in file G.bas"), std::string::npos);
}

// A grammar kept under the log's name, opened or saved there, is not replaced by the log.
TEST_F(RunFilesTest, AGrammarFileNamedAsTheLogIsNotOverwrittenByTheLog)
{
    frmGrammar* opened = OpenIn("opened", "Tamberlix.log", Small);
    BuildRun();
    EXPECT_EQ(Read(Root() / "opened" / "Tamberlix.log"), Small);
    main()->UnloadGrammar(opened);

    OpenIn("saved", "G.grm", Small);
    ui_->files = {QString::fromStdString((Root() / "saved" / "Tamberlix.log").string())};
    ASSERT_TRUE(main()->mnuFileSaveAs_Click());
    main()->mnuToolsExtraneous_Click();
    EXPECT_EQ(Read(Root() / "saved" / "Tamberlix.log"), Small);
    // The log goes on in the Process window.
    EXPECT_NE(main()->LogText.find("Searching dead nonterminals"), std::string::npos);
}

TEST_F(RunFilesTest, AStepReadsBackTheFileOfItsOwnRunNotOneOfAStaleGrammarName)
{
    ws().State.switches.ExtFact = ".lfc";
    frmGrammar* g = OpenIn("e", "E.grm", "<Expression> ::= a b | a c\n");
    ASSERT_EQ(g->GrammarName, QString("Expression"));
    const std::string users = "a file of the user's own\n";
    std::ofstream(Root() / "e" / "Expression.lfc", std::ios::binary) << users;
    // A name the name check refuses leaves the window's name as it was.
    SetGrammar("<my-expr> ::= a b | a c\n");
    main()->pipeline().LeftFactoringStep();
    EXPECT_EQ(Read(Root() / "e" / "Expression.lfc"), users);
    const std::string text = g->rtfText.Text();
    EXPECT_EQ(text.find("a file of the user's own"), std::string::npos) << text;
    EXPECT_NE(text.find("my-expr"), std::string::npos) << text;
    // The printed grammar was read back and is not left there.
    EXPECT_FALSE(fs::exists(Root() / "e" / "my-expr.lfc"));
}

TEST_F(RunFilesTest, OnlyARegularFileOfAGrammarsSizeIsOpened)
{
    fs::create_directories(Root() / "odd");
    ASSERT_EQ(::mkfifo((Root() / "odd" / "fifo.grm").c_str(), 0600), 0);
    {
        std::ofstream(Root() / "odd" / "huge.grm");
        fs::resize_file(Root() / "odd" / "huge.grm", (std::uintmax_t(100) << 20));
    }
    struct Case {
        fs::path path;
        const char* why;
    };
    const Case cases[] = {{Root() / "odd" / "fifo.grm", "is no regular file"},
                          {"/dev/zero", "is no regular file"},
                          {Root() / "odd", "is no regular file"},
                          {Root() / "odd" / "huge.grm", "is too large for a grammar file"}};
    SetGrammar(Small);
    active()->rtfText.SetSelStart(0);
    active()->rtfText.SetSelText("<Z> ::= z\r\n");
    const int before = OpenGrammars();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        ui_->messages.clear();
        main()->OpenGrammarFolder(QString::fromStdString(c.path.string()));
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_TRUE(ui_->messages[0].text.contains(c.why)) << ui_->messages[0].text.toStdString();
        EXPECT_EQ(OpenGrammars(), before);
        EXPECT_TRUE(ws().State.run.Idle);
    }
    // The unsaved edit of the open window is still there.
    EXPECT_EQ(active()->rtfText.Text().rfind("<Z> ::= z", 0), 0u);
}

TEST_F(RunFilesTest, AReadOnlyGrammarFileIsNotReplacedOnSave)
{
    frmGrammar* g = OpenIn("ro", "G.grm", Small);
    const fs::path file = Root() / "ro" / "G.grm";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    g->rtfText.SetSelStart(0);
    g->rtfText.SetSelText("<X> ::= x\r\n");
    ui_->messages.clear();
    EXPECT_FALSE(main()->mnuFileSave_Click());
    EXPECT_EQ(Read(file), Small);
    ASSERT_FALSE(ui_->messages.empty());
    EXPECT_TRUE(ui_->messages.back().text.contains("read-only")) << ui_->messages.back().text.toStdString();
    EXPECT_TRUE(g->Changed());
}

TEST_F(RunFilesTest, AFolderWhoseNameIsNotUtf8IsOpenedBuiltAndRemembered)
{
    const std::string latin1 = "gr\xFCn \xE9t\xE9";
    frmGrammar* g = OpenIn(latin1, "G.grm", Small);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->rtfText.Text().rfind("<G> ::= a <H>", 0), 0u);
    BuildRun();
    EXPECT_TRUE(fs::exists(Root() / latin1 / "G.bas"));
    EXPECT_FALSE(fs::exists(Root() / "G.bas"));
    g->rtfText.SetSelStart(0);
    g->rtfText.SetSelText("<X> ::= x\r\n");
    EXPECT_TRUE(main()->mnuFileSave_Click());
    EXPECT_EQ(Read(Root() / latin1 / "G.grm").substr(0, 9), "<X> ::= x");
    // The recent list gives the same bytes back.
    const QString name = fs_name::Text(QByteArray::fromStdString((Root() / latin1 / "G.grm").string()));
    EXPECT_EQ(AppSettings().recentFile(1), name);
}

TEST_F(RunFilesTest, AFolderWhoseNameIsNotUtf8IsReachedThroughTheFileDialog)
{
    const std::string latin1 = "gr\xE4mmar";
    const fs::path dir = Root() / latin1;
    const auto text = [](const fs::path& p) { return fs_name::Text(QByteArray::fromStdString(p.string())); };
    fs::create_directories(dir);
    std::ofstream(dir / "G.grm", std::ios::binary) << Small;
    ws().State.switches.ShowParser = true;

    // The program's own dialog, worked by keys as a person would.
    ui_->realFileDialogs = true;
    std::deque<std::function<void(ui::FileChooser&)>> steps;
    modal_->script = [&](QDialog& d) {
        auto* c = dynamic_cast<ui::FileChooser*>(&d);
        if (!c || steps.empty()) return;
        c->show();
        steps.front()(*c);
        steps.pop_front();
    };

    // Open: to the test's folder by its path, into the Latin-1 one by the list.
    steps.push_back([&](ui::FileChooser& c) {
        TypeName(c, QString::fromStdString(Root().string()));
        Press(c.NameField(), Qt::Key_Return);
        c.List()->setFocus();
        Type(c.List(), "gr");
        Press(c.List(), Qt::Key_Return);
        Press(c.List(), Qt::Key_Home);
        Press(c.List(), Qt::Key_Return);
    });
    main()->mnuFileOpen_Click();
    ASSERT_TRUE(steps.empty());
    frmGrammar* g = active();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Caption(), text(dir / "G.grm"));
    EXPECT_EQ(g->rtfText.Text().rfind("<G> ::= a <H>", 0), 0u);

    BuildRun();
    EXPECT_TRUE(fs::exists(dir / "G.bas"));
    g->rtfText.SetSelStart(0);
    g->rtfText.SetSelText("<X> ::= x\r\n");
    EXPECT_TRUE(main()->mnuFileSave_Click());
    EXPECT_EQ(Read(dir / "G.grm").substr(0, 9), "<X> ::= x");

    // Save As starts in the grammar's folder and writes there.
    steps.push_back([&](ui::FileChooser& c) {
        EXPECT_EQ(c.Folder().toStdString(), dir.string());
        TypeName(c, "H.grm");
        Press(c.NameField(), Qt::Key_Return);
    });
    EXPECT_TRUE(main()->mnuFileSaveAs_Click());
    EXPECT_EQ(Read(dir / "H.grm").substr(0, 9), "<X> ::= x");
    EXPECT_EQ(g->Caption(), text(dir / "H.grm"));

    // Save Parser As proposes the run's parser file there; replacing it is asked.
    steps.push_back([&](ui::FileChooser& c) {
        EXPECT_EQ(c.Folder().toStdString(), dir.string());
        EXPECT_EQ(c.NameField()->text(), QStringLiteral("G.bas"));
        Press(c.NameField(), Qt::Key_Return);
    });
    ui_->messages.clear();
    ui_->answers = {ui::Yes};
    main()->mnuFile_Click();
    main()->mnuFileSaveParserAs_Click();
    ASSERT_TRUE(steps.empty());
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(ui_->messages[0].text.contains("already exists")) << ui_->messages[0].text.toStdString();
    ASSERT_NE(g->frmParser, nullptr);
    EXPECT_EQ(g->frmParser->windowTitle(), ui::AppTitle() + " - " + text(dir / "G.bas"));
    EXPECT_EQ(Names(Root()), (std::vector<std::string>{latin1, "settings.ini"}));
}

TEST_F(RunFilesTest, TemporariesAreHiddenShortAndLeftByNoSaveNorRun)
{
    // A name of 250 bytes can be saved again.
    const std::string longName = std::string(246, 'n') + ".grm";
    frmGrammar* g = OpenIn("long", longName, Small);
    g->rtfText.SetSelStart(0);
    g->rtfText.SetSelText("<X> ::= x\r\n");
    EXPECT_TRUE(main()->mnuFileSave_Click());

    // A save killed half-way leaves one hidden temporary; the next save removes it.
    fs::create_directories(Root() / "kill");
    const QString file = QString::fromStdString((Root() / "kill" / "g.grm").string());
    std::ofstream(file.toStdString()) << "old";
    const pid_t child = ::fork();
    if (child == 0) {
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        QString reason;
        safe_save::WriteWhole(file, std::string(1 << 20, 'x'), reason);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> left = Names(Root() / "kill");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1], "g.grm");
    EXPECT_EQ(left[0].rfind(".g.grm", 0), 0u) << left[0];
    EXPECT_EQ(Read(file.toStdString()), "old");
    QString reason;
    ASSERT_TRUE(safe_save::WriteWhole(file, "new", reason));
    EXPECT_EQ(Names(Root() / "kill"), std::vector<std::string>{"g.grm"});

    // A run's own temporaries a killed run left go; the scratch listing of a test run does not
    // stay (the shown results do), nor does another grammar's temporary go.
    fs::create_directories(Root() / "run");
    for (const char* stale : {".S.tmp.Ab12Cd", ".S.bas.x1Y2z3", ".S.x.tmp.Ab12Cd", ".Sx.tmp.Ab12Cd"})
        std::ofstream(Root() / "run" / stale) << "stale";
    OpenIn("run", "g.grm", "<S> ::= a <A> | b\n<A> ::= c |\n");
    ws().State.switches.ShowNull = false;
    TestRun();
    EXPECT_EQ(Names(Root() / "run"),
              (std::vector<std::string>{".S.x.tmp.Ab12Cd", ".Sx.tmp.Ab12Cd", "S.ntm", "S.sel", "Tamberlix.log", "g.grm"}));
}
