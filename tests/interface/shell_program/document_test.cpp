// The result document window and the readings of the grammar text that the commands start.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <fstream>
#include <functional>

#include "cp1251.h"
#include "frmGrammar.h"
#include "frmFind.h"
#include "frmSwitch.h"
#include "frmTree.h"
#include "readers.h"
#include "module_main.h"
#include "grammar_run_fixture.h"

namespace {

bool CloseDocument(frmDocument* d)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    return sub ? sub->close() : d->close();
}

frmDocument* EditedDocument(frmGrammar* g, const QString& title)
{
    frmDocument* d = g->LoadNewDoc("G", title);
    d->SetLocked(false);
    d->rtfText.SetText("listing\r\n");
    d->rtfText.SetSelStart(0);
    d->rtfText.SetSelText("my ");
    return d;
}

} // namespace

TEST_F(WorkspaceTest, AnUneditedDocumentClosesWithoutAQuestion)
{
    SetGrammar("<S> ::= a\n");
    TestRun();
    frmDocument* d = DocumentTitled("Set of select");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->TextChanged());
    ui_->messages.clear();
    EXPECT_TRUE(CloseDocument(d));
    EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(WorkspaceTest, AnEditedDocumentAsksAndSavesUnderTheLastWordOfItsCaption)
{
    frmGrammar* g = active();
    g->GrammarName = "G";
    struct Case {
        ui::Answer answer;
        bool closes, saved;
    };
    for (const Case c : {Case{ui::Yes, true, true}, Case{ui::No, true, false}, Case{ui::Cancel, false, false}}) {
        QFile::remove(Path("factoring"));
        frmDocument* d = EditedDocument(g, "Left factoring");
        ASSERT_TRUE(d->TextChanged());
        ui_->messages.clear();
        ui_->answers = {c.answer};
        ws().State.run.CloseCancelled = false;
        EXPECT_EQ(CloseDocument(d), c.closes);
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_EQ(ui_->messages[0].text, "Save changes to the factoring?");
        EXPECT_EQ(QFileInfo::exists(Path("factoring")), c.saved);
        if (c.saved) {
            EXPECT_EQ(ReadFile(Path("factoring")), "my listing\r\n");
        }
        EXPECT_EQ(ws().State.run.CloseCancelled, !c.closes);
    }
    ws().State.run.CloseCancelled = false;
}

// Edit/Undo takes back an edit of the window the Edit menu acts on: in the parser's document its
// own edit, never the grammar's last typing behind it.
TEST_F(WorkspaceTest, EditUndoTakesBackTheActiveDocumentsEditNotTheGrammars)
{
    frmGrammar* g = active();
    SetGrammar("<Sum> ::= n { + n }*\n");
    BuildRun();
    auto* code = dynamic_cast<frmDocument*>(g->ResultParser());
    ASSERT_NE(code, nullptr);
    g->editor->moveCursor(QTextCursor::End);
    g->editor->insertPlainText("! note\n");
    const std::string typed = g->rtfText.Text();
    const std::string generated = code->rtfText.Text();

    main()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(code->parentWidget()));
    code->rtfText_GotFocus();
    ASSERT_EQ(ws().ActiveChild, code);
    code->editor->moveCursor(QTextCursor::Start);
    code->editor->insertPlainText("' mine\n");
    main()->mnuEdit_Click();
    ASSERT_TRUE(main()->action("mnuEditUndo")->isEnabled());
    main()->mnuEditUndo_Click();
    EXPECT_TRUE(code->rtfText.Text() == generated) << code->rtfText.Text().substr(0, 40);
    EXPECT_EQ(g->rtfText.Text(), typed);

    main()->MdiArea()->setActiveSubWindow(g->subWindow());
    ASSERT_EQ(ws().ActiveChild, g);
    main()->mnuEditUndo_Click();
    EXPECT_EQ(g->rtfText.Text(), "<Sum> ::= n { + n }*\r\n");
    g->MarkSaved();
}

TEST_F(WorkspaceTest, ClosingAGrammarClosesItsResultsAndTheirNodes)
{
    SetGrammar("<S> ::= a <S> | b\n");
    TestRun();
    frmGrammar* g = active();
    ASSERT_TRUE(g->Results());
    QPointer<frmDocument> d = g->Document(1);
    QPointer<frmGrid> grid = g->Grid(1);
    main()->AddGrammarWindow(QString());
    g->MarkSaved();
    EXPECT_TRUE(main()->UnloadGrammar(g));
    QApplication::processEvents();
    EXPECT_TRUE(d.isNull());
    EXPECT_TRUE(grid.isNull());
    EXPECT_EQ(ws().NavWindow->Node("Root  1"), nullptr);
}

// Two edited documents, the second answered Cancel: nothing closes and neither loses its
// edits, also the first whose No was given before the Cancel.
TEST_F(WorkspaceTest, CloseGrammarCancelledAtAnEditedDocumentKeepsTheGrammarAndAllItsDocuments)
{
    frmGrammar* g = active();
    g->GrammarName = "G";
    QPointer<frmDocument> first = EditedDocument(g, "Left factoring");
    QPointer<frmDocument> second = EditedDocument(g, "Parser Expression.bas");
    ui_->messages.clear();
    ui_->answers = {ui::No, ui::Cancel};
    main()->mnuFileClose_Click();
    QApplication::processEvents();
    ASSERT_EQ(ui_->messages.size(), 2u);
    EXPECT_EQ(ui_->messages[1].text, "Save changes to the Expression.bas?");
    EXPECT_EQ(ws().GrammarAt(1), g);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(first->TextChanged());
    EXPECT_TRUE(second->TextChanged());
    EXPECT_EQ(g->Documents().size(), 2u);
    EXPECT_FALSE(ws().State.run.CloseCancelled);

    // Exit asks again, and a Cancel keeps the program with every window.
    ui_->messages.clear();
    ui_->answers = {ui::No, ui::Cancel};
    main()->mnuFileExit_Click();
    EXPECT_EQ(ui_->messages.size(), 2u);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(ws().GrammarAt(1), g);
    EXPECT_FALSE(second.isNull());

    // No to both: the grammar closes with its documents, each asked once.
    ui_->messages.clear();
    ui_->answers = {ui::No, ui::No};
    main()->mnuFileClose_Click();
    QApplication::processEvents();
    EXPECT_EQ(ui_->messages.size(), 2u);
    EXPECT_EQ(OpenGrammars(), 0);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

// A Cancel answers only the closing it was asked for: after a document's and a grammar's close
// boxes were cancelled, Exit asks again and a No to each ends the program.
TEST_F(WorkspaceTest, ACancelledCloseBoxDoesNotStopALaterExit)
{
    frmGrammar* g = active();
    g->GrammarName = "G";
    frmDocument* d = EditedDocument(g, "Left factoring");
    g->rtfText.SetSelText("<S> ::= s");
    ASSERT_TRUE(g->Changed());
    ui_->answers = {ui::Cancel};
    EXPECT_FALSE(CloseDocument(d));
    ui_->answers = {ui::Cancel};
    EXPECT_FALSE(g->subWindow()->close());

    ui_->messages.clear();
    ui_->answers = {ui::No, ui::No};
    main()->mnuFileExit_Click();
    EXPECT_EQ(ui_->messages.size(), 2u);
    EXPECT_FALSE(main()->isVisible());
}

TEST_F(WorkspaceTest, ExitAsksAboutAnEditedDocumentThatHasNoGrammar)
{
    auto* d = new frmDocument(ws(), nullptr);
    d->Tag = "Root  9Doc  1";
    d->setWindowTitle("G - Parser Expression.bas");
    main()->MdiArea()->addSubWindow(d)->show();
    d->SetLocked(false);
    d->rtfText.SetText("listing\r\n");
    d->rtfText.SetSelStart(0);
    d->rtfText.SetSelText("my ");
    ASSERT_TRUE(d->TextChanged());
    active()->MarkSaved();
    ui_->messages.clear();
    ui_->answers = {ui::Cancel};
    main()->mnuFileExit_Click();
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0].text, "Save changes to the Expression.bas?");
    EXPECT_TRUE(main()->isVisible());
    EXPECT_TRUE(d->TextChanged());

    ui_->answers = {ui::Yes};
    main()->mnuFileExit_Click();
    EXPECT_FALSE(main()->isVisible());
    EXPECT_EQ(ReadFile(Path("Expression.bas")), "my listing\r\n");
}

TEST_F(WorkspaceTest, AReadingNamesTheGrammarsPanelAndNodeAndSeparatesRunsInTheLog)
{
    SetGrammar("<Sum> ::= a\n");
    main()->pipeline().ParseAndReport();
    EXPECT_EQ(active()->GrammarName, "Sum");
    EXPECT_EQ(main()->Panel(ws().State.run.ActiveGrammarName)->text(), "Sum ");
    EXPECT_EQ(ws().NavWindow->Node(ws().State.run.ActiveGrammarName)->text(0), "Sum");
    main()->pipeline().ParseAndReport();
    EXPECT_EQ(MaskedLog(), "TT:TT:TT   - Parsing grammar: Untitled 1\r\n\r\nTT:TT:TT   - Parsing grammar: Untitled 1\r\n");
    // Without the Process window nothing is logged and the reading is the same.
    ws().State.layout.ShowProcess = false;
    main()->LogText.clear();
    SetGrammar("<Other> ::= b\n");
    main()->pipeline().ParseAndReport();
    EXPECT_TRUE(main()->LogText.empty());
    EXPECT_EQ(active()->GrammarName, "Other");
    ws().State.layout.ShowProcess = true;
}

TEST_F(WorkspaceTest, TheToolsCommandPutsTheCleanedGrammarIntoTheEditor)
{
    SetGrammar("<S> ::= a <S> | b | <A> c\n<A> ::= x <A>\n<B> ::= d\n");
    main()->mnuToolsExtraneous_Click();
    const std::string text = active()->rtfText.Text();
    EXPECT_NE(text.find("<S>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<A>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<B>"), std::string::npos) << text;
    EXPECT_NE(DocumentTitled("Dead nonterminals"), nullptr);
    EXPECT_NE(DocumentTitled("Unreachable nonterminals"), nullptr);
    EXPECT_EQ(DocumentTitled("Grammar after removing extraneous symbols"), nullptr);
    // The removed names reach the log.
    EXPECT_NE(MaskedLog().find("<A>"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(Path("S.tmp")));
    EXPECT_TRUE(ws().State.run.Idle);
}

TEST_F(WorkspaceTest, TypingAtTheEndOfADocumentAddsAnEmptyLineAndMarksItChanged)
{
    frmGrammar* g = active();
    g->GrammarName = "G";
    frmDocument* d = g->LoadNewDoc("G", "G.bas");
    d->SetLocked(false);
    d->LoadFile(Path("missing").toStdString());
    const bool idle = ws().State.run.Idle;
    ws().State.run.Idle = false;
    d->rtfText.SetText("Sub x");
    ws().State.run.Idle = idle;
    EXPECT_FALSE(d->TextChanged());
    d->rtfText.SetSelStart(d->rtfText.TextLength());
    d->rtfText.SetSelText("()");
    QApplication::processEvents();
    EXPECT_EQ(d->rtfText.Text(), "Sub x()\r\n");
    EXPECT_EQ(d->rtfText.SelStart(), 7);
    EXPECT_TRUE(d->TextChanged());
    EXPECT_FALSE(d->LoadFile(Path("missing").toStdString()));
}

// Replace is an edit of the user's like typing: the parser's document asks before its
// replaced text goes.
TEST_F(WorkspaceTest, AReplacementInTheParserDocumentIsAskedAboutOnClosing)
{
    frmGrammar* g = active();
    ws().State.switches.ShowParser = true;
    SetGrammar("<Sum> ::= n { + n }*\n");
    BuildRun();
    auto* code = dynamic_cast<frmDocument*>(g->ResultParser());
    ASSERT_NE(code, nullptr);
    main()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(code->parentWidget()));
    code->rtfText_GotFocus();
    ASSERT_EQ(ws().ActiveChild, code);
    code->rtfText.SetSelStart(0);
    main()->mnuEditReplace_Click();
    main()->FindDialog().txtFind->setText("Sum");
    main()->FindDialog().txtReplace->setText("Total");
    main()->FindDialog().cmdReplace_Click();
    main()->FindDialog().cmdReplace_Click();
    main()->FindDialog().hide();
    const std::string replaced = code->rtfText.Text();
    ASSERT_NE(replaced.find("Total"), std::string::npos);
    EXPECT_TRUE(code->TextChanged());
    ui_->messages.clear();
    ui_->answers = {ui::Yes};
    EXPECT_TRUE(CloseDocument(code));
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0].text, "Save changes to the Sum.bas?");
    EXPECT_EQ(readers::ToCrLf(ReadFile(Path("Sum.bas"))), replaced);
}

// A parser file whose name holds a blank is asked about by its whole name, as its caption shows
// it, and that file is written.
TEST_F(WorkspaceTest, AnEditedParserNamedWithABlankIsAskedAboutByItsWholeName)
{
    struct Case {
        std::string grammarName; // in the code page's bytes, as the file is named
        QString shown;
    };
    const Case cases[] = {
        {"My grammar", QStringLiteral("My grammar.bas")},
        // The caption is the name, " - ", then the file: a name holding " - " is not cut there.
        {"a - b", QStringLiteral("a - b.bas")},
        {"\xCC\xEE\xFF \xE3\xF0\xE0\xEC\xEC\xE0\xF2\xE8\xEA\xE0", QString::fromUtf8("Моя грамматика.bas")},
    };
    ws().State.switches.ShowParser = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        SetGrammar("<" + c.grammarName + "> ::= n { + n }*\n");
        frmDocument* code = BuildAndEditParser();
        ASSERT_NE(code, nullptr);
        ASSERT_TRUE(code->TextChanged());
        const std::string edited = code->rtfText.Text();
        ui_->messages.clear();
        ui_->answers = {ui::Yes};
        EXPECT_TRUE(CloseDocument(code));
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_EQ(ui_->messages[0].text.toStdString(), ("Save changes to the " + c.shown + "?").toStdString());
        std::ifstream in(folder_->Path() / (c.grammarName + ".bas"), std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(readers::ToCrLf(written), edited);
    }
}

// What is typed, committed by an input method or pasted into the parser's document shows as the
// bytes its file will hold: a character the code page lacks as "?", a line separator as a break.
TEST_F(WorkspaceTest, TextPutIntoADocumentShowsAsTheBytesItIsSavedAs)
{
    const QString arrowYaBreak = QString::fromUtf8("\xe2\x86\x92\xd1\x8f\xe2\x80\xa8");
    const QString shown = QStringLiteral("?") + QChar(0x044F) + QChar::ParagraphSeparator;
    const std::function<void(QPlainTextEdit*)> ways[] = {
        [&](QPlainTextEdit* e) {
            for (const QString& key : {arrowYaBreak.left(1), arrowYaBreak.mid(1, 1)}) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
                QApplication::sendEvent(e, &press);
            }
            e->insertPlainText(QStringLiteral("\n"));
        },
        [&](QPlainTextEdit* e) {
            QInputMethodEvent commit;
            commit.setCommitString(arrowYaBreak);
            QApplication::sendEvent(e, &commit);
        },
        [&](QPlainTextEdit* e) {
            QApplication::clipboard()->setText(arrowYaBreak);
            e->paste();
        },
    };
    int n = 0;
    for (const auto& put : ways) {
        SCOPED_TRACE(n);
        frmDocument* d = EditedDocument(active(), QStringLiteral("Doc%1").arg(++n));
        d->rtfText.SetSelStart(0);
        put(d->editor);
        EXPECT_EQ(d->rtfText.Text(), "?\xFF\r\nmy listing\r\n");
        EXPECT_EQ(d->editor->document()->toRawText().left(3), shown);
    }
}

// A listing is read-only: no Edit command or replacement changes it, so closing it asks
// nothing and writes no file in the grammar's folder.
TEST_F(WorkspaceTest, NoEditCommandChangesAReadOnlyListing)
{
    struct Case {
        const char* name;
        std::function<void(frmMain&)> command;
    };
    const Case cases[] = {
        {"cut", [](frmMain& m) { m.mnuEditCut_Click(); }},
        {"paste", [](frmMain& m) { m.mnuEditPaste_Click(); }},
        {"delete", [](frmMain& m) { m.mnuEditDelete_Click(); }},
        {"replace",
         [](frmMain& m) {
             m.mnuEditReplace_Click();
             m.FindDialog().txtFind->setText("S");
             m.FindDialog().txtReplace->setText("Q");
             m.FindDialog().cmdReplace_Click();
             m.FindDialog().cmdReplace_Click();
             m.FindDialog().hide();
         }},
    };
    SetGrammar(TextbookGrammar);
    QApplication::clipboard()->setText("pasted");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRun();
        frmDocument* d = DocumentTitled("Set of select");
        ASSERT_NE(d, nullptr);
        main()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(d->parentWidget()));
        d->rtfText_GotFocus();
        ASSERT_EQ(ws().ActiveChild, d);
        const std::string listed = d->rtfText.Text();
        d->rtfText.SetSelStart(0);
        d->rtfText.SetSelLength(d->rtfText.TextLength());
        c.command(*main());
        EXPECT_EQ(d->rtfText.Text(), listed);
        EXPECT_FALSE(d->TextChanged());
    }
}

// The Edit menu greys out what cannot change a read-only listing, as over any read-only text
// (Replace there would only find); the parser's own document stays editable.
TEST_F(WorkspaceTest, TheEditMenuGreysOutWhatWouldChangeAReadOnlyListing)
{
    ws().State.switches.ShowParser = true;
    SetGrammar("<Sum> ::= n { + n }*\n");
    BuildRun();
    QApplication::clipboard()->setText("pasted");
    struct Case {
        const char* name;
        frmDocument* document;
        bool editable;
    };
    const Case cases[] = {
        {"listing", DocumentTitled("Set of select"), false},
        {"parser", dynamic_cast<frmDocument*>(active()->ResultParser()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.document, nullptr);
        main()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c.document->parentWidget()));
        c.document->rtfText_GotFocus();
        ASSERT_EQ(ws().ActiveChild, c.document);
        c.document->rtfText.SetSelStart(0);
        c.document->rtfText.SetSelLength(3);
        main()->mnuEdit_Click();
        for (const char* name : {"mnuEditCut", "mnuEditPaste", "mnuEditDelete", "mnuEditReplace"})
            EXPECT_EQ(main()->action(name)->isEnabled(), c.editable) << name;
        for (const char* name : {"mnuEditCopy", "mnuEditSelectAll", "mnuEditFind", "mnuEditFindNext"})
            EXPECT_TRUE(main()->action(name)->isEnabled()) << name;
    }
}

// The toolbar's Cut, Copy, Paste and Find are offered as the Edit menu offers them, as soon as the
// user goes to another window or selects: over a read-only listing only Copy, over a matrix
// none; a press on a Cut that cannot cut leaves the clipboard alone.
TEST_F(WorkspaceTest, TheToolbarsEditButtonsFollowTheEditMenu)
{
    ws().State.switches.ShowParser = true;
    SetGrammar("<Sum> ::= n { + n }*\n");
    BuildRun();
    main()->show();
    QApplication::setActiveWindow(main());
    QApplication::clipboard()->setText("pasted");
    frmGrammar* g = active();
    frmDocument* listing = DocumentTitled("Set of select");
    auto* parser = dynamic_cast<frmDocument*>(g->ResultParser());
    frmGrid* grid = GridTitled("Begins-With");
    ASSERT_NE(listing, nullptr);
    ASSERT_NE(parser, nullptr);
    ASSERT_NE(grid, nullptr);
    struct Case {
        const char* name;
        ChildForm* window;
        QWidget* box;
        int selected;
        bool cut, copy, paste, find;
    };
    const Case cases[] = {
        {"listing", listing, listing->editor, 3, false, true, false, true},
        {"parser", parser, parser->editor, 3, true, true, true, true},
        {"parser, nothing selected", parser, parser->editor, 0, false, false, true, true},
        {"grid", grid, grid->MSHFlexGrid1, 0, false, false, false, false},
        {"grammar", g, g->editor, 3, true, true, true, true},
        {"listing again", listing, listing->editor, 3, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c.window->parentWidget()));
        c.box->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(ws().ActiveChild, c.window);
        if (RichText* t = c.window->rtf()) {
            t->SetSelStart(0);
            t->SetSelLength(c.selected);
        }
        EXPECT_EQ(main()->toolButton("Cut")->isEnabled(), c.cut);
        EXPECT_EQ(main()->toolButton("Copy")->isEnabled(), c.copy);
        EXPECT_EQ(main()->toolButton("Paste")->isEnabled(), c.paste);
        EXPECT_EQ(main()->toolButton("Find")->isEnabled(), c.find);
    }
    const std::string listed = listing->rtfText.Text();
    main()->tbToolBar_ButtonClick("Cut");
    EXPECT_EQ(listing->rtfText.Text(), listed);
    EXPECT_EQ(QApplication::clipboard()->text(), "pasted");
}

// The Edit commands and the toolbar act on the result window in front, also when it came
// forward without a focus change: the window a run leaves in front, which kept the focus from
// the run, and a window activated while another program's window has the focus.
TEST_F(WorkspaceTest, TheEditCommandsActOnTheResultWindowInFrontWithoutAFocusChange)
{
    SetGrammar(TextbookGrammar);
    main()->show();
    QApplication::setActiveWindow(main());
    active()->editor->setFocus();
    frmGrammar* g = active();
    const std::string grammarText = g->rtfText.Text();
    const auto inFront = [&] {
        QMdiSubWindow* sub = main()->MdiArea()->activeSubWindow();
        return sub ? dynamic_cast<frmDocument*>(sub->widget()) : nullptr;
    };
    struct Case {
        const char* name;
        std::function<frmDocument*()> bringForward;
    };
    const Case cases[] = {
        {"the run's last window",
         [&] {
             TestRun();
             QApplication::processEvents();
             return inFront();
         }},
        {"activated while the program is in the background",
         [&] {
             main()->MdiArea()->setActiveSubWindow(g->subWindow());
             QApplication::processEvents();
             QApplication::setActiveWindow(nullptr);
             frmDocument* d = DocumentTitled("Set of select");
             d->rtfText.SetSelLength(0);
             main()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(d->parentWidget()));
             QApplication::processEvents();
             return d;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText("before");
        frmDocument* d = c.bringForward();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(inFront(), d);
        EXPECT_FALSE(main()->toolButton("Copy")->isEnabled());
        main()->mnuEditSelectAll_Click();
        EXPECT_TRUE(main()->toolButton("Copy")->isEnabled());
        main()->tbToolBar_ButtonClick("Copy");
        EXPECT_EQ(QApplication::clipboard()->text(), cp1251::toUnicode(d->rtfText.Text()));
        EXPECT_EQ(g->rtfText.SelLength(), 0);
        EXPECT_EQ(g->rtfText.Text(), grammarText);
    }
}

// The Find dialog's own Replace button is greyed out over a read-only listing, where a press
// would only find, and follows the window the user comes back to the dialog from.
TEST_F(WorkspaceTest, TheFindDialogsReplaceButtonIsGreyedOutOverAReadOnlyListing)
{
    ws().State.switches.ShowParser = true;
    SetGrammar("<Sum> ::= n { + n }*\n");
    BuildRun();
    frmGrammar* grammar = active();
    struct Case {
        const char* name;
        ChildForm* window;
        bool editable;
    };
    const Case cases[] = {
        {"listing", DocumentTitled("Set of select"), false},
        {"parser", dynamic_cast<frmDocument*>(grammar->ResultParser()), true},
        {"listing again", DocumentTitled("Set of select"), false},
        {"grammar", grammar, true},
    };
    frmFind& dialog = main()->FindDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.window, nullptr);
        main()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c.window->parentWidget()));
        if (auto* d = dynamic_cast<frmDocument*>(c.window)) d->rtfText_GotFocus();
        ASSERT_EQ(ws().ActiveChild, c.window);
        if (!dialog.isVisible()) {
            main()->mnuEditFind_Click();
        } else {
            QEvent back(QEvent::WindowActivate);
            QApplication::sendEvent(&dialog, &back);
        }
        EXPECT_EQ(dialog.cmdReplace->isEnabled(), c.editable);
    }
    dialog.hide();
}

// A matrix or the derivation tree has no text to search: the dialog's Find Next and Replace
// are greyed out while one is the window the user comes back from, and offered again over text.
TEST_F(WorkspaceTest, TheFindDialogsButtonsAreGreyedOutOverAWindowWithoutText)
{
    SetGrammar(TextbookGrammar);
    BuildRun();
    main()->tbToolBar_ButtonClick("Tree");
    frmGrammar* g = active();
    ASSERT_NE(g->DerivTree, nullptr);
    frmGrid* grid = GridTitled("Begins-With");
    frmTree* tree = g->DerivTree;
    ASSERT_NE(grid, nullptr);
    struct Case {
        const char* name;
        ChildForm* window;
        std::function<void()> focus;
        bool text;
    };
    const Case cases[] = {
        {"grid", grid, [grid] { grid->MSHFlexGrid1_GotFocus(); }, false},
        {"grammar", g, [g] { g->rtfText_GotFocus(); }, true},
        {"tree", tree, [tree] { tree->TView_GotFocus(); }, false},
    };
    main()->MdiArea()->setActiveSubWindow(g->subWindow());
    g->rtfText_GotFocus();
    main()->mnuEditFind_Click();
    frmFind& dialog = main()->FindDialog();
    dialog.txtFind->setText("T");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c.window->parentWidget()));
        c.focus();
        ASSERT_EQ(ws().ActiveChild, c.window);
        QEvent back(QEvent::WindowActivate);
        QApplication::sendEvent(&dialog, &back);
        EXPECT_EQ(dialog.cmdFind->isEnabled(), c.text);
        EXPECT_EQ(dialog.cmdReplace->isEnabled(), c.text);
    }
    dialog.hide();
}

// Print prints the active window's text: it is offered over a text and greyed out over a
// matrix or the derivation tree, which have none, so that it never looks done there.
TEST_F(WorkspaceTest, PrintIsOfferedOnlyOverAWindowWithText)
{
    SetGrammar(TextbookGrammar);
    BuildRun();
    main()->tbToolBar_ButtonClick("Tree");
    frmGrammar* g = active();
    ASSERT_NE(g->DerivTree, nullptr);
    struct Case {
        const char* name;
        ChildForm* window;
        std::function<void()> focus;
        bool printable;
    };
    frmDocument* listing = DocumentTitled("Set of select");
    frmGrid* grid = GridTitled("Begins-With");
    frmTree* tree = g->DerivTree;
    ASSERT_NE(listing, nullptr);
    ASSERT_NE(grid, nullptr);
    const Case cases[] = {
        {"grammar", g, [g] { g->rtfText_GotFocus(); }, true},
        {"listing", listing, [listing] { listing->rtfText_GotFocus(); }, true},
        {"grid", grid, [grid] { grid->MSHFlexGrid1_GotFocus(); }, false},
        {"tree", tree, [tree] { tree->TView_GotFocus(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c.window->parentWidget()));
        c.focus();
        ASSERT_EQ(ws().ActiveChild, c.window);
        main()->mnuFile_Click();
        EXPECT_EQ(main()->action("mnuFilePrint")->isEnabled(), c.printable);
        EXPECT_TRUE(main()->action("mnuFilePageSetup")->isEnabled());
    }
}

TEST_F(WorkspaceTest, ADocumentWhoseSaveFailsStaysOpenWithItsText)
{
    frmGrammar* g = active();
    g->GrammarName = "G";
    // The caption's last word names a folder: the text cannot be written there.
    QDir(Path("")).mkdir("blocked");
    frmDocument* d = EditedDocument(g, "blocked");
    ui_->answers = {ui::Yes};
    EXPECT_FALSE(CloseDocument(d));
    ASSERT_EQ(ui_->messages.size(), 2u);
    EXPECT_EQ(ui_->messages[1].text,
              "The file \"" + Path("blocked") + "\" could not be written: it is not a regular file");
    EXPECT_EQ(d->rtfText.Text(), "my listing\r\n");
    EXPECT_TRUE(ws().State.run.CloseCancelled);
    ws().State.run.CloseCancelled = false;
    d->SetLocked(true);
}

TEST_F(WorkspaceTest, AGrammarWindowStaysOpenWhileARunWorksOnIt)
{
    frmGrammar* g = active();
    ws().State.run.Idle = false;
    EXPECT_FALSE(main()->UnloadGrammar(g));
    EXPECT_EQ(ws().GrammarAt(1), g);
    EXPECT_TRUE(ws().State.run.CloseCancelled);
    ws().State.run.Idle = true;
    ws().State.run.CloseCancelled = false;
}

TEST_F(WorkspaceTest, ADocumentKeptByCancelKeepsItsNumberWhenAllAreClosed)
{
    frmGrammar* g = active();
    g->GrammarName = "G";
    g->LoadNewDoc("G", "one");
    frmDocument* kept = EditedDocument(g, "two");
    g->LoadNewDoc("G", "three");
    ui_->answers = {ui::Cancel};
    g->CloseAllDocuments();
    ws().State.run.CloseCancelled = false;
    EXPECT_EQ(g->Documents(), std::vector<frmDocument*>{kept});
    EXPECT_EQ(g->DocCount(), 2);
    EXPECT_EQ(g->LoadNewDoc("G", "four")->Number(), 3);
    // Its later closing is within the list.
    ui_->answers = {ui::No};
    EXPECT_TRUE(CloseDocument(kept));
    EXPECT_EQ(g->Document(2), nullptr);
    EXPECT_EQ(g->DocCount(), 3);
}

// A file opened over an empty window takes it only when the window holds nothing of another
// grammar: results, a transformation to undo, or the unsaved emptying of a file of its own.
TEST_F(WorkspaceTest, AFileIsOpenedInAnEmptyWindowOnlyWhenNothingOfAnotherGrammarIsThere)
{
    const QString file = WriteFile("mine.grm", "<M> ::= m\n");
    const QString other = WriteFile("other.grm", "<O> ::= o\n");
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"results", [&] { TestRun(); }},
        {"a transformation to undo", [&] {
             ui_->answers = {ui::Yes};
             TestRun();
             main()->mnuFileCloseResults_Click();
         }},
        {"an emptied file", [&] { main()->OpenGrammarFolder(other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main()->AddGrammarWindow(QString());
        SetGrammar("<U> ::= <U> u | v\n");
        c.leave();
        frmGrammar* before = active();
        before->rtfText.SetText("");
        main()->OpenGrammarFolder(file);
        frmGrammar* g = active();
        ASSERT_NE(g, before);
        EXPECT_EQ(g->Caption(), file);
        EXPECT_FALSE(g->Results());
        main()->mnuTools_Click();
        EXPECT_FALSE(main()->action("mnuToolsUndo")->isEnabled());
        EXPECT_NE(before->Caption(), file);
        g->MarkSaved();
        before->MarkSaved();
    }
    // A window that never held anything takes the file.
    main()->AddGrammarWindow(QString());
    frmGrammar* fresh = active();
    main()->OpenGrammarFolder(file);
    EXPECT_EQ(active(), fresh);
    EXPECT_EQ(fresh->Caption(), file);
}
