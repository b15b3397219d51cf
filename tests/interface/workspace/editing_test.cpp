// Colouring while typing and the marking of syntax errors in the grammar text.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "cp1251.h"
#include "frmGrammar.h"
#include "readers.h"
#include "grammar_window_fixture.h"

TEST_F(WorkspaceTest, EveryOneOfThousandsOfFailingLinesIsMarkedWithoutDeepCalls)
{
    std::string text = "<S> ::= a\n";
    for (int i = 0; i < 3000; ++i) text += "<A" + std::to_string(i) + "> :- b\n";
    SetGrammar(text);
    pipeline().Parse(0);
    ASSERT_FALSE(pipeline().ParseErrorText.empty());
    RichText& t = active()->rtfText;
    const std::string crlf = t.Text();
    // The "-" of the first and of the last failing line are in the error font.
    const auto first = crlf.find(":-");
    const auto last = crlf.rfind(":-");
    EXPECT_EQ(ColourAt(t, static_cast<readers::Pos>(first) + 1), ws().State.switches.Fonts.ErrorFont.FontColor);
    EXPECT_EQ(ColourAt(t, static_cast<readers::Pos>(last) + 1), ws().State.switches.Fonts.ErrorFont.FontColor);
    // The nonterminal at the start of a failing line is coloured by the re-reading.
    EXPECT_EQ(ColourAt(t, static_cast<readers::Pos>(crlf.rfind("<A2999>")) + 1),
              ws().State.switches.Fonts.NtmFont.FontColor);
}

TEST_F(WorkspaceTest, AnErrorOnALastLineWithoutLineEndIsMarkedToTheEnd)
{
    SetGrammar("<S> ::= a\n<A> :- b");
    pipeline().Parse(0);
    ASSERT_FALSE(pipeline().ParseErrorText.empty());
    RichText& t = active()->rtfText;
    EXPECT_EQ(ColourAt(t, std::string("<S> ::= a\r\n<A> :").size(), 3), ws().State.switches.Fonts.ErrorFont.FontColor);
    // The editor's text is left as it was.
    EXPECT_EQ(t.Text(), "<S> ::= a\r\n<A> :- b");
}

// An error found at the line end marks the line's last character: an empty span shows nothing.
TEST_F(WorkspaceTest, AnErrorAtTheLineEndMarksTheLinesLastCharacter)
{
    for (const std::string first : {"<A> ::= [ a", "<A ::= x"}) {
        SCOPED_TRACE(first);
        SetGrammar(first + "\n<B> ::= b\n");
        pipeline().Parse(0);
        ASSERT_NE(pipeline().ParseErrorText.find("found \"chr(13)\""), std::string::npos)
            << pipeline().ParseErrorText;
        RichText& t = active()->rtfText;
        const auto last = static_cast<readers::Pos>(first.size()) - 1;
        EXPECT_EQ(ColourAt(t, last), ws().State.switches.Fonts.ErrorFont.FontColor);
        EXPECT_EQ(ColourAt(t, static_cast<readers::Pos>(first.size()) + 2),
                  ws().State.switches.Fonts.NtmFont.FontColor);
    }
    // The same when the caret leaves a line whose typed end is an error.
    SetGrammar("<A> ::= a\n<B> ::= b\n");
    pipeline().Parse(0);
    RichText& t = active()->rtfText;
    t.SetSelStart(std::string("<A> ::= a").size());
    t.SetSelText(" [ c");
    t.SetSelStart(t.TextLength());
    EXPECT_EQ(ColourAt(t, std::string("<A> ::= a [ ").size()), ws().State.switches.Fonts.ErrorFont.FontColor);
}

// The error font begins at the character under the message's "!", and nothing before it takes
// it: also when nothing on the error's line was coloured before the error (an option line, a line
// of tabs), and in the notation whose rules end with ";" (a rule over lines, two on one line).
// The caret goes to that character.
TEST_F(WorkspaceTest, TheErrorFontBeginsWhereTheMessagePoints)
{
    struct Case {
        int notation;
        std::string text; // LF line ends
        std::string before; // the text up to the error character, in CR LF
    };
    const Case cases[] = {
        {1, "<A> ::= a\n$x ::= b\n", "<A> ::= a\r\n$"},
        {1, "! note\n\n\t\t$x ::= b\n", "! note\r\n\r\n\t\t$"},
        {1, "<\xC0\xE1> ::= a\n$\xE9 ::= b\n", "<\xC0\xE1> ::= a\r\n$"},
        {2, "a ::= b\n\n$x ::= c\n", "a ::= b\r\n\r\n$"},
        {3, "<A> ::= a\n$x ::= b\n", "<A> ::= a\r\n$"},
        {4, "<A> ::= a ; <B> :- b ;\n", "<A> ::= a ; <B> :"},
        {4, "<A> ::= a ;\n<B> ::= b c\n   d :- e ;\n", "<A> ::= a ;\r\n<B> ::= b c\r\n   d :-"},
        {4, "! c ; x\n<B> :- b ;\n", "! c ; x\r\n<B> :"},
    };
    const std::int32_t errorColour = ws().State.switches.Fonts.ErrorFont.FontColor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReadGrammar(c.notation, c.text);
        ASSERT_FALSE(pipeline().ParseErrorText.empty());
        RichText& t = active()->rtfText;
        const auto at = static_cast<readers::Pos>(c.before.size());
        EXPECT_EQ(t.SelStart(), at);
        // The message points there: its marker stands under that column of its line.
        const std::string& error = pipeline().ParseErrorText;
        EXPECT_EQ(error.size() - error.rfind('\n') - 2, c.before.size() - (c.before.rfind('\n') + 1));
        EXPECT_EQ(ColourAt(t, at), errorColour);
        EXPECT_EQ(FirstInErrorFont(t, at), at);
    }
}

TEST_F(WorkspaceTest, TheMainWindowsMarkingStopsWhenAPassGetsNoFurther)
{
    SetGrammar("<S> ::= a\n<A> :- b\n<B> :- c\n");
    RichText& t = active()->rtfText;
    const std::string source = t.Text();
    std::string error;
    readers::NullStyleHooks none;
    readers::ColourGrammarText(1, source, error, none);
    ASSERT_FALSE(error.empty());
    // The caret at the very end: the backward search finds no line start.
    t.SetSelStart(t.TextLength());
    ws().State.run.StyleBase = 0;
    pipeline().MarkSyntaxErrors(t, source, error);
    EXPECT_EQ(ws().State.run.StyleBase, 0);
    EXPECT_EQ(t.Text(), source);
}

TEST_F(WorkspaceTest, TypingOnALineResetsItAndLeavingItColoursItAgain)
{
    SetGrammar("<S> ::= a <A>\n<A> ::= b\n");
    pipeline().Parse(0);
    RichText& t = active()->rtfText;
    ASSERT_EQ(ColourAt(t, 1), ws().State.switches.Fonts.NtmFont.FontColor);
    // Typing on line 1 gives the line the texts font at once.
    t.SetSelStart(std::string("<S> ::= a").size());
    t.SetSelText(" c");
    EXPECT_EQ(ColourAt(t, 1), ws().State.switches.Fonts.TextsFont.FontColor);
    EXPECT_TRUE(active()->Changed());
    // Leaving it reads the line alone and colours it again.
    t.SetSelStart(std::string("<S> ::= a c <A>\r\n").size() + 2);
    EXPECT_EQ(ColourAt(t, 1), ws().State.switches.Fonts.NtmFont.FontColor);
    EXPECT_EQ(ColourAt(t, std::string("<S> ::= a c <A>\r\n").size() + 1), ws().State.switches.Fonts.NtmFont.FontColor);
    // A syntax error typed into a line is marked when the caret leaves it.
    t.SetSelStart(std::string("<S> ::= a c <A>\r\n<A> :").size());
    t.SetSelText("x");
    t.SetSelStart(0);
    EXPECT_EQ(ColourAt(t, std::string("<S> ::= a c <A>\r\n<A> :").size(), 2),
              ws().State.switches.Fonts.ErrorFont.FontColor);
    QApplication::processEvents();
    EXPECT_EQ(t.Text(), "<S> ::= a c <A>\r\n<A> :x:= b\r\n");
}

// A mistake typed into a rule is marked from the character it is found at when the caret leaves
// the line, also in the notation whose rules end with ";" and whose rule runs over lines.
TEST_F(WorkspaceTest, ATypedMistakeIsMarkedWhereTheReadingFindsIt)
{
    struct Case {
        int notation;
        std::string text; // LF line ends
        std::string typedAfter; // where the typing goes, in CR LF
        std::string typed;
        std::string before; // the text up to the error character once typed, in CR LF
        readers::Pos marked; // characters in the error font from there
    };
    const Case cases[] = {
        {1, "<A> ::= a\n\t\t<B> ::= b\n", "<A> ::= a\r\n\t\t<B> :", "x", "<A> ::= a\r\n\t\t<B> :", 5},
        {4, "<A> ::= a ;\n<B> ::= b ;\n", "<A> ::= a ;\r\n<B> :", "x", "<A> ::= a ;\r\n<B> :", 6},
        {4, "<A> ::= a ;\n<B> ::= b\n c ;\n", "<A> ::= a ;\r\n<B> ::= b\r\n c", " :-",
         "<A> ::= a ;\r\n<B> ::= b\r\n c :-", 1},
    };
    const std::int32_t errorColour = ws().State.switches.Fonts.ErrorFont.FontColor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReadGrammar(c.notation, c.text);
        ASSERT_TRUE(pipeline().ParseErrorText.empty());
        RichText& t = active()->rtfText;
        t.SetSelStart(static_cast<readers::Pos>(c.typedAfter.size()));
        t.SetSelText(c.typed);
        t.SetSelStart(0);
        const auto at = static_cast<readers::Pos>(c.before.size());
        EXPECT_EQ(ColourAt(t, at, c.marked), errorColour);
        EXPECT_EQ(FirstInErrorFont(t, at), at);
    }
}

TEST_F(WorkspaceTest, TypingOnALastLineWithoutLineEndAddsAnEmptyLine)
{
    SetGrammar("<S> ::= a");
    RichText& t = active()->rtfText;
    t.SetSelStart(t.TextLength());
    t.SetSelText(" b");
    QApplication::processEvents();
    EXPECT_EQ(t.Text(), "<S> ::= a b\r\n");
    EXPECT_EQ(t.SelStart(), std::string("<S> ::= a b").size());
    // Typing on another line adds nothing.
    t.SetSelStart(0);
    t.SetSelText(" ");
    QApplication::processEvents();
    EXPECT_EQ(t.Text(), " <S> ::= a b\r\n");
}

TEST_F(WorkspaceTest, InQuickModeTypingOnlyMarksTheGrammarChanged)
{
    SetGrammar("<S> ::= a\n<A> ::= b\n");
    pipeline().Parse(0);
    ws().State.run.FastWork = true;
    RichText& t = active()->rtfText;
    const std::int32_t before = ColourAt(t, 1);
    t.SetSelStart(3);
    t.SetSelText("x");
    EXPECT_TRUE(active()->Changed());
    EXPECT_EQ(ColourAt(t, 1), before);
    t.SetSelStart(std::string("<S>x ::= a\r\n").size());
    EXPECT_EQ(ColourAt(t, 1), before);
    ws().State.run.FastWork = false;
}

// What is pasted or typed shows as the grammar's bytes will hold it: a character the code page lacks
// becomes "?", and a line or paragraph separator a line break, in the editor as in the file.
TEST_F(WorkspaceTest, PastedOrTypedTextShowsAsTheBytesItBecomes)
{
    SetGrammar("<a> ::= 'x'\n");
    frmGrammar* g = active();
    g->rtfText.SetSelStart(0);
    QApplication::clipboard()->setText(QString::fromUtf8("q\xe2\x86\x92"
                                                         "\xd0\xaf\xe2\x80\xa8r\xe2\x80\xa9s\r\nt\n"));
    g->editor->paste();
    const std::string expected = "q?\xDF\r\nr\r\ns\r\nt\r\n<a> ::= 'x'\r\n";
    EXPECT_EQ(g->rtfText.Text(), expected);
    QString shown = cp1251::toUnicode("q?\xDF\nr\ns\nt\n<a> ::= 'x'\n");
    shown.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    EXPECT_EQ(g->editor->document()->toRawText(), shown);
    // Positions count each break as two: the last line's "x" is where the text has it.
    g->rtfText.SetSelStart(static_cast<readers::Pos>(expected.find('x')));
    g->rtfText.SetSelLength(1);
    EXPECT_EQ(g->rtfText.SelText(), "x");
    // Typed, the same.
    g->rtfText.SetSelStart(0);
    QKeyEvent arrow(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xe2\x86\x92"));
    QApplication::sendEvent(g->editor, &arrow);
    QKeyEvent ya(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xd1\x8f"));
    QApplication::sendEvent(g->editor, &ya);
    EXPECT_EQ(g->rtfText.Text().substr(0, 4), "?\xFFq?");
    EXPECT_EQ(g->editor->document()->toRawText().left(2), QStringLiteral("?") + QChar(0x044F));
}

// A character an input method commits is typed as well: one the code page lacks shows as the
// "?" that the file will hold, not as itself until the text is opened again.
TEST_F(WorkspaceTest, CommittedInputMethodTextShowsAsTheBytesItBecomes)
{
    SetGrammar("<a> ::= 'x'\n");
    frmGrammar* g = active();
    g->rtfText.SetSelStart(0);
    QInputMethodEvent composing(QString::fromUtf8("\xe2\x86\x92"), {});
    QApplication::sendEvent(g->editor, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xe2\x86\x92\xd1\x8f\xe2\x80\xa8"));
    QApplication::sendEvent(g->editor, &commit);
    EXPECT_EQ(g->rtfText.Text(), "?\xFF\r\n<a> ::= 'x'\r\n");
    EXPECT_EQ(g->editor->document()->toRawText().left(3),
              QStringLiteral("?") + QChar(0x044F) + QChar::ParagraphSeparator);
    EXPECT_TRUE(g->Changed());
}
