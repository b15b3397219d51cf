// The result windows of a grammar: which ones the options open, their numbers and navigation
// nodes, who is told when one closes, and result files that are missing or not written.
#include <QApplication>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "frmGrammar.h"
#include "readers.h"
#include "frmSwitch.h"
#include "frmTree.h"
#include "module_main.h"
#include "grammar_run_fixture.h"
#include "workspace_state.h"

namespace {

const char* const Small = "<S> ::= a <A> | b\n<A> ::= c |\n";

struct OptionsCase {
    const char* name;
    bool null, nonterminals, terminals, isEndOf, beginsWith, isFollowedBy, select;
    std::vector<QString> documents, grids;
};

const OptionsCase OptionSets[] = {
    {"nothing", false, false, false, false, false, false, false, {}, {}},
    {"only_followed_by", false, false, false, false, false, true, false, {}, {"S - Is-Followed-By"}},
    {"lists", true, true, true, false, false, false, false,
     {"S - Nullable rules", "S - Nonterminals", "S - Terminals"}, {}},
    {"select_and_end_of", false, false, false, true, false, false, true, {"S - Set of select"}, {"S - Is-End-Of"}},
};

class OptionsTest : public WorkspaceTest, public ::testing::WithParamInterface<OptionsCase> {};

// Titles one after another, each ended by "|".
std::string joined(const std::vector<QString>& titles)
{
    std::string out;
    for (const QString& t : titles) out += t.toStdString() + "|";
    return out;
}

void closeSub(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
}

} // namespace

TEST_P(OptionsTest, EachSwitchOpensItsWindowAndNoOther)
{
    const OptionsCase& c = GetParam();
    ws().State.switches.ShowNull = c.null;
    ws().State.switches.ShowNonterminals = c.nonterminals;
    ws().State.switches.ShowTerminals = c.terminals;
    ws().State.switches.ShowIsEndOf = c.isEndOf;
    ws().State.switches.ShowBeginsWith = c.beginsWith;
    ws().State.switches.ShowIsFollowedBy = c.isFollowedBy;
    ws().State.switches.ShowSelect = c.select;
    ws().TitlePictures.clear();
    SetGrammar(Small);
    TestRun();
    EXPECT_EQ(DocumentTitles(), c.documents);
    EXPECT_EQ(GridTitles(), c.grids);
    // The rotated titles are drawn only when some grid is shown.
    EXPECT_EQ(!ws().TitlePictures.empty(), !c.grids.empty());
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsTest, ::testing::ValuesIn(OptionSets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkspaceTest, ABuildKeepsTheParserDocumentOnlyWhenAsked)
{
    SetGrammar(Small);
    ws().State.switches.ShowParser = false;
    BuildRun();
    EXPECT_TRUE(QFileInfo::exists(Path("S.bas")));
    EXPECT_EQ(DocumentTitled("S.bas"), nullptr);
    EXPECT_EQ(active()->frmParser, nullptr);
    ws().State.switches.ShowParser = true;
    BuildRun();
    frmDocument* parser = DocumentTitled("S.bas");
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(active()->frmParser, parser);
    EXPECT_FALSE(parser->Locked());
    EXPECT_EQ(active()->ResultParser(), parser);
    EXPECT_EQ(parser->rtfText.Text(), readers::ToCrLf(ReadFile(Path("S.bas"))));
    // The log and the listing of the build are gone; the code stays.
    EXPECT_FALSE(QFileInfo::exists(Path("S.log")));
}

TEST_F(WorkspaceTest, ACppBuildShowsItsFilesUnderTheEnginesLowerCaseNames)
{
    struct Case {
        int language;
        const char* code;
        const char* header;  // "" for none
    };
    const Case cases[] = {{8, "sum.cxx", ""}, {9, "sum.cpp", "sum.h"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetGrammar("<Sum> ::= a <Rest>\n<Rest> ::= + a <Rest> |\n");
        active()->iGrmLanguage = c.language;
        active()->NotationLanguageSwitch();
        main()->LogText.clear();
        BuildRun();
        EXPECT_TRUE(QFileInfo::exists(Path(c.code)));
        frmDocument* code = DocumentTitled(c.code);
        ASSERT_NE(code, nullptr);
        EXPECT_FALSE(code->rtfText.Text().empty());
        EXPECT_EQ(ws().NavWindow->NodeImage(code->Tag), "Document_P");
        // Out of date, it is still the parser's document.
        active()->SetNavNodesToGray();
        EXPECT_EQ(ws().NavWindow->NodeImage(code->Tag), "Document_P_gray");
        // The names shown are the names on disk.
        EXPECT_NE(MaskedLog().find(std::string(" ... The parser code is kept in file ") + c.code + "\r\n"),
                  std::string::npos) << MaskedLog();
        EXPECT_EQ(main()->Panel1Text(), QStringLiteral("The parser code is kept in file ") + c.code);
        EXPECT_EQ(DocumentTitled("Sum.cxx"), nullptr);
        EXPECT_EQ(DocumentTitled("Sum.cpp"), nullptr);
        if (*c.header) {
            EXPECT_TRUE(QFileInfo::exists(Path(c.header)));
            frmDocument* header = DocumentTitled(c.header);
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(active()->frmParser, header);
        } else {
            EXPECT_EQ(active()->frmParser, code);
        }
    }
}

// A Java build writes the class <Sum>Parser; the grammar is still <Sum> where its name is shown
// and where a file name is proposed for it.
TEST_F(WorkspaceTest, AJavaBuildLeavesTheGrammarItsOwnName)
{
    main()->mnuFileNew_Click();
    active()->editor->insertPlainText("<Sum> ::= n { + n }*\n");
    active()->iGrmLanguage = 5;
    active()->NotationLanguageSwitch();
    BuildRun();
    ASSERT_NE(DocumentTitled("SumParser.java"), nullptr);
    EXPECT_EQ(active()->GrammarName.toStdString(), "Sum");
    main()->mnuFile_Click();
    EXPECT_EQ(main()->action("mnuFileSaveAs")->text().toStdString(), "Save <Sum> grammar &As");
    EXPECT_EQ(main()->action("mnuFileSaveParser")->text().toStdString(), "Save SumParser.java");
    ui_->files = {std::nullopt};
    main()->mnuFileSaveAs_Click();
    ASSERT_FALSE(ui_->dialogs.empty());
    EXPECT_EQ(ui_->dialogs.back().fileName.toStdString(), "Sum.grm");
}

TEST_F(WorkspaceTest, TheLogSaysWhenTheEngineCouldNotWriteAResultFile)
{
    SetGrammar(Small);
    // A folder in the way of the select-set file: the engine cannot write it.
    std::filesystem::create_directory(folder_->Path() / "S.sel");
    TestRun();
    EXPECT_EQ(DocumentTitled("Set of select"), nullptr);
    EXPECT_NE(MaskedLog().find("TT:TT:TT ... The result file \"S.sel\" cannot be opened."), std::string::npos) << MaskedLog();
    // The verdict still comes.
    EXPECT_NE(DocumentTitled("Nonterminals"), nullptr);
}

TEST_F(WorkspaceTest, AMissingResultFileIsReportedAndNoStaleFileIsShown)
{
    SetGrammar(Small);
    TestRun();
    const size_t before = DocumentTitles().size();
    WriteFile("Old.xyz", "stale\n");
    EXPECT_EQ(main()->pipeline().LoadResultDocument("Anything", ".xyz"), nullptr);
    ws().State.run.Idle = true; // as the finish of a run leaves it
    EXPECT_EQ(DocumentTitles().size(), before);
    EXPECT_NE(MaskedLog().find(" ... the result file \"S.xyz\" is missing"), std::string::npos);
    // A name that fails the name check keeps the window's old name, but the files of the run
    // are those the engine named after the new one.
    SetGrammar("<9Lives> ::= a\n");
    TestRun();
    ASSERT_FALSE(ui_->messages.empty());
    EXPECT_TRUE(ui_->messages.front().text.startsWith("Invalid grammar name '9Lives'"));
    EXPECT_EQ(active()->GrammarName, "S");
    frmDocument* names = DocumentTitled("Nonterminals");
    ASSERT_NE(names, nullptr);
    EXPECT_NE(names->rtfText.Text().find("<9Lives>"), std::string::npos);
}

// A command may read its grammar more than once (the tree learns the name first, a Tools step
// reads its result again), but a name that fails the check is said once per command.
TEST_F(WorkspaceTest, AnInvalidGrammarNameIsSaidOncePerCommand)
{
    const std::pair<const char*, std::function<void(frmMain&)>> commands[] = {
        {"LL1", [](frmMain& m) { m.tbToolBar_ButtonClick("LL1"); }},
        {"Build", [](frmMain& m) { m.tbToolBar_ButtonClick("Build"); }},
        {"Tree", [](frmMain& m) { m.tbToolBar_ButtonClick("Tree"); }},
        {"Extra", [](frmMain& m) { m.tbToolBar_ButtonClick("Extra"); }},
        {"Tools, Left Factoring", [](frmMain& m) { m.mnuToolsLeftFactoring_Click(); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        SetGrammar("<My grammar> ::= n { + n }*\n");
        ui_->messages.clear();
        command(*main());
        const auto said = std::count_if(ui_->messages.begin(), ui_->messages.end(), [](const auto& m) {
            return m.text.startsWith("Invalid grammar name 'My grammar'");
        });
        EXPECT_EQ(said, 1);
    }
    // The next command says it again.
    ui_->messages.clear();
    main()->tbToolBar_ButtonClick("Build");
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(ui_->messages[0].text.startsWith("Invalid grammar name 'My grammar'"));
}

// The LL(1) question and the transformation's report name the grammar as the run read it,
// even by a name no grammar may take, never as "<>" or as a name the text no longer has.
TEST_F(WorkspaceTest, TheLL1QuestionNamesTheGrammarAsTheRunReadIt)
{
    struct Case {
        const char* text;
        const char* name;
        bool valid; // no message about the name comes first
    };
    const Case cases[] = {
        {"<S> ::= a b | a c\n", "S", true},
        {"<1st> ::= a b | a c\n", "1st", false},
        {"<E'> ::= a b | a c\n", "E'", false},
        {"<My grammar> ::= a b | a c\n", "My grammar", false},
        {"<_x> ::= a b | a c\n", "_x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetGrammar(c.text);
        ui_->messages.clear();
        main()->LogText.clear();
        ui_->answers = c.valid ? std::deque{ui::Yes} : std::deque{ui::Ok, ui::Yes};
        TestRun();
        const QString n = QString("<") + c.name + ">";
        const auto asked = std::count_if(ui_->messages.begin(), ui_->messages.end(), [&](const auto& m) {
            return m.text == n + " is not LL1 grammar.\r\nTry to transform " + n + " to LL1 type?";
        });
        EXPECT_EQ(asked, 1);
        const std::string report = ("   - Successful transformation " + n + " to LL1 type\r\n").toStdString();
        EXPECT_NE(main()->LogText.find(report), std::string::npos) << main()->LogText;
    }
}

// The result windows, the tree window, the navigation tree and the grammar's panel name the
// grammar as the run read it, also by a name no grammar may take, never by a name the text no
// longer has or by none. A second run replaces the first one's windows, whatever the name, and
// another grammar's windows stay as they were.
TEST_F(WorkspaceTest, ResultWindowsNameTheGrammarAsTheRunReadIt)
{
    ws().State.switches.ShowNull = ws().State.switches.ShowTerminals = false;
    ws().State.switches.ShowBeginsWith = ws().State.switches.ShowIsFollowedBy = false;
    ws().State.switches.ShowNonterminals = true;
    ws().State.switches.ShowSelect = true;
    ws().State.switches.ShowIsEndOf = true;
    SetGrammar(Small);
    TestRun();
    frmGrammar* other = active();
    const std::vector<QString> othersDocuments = DocumentTitles(), othersGrids = GridTitles();
    ASSERT_FALSE(othersDocuments.empty());
    frmGrammar* g = main()->AddGrammarWindow(QString());
    ASSERT_EQ(active(), g);
    // A valid name first, so that each later one would find it still there.
    for (const std::string name : {"S", "1st", "E'", "My grammar", "T"}) {
        SCOPED_TRACE(name);
        const QString n = QString::fromStdString(name);
        SetGrammar("<" + name + "> ::= a <A> | b | <D>\n<A> ::= c |\n<D> ::= d <D>\n");
        for (int run = 1; run <= 2; ++run) {
            TestRun();
            EXPECT_EQ(joined(DocumentTitles()),
                      joined({n + " - Dead nonterminals", n + " - Grammar after removing extraneous symbols",
                              n + " - Nonterminals", n + " - Set of select"}));
            EXPECT_EQ(joined(GridTitles()), (n + " - Is-End-Of|").toStdString());
        }
        EXPECT_EQ(ws().NavWindow->Node(g->Key())->text(0).toStdString(), name);
        EXPECT_EQ(main()->Panel(g->Key())->text().toStdString(), name + " ");
        for (frmDocument* d : g->Documents())
            EXPECT_EQ(ws().NavWindow->Node(d->Tag)->parent(), ws().NavWindow->Node(g->Key()));
        // The Tools command's lists are replaced by the next command's.
        for (int run = 1; run <= 2; ++run) {
            SetGrammar("<" + name + "> ::= a <A> | b | <D>\n<A> ::= c |\n<D> ::= d <D>\n");
            main()->mnuToolsExtraneous_Click();
        }
        const std::vector<frmDocument*> documents = g->Documents();
        const auto dead = std::count_if(documents.begin(), documents.end(), [](frmDocument* d) {
            return d->windowTitle().endsWith(" - Dead nonterminals");
        });
        EXPECT_EQ(dead, 1);
        EXPECT_NE(DocumentTitled("Dead nonterminals"), nullptr);
        if (frmDocument* d = DocumentTitled("Dead nonterminals"))
            EXPECT_EQ(d->windowTitle().toStdString(), name + " - Dead nonterminals");
        main()->tbToolBar_ButtonClick("Tree");
        ASSERT_NE(g->DerivTree, nullptr);
        EXPECT_EQ(g->DerivTree->windowTitle().toStdString(), name + " - Derivation tree");
    }
    EXPECT_EQ(other->DocCount(), 2);
    std::vector<QString> documents, grids;
    for (frmDocument* d : other->Documents()) documents.push_back(d->windowTitle());
    for (frmGrid* grid : other->Grids()) grids.push_back(grid->windowTitle());
    EXPECT_EQ(joined(documents), joined(othersDocuments));
    EXPECT_EQ(joined(grids), joined(othersGrids));
}

// The user may close a result window while the run that made it goes on: the run leaves it
// closed, and the next run makes it again.
TEST_F(WorkspaceTest, AResultWindowClosedWhileTheRunGoesOnStaysClosed)
{
    ws().State.switches.ShowTerminals = true;
    ws().State.switches.ShowNonterminals = true;
    ws().State.switches.ShowSelect = true;
    ws().State.switches.ShowParser = true;
    SetGrammar(Small);
    BuildRun();
    const std::size_t all = DocumentTitles().size();
    const char* const cases[] = {"Terminals", "Nonterminals", "Set of select", "S.bas"};
    for (const char* kind : cases) {
        SCOPED_TRACE(kind);
        ui_->duringEvents = [this, kind] {
            if (frmDocument* d = DocumentTitled(kind)) frmGrammar::CloseResultWindow(d);
        };
        BuildRun();
        ui_->duringEvents = nullptr;
        EXPECT_TRUE(ws().State.run.Idle);
        EXPECT_EQ(DocumentTitled(kind), nullptr);
        EXPECT_EQ(DocumentTitles().size(), all - 1);
        BuildRun();
        EXPECT_EQ(DocumentTitles().size(), all);
        EXPECT_NE(DocumentTitled(kind), nullptr);
    }
    // The Tools command reads the removed list back from its window for the log.
    SetGrammar("<S> ::= a | <D>\n<D> ::= d <D>\n");
    ui_->duringEvents = [this] {
        if (frmDocument* d = DocumentTitled("Dead nonterminals")) frmGrammar::CloseResultWindow(d);
    };
    main()->mnuToolsExtraneous_Click();
    ui_->duringEvents = nullptr;
    EXPECT_EQ(DocumentTitled("Dead nonterminals"), nullptr);
    EXPECT_EQ(active()->rtfText.Text().find("<D>"), std::string::npos);
    EXPECT_TRUE(ws().State.run.Idle);
}

TEST_F(WorkspaceTest, DocumentNumbersAreReusedOnlyFromTheTop)
{
    frmGrammar* g = active();
    g->GrammarName = "G";
    frmDocument* d1 = g->LoadNewDoc("G", "one");
    frmDocument* d2 = g->LoadNewDoc("G", "two");
    frmDocument* d3 = g->LoadNewDoc("G", "three");
    EXPECT_EQ(d3->Tag, "Root  1Doc  3");
    EXPECT_EQ(ws().NavWindow->NodeImage(d3->Tag), "Document");
    closeSub(d2);
    EXPECT_EQ(g->DocCount(), 3);
    EXPECT_EQ(g->LoadNewDoc("G", "four")->Number(), 4);
    closeSub(g->Document(4));
    closeSub(d3);
    EXPECT_EQ(g->DocCount(), 1);
    EXPECT_EQ(g->LoadNewDoc("G", "again")->Number(), 2);
    EXPECT_EQ(ws().NavWindow->Node("Root  1Doc  3"), nullptr);
    closeSub(d1);
    closeSub(g->Document(2));
    EXPECT_EQ(g->DocCount(), 0);
    EXPECT_FALSE(g->Results());
}

TEST_F(WorkspaceTest, AParserDocumentGetsItsOwnImageAndResultsOfAFailedTestAreRed)
{
    frmGrammar* g = active();
    g->GrammarName = "Ex";
    EXPECT_EQ(ws().NavWindow->NodeImage(g->LoadNewDoc("Ex", "Ex.bas")->Tag), "Document_P");
    EXPECT_EQ(ws().NavWindow->NodeImage(g->LoadNewDoc("Ex", "Expr.bas")->Tag), "Document");
    ws().State.run.GrammarIsLL1 = false;
    frmDocument* red = g->LoadNewDoc("Ex", "Set of select");
    ws().State.run.GrammarIsLL1 = true;
    EXPECT_EQ(ws().NavWindow->NodeImage(red->Tag), "Document_red");
    EXPECT_EQ(ws().NavWindow->NodeColour(red->Tag), ws().State.switches.Fonts.ErrorFont.FontColor);
    g->SetNavNodesToGray();
    g->SetNavNodesToGray();
    EXPECT_EQ(ws().NavWindow->NodeImage(red->Tag), "Document_sign_roze");
    EXPECT_EQ(ws().NavWindow->NodeColour(red->Tag), ws().State.layout.RoseColor);
    EXPECT_EQ(ws().NavWindow->NodeImage(g->Document(1)->Tag), "Document_P_gray");
    EXPECT_EQ(ws().NavWindow->NodeImage(g->Document(2)->Tag), "Document_gray");
}

TEST_F(WorkspaceTest, AClosingResultWindowTellsItsOwnGrammarNotTheActiveOne)
{
    SetGrammar(Small);
    TestRun();
    frmGrammar* first = active();
    const int docs = first->DocCount();
    ASSERT_GT(docs, 1);
    frmDocument* last = first->Document(docs);
    const QString key = last->Tag;
    frmGrammar* second = main()->AddGrammarWindow(QString());
    ASSERT_EQ(active(), second);
    second->GrammarName = "Other";
    frmDocument* own = second->LoadNewDoc("Other", "x");
    closeSub(last);
    EXPECT_EQ(first->Document(docs), nullptr);
    EXPECT_EQ(first->DocCount(), docs - 1);
    EXPECT_EQ(ws().NavWindow->Node(key), nullptr);
    // The active grammar's own document is untouched.
    EXPECT_EQ(second->Document(1), own);
    EXPECT_EQ(second->DocCount(), 1);
    // Grids too.
    const int grids = first->GridCount();
    closeSub(first->Grid(grids));
    EXPECT_EQ(first->GridCount(), grids - 1);
}

TEST_F(WorkspaceTest, AClickOnANodeOfAClosedGrammarDoesNothing)
{
    SetGrammar(Small);
    TestRun();
    frmGrammar* first = active();
    const QString docKey = first->Document(1)->Tag;
    main()->AddGrammarWindow(QString());
    frmGrammar* second = active();
    // Grammar 1 is active again after a click on its document.
    ws().NavWindow->TViewNav_NodeClick(docKey);
    EXPECT_EQ(active(), first);
    main()->AddGrammarWindow(QString());
    first->MarkSaved();
    main()->UnloadGrammar(first);
    ASSERT_EQ(ws().GrammarAt(1), nullptr);
    frmGrammar* before = active();
    for (const QString& key : {docKey, QStringLiteral("Root  1"), QStringLiteral("Root  9Doc  1"),
                               QStringLiteral("Root  0Grd  1"), QStringLiteral("Root")})
        ws().NavWindow->TViewNav_NodeClick(key);
    EXPECT_EQ(active(), before);
    EXPECT_NE(second, nullptr);
}

TEST_F(WorkspaceTest, ABuildWhoseParserFileIsNotWrittenSaysSoAndOpensNoCode)
{
    SetGrammar(Small);
    // A folder in the way of the parser file.
    std::filesystem::create_directory(folder_->Path() / "S.bas");
    ui_->messages.clear();
    BuildRun();
    EXPECT_EQ(DocumentTitled("S.bas"), nullptr);
    EXPECT_EQ(active()->frmParser, nullptr);
    const std::string log = MaskedLog();
    EXPECT_EQ(log.find("The parser code is kept in file"), std::string::npos) << log;
    EXPECT_NE(log.find("S.bas"), std::string::npos) << log;
    // The reason is said in a message box too, in the words of its log line.
    ASSERT_EQ(ui_->messages.size(), 1u);
    const std::string why = ui_->messages[0].text.toStdString();
    EXPECT_NE(why.find("S.bas"), std::string::npos) << why;
    EXPECT_NE(log.find(" ... " + why + "\r\n"), std::string::npos) << log;
    EXPECT_TRUE(ws().State.run.Idle);
}

TEST_F(WorkspaceTest, InDockingViewResultWindowsFollowTheirGrammarWindow)
{
    SetGrammar(Small);
    TestRun();
    frmGrammar* g = active();
    QMdiSubWindow* mine = g->subWindow();
    ASSERT_NE(mine, nullptr);
    const auto subOf = [](QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); };
    ws().State.layout.DockingView = false;
    const QRect before = subOf(g->Document(1))->geometry();
    mine->setGeometry(10, 10, 300, 200);
    EXPECT_EQ(subOf(g->Document(1))->geometry(), before);
    ws().State.layout.DockingView = true;
    mine->setGeometry(20, 30, 320, 240);
    EXPECT_EQ(subOf(g->Document(1))->geometry(), mine->geometry());
    EXPECT_EQ(subOf(g->Grid(1))->geometry(), mine->geometry());
    ws().State.layout.DockingView = false;
}

// Repeated Builds of one grammar replace their results: what a Build leaves alive (windows,
// documents, laid-out text, tables) is the same after the fifth as after the first, and the old
// results are gone before the new ones are made, not when the event loop next gets round to it.
TEST_F(WorkspaceTest, RepeatedBuildsLeaveNoOldResultsAlive)
{
    SetGrammar(TextbookGrammar);
    const auto alive = [this] {
        std::map<std::string, int> count;
        for (QObject* o : main()->findChildren<QObject*>()) ++count[o->metaObject()->className()];
        // The main window's layout animations end on timers, which a test does not wait for.
        count.erase("QPropertyAnimation");
        return count;
    };
    BuildRun();
    const auto afterOne = alive();
    ASSERT_GT(afterOne.count("frmDocument"), 0u);
    for (int i = 0; i < 4; ++i) BuildRun();
    // The kinds whose number changed, with the number after one Build and after five.
    std::string changed;
    auto afterFive = alive();
    for (const auto& [kind, n] : afterOne) afterFive.try_emplace(kind, 0);
    for (const auto& [kind, n] : afterFive) {
        const auto one = afterOne.find(kind);
        const int before = one == afterOne.end() ? 0 : one->second;
        if (before != n) changed += kind + " " + std::to_string(before) + " -> " + std::to_string(n) + "\n";
    }
    EXPECT_EQ(changed, "");
}

// A Tree click over an empty grammar makes no tree window; once the grammar is typed in, the
// next click builds its tree.
TEST_F(WorkspaceTest, ATreeClickOverAnEmptyGrammarDoesNotBlockTheNextOne)
{
    main()->tbToolBar_ButtonClick("Tree");
    ASSERT_FALSE(active()->DerivTree);
    SetGrammar(TextbookGrammar);
    main()->tbToolBar_ButtonClick("Tree");
    ASSERT_TRUE(active()->DerivTree);
    EXPECT_GT(active()->DerivTree->NodeCount(), 10);
}
