// Every window command that touches files, run in a folder where each name the command could
// touch is a link to a victim outside: afterwards no victim has changed, the grammar file
// holds what it should, and each file the command says it wrote is a file of its own where
// the run put it. Two grammars of one name in two folders keep their own files.
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>

#include "frmDocument.h"
#include "frmGrammar.h"
#include "grammar_run_fixture.h"
#include "module_main.h"
#include "output/result_name.h"
#include "pipeline.h"
#include "workspace_state.h"

namespace fs = std::filesystem;

namespace {

// An LL(1) grammar in which <A> has an empty alternative; the grammar file starts with it and
// every command is checked against it.
const char* const LL1 = "<S> ::= a <A> | b\n<A> ::= c <A> |\n";
// Left-recursive, with two alternatives that begin with b, so the factoring, loop and
// left-recursion tools and the transformation question all have something to do.
const char* const NotLL1 = "<S> ::= <S> a | b | b c\n";

// Each command runs in Dir(), and every file name it could touch there is first made a link to a
// file in Victims(). After the command, the test checks that no victim changed and that the files
// the log names are real files.
class CommandLinksTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // These extensions make the tools' result names predictable, so Names() can list them and
        // plant links under them.
        ws().State.switches.ExtFact = ".lfc";
        ws().State.switches.ExtLoops = ".lps";
        ws().State.switches.ExtLeftRecursion = ".lrc";
        // Showing every result makes runs write more of the files whose names are planted.
        ws().State.switches.ShowParser = ws().State.switches.ShowNull = ws().State.switches.ShowNonterminals = ws().State.switches.ShowSelect = true;
        fs::create_directories(Dir());
        fs::create_directories(Victims());
    }
    fs::path Dir() const { return folder_->Path() / "cmd"; }
    // Victims() is a sibling of Dir(), so a write through a link leaves the command's folder.
    fs::path Victims() const { return folder_->Path() / "victims"; }
    fs::path Grammar() const { return Dir() / "S.grm"; }

    // Every name a command on the grammar <S> in S.grm could touch, but the grammar itself.
    static std::vector<std::string> Names()
    {
        // Names that are not built by the helpers below but that a command could still write.
        std::vector<std::string> names = {"Tamberlix.log", "SParserParser.java", "S.grm.tmp"};
        for (const char* e : {".ded", ".unr", ".ntm", ".sel", ".tmp", ".log", ".temp", ".lfc", ".lps", ".lrc", ".rul"})
            names.push_back(mv::names::ResultFileName("S", e));
        // Each target language has a parser name and a first-parser name.
        for (int language = 0; language <= 9; ++language) {
            names.push_back(mv::names::ParserFileName("S", language));
            names.push_back(mv::names::FirstParserFileName("S", language));
        }
        // Different languages or extensions can give the same name. Without removing duplicates,
        // the entry count in ExpectVictimsKept would not match.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }

    // Each name becomes a link to a victim of its own (what a command left there goes first).
    void Plant()
    {
        for (const std::string& n : Names()) {
            std::error_code ec;
            // The error_code overload does not throw when the name is absent. It clears both a
            // file written by the last command and an old link.
            fs::remove(Dir() / n, ec);
            const fs::path victim = Victims() / n;
            // A victim is written only once, so a change made by an earlier command is never
            // hidden by planting again.
            if (!fs::exists(victim)) std::ofstream(victim, std::ios::binary) << "victim " << n;
            // The link is named Dir()/n and points at the victim.
            fs::create_symlink(victim, Dir() / n);
        }
    }

    static std::string Read(const fs::path& p)
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void ExpectVictimsKept()
    {
        // Every victim must still hold "victim " followed by its name. The entry count must equal
        // the number of names, so no new file has appeared beside them.
        for (const std::string& n : Names()) EXPECT_EQ(Read(Victims() / n), "victim " + n) << n;
        std::size_t count = 0;
        for (const auto& e : fs::directory_iterator(Victims())) {
            (void)e;
            ++count;
        }
        EXPECT_EQ(count, Names().size());
    }

    // The files the log says were written since `from` are files of their own in the folder.
    void ExpectReportedFilesWritten(std::size_t from)
    {
        static const std::regex kept("The parser code is kept in file ([^\\r\\n]+)");
        // Only the log lines added since the command started are searched.
        const std::string log = main()->LogText.substr(from);
        for (std::sregex_iterator m(log.begin(), log.end(), kept), end; m != end; ++m) {
            const fs::path file = Dir() / (*m)[1].str();
            // symlink_status does not follow a link, so a planted link that was left in place
            // fails here.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
            // A file that begins with "victim" was read through a link, or is a victim's copy.
            EXPECT_NE(Read(file).rfind("victim", 0), 0u) << file;
        }
    }

    void Edit(const char* line)
    {
        // Moving the caret to 0 first makes SetSelText insert the line at the top of the grammar.
        active()->rtfText.SetSelStart(0);
        active()->rtfText.SetSelText(line);
    }
};

} // namespace

TEST_F(CommandLinksTest, NoCommandWritesThroughALinkOrHarmsTheGrammarFile)
{
    std::ofstream(Grammar(), std::ios::binary) << LL1;
    std::string expected = LL1; // what the grammar file must hold
    // FileBytes is what a save must write, so after each save the file is compared with it.
    const auto saved = [&] { expected = active()->FileBytes(); };
    const auto build = [&](int language) {
        // The language is captured by value because the closure runs later, after build has
        // returned.
        return [&, language] {
            active()->iGrmLanguage = language;
            active()->NotationLanguageSwitch();
            BuildRun();
        };
    };
    const auto setText = [&](const char* text) {
        active()->rtfText.SetText(text);
    };
    struct Command {
        const char* name;
        std::function<void()> run;
    };
    // The commands run in order against one shared window. For example, "save parser" saves the
    // code of the C++ class build before it, and "undo" and "redo" act on the left-recursion step.
    const std::vector<Command> commands = {
        {"open", [&] { main()->OpenGrammarFolder(QString::fromStdString(Grammar().string())); }},
        {"save", [&] { Edit("<S> ::= d\r\n"); saved(); main()->mnuFileSave_Click(); }},
        {"save all", [&] { Edit("<S> ::= e\r\n"); saved(); main()->mnuFileSaveAll_Click(); }},
        {"text back", [&] { setText(LL1); saved(); main()->mnuFileSave_Click(); }},
        {"build Visual Basic", build(1)},
        {"build Fortran", build(3)},
        {"build Java", build(5)},
        {"build Pascal", build(7)},
        {"build C++", build(8)},
        {"build C++ class", build(9)},
        {"save parser", [&] {
             auto* code = dynamic_cast<frmDocument*>(active()->ResultParser());
             // An ASSERT inside this void lambda ends only the lambda; the loop still checks the
             // folder afterwards.
             ASSERT_NE(code, nullptr);
             main()->mnuFileSaveParser_Click();
         }},
        {"build again", build(1)},
        {"save parser changed", [&] {
             auto* code = dynamic_cast<frmDocument*>(active()->ResultParser());
             ASSERT_NE(code, nullptr);
             code->rtfText.SetSelStart(0);
             code->rtfText.SetSelText("' mine\r\n");
             main()->mnuFileSaveParser_Click();
             // The inserted line was typed with CR LF, but the file written holds it with a bare
             // LF.
             EXPECT_EQ(Read(Dir() / "S.bas").rfind("' mine\n", 0), 0u);
         }},
        {"LL(1) test", [&] { TestRun(); }},
        {"extraneous symbols", [&] { main()->mnuToolsExtraneous_Click(); }},
        {"left factoring", [&] { setText(NotLL1); main()->mnuToolsLeftFactoring_Click(); }},
        {"recursion loops", [&] { setText(NotLL1); main()->mnuToolsRecursionLoops_Click(); }},
        {"left recursion", [&] { setText(NotLL1); main()->mnuToolsLeftRecursion_Click(); }},
        {"undo", [&] { main()->mnuToolsUndo_Click(); }},
        {"redo", [&] { main()->mnuToolsRedo_Click(); }},
        {"LL(1) without the transformation", [&] {
             setText(NotLL1);
             // A No declines the transformation the test offers; the next command answers Yes.
             ui_->answers = {ui::No};
             TestRun();
         }},
        {"LL(1) with the transformation", [&] {
             setText(NotLL1);
             ui_->answers = {ui::Yes};
             TestRun();
         }},
        {"remove results", [&] { main()->mnuFileCloseResults_Click(); }},
        {"build, change and close the parser", [&] {
             build(1)();
             auto* code = dynamic_cast<frmDocument*>(active()->ResultParser());
             ASSERT_NE(code, nullptr);
             code->rtfText.SetSelStart(0);
             code->rtfText.SetSelText("' closed\r\n");
             // Links are planted again after the build, so the save on close must replace the link
             // and not write through it.
             Plant();
             // The Yes answers the question about saving the edited parser.
             ui_->answers = {ui::Yes};
             code->parentWidget()->close();
             EXPECT_EQ(Read(Dir() / "S.bas").rfind("' closed", 0), 0u);
         }},
        {"save as", [&] {
             // The save dialog returns T.grm, so the window's file changes to T.grm.
             ui_->files = {QString::fromStdString((Dir() / "T.grm").string())};
             main()->mnuFileSaveAs_Click();
             EXPECT_EQ(Read(Dir() / "T.grm"), active()->FileBytes());
             // The window's file is now T.grm; S.grm keeps what it held.
             EXPECT_EQ(Read(Grammar()), expected);
             // S.grm is reopened so that the later commands act on it again.
             main()->OpenGrammarFolder(QString::fromStdString(Grammar().string()));
         }},
        {"close", [&] {
             Edit("<S> ::= f\r\n");
             saved();
             ui_->answers = {ui::Yes};
             main()->mnuFileClose_Click();
             main()->OpenGrammarFolder(QString::fromStdString(Grammar().string()));
         }},
        {"exit", [&] {
             build(1)();
             Edit("<S> ::= g\r\n");
             saved();
             // Three Yes answers are queued for the save questions that Exit asks.
             ui_->answers = {ui::Yes, ui::Yes, ui::Yes};
             main()->mnuFileExit_Click();
         }},
    };
    main()->OpenGrammarFolder(QString::fromStdString(Grammar().string()));
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        // Links are planted anew before each command, because the previous one may have replaced
        // them.
        Plant();
        // Only the log lines written by this command are checked for kept files.
        const std::size_t from = main()->LogText.size();
        c.run();
        ExpectVictimsKept();
        EXPECT_EQ(Read(Grammar()), expected);
        // The grammar file must stay a file of its own; no link is ever planted under its name.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Grammar())));
        ExpectReportedFilesWritten(from);
    }
}

// Each grammar's parser and grammar file must land in its own folder, even though the file names
// are the same.
TEST_F(CommandLinksTest, TwoGrammarsOfOneNameInTwoFoldersKeepTheirOwnFiles)
{
    ws().State.switches.ShowParser = true;
    const fs::path one = folder_->Path() / "one", two = folder_->Path() / "two";
    fs::create_directories(one);
    fs::create_directories(two);
    std::ofstream(one / "S.grm", std::ios::binary) << "<S> ::= a\n";
    std::ofstream(two / "S.grm", std::ios::binary) << "<S> ::= b\n";
    main()->OpenGrammarFolder(QString::fromStdString((one / "S.grm").string()));
    frmGrammar* first = active();
    main()->OpenGrammarFolder(QString::fromStdString((two / "S.grm").string()));
    frmGrammar* second = active();
    ASSERT_NE(first, second);
    // Going back to the first window after the second checks that the second's run did not
    // redirect the first's files.
    for (frmGrammar* g : {first, second, first}) {
        main()->MdiArea()->setActiveSubWindow(g->subWindow());
        ASSERT_EQ(active(), g);
        BuildRun();
        auto* code = dynamic_cast<frmDocument*>(g->ResultParser());
        ASSERT_NE(code, nullptr);
        code->rtfText.SetSelStart(0);
        // A different first line per window shows which window wrote each S.bas.
        code->rtfText.SetSelText(g == first ? "' one\r\n" : "' two\r\n");
        main()->mnuFileSaveParser_Click();
        g->rtfText.SetText(g == first ? "<S> ::= a x\r\n" : "<S> ::= b y\r\n");
        main()->mnuFileSave_Click();
    }
    EXPECT_EQ(Read(one / "S.bas").rfind("' one\n", 0), 0u);
    EXPECT_EQ(Read(two / "S.bas").rfind("' two\n", 0), 0u);
    EXPECT_EQ(Read(one / "S.grm"), first->FileBytes());
    EXPECT_EQ(Read(two / "S.grm"), second->FileBytes());
    // Both windows end with different grammar texts, so each file comparison above can fail if the
    // folders are mixed up.
    EXPECT_NE(first->FileBytes(), second->FileBytes());
}
