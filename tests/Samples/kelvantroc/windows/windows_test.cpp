// Kelvantroc's windows on the offscreen platform, with a scripted person answering messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <fstream>

#include "form1.h"
#include "form2.h"
#include "frm_message.h"
#include "qt_text.h"
#include "support/work_folder.h"
#include "Samples/kelvantroc/scripted_person.h"

namespace {

using namespace kelvantroc;


std::vector<QTreeWidgetItem*> Items(QTreeWidget* tree)
{
    std::vector<QTreeWidgetItem*> all;
    std::vector<QTreeWidgetItem*> todo;
    for (int i = tree->topLevelItemCount(); i-- > 0;) todo.push_back(tree->topLevelItem(i));
    while (!todo.empty()) {
        QTreeWidgetItem* item = todo.back();
        todo.pop_back();
        all.push_back(item);
        for (int i = item->childCount(); i-- > 0;) todo.push_back(item->child(i));
    }
    return all;
}

QTreeWidgetItem* Find(QTreeWidget* tree, const QString& text, int nth = 0)
{
    for (QTreeWidgetItem* item : Items(tree))
        if (item->text(0) == text && nth-- == 0) return item;
    return nullptr;
}

QString Selected(Form1& w) { return w.Source[0]->textCursor().selectedText(); }

TEST(KelvantrocWindow, NineButtonsInThreeFramesAndTheFileMenu)
{
    ScriptedPerson person;
    Form1 w(&person);
    const char* const captions[] = {"Reduced tree", "Full tree", "Упрощенное дерево", "Полное дерево",
                                    "Grammar", "Грамматика", "Reduced tree", "Full tree", "New grammar"};
    const char* const frames[] = {"Demo", "Demo", "Демо", "Демо", "Demo", "Демо", "Тест", "Тест", "Тест"};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(w.Command1[i]->text(), QString::fromUtf8(captions[i])) << i;
        auto* frame = qobject_cast<QGroupBox*>(w.Command1[i]->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), QString::fromUtf8(frames[i])) << i;
    }
    EXPECT_EQ(w.MnuFile->title(), QString::fromUtf8("Файл"));
    EXPECT_EQ(w.mnuOpen->text(), QString::fromUtf8("Выбор файла"));
    EXPECT_EQ(w.mnuExit->text(), QString::fromUtf8("Выход"));
}

TEST(KelvantrocWindow, TreeNodesSelectTheTextTheyDerive)
{
    ScriptedPerson person;
    Form1 w(&person);
    EXPECT_EQ(w.windowTitle(), "Kelvantroc");
    w.Source[0]->setPlainText("  a +\n  bc  ");
    w.Command1[1]->click();  // full tree, English names
    EXPECT_TRUE(person.shown.empty());
    EXPECT_TRUE(w.TView->isVisible() || !w.isVisible());
    ASSERT_EQ(w.TView->topLevelItemCount(), 1);
    EXPECT_EQ(w.TView->topLevelItem(0)->text(0), "<expression>");

    QTreeWidgetItem* leaf = Find(w.TView, "bc");
    ASSERT_NE(leaf, nullptr);
    w.TView_NodeClick(leaf);
    EXPECT_EQ(Selected(w), "bc");
    QTreeWidgetItem* list = Find(w.TView, "<additive_expression_list>");
    ASSERT_NE(list, nullptr);
    w.TView_NodeClick(list);
    EXPECT_EQ(Selected(w), QString("+") + QChar(0x2029) + "  bc");  // the line break as the box gives it
    // A nonterminal that derived nothing selects nothing, at the place where it stands.
    QTreeWidgetItem* empty = Find(w.TView, "<expression_list>");
    ASSERT_NE(empty, nullptr);
    w.TView_NodeClick(empty);
    EXPECT_EQ(Selected(w), "");
    w.TView_NodeClick(w.TView->topLevelItem(0));
    EXPECT_EQ(Selected(w), QString("a +") + QChar(0x2029) + "  bc");

    // The reduced tree shows fewer nodes, none of them empty.
    const size_t full = Items(w.TView).size();
    w.Command1[0]->click();
    EXPECT_LT(Items(w.TView).size(), full);
    EXPECT_EQ(Find(w.TView, "<expression_list>"), nullptr);
    ASSERT_NE(Find(w.TView, "bc"), nullptr);
}

// A node that derived nothing at the end of the text selects nothing, at the end of what was
// parsed, and leaves no earlier selection standing; so does a node past the end of a text that
// was cut short after the parse.
TEST(KelvantrocWindow, AnEmptyNodeAtTheEndSelectsNothingThere)
{
    const struct {
        QString source;
        int at;  // where the caret stands
    } cases[] = {
        {"a + b", 5},
        {"  a + b  ", 7},
        {"a +\n b", 6},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.source.toStdString());
        ScriptedPerson person;
        Form1 w(&person);
        w.Source[0]->setPlainText(tc.source);
        w.Command1[7]->click();  // the full C++ tree
        ASSERT_TRUE(person.shown.empty());
        QTreeWidgetItem* b = Find(w.TView, "b");
        QTreeWidgetItem* last = Find(w.TView, "<expression_list1>");  // the tree's last node
        ASSERT_NE(b, nullptr);
        ASSERT_NE(last, nullptr);
        w.TView_NodeClick(b);
        ASSERT_EQ(Selected(w), "b");
        w.TView_NodeClick(last);
        EXPECT_EQ(Selected(w), "");
        EXPECT_EQ(w.Source[0]->textCursor().position(), tc.at);

        w.Source[0]->setPlainText("a");
        w.Source[0]->selectAll();
        w.TView_NodeClick(b);
        EXPECT_EQ(Selected(w), "");
    }
}

TEST(KelvantrocWindow, SyntaxErrorGoesToTheMessageDialogAndThePartialTreeStays)
{
    ScriptedPerson person;
    Form1 w(&person);
    w.Source[0]->setPlainText("a = b");
    w.Command1[3]->click();  // full tree, Russian names
    ASSERT_EQ(person.shown.size(), 1u);
    EXPECT_EQ(person.shown[0].caption, cp1251::fromUtf8("Синтаксическая ошибка"));
    EXPECT_EQ(person.shown[0].mode, OkOnly);
    EXPECT_EQ(person.shown[0].text.substr(0, 30), "Line 1, syntax error, found \"=");
    EXPECT_NE(Find(w.TView, "a"), nullptr);
    EXPECT_EQ(w.TView->topLevelItem(0)->text(0), "<expression_rus>");

    // A character the code page lacks is no operator.
    w.Source[0]->setPlainText(QString("a ") + QChar(0x263A) + " b");
    w.Command1[7]->click();
    ASSERT_EQ(person.shown.size(), 2u);
    EXPECT_EQ(person.shown[1].text.substr(0, 30), "Line 1, syntax error, found \"\x98");

    w.Source[0]->setPlainText("f(a, b)");
    w.Command1[7]->click();
    EXPECT_EQ(person.shown.size(), 2u);
    EXPECT_NE(Find(w.TView, "<arguments>"), nullptr);
}

// What the person sees of a syntax error holds the characters as typed where the code page has
// none for them; the text itself stays in the code page.
TEST(KelvantrocWindow, SyntaxErrorsShowTheCharactersAsTyped)
{
    ScriptedPerson person;
    Form1 w(&person);
    const QString smile = QString::fromUtf8("\u263A");
    w.Source[0]->setPlainText("  a +\n  b " + smile + " c");
    w.Command1[7]->click();
    ASSERT_EQ(person.shown.size(), 1u);
    EXPECT_EQ(person.shown[0].text.substr(0, 30), "Line 2, syntax error, found \"\x98");
    const QStringList lines = QString::fromStdU16String(person.shown[0].shown).split("\r\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Line 2, syntax error, found \"" + smile + "\"")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "  b " + smile + " c");
    EXPECT_EQ(lines[2], "    !");

    // A CR that the box holds in its line is shown by the box's sign, not as a line break.
    QApplication::clipboard()->setText("a\r+ \r\r\nb c");
    w.Source[0]->clear();
    w.Source[0]->paste();
    for (int button : {7, 1}) {
        person.shown.clear();
        w.Command1[static_cast<size_t>(button)]->click();
        ASSERT_EQ(person.shown.size(), 1u);
        const std::string& text = person.shown[0].text;
        EXPECT_EQ(text.substr(0, 7), "Line 2,");
        EXPECT_EQ(text.substr(text.find("\r\n")), "\r\nb c\r\n  !");
        EXPECT_TRUE(person.shown[0].shown.empty());
    }
    person.shown.clear();
    QApplication::clipboard()->setText("a\r+ * b\r\r\n");
    w.Source[0]->clear();
    w.Source[0]->paste();
    w.Command1[1]->click();
    ASSERT_EQ(person.shown.size(), 1u);
    const QStringList seen = QString::fromStdU16String(person.shown[0].shown).split("\r\n");
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[1], QString("a") + QChar(0x240D) + "+ * b" + QChar(0x240D));
    EXPECT_EQ(seen[2], "    !");
    person.shown.clear();
    // A line separator, which the box holds in its line, is quoted by a sign too.
    w.Source[0]->setPlainText(QString("a") + QChar::LineSeparator + "+ b");
    w.Command1[1]->click();
    ASSERT_EQ(person.shown.size(), 1u);
    const QStringList separated = QString::fromStdU16String(person.shown[0].shown).split("\r\n");
    ASSERT_EQ(separated.size(), 3);
    EXPECT_TRUE(separated[0].startsWith(QString("Line 1, syntax error, found \"") + QChar(0x2424) + "\""));
    EXPECT_EQ(separated[1], QString("a") + QChar(0x2424) + "+ b");
    EXPECT_EQ(separated[2], " !");
    person.shown.clear();

    // Nothing to show otherwise.
    w.Source[0]->setPlainText("a b");
    w.Command1[7]->click();
    ASSERT_EQ(person.shown.size(), 1u);
    EXPECT_TRUE(person.shown[0].shown.empty());
}

// The message box of the syntax error in `source`, laid out: how far the "!" stands right of the
// "$" at fault in the quoted line, in columns (the width of a blank).
double MarkOffsetInColumns(const QString& source)
{
    ScriptedPerson person;
    Form1 w(&person);
    w.Source[0]->setPlainText(source);
    w.Command1[7]->click();
    EXPECT_EQ(person.shown.size(), 1u);
    if (person.shown.size() != 1u) return 1e9;
    const auto& message = person.shown[0];
    frmMessage dialog(nullptr);
    QString text = message.shown.empty() ? samples::ToQt(message.text) : QString::fromStdU16String(message.shown);
    dialog.ShowIt(text.replace("\r\n", "\n"), "", OkOnly);
    dialog.show();
    QApplication::processEvents();  // lays the lines out
    const QPlainTextEdit& box = *dialog.Text1;
    const QTextBlock mark = box.document()->lastBlock(), context = mark.previous();
    const qreal markX = mark.layout()->lineAt(0).cursorToX(mark.text().indexOf('!'));
    const qreal faultX = context.layout()->lineAt(0).cursorToX(context.text().indexOf('$'));
    return (markX - faultX) / QFontMetricsF(box.font()).horizontalAdvance(' ');
}

// In the message box the "!" stands under the character at fault, also after characters that the
// box draws with no width: a form feed, format characters and combining marks.
TEST(KelvantrocWindow, TheErrorMarkStandsUnderTheCharacterAtFault)
{
    for (const QString& source :
         {QString("a + $"), QString("a \f+ $"), QString("a\f\f+ $"),
          QString::fromUtf8("\"a\u00ADb\" + $"),               // soft hyphen
          QString::fromUtf8("\"a\u200B\u200C\u200Db\" + $"),   // zero-width space and joiners
          QString::fromUtf8("\"\uFEFFa\" + $"),                 // zero-width no-break space
          QString::fromUtf8("\"e\u0301\u0302\" + $"),          // combining marks
          QString::fromUtf8("\"o\u20DD\" + $"),                // an enclosing mark
          QString::fromUtf8("\"a\x01\x0B\x1B\x7F\u0085\u00A0\" + $"),
          // a long line, shown from 40 characters before the fault
          "\"" + QString(30, QChar(0x00AD)) + QString(60, 'x') + QChar(0x00AD) + "\" + $" + QString(80, 'y'),
          // a line whose first letter is written right to left, and a right-to-left override
          QString::fromUtf8("$ \"\u05D0\""), QString::fromUtf8("\"a\u202Eb\" + $")}) {
        SCOPED_TRACE(source.toStdString());
        // Rounded advances add up differently over a long line: near, well within a column.
        EXPECT_NEAR(MarkOffsetInColumns(source), 0, 0.25);
    }
}

// Characters drawn wider or narrower than a blank before the fault: the "!" still stands under the
// character at fault, within half a column, however many of them there are.
TEST(KelvantrocWindow, TheErrorMarkStandsUnderTheFaultAfterWideCharacters)
{
    for (const QString& source :
         {QString::fromUtf8("\"\u4E2D\u6587\u5B57\u7B26\u4E2D\u6587\u5B57\u7B26\" + $"),  // CJK
          QString::fromUtf8("\"\uFF21\uFF22\u3000\uFF23\uFF24\" + $"),                  // full-width
          QString::fromUtf8("\"\U0001F600\U0001F600\U0001F600\" + $"),                     // emoji
          QString::fromUtf8("\"\u0628\u0627\u0628\" + $"),                                 // Arabic
          QString::fromUtf8("\"\u4E2D\t\u4E2D\u4E2D\" + $")}) {                            // a tab between
        SCOPED_TRACE(source.toStdString());
        EXPECT_LE(std::abs(MarkOffsetInColumns(source)), 0.5);
    }
}

// The parsers read the box's own characters: a no-break space is no blank to them.
TEST(KelvantrocWindow, TheParsersReadANoBreakSpaceAsItIs)
{
    ScriptedPerson person;
    Form1 w(&person);
    w.Source[0]->setPlainText(QString("a") + QChar(0x00A0) + "+ b");
    w.Command1[7]->click();
    ASSERT_EQ(person.shown.size(), 1u);
    EXPECT_EQ(person.shown[0].text.substr(0, 30), "Line 1, syntax error, found \"\xA0");
    EXPECT_EQ(person.shown[0].text.substr(person.shown[0].text.size() - 9), "a\xA0+ b\r\n !");
}

// A word longer than the source box is not broken up (which costs the box time that grows with
// the square of its length) but scrolls; lines still wrap between words.
TEST(KelvantrocWindow, TheSourceBoxBreaksLinesBetweenWordsOnly)
{
    ScriptedPerson person;
    Form1 w(&person);
    w.show();
    w.SetSourceText(std::string(5000, 'c') + " + a");
    QApplication::processEvents();
    const QTextBlock block = w.Source[0]->document()->firstBlock();
    ASSERT_NE(block.layout(), nullptr);
    EXPECT_EQ(block.layout()->lineAt(0).textLength(), 5001);
    EXPECT_GT(w.Source[0]->horizontalScrollBar()->maximum(), 0);
}

// A character typed beside a sign is itself, also where it looks like the sign: only the sign
// stands for the character it carries.
TEST(KelvantrocSourceBox, TypedTextIsItself)
{
    const QChar crSign(0x240D), pilcrow(0x00B6);
    const struct {
        QString loaded;
        int from, to;  // the selection the typing replaces, in the box's positions
        QString typed, held;
    } cases[] = {
        {"a\r", 2, 2, crSign, QString("a\r") + crSign},
        {QString("a") + QChar(0x2029), 2, 2, pilcrow, QString("a") + QChar(0x2029) + pilcrow},
        {"\rb", 0, 0, crSign, QString(crSign) + "\rb"},  // before a sign at a line's start
        {"a\rb", 2, 3, crSign, QString("a\r") + crSign},  // over a selection after a sign
        {QString("a") + QChar(0xFDD0), 2, 2, "x", QString("a") + QChar(0xFDD0) + "x"},
        {"ab", 1, 1, QChar(0x2029), QString("a") + QChar(0x2029) + "b"},  // a key that gives the character
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.typed.toStdString() + " in " + tc.loaded.toStdString());
        SourceBox box;
        box.SetText(tc.loaded);
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(tc.from);
        cursor.setPosition(tc.to, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, tc.typed);
        QApplication::sendEvent(&box, &key);
        EXPECT_EQ(box.Text(), tc.held);
        // Undone and done again, the characters stay what they were.
        box.undo();
        EXPECT_EQ(box.Text(), tc.loaded);
        box.redo();
        EXPECT_EQ(box.Text(), tc.held);
    }
}

// In overwrite mode a character that the box holds as a sign replaces the one under the cursor as
// any other typed character does, from a key or from an input method.
TEST(KelvantrocSourceBox, OverwriteModeReplacesWithEveryCharacter)
{
    const struct {
        QString loaded;
        int from, to;  // the selection the typing replaces
    } places[] = {
        {"abc", 1, 1},
        {"ab\r\ncd", 2, 2},  // at a line's end nothing is replaced
        {"abcd", 1, 3},
        {QString("a") + QChar(0x2029) + "c", 1, 1},  // over a sign
    };
    auto typed = [](const QString& loaded, int from, int to, const QString& text, bool key) {
        SourceBox box;
        box.setOverwriteMode(true);
        box.SetText(loaded);
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        if (key) {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(&box, &event);
        } else {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(&box, &event);
        }
        return box.Text();
    };
    for (const auto& p : places)
        for (const bool key : {true, false})
            for (const QChar c : {QChar(0x2029), QChar(0xFDD0)}) {
                if (key && c == QChar(0xFDD0)) continue;  // no key types a noncharacter
                SCOPED_TRACE(p.loaded.toStdString() + (key ? " by key" : " by input method"));
                const QString plain = typed(p.loaded, p.from, p.to, "x", key);
                QString expected = plain;
                expected[p.from] = c;
                EXPECT_EQ(typed(p.loaded, p.from, p.to, QString(c), key), expected);
            }
}

// Copied, a part of the box gives the characters its signs stand for, also across lines.
TEST(KelvantrocSourceBox, CopiesThePartSelected)
{
    SourceBox box;
    box.SetText(QString("a\rb") + QChar(0x2029) + "c\r\nd\re\r");
    const struct {
        int from, to;
        QString copied;
    } cases[] = {
        {2, 6, QString("b") + QChar(0x2029) + "c\n"},
        {3, 10, QString(QChar(0x2029)) + "c\nd\re\r"},
        {6, 8, "d\r"},
        {9, 10, "\r"},
    };
    for (const auto& tc : cases) {
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(tc.from);
        cursor.setPosition(tc.to, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        box.copy();
        EXPECT_EQ(QApplication::clipboard()->text(), tc.copied) << tc.from << "-" << tc.to;
    }
}

// Characters that an input method hands over are taken as pasted ones are: a paragraph separator
// or a lone CR stays the character it was.
TEST(KelvantrocSourceBox, InputMethodTextKeepsItsCharacters)
{
    const struct {
        QString commit;
        QString held;
        int lines;
    } cases[] = {
        {QString("+") + QChar(0x2029) + "b", QString("a+") + QChar(0x2029) + "b", 1},
        {"+\rb", "a+\rb", 1},
        {"+\r\nb", "a+\nb", 2},
        {"+b", "a+b", 1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.commit.toStdString());
        SourceBox box;
        box.SetText("a");
        box.moveCursor(QTextCursor::End);
        QInputMethodEvent input;
        input.setCommitString(tc.commit);
        QApplication::sendEvent(&box, &input);
        EXPECT_EQ(box.Text(), tc.held);
        EXPECT_EQ(box.document()->blockCount(), tc.lines);
        box.undo();
        EXPECT_EQ(box.Text(), "a");
    }
    // A commit that replaces the characters before the cursor, with a word still being composed.
    SourceBox box;
    box.SetText("ab");
    box.moveCursor(QTextCursor::End);
    QInputMethodEvent input("c", {});
    input.setCommitString(QString("x") + QChar(0x2029), -1, 1);
    QApplication::sendEvent(&box, &input);
    EXPECT_EQ(box.Text(), QString("ax") + QChar(0x2029));
    EXPECT_EQ(box.textCursor().position(), 3);
}

TEST(KelvantrocWindow, GrammarButtonsShowTheirDocuments)
{
    ScriptedPerson person;
    Form1 w(&person);
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(KELVANTROC_DOCUMENTS));
    w.Command1[5]->click();
    EXPECT_FALSE(w.TView->isVisibleTo(&w));
    EXPECT_TRUE(w.RichTextBox1->isVisibleTo(&w));
    EXPECT_TRUE(w.RichTextBox1->toPlainText().contains(QString::fromUtf8("<выражение> ::= ")));
    w.Command1[8]->click();
    EXPECT_TRUE(w.RichTextBox1->toPlainText().contains("<cpp_grammar> ::= <expression>"));
    w.resize(900, 640);
    w.show();
    w.grab().save("kelvantroc_grammar.png");

    // A missing document leaves the box as it was.
    test_support::WorkFolder empty("kelvantroc-docs");
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(empty.Path().string())));
    w.Command1[4]->click();
    EXPECT_TRUE(w.RichTextBox1->toPlainText().contains("<cpp_grammar>"));
    QDir::setCurrent(old);
}

// A deep tree is wider than the view: the column takes the width of its deepest node and the view
// scrolls sideways, and a new tree shows its root again.
TEST(KelvantrocWindow, TheTreeViewScrollsSideways)
{
    ScriptedPerson person;
    Form1 w(&person);
    w.show();
    w.Source[0]->setPlainText("(a + b) * c");
    w.Command1[7]->click();  // the full C++ tree
    QApplication::processEvents();
    QTreeWidgetItem* leaf = Find(w.TView, "a");
    ASSERT_NE(leaf, nullptr);
    for (QTreeWidgetItem* item : Items(w.TView))
        EXPECT_GE(w.TView->visualItemRect(item).width(), QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)))
            << item->text(0).toStdString() << " is elided";
    EXPECT_GT(w.TView->horizontalScrollBar()->maximum(), 0);

    w.TView->horizontalScrollBar()->setValue(w.TView->horizontalScrollBar()->maximum());
    w.TView->verticalScrollBar()->setValue(w.TView->verticalScrollBar()->maximum());
    w.Command1[7]->click();
    QApplication::processEvents();
    EXPECT_EQ(w.TView->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(w.TView->verticalScrollBar()->value(), 0);
    EXPECT_EQ(w.TView->itemAt(5, 5), w.TView->topLevelItem(0));
}

TEST(KelvantrocWindow, TheTreeViewStopsAtItsNodeLimit)
{
    ScriptedPerson person;
    Form1 w(&person);
    QString text = "a";
    for (int i = 0; i < 2200; ++i) text += "+a";
    w.Source[0]->setPlainText(text);
    w.Command1[7]->click();
    EXPECT_TRUE(person.shown.empty());
    EXPECT_EQ(static_cast<int>(Items(w.TView).size()), Form1::NodeLimit);
    EXPECT_EQ(w.Status->text(),
              ". TreeView Control can not support more then 32767 nodes. Process interrupted by system.");
}

// Past the limit the tree keeps no node: memory stays bounded by what the window shows.
TEST(KelvantrocWindow, TheTreeKeepsNoMoreNodesThanTheViewTakes)
{
    ScriptedPerson person;
    Form1 w(&person);
    QString text = "f(a";
    for (int i = 0; i < 5000; ++i) text += ",a";
    w.Source[0]->setPlainText(text + ")");
    w.Command1[7]->click();
    EXPECT_TRUE(person.shown.empty());
    EXPECT_LE(w.Tree().Nodes().size(), static_cast<size_t>(Form1::NodeLimit));
    EXPECT_EQ(static_cast<int>(Items(w.TView).size()), Form1::NodeLimit);
    EXPECT_EQ(w.Status->text(),
              ". TreeView Control can not support more then 32767 nodes. Process interrupted by system.");
    // The root still selects the whole source.
    w.TView_NodeClick(w.TView->topLevelItem(0));
    EXPECT_EQ(Selected(w).size(), text.size() + 1);
}

TEST(KelvantrocFileChooser, SavesAndLoadsTheSourceText)
{
    test_support::WorkFolder folder("kelvantroc-chooser");
    ScriptedPerson person;
    Form1 w(&person);
    const QString file = QString::fromStdString((folder.Path() / "e.cpp").string());
    w.Source[0]->setPlainText("a +\nb");
    {
        Form2 chooser(w);
        EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8("Выбор файла"));
        chooser.Text1->setText(file);
        chooser.cmdLoad[1]->click();
    }
    std::ifstream in(file.toStdString(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "a +\r\nb\r\n");
    EXPECT_EQ(Form2::fileSourceName, file);

    w.Source[0]->setPlainText("other");
    {
        Form2 chooser(w);
        chooser.Dir1_Change(QString::fromStdString(folder.Path().string()));
        ASSERT_EQ(chooser.File1->count(), 1);
        chooser.File1_DblClick(chooser.File1->item(0));
    }
    EXPECT_EQ(w.Source[0]->toPlainText(), "a +\nb");
    EXPECT_TRUE(person.shown.empty());
    EXPECT_EQ(Form2::SourcePath, QString::fromStdString(folder.Path().string()) + "/");
}

// The chooser shows the folder it lists, takes a bare name in that folder and does not save under
// its initial pattern "*.cpp".
TEST(KelvantrocFileChooser, ShowsItsFolderAndRefusesThePattern)
{
    test_support::WorkFolder folder("kelvantroc-chooser");
    const QString path = QString::fromStdString(folder.Path().string());
    ScriptedPerson person;
    Form1 w(&person);
    w.Source[0]->setPlainText("a + b");
    {
        Form2 chooser(w);
        chooser.Dir1_Change(path);
        EXPECT_EQ(chooser.lblFolder->text(), QDir::toNativeSeparators(QDir(path).canonicalPath()));
        chooser.Text1->setText("*.cpp");
        chooser.cmdLoad[1]->click();
    }
    ASSERT_EQ(person.shown.size(), 1u);
    EXPECT_EQ(person.shown[0].text.substr(0, 16), cp1251::fromUtf8("Неправильное имя"));
    EXPECT_TRUE(QDir(path).entryList(QDir::Files).isEmpty());
    {
        Form2 chooser(w);  // opens in the folder of the last file clicked, or the current one
        chooser.Dir1_Change(path);
        chooser.Text1->setText("e.cpp");
        chooser.cmdLoad[1]->click();
    }
    EXPECT_EQ(QDir(path).entryList(QDir::Files), QStringList("e.cpp"));
    EXPECT_EQ(person.shown.size(), 1u);
}

// A UTF-8 file shows its characters, also those the code page lacks, and is saved back as UTF-8;
// a code-page file stays in the code page.
TEST(KelvantrocFileChooser, ReadsUtf8FilesAsUtf8AndSavesThemSo)
{
    test_support::WorkFolder folder("kelvantroc-chooser");
    const QString file = QString::fromStdString((folder.Path() / "u.cpp").string());
    const struct {
        std::string bytes;
        QString shown;
    } cases[] = {
        {"s == \"\xD0\xB6\xD1\x91\xD0\xBB\xD1\x82\xD1\x8B\xD0\xB9\" + \xE2\x86\x92\r\n",
         QString::fromUtf8("s == \"жёлтый\" + →")},
        {"s == \"\xE6\xB8\xEB\xF2\xFB\xE9\"\r\n", QString::fromUtf8("s == \"жёлтый\"")},
        // What looks like a byte-order mark before bytes that are no UTF-8 is code-page text.
        {"\xEF\xBB\xBF\xE6 + b\r\n", QString::fromUtf8("п»їж + b")},
        // After the mark, a zero-width no-break space is a character of the text.
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "a + b\r\n", QChar(0xFEFF) + QString("a + b")},
    };
    for (const auto& tc : cases) {
        std::ofstream(file.toStdString(), std::ios::binary) << tc.bytes;
        ScriptedPerson person;
        person.replies = {{true, false}};  // overwrite
        Form1 w(&person);
        {
            Form2 chooser(w);
            chooser.Text1->setText(file);
            chooser.cmdLoad[0]->click();
        }
        EXPECT_EQ(w.Source[0]->toPlainText().toStdString(), tc.shown.toStdString());
        {
            Form2 chooser(w);
            chooser.Text1->setText(file);
            chooser.cmdLoad[1]->click();
        }
        std::ifstream in(file.toStdString(), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), tc.bytes);
    }
}

// A typed text is saved in the code page when it holds it and reads back as the same text;
// a character the code page lacks, or bytes that would read back as UTF-8, make the file UTF-8.
TEST(KelvantrocFileChooser, SavesEveryCharacterOfANewText)
{
    test_support::WorkFolder folder("kelvantroc-chooser");
    const struct {
        QString typed;
        std::string bytes;  // the file
    } cases[] = {
        {QString::fromUtf8("x == \"ü☃\" + 漢字"), "x == \"\xC3\xBC\xE2\x98\x83\" + \xE6\xBC\xA2\xE5\xAD\x97\r\n"},
        {QString::fromUtf8("s == \"жёлтый\"\nt"), "s == \"\xE6\xB8\xEB\xF2\xFB\xE9\"\r\nt\r\n"},
        {QString::fromUtf8("Рџ + a"), "\xD0\xA0\xD1\x9F + a\r\n"},  // "Рџ" in the code page is UTF-8 "П"
        // A leading zero-width no-break space would be read back as a byte-order mark.
        {QChar(0xFEFF) + QString("a"), "\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n"},
    };
    int n = 0;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.typed.toStdString());
        const QString file = QString::fromStdString((folder.Path() / ("n" + std::to_string(n++) + ".cpp")).string());
        ScriptedPerson person;
        Form1 w(&person);
        w.Source[0]->setPlainText(tc.typed);
        {
            Form2 chooser(w);
            chooser.Text1->setText(file);
            chooser.cmdLoad[1]->click();
        }
        std::ifstream in(file.toStdString(), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), tc.bytes);
        Form1 other(&person);
        {
            Form2 chooser(other);
            chooser.Text1->setText(file);
            chooser.cmdLoad[0]->click();
        }
        EXPECT_EQ(other.Source[0]->toPlainText(), tc.typed);
        EXPECT_TRUE(person.shown.empty());
    }
}

// The box's own characters are saved, not its plain-text export, which turns a no-break space
// into a blank and a line separator into a line break.
TEST(KelvantrocFileChooser, SavesTheCharactersThatThePlainTextExportChanges)
{
    test_support::WorkFolder folder("kelvantroc-chooser");
    const std::string files[] = {
        "a\xA0+ b\r\n",                           // the code page's no-break space
        "a\xC2\xA0+ \xD0\xB6\r\n",                 // UTF-8 no-break space
        "a\xE2\x80\xA8+ \xD0\xB6\r\nb\r\n",         // UTF-8 line separator
        // What the box would take as a line break: a CR without its LF, a paragraph separator.
        "a\r+ b\r\n",
        "a +\r\r\nb\r\r\n",
        "a\xE2\x80\xA9+ \xD0\xB6\r\n",
        "\xE2\x90\x8D\r\xC2\xB6 + \xE2\x80\xA9\r\n",  // the signs it shows for them, beside them
        "a\xB6\r+ b\r\n",
    };
    int n = 0;
    for (const std::string& bytes : files) {
        SCOPED_TRACE(n);
        const QString file = QString::fromStdString((folder.Path() / ("s" + std::to_string(n++) + ".cpp")).string());
        std::ofstream(file.toStdString(), std::ios::binary) << bytes;
        ScriptedPerson person;
        person.replies = {{true, false}};  // overwrite
        Form1 w(&person);
        for (int button : {0, 1}) {
            Form2 chooser(w);
            chooser.Text1->setText(file);
            chooser.cmdLoad[static_cast<size_t>(button)]->click();
        }
        std::ifstream in(file.toStdString(), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes);
        EXPECT_EQ(person.shown.size(), 1u);  // the question before the file is replaced
    }
}

TEST(KelvantrocMessageDialog, CaptionsAndButtons)
{
    frmMessage ok(nullptr);
    ok.ShowIt("text", "Caption", OkOnly);
    EXPECT_EQ(ok.windowTitle(), "Caption");
    EXPECT_EQ(ok.Command1[0]->text(), "OK");
    EXPECT_TRUE(ok.Command1[1]->isHidden());
    EXPECT_EQ(ok.Check1->text(), QString::fromUtf8("Больше не показывать"));

    frmMessage question(nullptr);
    question.ShowIt("text", "Caption", ContinueCancel);
    EXPECT_EQ(question.Command1[0]->text(), QString::fromUtf8("Продолжить"));
    EXPECT_EQ(question.Command1[1]->text(), QString::fromUtf8("Отменить"));
    EXPECT_FALSE(question.Command1[1]->isHidden());
}

// The syntax-error dialog of a real run, looked at while it is shown: it stands whole on the
// owner's screen, its buttons within it, whatever the length of the line at fault.
TEST(KelvantrocMessageDialog, SyntaxErrorsStayOnTheScreen)
{
    std::string binary;  // a file that is no text: every byte, many times over
    for (int i = 0; i < 20000; ++i) binary += static_cast<char>(i * 7 % 256);
    const struct {
        std::string source;
        int button;
    } cases[] = {
        {"f() + g(x, y)[i]", 6},
        {binary, 7},
        {"a b" + std::string(50000, 'c'), 1},  // the error at the start of a very long line
        {std::string(50000, 'c') + " b", 1},   // and at its end
    };
    for (const auto& tc : cases) {
        Form1 w;
        w.move(0, 0);
        w.show();
        w.SetSourceText(tc.source);
        QRect dialogRect, screen;
        QString text;
        bool buttonsInside = false;
        QTimer::singleShot(0, &w, [&] {
            auto* dialog = qobject_cast<frmMessage*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialogRect = dialog->frameGeometry();
            screen = w.screen()->availableGeometry();
            text = dialog->Text1->toPlainText();
            const QRect inside = dialog->rect();
            buttonsInside = inside.contains(QRect(dialog->Command1[0]->mapTo(dialog, QPoint()), dialog->Command1[0]->size())) &&
                            inside.contains(QRect(dialog->Check1->mapTo(dialog, QPoint()), dialog->Check1->size()));
            dialog->Command1[0]->click();
        });
        w.Command1[static_cast<size_t>(tc.button)]->click();
        EXPECT_TRUE(screen.contains(dialogRect)) << tc.source.substr(0, 20) << ": " << dialogRect.x() << ","
                                                  << dialogRect.y() << " " << dialogRect.width() << "x"
                                                  << dialogRect.height();
        EXPECT_TRUE(buttonsInside) << tc.source.substr(0, 20);
        EXPECT_TRUE(text.startsWith("Line 1, syntax error")) << text.left(40).toStdString();
        EXPECT_LT(text.size(), 400) << tc.source.substr(0, 20);
    }
}

TEST(KelvantrocMessageDialog, ButtonsCloseBoxAndCheckBox)
{
    QWidget owner;
    QtMessagePresenter presenter(&owner);
    auto answerWith = [&owner](std::function<void(frmMessage*)> act) {
        QTimer::singleShot(0, &owner, [act] {
            auto* dialog = qobject_cast<frmMessage*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
    };
    answerWith([](frmMessage* d) { d->close(); });
    MessageReply r = presenter.Present({"q", "Save", ContinueCancel, {}});
    EXPECT_FALSE(r.answer);  // the close box is Cancel

    answerWith([](frmMessage* d) {
        d->Check1->click();
        d->Command1[0]->click();
    });
    r = presenter.Present({"q", "Save", ContinueCancel, {}});
    EXPECT_TRUE(r.answer);
    EXPECT_TRUE(r.dontShowAgain);

    answerWith([](frmMessage* d) { d->Command1[1]->click(); });
    r = presenter.Present({"q", "Save", ContinueCancel, {}});
    EXPECT_FALSE(r.answer);
    EXPECT_FALSE(r.dontShowAgain);
}

// A pasted paragraph separator or lone CR stays the character it was, in the parse and on saving;
// a pasted CR LF or LF is a line break, as typed.
TEST(KelvantrocFileChooser, SavesThePastedCharactersThatLookLikeLineBreaks)
{
    test_support::WorkFolder folder("kelvantroc-chooser");
    const QString file = QString::fromStdString((folder.Path() / "p.cpp").string());
    ScriptedPerson person;
    Form1 w(&person);
    QApplication::clipboard()->setText(QString("a") + QChar(0x2029) + "+\rb\r\n+ c\n* d");
    w.Source[0]->paste();
    EXPECT_EQ(w.Source[0]->document()->blockCount(), 3);
    EXPECT_EQ(w.SourceText(), "a\x98+\rb\r\n+ c\r\n* d");
    {
        Form2 chooser(w);
        chooser.Text1->setText(file);
        chooser.cmdLoad[1]->click();
    }
    std::ifstream in(file.toStdString(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "a\xE2\x80\xA9+\rb\r\n+ c\r\n* d\r\n");
    // Copied out of the box, the characters are those it holds.
    w.Source[0]->selectAll();
    w.Source[0]->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QString("a") + QChar(0x2029) + "+\rb\n+ c\n* d");
    EXPECT_TRUE(person.shown.empty());
}

// A file whose name is no UTF-8, made by another program, is listed with its name read in the code
// page, as a file's text is, and is opened and saved under its own name.
TEST(KelvantrocFileChooser, ListsAndOpensAFileWhoseNameIsNoUtf8)
{
    test_support::WorkFolder folder("kelvantroc-chooser");
    const QString path = QString::fromStdString(folder.Path().string());
    const std::string names[] = {"\xE6\xB8\xEB\xF2\xFB\xE9.cpp", "caf\xE9.CPP", "b.cpp"};  // code page, Latin-1
    for (const std::string& name : names) std::ofstream(folder.Path() / name, std::ios::binary) << name << " + 1\r\n";
    ScriptedPerson person;
    person.replies = {{true, false}};  // overwrite
    Form1 w(&person);
    {
        Form2 chooser(w);
        chooser.Dir1_Change(path);
        QStringList listed;
        for (int i = 0; i < chooser.File1->count(); ++i) listed << chooser.File1->item(i)->text();
        EXPECT_EQ(listed, QStringList({"b.cpp", QString::fromUtf8("cafй.CPP"), QString::fromUtf8("жёлтый.cpp")}));
        ASSERT_EQ(chooser.File1->count(), 3);
        chooser.File1_DblClick(chooser.File1->item(2));
    }
    EXPECT_EQ(w.SourceText(), names[0] + " + 1");
    EXPECT_EQ(Form2::fileSourceName, path + QString::fromUtf8("/жёлтый.cpp"));
    w.Source[0]->setPlainText("x");
    {
        Form2 chooser(w);
        chooser.Dir1_Change(path);
        chooser.File1_Click(chooser.File1->item(2));
        chooser.cmdLoad[1]->click();
    }
    // The question names the file as the list does.
    ASSERT_EQ(person.shown.size(), 1u);
    EXPECT_EQ(person.shown[0].text,
              cp1251::fromUtf8("Файл " + (folder.Path() / "").string()) + names[0] + cp1251::fromUtf8(" существует, перезаписать его?"));
    std::ifstream in(folder.Path() / names[0], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "x\r\n");
    EXPECT_EQ(QDir(path).entryList(QDir::Files), QStringList("b.cpp"));  // no file added under another name
}

// A folder whose name is no UTF-8 is listed, read in the code page as a file's name is, and can be
// entered: its files are listed, opened and saved under their own names.
TEST(KelvantrocFileChooser, EntersAFolderWhoseNameIsNoUtf8)
{
    test_support::WorkFolder folder("kelvantroc-chooser");
    const std::string inside = "\xE6\xB8\xEB\xF2\xFB\xE9";  // in the code page
    std::filesystem::create_directories(folder.Path() / inside / "sub");
    std::ofstream(folder.Path() / inside / "a.cpp", std::ios::binary) << "a + 1\r\n";
    std::ofstream(folder.Path() / inside / "caf\xE9.cpp", std::ios::binary) << "b\r\n";
    const QString path = QString::fromStdString(folder.Path().string());
    const QString shown = path + QString::fromUtf8("/жёлтый");
    ScriptedPerson person;
    person.replies = {{true, false}};  // overwrite
    Form1 w(&person);
    {
        Form2 chooser(w);
        chooser.Dir1_Change(path);
        const QList<QListWidgetItem*> found = chooser.Dir1->findItems(QString::fromUtf8("жёлтый"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        emit chooser.Dir1->itemActivated(found[0]);
        EXPECT_EQ(chooser.lblFolder->text(), shown);
        EXPECT_EQ(chooser.Text1->text(), shown);
        QStringList dirs, files;
        for (int i = 0; i < chooser.Dir1->count(); ++i) dirs << chooser.Dir1->item(i)->text();
        for (int i = 0; i < chooser.File1->count(); ++i) files << chooser.File1->item(i)->text();
        EXPECT_EQ(dirs, QStringList({"..", "sub"}));
        EXPECT_EQ(files, QStringList({"a.cpp", QString::fromUtf8("cafй.cpp")}));
        ASSERT_EQ(chooser.File1->count(), 2);
        chooser.File1_DblClick(chooser.File1->item(0));
    }
    EXPECT_EQ(w.SourceText(), "a + 1");
    {
        // The chooser opens again where the file was; a name typed alone is saved there.
        Form2 chooser(w);
        EXPECT_EQ(chooser.lblFolder->text(), shown);
        chooser.File1_DblClick(chooser.File1->item(1));
        EXPECT_EQ(w.SourceText(), "b");
        chooser.Text1->setText("new.cpp");
        chooser.cmdLoad[1]->click();
        // Up again by "..".
        Form2 up(w);
        emit up.Dir1->itemActivated(up.Dir1->findItems("..", Qt::MatchExactly).value(0));
        EXPECT_EQ(up.lblFolder->text(), path);
    }
    std::ifstream in(folder.Path() / inside / "new.cpp", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "b\r\n");
    EXPECT_TRUE(person.shown.empty());
}

}  // namespace
