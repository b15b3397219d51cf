/*
 * Sets up a started program for the grammar tests and reads back what a run leaves behind. SetUp
 * gives each result listing its own extension and turns off the LL(1) transformations, so every
 * later run shows the grammar as written. SetGrammar loads text into the active grammar window,
 * and TestRun and BuildRun click the toolbar. The other helpers read the results: the log with
 * times and the work folder masked, window titles, golden-file comparison, and the text of any
 * error window a step opens.
 */
#include "grammar_run_fixture.h"

#include "frmError.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "colour_at.h"

#include "frmGrammar.h"
#include "module_main.h"

void WorkspaceTest::SetUp()
{
    ShellTest::SetUp();
    // The switches are set only after Start, so they hold for every run the test makes.
    Start();
    // Each listing in its own file, so that the files of one run can be read afterwards.
    ws().State.switches.ExtDead = ".ded";
    ws().State.switches.ExtUnreach = ".unr";
    ws().State.switches.ExtNonterminals = ".ntm";
    ws().State.switches.ExtSelect = ".sel";
    // The runs here show the analysis of the grammar as written; the optional transformations
    // towards LL(1) have tests of their own.
    ws().State.switches.PreFact = ws().State.switches.PreLoops = ws().State.switches.PreLeftRecursion = false;
}

void WorkspaceTest::SetGrammar(const std::string& text)
{
    active()->LoadFileBytes(text);
    active()->MarkSaved();
}

std::string WorkspaceTest::MaskedLog() const
{
    // Any three two-digit groups joined by colons are masked, e.g. "12:34:56" becomes "TT:TT:TT".
    static const std::regex time("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]");
    std::string log = std::regex_replace(main()->LogText, time, "TT:TT:TT");
    // The test's own folder differs from run to run.
    const std::string folder = folder_->Path().string();
    // The search resumes at the inserted "WORK", so each copy of the folder path is replaced once.
    for (std::size_t at = log.find(folder); at != std::string::npos; at = log.find(folder, at))
        log.replace(at, folder.size(), "WORK");
    return log;
}

void WorkspaceTest::TestRun() { main()->tbToolBar_ButtonClick("LL1"); }
void WorkspaceTest::BuildRun() { main()->tbToolBar_ButtonClick("Build"); }

frmDocument* WorkspaceTest::BuildAndEditParser()
{
    BuildRun();
    // When the result parser is no frmDocument, the cast yields nullptr and nothing is typed.
    auto* code = dynamic_cast<frmDocument*>(active()->ResultParser());
    if (!code) return nullptr;
    code->rtfText.SetSelStart(0);
    code->rtfText.SetSelText("' mine\r\n");
    return code;
}

std::vector<QString> WorkspaceTest::DocumentTitles() const
{
    std::vector<QString> out;
    for (frmDocument* d : active()->Documents()) out.push_back(d->windowTitle());
    return out;
}

std::vector<QString> WorkspaceTest::GridTitles() const
{
    std::vector<QString> out;
    for (frmGrid* g : active()->Grids()) out.push_back(g->windowTitle());
    return out;
}

frmDocument* WorkspaceTest::DocumentTitled(const QString& title) const
{
    // Titles are matched by their " - title" ending, so the grammar name in front does not matter;
    // the first match in Documents() order wins.
    for (frmDocument* d : active()->Documents())
        if (d->windowTitle().endsWith(" - " + title)) return d;
    return nullptr;
}

frmGrid* WorkspaceTest::GridTitled(const QString& title) const
{
    for (frmGrid* g : active()->Grids())
        if (g->windowTitle().endsWith(" - " + title)) return g;
    return nullptr;
}

std::string WorkspaceTest::Fixture(const std::string& name)
{
    std::ifstream in(std::string(PROGRAM_READER_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::int32_t WorkspaceTest::ColourAt(RichText& t, readers::Pos at, readers::Pos length)
{
    return test_support::ColourAt(t, at, length);
}

void WorkspaceTest::ExpectGolden(const std::string& name, const std::string& actual)
{
    const std::string path = std::string(PROGRAM_GOLDEN) + "/" + name;
    // Any value of UPDATE_GOLDEN rewrites the file and skips the comparison.
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    // Binary mode keeps "\r\n" line ends byte for byte on both sides.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path;
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_EQ(actual, s.str()) << "golden file " << name;
}

std::string WorkspaceTest::ErrorWindowTextOf(const std::function<void()>& step)
{
    std::string shown;
    // The script is cleared after the step so that later dialogs no longer write into `shown`;
    // only frmError dialogs are read.
    modal_->script = [&shown](QDialog& d) {
        if (auto* w = qobject_cast<frmError*>(&d)) shown = w->rtfText.Text();
    };
    step();
    modal_->script = nullptr;
    return shown;
}
