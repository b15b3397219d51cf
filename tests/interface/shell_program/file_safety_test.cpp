// The files a run may touch: only those of an accepted grammar name, only in the grammar's own
// folder (or the named folder of an untitled grammar), never the grammar file itself; and the
// result documents saved whole or not at all.
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <filesystem>
#include <fstream>

#include "engine/support/small_disk.h"
#include "frmDocument.h"
#include "frmGrammar.h"
#include "module_main.h"
#include "pipeline.h"
#include "grammar_run_fixture.h"
#include "workspace_state.h"

namespace fs = std::filesystem;

namespace {

// The start symbol is S and A has an empty alternative, so a build of this grammar names its
// parser file S.bas, as the untitled-folder test expects.
const char* const Small = "<S> ::= a <A> | b\n<A> ::= c |\n";

class FileSafetyTest : public WorkspaceTest {
protected:
    fs::path Root() const { return folder_->Path(); }

    // A grammar file in a folder of the test's own, opened as a user would.
    frmGrammar* OpenIn(const std::string& folder, const std::string& file, const std::string& text)
    {
        // The folder is made first, and nested if needed; u8path reads the names as UTF-8, so
        // folders with non-Latin letters or spaces are made as written.
        fs::create_directories(Root() / fs::u8path(folder));
        const fs::path path = Root() / fs::u8path(folder) / fs::u8path(file);
        // The text is written in binary so that the grammar file can later be compared byte for
        // byte with what the test wrote.
        std::ofstream(path, std::ios::binary) << text;
        main()->OpenGrammarFolder(QString::fromStdString(path.string()));
        // The grammar window that the open made active is returned, so a test can reach its result
        // windows.
        return active();
    }

    static bool Exists(const fs::path& p) { return fs::exists(p); }
};

} // namespace

TEST_F(FileSafetyTest, ARefusedGrammarNameNamesNoFileToReadWriteOrDelete)
{
    fs::create_directories(Root() / "sub");
    // With the untitled folder at Root/sub, a start name of ../victim would, if used as a file
    // base, reach Root/victim.tmp, .log and .bas. The test checks that these keep their text or
    // are never made.
    ws().UntitledWorkFolder = QString::fromStdString((Root() / "sub").string());
    WriteFile("victim.tmp", "keep tmp");
    WriteFile("victim.log", "keep log");
    SetGrammar("<../victim> ::= 'x' <B>\n<B> ::= 'b'\n");
    main()->pipeline().RemoveExtraneousSymbols();
    BuildRun();
    EXPECT_EQ(ReadFile(Path("victim.tmp")), "keep tmp");
    EXPECT_EQ(ReadFile(Path("victim.log")), "keep log");
    EXPECT_FALSE(Exists(Root() / "victim.bas"));
    const std::string log = MaskedLog();
    EXPECT_NE(log.find("is refused as a file name"), std::string::npos) << log;
    EXPECT_EQ(log.find("The parser code is kept in file"), std::string::npos) << log;
}

TEST_F(FileSafetyTest, AGrammarsFilesGoToItsOwnFolderWhateverItsName)
{
    // The names mix non-Latin scripts and spaces. The trailing space in "sp " must be kept: a
    // parser file landing in Root/sp would mean the name was trimmed.
    for (const char* folder : {"grün", "дата", "文法", "папка с пробелом", "sp "}) {
        SCOPED_TRACE(folder);
        OpenIn(folder, "G.grm", "<G> ::= a <H>\n<H> ::= b |\n");
        BuildRun();
        EXPECT_TRUE(Exists(Root() / fs::u8path(folder) / "G.bas"));
        EXPECT_FALSE(Exists(Root() / "G.bas"));
        EXPECT_FALSE(Exists(Root() / "sp" / "G.bas"));
    }
}

TEST_F(FileSafetyTest, AWorkFolderThatCannotBeEnteredStopsTheRunAndWritesNothing)
{
    OpenIn("gone", "G.grm", "<G> ::= a <H>\n<H> ::= b |\n");
    // The grammar's recorded folder is moved away after opening, so the run finds a folder that no
    // longer exists.
    fs::rename(Root() / "gone", Root() / "moved");
    BuildRun();
    const std::string log = MaskedLog();
    EXPECT_NE(log.find("cannot be entered"), std::string::npos) << log;
    EXPECT_EQ(log.find("The parser code is kept in file"), std::string::npos) << log;
    EXPECT_FALSE(Exists(Root() / "moved" / "G.bas"));
    EXPECT_FALSE(Exists(Root() / "G.bas"));
    // A stopped run must still return to idle, or no later run could start.
    EXPECT_TRUE(ws().State.run.Idle);
}

TEST_F(FileSafetyTest, AnUntitledGrammarIsBuiltInTheFolderTheLogNames)
{
    fs::create_directories(Root() / "elsewhere");
    ws().UntitledWorkFolder = Path("untitled");
    // The current directory is moved elsewhere, so a build that followed it instead of the
    // untitled folder would be caught there.
    QDir::setCurrent(Path("elsewhere"));
    SetGrammar(Small);
    BuildRun();
    EXPECT_TRUE(Exists(Root() / "untitled" / "S.bas"));
    EXPECT_FALSE(Exists(Root() / "elsewhere" / "S.bas"));
    const std::string log = main()->LogText;
    EXPECT_NE(log.find("The files of the untitled grammar are in the folder " + Path("untitled").toStdString()),
              std::string::npos)
        << log;
}

TEST_F(FileSafetyTest, NoResultFileReplacesTheOpenGrammarsOwnFile)
{
    // The switch is on so that a .sel result is also produced and checked against S.sel.
    ws().State.switches.ShowSelect = true;
    const std::string text = "<S> ::= a <A> | b\n<A> ::= c |\n";
    // Each grammar's own file carries the name of one result file of start symbol S in the same
    // folder, so a careless save would overwrite it.
    for (const char* name : {"S.tmp", "S.log", "S.sel", "S.bas"}) {
        SCOPED_TRACE(name);
        // Each case has a folder of its own, so a file left by one case cannot affect the next.
        const std::string folder = std::string("own_") + name;
        OpenIn(folder, name, text);
        BuildRun();
        std::ifstream in(Root() / folder / name, std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after, text);
    }
    const std::string log = MaskedLog();
    EXPECT_NE(log.find("grammar"), std::string::npos) << log;
}

TEST_F(FileSafetyTest, AChangedResultDocumentIsSavedToItsOwnFileWholeOrNotAtAll)
{
    // The switch is on so that the run opens a parser window, reached as frmParser.
    ws().State.switches.ShowParser = true;
    frmGrammar* g = OpenIn("a b", "G.grm", "<G> ::= a <H>\n<H> ::= b |\n");
    BuildRun();
    frmDocument* d = dynamic_cast<frmDocument*>(g->frmParser);
    ASSERT_NE(d, nullptr);
    const fs::path file = Root() / "a b" / "G.bas";
    const std::string before = ReadFile(QString::fromStdString(file.string()));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(d->FilePath.toStdString(), file.string());

    // A disk too small for the new text: the old file stays, the window stays, and why is said.
    d->SetLocked(false);
    // The 4096 x's go in at the start, which is why the final check reads only the first 4096
    // bytes.
    d->rtfText.SetSelStart(0);
    d->rtfText.SetSelText(std::string(4096, 'x'));
    ASSERT_TRUE(d->TextChanged());
    auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    ASSERT_NE(sub, nullptr);
    {
        // Space is limited to the old file's size plus 16 bytes, so the longer text cannot fit;
        // the limit holds only inside this block.
        mv::testing::SmallDisk::Filling full(before.size() + 16);
        // Yes answers the save prompt, so the close tries the save and fails.
        ui_->answers = {ui::Yes};
        EXPECT_FALSE(sub->close());
    }
    EXPECT_EQ(ReadFile(QString::fromStdString(file.string())), before);
    ASSERT_FALSE(ui_->messages.empty());
    EXPECT_TRUE(ui_->messages.back().text.contains("File too large")) << ui_->messages.back().text.toStdString();

    ui_->answers = {ui::Yes};
    // The flag is cleared before the retry, with free space now restored, so the second close can
    // succeed.
    ws().State.run.CloseCancelled = false;
    EXPECT_TRUE(sub->close());
    EXPECT_EQ(ReadFile(QString::fromStdString(file.string())).substr(0, 4096), std::string(4096, 'x'));
    ws().State.run.CloseCancelled = false;
}

TEST_F(FileSafetyTest, ADeadStartSymbolIsReportedAndNoParserIsWritten)
{
    // S only derives a followed by S again, so it never ends in a sentence, and B cannot be
    // reached from S; neither S.bas nor B.bas may be written.
    SetGrammar("<S> ::= a <S>\n<B> ::= b\n");
    BuildRun();
    const std::string log = MaskedLog();
    EXPECT_NE(log.find("The start symbol <S> derives no sentence"), std::string::npos) << log;
    EXPECT_EQ(log.find("The parser code is kept in file"), std::string::npos) << log;
    EXPECT_FALSE(Exists(Root() / "S.bas"));
    EXPECT_FALSE(Exists(Root() / "B.bas"));
}
