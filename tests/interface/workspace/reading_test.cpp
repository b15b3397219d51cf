// The readings of the grammar text: the name they give the grammar, the log and the colours.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <functional>

#include "grammar_window_fixture.h"

TEST_F(WorkspaceTest, AReadingThatStopsBeforeTheNameKeepsTheOldName)
{
    SetGrammar("<Sum> ::= a\n");
    pipeline().Parse(0);
    frame_.SetPanel1Text("before");
    SetGrammar("<Bad :- a\n");
    pipeline().ParseAndReport();
    EXPECT_FALSE(pipeline().ParseErrorText.empty());
    EXPECT_EQ(active()->GrammarName, "Sum");
    EXPECT_EQ(frame_.Panel1Text(), "before");
    EXPECT_NE(MaskedLog().find("TT:TT:TT ... syntax error\r\nLine 1, syntax error"), std::string::npos);
}

// The log quotes the failing line: its marker line keeps the line's tabs, so that the "!"
// stands under the character it marks.
TEST_F(WorkspaceTest, TheLoggedErrorMarkerKeepsTheQuotedLinesTabs)
{
    SetGrammar("<A> ::=\t\t<B> | <C\n<B> ::= b\n");
    pipeline().ParseAndReport();
    const std::string quoted = "<A> ::=\t\t<B> | <C";
    const std::string marker = "       \t\t" + std::string(quoted.size() - 9, ' ') + "!";
    EXPECT_NE(MaskedLog().find(quoted + "\r\n" + marker), std::string::npos) << MaskedLog();
    // The text the reading left is the reader's own, with blanks only.
    EXPECT_NE(pipeline().ParseErrorText.find(quoted + "\r\n" + std::string(quoted.size(), ' ') + "!"),
              std::string::npos);
}

TEST_F(WorkspaceTest, AReadingForColoursOnlyLeavesTheNameAndTheEngineRunAlone)
{
    SetGrammar("<Sum> ::= a\n");
    pipeline().Parse(0);
    SetGrammar("<Other> :- b\n");
    pipeline().ParseErrorText.clear();
    pipeline().ParseGrammarForFonts();
    EXPECT_EQ(active()->GrammarName, "Sum");
    EXPECT_TRUE(pipeline().ParseErrorText.empty());
    RichText& t = active()->rtfText;
    t.SetSelStart(1);
    t.SetSelLength(3);
    EXPECT_EQ(t.SelColor(), ws().State.switches.Fonts.NtmFont.FontColor);
    t.SetSelStart(std::string("<Other> :").size());
    t.SetSelLength(3);
    EXPECT_EQ(t.SelColor(), ws().State.switches.Fonts.ErrorFont.FontColor);
}

namespace {

// A grammar of more than a quarter MB, whose document is built aside: CR LF and LF lines, a
// no-break space and bytes that are no UTF-8 in a comment, and a syntax error on the last line.
std::string longGrammar()
{
    std::string text = "! a comment with \xA0 and \x98\xFF bytes\r\n";
    for (int i = 0; text.size() < 270 * 1024; ++i)
        text += "<N" + std::to_string(i) + "> ::= a <M" + std::to_string(i) + "> | \"b\"" + (i % 2 ? "\r\n" : "\n");
    return text + "<Last> :- c\n";
}

// Longer than two of the pieces a long text is built by, with lone CRs and both other line ends
// near their seams.
std::string textOfPieces()
{
    const std::string unit = longGrammar() + "<R> ::= x\r<Q> ::= y\r";
    std::string text;
    while (text.size() < (std::size_t{2} << 20) + 4096) text += unit;
    return text;
}

} // namespace

TEST_F(WorkspaceTest, ALongGrammarBuiltAsideReadsAndColoursAsOneSetAtOnce)
{
    const std::string bytes = longGrammar();
    SetGrammar(bytes);
    frmGrammar* g = active();
    // Before the box is needed: the text is there as given and the caret at 0.
    EXPECT_FALSE(g->TextEmpty());
    EXPECT_EQ(g->rtfText.SelStart(), 0);
    pipeline().Parse(0);
    ASSERT_FALSE(pipeline().ParseErrorText.empty());
    RichText& t = g->rtfText;
    const std::string crlf = RichText::AsShown(bytes);
    EXPECT_TRUE(t.Text() == crlf);
    // The caret goes to the error, which is marked; the rules before it are coloured.
    const auto error = crlf.rfind(":-");
    EXPECT_EQ(t.GetLineFromChar(t.SelStart()), t.GetLineFromChar(static_cast<readers::Pos>(error)));
    EXPECT_EQ(ColourAt(t, static_cast<readers::Pos>(error) + 1), ws().State.switches.Fonts.ErrorFont.FontColor);
    EXPECT_EQ(ColourAt(t, static_cast<readers::Pos>(crlf.find("<N7>")) + 1), ws().State.switches.Fonts.NtmFont.FontColor);
    EXPECT_EQ(ColourAt(t, static_cast<readers::Pos>(crlf.rfind("\"b\"")) + 1), ws().State.switches.Fonts.TrmFont.FontColor);
    // A load leaves nothing to undo and the window unchanged.
    EXPECT_FALSE(g->editor->document()->isUndoAvailable());
    EXPECT_FALSE(g->Changed());
    // The box's own text, read back once an edit is taken back, keeps every byte.
    t.SetSelStart(0);
    t.SetSelText("x");
    t.SetSelStart(0);
    t.SetSelLength(1);
    t.SetSelText("");
    EXPECT_TRUE(t.Text() == crlf);
    EXPECT_EQ(t.TextLength(), static_cast<readers::Pos>(crlf.size()));
    EXPECT_EQ(g->editor->document()->blockCount(), std::count(crlf.begin(), crlf.end(), '\n') + 1);
}

// What is done to the window before its document built aside is needed reaches that document.
TEST_F(WorkspaceTest, WhatComesBeforeADocumentBuiltAsideLandsReachesIt)
{
    const std::string bytes = longGrammar();
    const std::string shown = RichText::AsShown(bytes);
    struct Case {
        const char* what;
        std::function<void(frmGrammar&)> act;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"typed through the adapter", [](frmGrammar& g) { g.rtfText.SetSelText("x"); }, "x" + shown},
        {"typed on the keyboard",
         [](frmGrammar& g) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
             QApplication::sendEvent(g.editor, &press);
         },
         "y" + shown},
        {"another load", [](frmGrammar& g) { g.LoadFileBytes("<S> ::= a\n"); }, "<S> ::= a\r\n"},
        {"the event loop", [](frmGrammar&) {}, shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetGrammar(bytes);
        frmGrammar* g = active();
        QFont f = g->editor->document()->defaultFont();
        f.setPointSize(f.pointSize() + 3);
        g->editor->document()->setDefaultFont(f);
        c.act(*g);
        for (int i = 0; i < 200 && g->editor->document()->isEmpty(); ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        EXPECT_EQ(g->editor->document()->defaultFont().pointSize(), f.pointSize());
        EXPECT_EQ(g->rtfText.Text(), c.expected);
        g->MarkSaved();
    }
}

// The build queues the landing of its document when it ends; an adapter gone before that call
// runs must not be reached by it.
TEST(RichTextAside, AnAdapterGoneBeforeItsDocumentLandsIsNotReached)
{
    QPlainTextEdit box;
    auto text = std::make_unique<RichText>(&box);
    QTextDocument* shown = box.document();
    text->SetTextAside(longGrammar());
    // Long enough for the build to end and queue its call; a shorter wait only tests less.
    QThread::msleep(1000);
    text.reset();
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // The box keeps the document it showed, untouched by the build.
    EXPECT_EQ(box.document(), shown);
    EXPECT_TRUE(box.document()->isEmpty());
}

// A document built aside is the one the box makes of the same text put in at once: the same
// blocks, the caret's format on every fragment and block, the box's settings, and a layout of
// the box's thread.
TEST(RichTextAside, ADocumentBuiltAsideIsTheOneTheBoxWouldMake)
{
    QPlainTextEdit asideBox, atOnceBox;
    QTextCharFormat caret;
    caret.setFontItalic(true);
    caret.setForeground(QColor(10, 20, 30));
    QTextOption option;
    option.setTabStopDistance(33);
    RichText aside(&asideBox), atOnce(&atOnceBox);
    for (QPlainTextEdit* box : {&asideBox, &atOnceBox}) {
        box->document()->setDefaultFont(QFont(QStringLiteral("Monospace"), 13));
        box->document()->setDefaultTextOption(option);
        box->document()->setDocumentMargin(7);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setCurrentCharFormat(caret);
    }
    const std::string bytes = textOfPieces();
    aside.SetTextAside(bytes);
    atOnce.SetText(bytes);
    const QTextDocument* a = aside.document();
    const QTextDocument* b = atOnce.document();
    ASSERT_NE(a, b);

    for (const QTextDocument* d : {a, b}) {
        EXPECT_EQ(d->defaultFont().pointSize(), 13);
        EXPECT_EQ(d->defaultTextOption().tabStopDistance(), 33);
        EXPECT_EQ(d->documentMargin(), 7);
        EXPECT_EQ(d->defaultTextOption().wrapMode(), QTextOption::NoWrap);
    }
    ASSERT_NE(qobject_cast<QPlainTextDocumentLayout*>(a->documentLayout()), nullptr);
    EXPECT_EQ(a->documentLayout()->thread(), QThread::currentThread());
    EXPECT_FALSE(a->isUndoAvailable());
    EXPECT_FALSE(a->isModified());

    ASSERT_EQ(a->blockCount(), b->blockCount());
    int fragments = 0;
    for (QTextBlock x = a->begin(), y = b->begin(); x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
        ASSERT_EQ(x.text(), y.text()) << "block " << x.blockNumber();
        ASSERT_EQ(x.charFormat(), y.charFormat()) << "block " << x.blockNumber();
        ASSERT_EQ(x.blockFormat(), y.blockFormat()) << "block " << x.blockNumber();
        QTextBlock::iterator i = x.begin(), j = y.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j, ++fragments) {
            ASSERT_EQ(i.fragment().text(), j.fragment().text()) << "block " << x.blockNumber();
            ASSERT_EQ(i.fragment().charFormat(), j.fragment().charFormat()) << "block " << x.blockNumber();
        }
        ASSERT_TRUE(i.atEnd() && j.atEnd()) << "block " << x.blockNumber();
    }
    EXPECT_GT(fragments, 1000);
    EXPECT_TRUE(a->begin().next().charFormat().fontItalic());
}

// Ranges laid over a text whose document is still being built come out as they do on the same
// text put in at once: across breaks, over each other, from inside a CR LF pair, past the end,
// back to a line already left, and of formats left out or unknown.
TEST(RichTextAside, RangesLaidBeforeTheDocumentLandsAreThoseLaidAfter)
{
    const std::string bytes = longGrammar() + "<R> ::= x\r<Q> ::= y\r<P> ::= z";
    const std::string shown = RichText::AsShown(bytes);
    using Range = RichText::ReadRange;
    const auto pos = [](std::size_t p) { return static_cast<RichText::Pos>(p); };
    const std::size_t firstBreak = shown.find("\r\n");
    const std::size_t loneBreak = shown.find("<Q>") - 2;
    std::vector<Range> inOrder;
    for (std::size_t p = 0, k = 0; p < shown.size(); p += 37 + k % 50, ++k)
        inOrder.push_back({pos(p), static_cast<std::int32_t>(1 + k % 36), static_cast<std::int32_t>(k % 5) - 1});
    inOrder.push_back({pos(shown.size() - 4), 40, 0});
    const std::vector<Range> overEachOther{{pos(2), 10, 0}, {pos(4), 3, 1}, {pos(1), 2, 3}, {pos(8), 30, 1},
                                           {pos(firstBreak + 1), 5, 0}, {pos(loneBreak), 4, 1},
                                           {pos(loneBreak + 1), 2, 3}};
    const std::vector<Range> backAgain{{pos(firstBreak + 30), 5, 0}, {pos(2), 4, 1}, {pos(firstBreak + 40), 3, 3}};
    const std::vector<QTextCharFormat> formats = [] {
        std::vector<QTextCharFormat> f(4);
        f[0].setForeground(QColor(200, 0, 0));
        f[1].setFontWeight(QFont::Bold);
        f[2].setForeground(QColor(0, 0, 200));
        f[3].setFontItalic(true);
        return f;
    }();
    for (const auto& [name, ranges] : {std::pair{"in order", inOrder}, std::pair{"over each other", overEachOther},
                                       std::pair{"back again", backAgain}}) {
        SCOPED_TRACE(name);
        QPlainTextEdit asideBox, atOnceBox;
        RichText aside(&asideBox), atOnce(&atOnceBox);
        aside.SetTextAside(bytes);
        atOnce.SetText(bytes);
        aside.LayOverRead(ranges, formats, {}, 2);
        atOnce.LayOverRead(ranges, formats, {}, 2);
        const std::unique_ptr<QTextDocument> a = aside.Flattened(), b = atOnce.Flattened();
        ASSERT_EQ(a->blockCount(), b->blockCount());
        int formatted = 0;
        for (QTextBlock x = a->begin(), y = b->begin(); x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
            QTextBlock::iterator i = x.begin(), j = y.begin();
            for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
                ASSERT_EQ(i.fragment().text(), j.fragment().text()) << "block " << x.blockNumber();
                ASSERT_EQ(i.fragment().charFormat(), j.fragment().charFormat()) << "block " << x.blockNumber();
                formatted += i.fragment().charFormat().fontItalic() ? 1 : 0;
            }
            ASSERT_TRUE(i.atEnd() && j.atEnd()) << "block " << x.blockNumber();
        }
        EXPECT_GT(formatted, 0);
    }
}

// The scroll bar a long text brings is there once it lands, and it reaches the text's last
// lines, not one line for each block.
TEST(RichTextAside, ALongTextLandsWithItsScrollBar)
{
    QPlainTextEdit box;
    box.resize(300, 200);
    box.show();
    RichText text(&box);
    text.SetTextAside(longGrammar());
    const QTextDocument* doc = text.document();
    QApplication::processEvents();
    const QScrollBar* bar = box.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    const int shown = box.viewport()->height() / box.fontMetrics().lineSpacing();
    EXPECT_GT(shown, 2);
    EXPECT_GE(bar->maximum(), doc->blockCount() - shown - 1);
    EXPECT_LE(bar->maximum(), doc->blockCount() - shown + 1);
}
