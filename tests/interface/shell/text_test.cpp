// The code page and the rich-text positions, where CR LF counts as two.
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <functional>

#include "cp1251.h"
#include "rich_text.h"
#include "shell_fixture.h"

TEST(Cp1251, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString text = cp1251::toUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1251::fromUnicode(text), all);
    EXPECT_EQ(text[0xFF], QChar(0x044F));  // я
    EXPECT_EQ(text[0xC0], QChar(0x0410));  // А
    EXPECT_EQ(text[0x88], QChar(0x20AC));  // €
    EXPECT_EQ(text[0xB9], QChar(0x2116));  // №
    EXPECT_EQ(cp1251::fromUnicode(QString(QChar(0x4E2D))), "?");
}

TEST(RichTextPositions, LineBreaksCountTwo)
{
    QTextEdit edit;
    RichText t(&edit);
    t.SetText("ab\ncd\r\n\r\nef");
    EXPECT_EQ(t.Text(), "ab\r\ncd\r\n\r\nef");
    EXPECT_EQ(t.TextLength(), 12);
    struct Case {
        RichText::Pos pos;
        int line;
        char next;  // the character that a one-character selection there holds
    };
    for (const Case& c : {Case{0, 0, 'a'}, Case{1, 0, 'b'}, Case{4, 1, 'c'}, Case{5, 1, 'd'}, Case{10, 3, 'e'},
                          Case{11, 3, 'f'}}) {
        SCOPED_TRACE(c.pos);
        t.SetSelStart(c.pos);
        EXPECT_EQ(t.SelStart(), c.pos);
        EXPECT_EQ(t.GetLineFromChar(c.pos), c.line);
        t.SetSelLength(1);
        EXPECT_EQ(t.SelText(), std::string(1, c.next));
    }
    t.SetSelStart(1);
    t.SetSelLength(5);
    EXPECT_EQ(t.SelText(), "b\r\ncd");
    EXPECT_EQ(t.SelLength(), 5);
}

// Every byte and every kind of line break reads back from a box as AsShown says.
TEST(RichTextPositions, AsShownIsWhatTheBoxReadsBack)
{
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (const std::string& text : {all, std::string("a\r\nb\rc\nd\n\re\r\r\n"), std::string("\r\n"),
                                    std::string("x\r"), std::string("\xA0\xA0\n"), std::string()}) {
        SCOPED_TRACE(text.size());
        QPlainTextEdit edit;
        RichText t(&edit);
        t.SetText(text);
        EXPECT_EQ(RichText::AsShown(text), t.Text());
        // Typed, the text is read back from the box itself.
        QPlainTextEdit typedEdit;
        RichText typed(&typedEdit);
        typed.SetSelText(text);
        EXPECT_EQ(RichText::AsShown(text), typed.Text());
        // A text given at once is held in the box as the same text typed.
        EXPECT_EQ(edit.document()->toRawText(), typedEdit.document()->toRawText());
    }
}

// The text as given is read back only while the box holds it: any change made in the box, by
// whatever way, is read. Shared while the box holds it, it stays as it was for a reader that
// took it before the change.
TEST(RichTextPositions, TheTextReadBackFollowsEveryChangeAfterItWasGiven)
{
    struct Case {
        const char* name;
        std::function<void(QPlainTextEdit&)> change;
        std::string text;
    };
    const Case cases[] = {
        {"typed at the caret", [](QPlainTextEdit& e) { e.insertPlainText(QStringLiteral("x")); }, "xab\r\ncd"},
        {"through a cursor of the document",
         [](QPlainTextEdit& e) {
             QTextCursor c(e.document());
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("\nz"));
         },
         "ab\r\ncd\r\nz"},
        {"typed and undone",
         [](QPlainTextEdit& e) {
             e.insertPlainText(QStringLiteral("x"));
             e.undo();
             e.moveCursor(QTextCursor::End);
             e.insertPlainText(QStringLiteral("y"));
         },
         "ab\r\ncdy"},
        {"cleared", [](QPlainTextEdit& e) { e.clear(); }, ""},
        {"replaced", [](QPlainTextEdit& e) { e.setPlainText(QStringLiteral("q")); }, "q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit edit;
        RichText t(&edit);
        t.SetText("ab\r\ncd");
        const std::shared_ptr<const std::string> taken = t.SharedText();
        EXPECT_EQ(t.SharedText(), taken);
        c.change(edit);
        EXPECT_EQ(t.Text(), c.text);
        EXPECT_EQ(*t.SharedText(), c.text);
        EXPECT_EQ(*taken, "ab\r\ncd");
        t.SetText("ab\ncd");
        EXPECT_EQ(t.Text(), "ab\r\ncd");
    }
}

// A no-break space is a byte of the text like any other: typed, loaded or selected.
TEST(RichTextPositions, ANoBreakSpaceReadsBackAsItsOwnByte)
{
    QPlainTextEdit edit;
    RichText t(&edit);
    t.SetText("<Nb> ::= '\xA0' 'b'");
    t.SetSelStart(0);
    t.SetSelText("\xA0");
    EXPECT_EQ(t.Text(), "\xA0<Nb> ::= '\xA0' 'b'");
    t.SetSelStart(10);
    t.SetSelLength(3);
    EXPECT_EQ(t.SelText(), "'\xA0'");
}

TEST(RichTextPositions, AttributesReadBackAsStoredAndMixedSelectionsHaveNone)
{
    QTextEdit edit;
    RichText t(&edit);
    t.SetText("abcdef");
    t.SetSelStart(0);
    t.SetSelLength(3);
    t.SetSelColor(ModuleMain::SystemColour(8));
    t.SetSelBold(true);
    EXPECT_EQ(t.SelColor(), ModuleMain::SystemColour(8));
    EXPECT_EQ(t.SelBold(), true);
    t.SetSelStart(2);
    t.SetSelLength(3);
    EXPECT_EQ(t.SelBold(), std::nullopt);
    EXPECT_EQ(t.SelColor(), std::nullopt);
    EXPECT_EQ(t.SelItalic(), false);
}

namespace {

// The colour that a selection of `length` characters at `at` reads back, -1 when mixed.
std::int32_t ColourAt(RichText& t, RichText::Pos at, RichText::Pos length)
{
    t.SetSelStart(at);
    t.SetSelLength(length);
    return t.SelColor().value_or(-1);
}

QTextCharFormat Coloured(std::int32_t code) { return RichText::ColourFormat(code); }

// The whole text in its own characters' colour.
void TextInColour(RichText& t, const std::string& text, std::int32_t colour)
{
    t.SetText(text);
    t.SetSelStart(0);
    t.SetSelLength(t.TextLength());
    t.SetSelColor(colour);
}

// f over `text` in colour 1, in a plain box and in a rich one.
template <class F>
void InEachBox(const std::string& text, F f)
{
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich" : "plain");
        QPlainTextEdit plain;
        QTextEdit edit;
        RichText t = rich ? RichText(&edit) : RichText(&plain);
        TextInColour(t, text, 1);
        f(t);
    }
}

// The first `length` characters of every block coloured 2.
void ColourEveryBlock(RichText& t, int length)
{
    std::vector<RichText::Overlay> ranges;
    for (QTextBlock b = t.document()->begin(); b.isValid(); b = b.next()) ranges.push_back({b.position(), length, 0});
    t.LayOver(ranges, {Coloured(2)});
}

} // namespace

TEST(RichTextOverlays, LaterRangesWinAndTheCharactersOwnFormatShowsWhereNoneLies)
{
    QPlainTextEdit edit;
    RichText t(&edit);
    t.SetText("abcdef\r\nghij");
    t.SetSelStart(0);
    t.SetSelLength(t.TextLength());
    t.SetSelColor(1);
    // Editor positions: "abcdef" is 0..5, the break 6, "ghij" 7..10.
    t.LayOver({{0, 4, 0}, {2, 1, 1}, {5, 4, 0}}, {Coloured(2), Coloured(3)});
    struct Case {
        RichText::Pos at, length;
        std::int32_t colour;
    };
    for (const Case& c : {Case{0, 2, 2}, Case{2, 1, 3}, Case{3, 1, 2}, Case{4, 1, 1}, Case{5, 1, 2}, Case{8, 2, 2},
                          Case{10, 2, 1}, Case{3, 2, -1}, Case{1, 2, -1}}) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(ColourAt(t, c.at, c.length), c.colour);
    }
    // A caret answers the format of the character before it.
    t.SetSelStart(3);
    EXPECT_EQ(t.SelColor(), 3);
    t.ClearOverlays();
    EXPECT_EQ(ColourAt(t, 0, t.TextLength()), 1);
}

// However the ranges come (forwards, back to a block already reached, or over blocks coloured
// before), each character shows the last range laid over it, in a plain box and a rich one.
TEST(RichTextOverlays, RangesInAnyOrderAndOverColouredBlocksLayAsInTurn)
{
    // Editor positions: "abcdef" 0..5, break 6, "ghij" 7..10, break 11, "klm" 12..14.
    const std::string text = "abcdef\r\nghij\r\nklm";
    const int breaks[] = {6, 11};
    struct Case {
        const char* name;
        std::vector<std::vector<RichText::Overlay>> layings;
    };
    const Case cases[] = {
        {"forwards", {{{0, 4, 0}, {2, 1, 1}, {5, 4, 0}, {12, 3, 1}}}},
        {"back to a block reached", {{{0, 2, 0}, {7, 2, 1}, {1, 3, 1}, {8, 1, 0}, {12, 1, 0}}}},
        {"back over several blocks", {{{12, 2, 1}, {0, 14, 0}, {3, 1, 1}, {13, 2, 1}}}},
        {"again over coloured blocks", {{{0, 6, 0}, {7, 4, 1}}, {{2, 8, 1}, {12, 3, 0}, {9, 1, 0}}}},
        {"again, partly", {{{0, 3, 0}, {13, 1, 1}}, {{1, 1, 1}, {7, 2, 0}}}},
    };
    for (const bool rich : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rich ? " (rich)" : " (plain)"));
            QPlainTextEdit plain;
            QTextEdit edit;
            RichText t = rich ? RichText(&edit) : RichText(&plain);
            TextInColour(t, text, 1);
            std::vector<std::int32_t> shown(15, 1);
            for (const auto& laying : c.layings) {
                t.LayOver(laying, {Coloured(2), Coloured(3)});
                for (const RichText::Overlay& r : laying)
                    for (int p = r.start; p < std::min(r.start + r.length, 15); ++p)
                        if (p != breaks[0] && p != breaks[1]) shown[static_cast<std::size_t>(p)] = r.format + 2;
            }
            for (int p = 0; p < 15; ++p) {
                if (p == breaks[0] || p == breaks[1]) continue;
                SCOPED_TRACE(p);
                EXPECT_EQ(ColourAt(t, p + (p > breaks[0]) + (p > breaks[1]), 1), shown[static_cast<std::size_t>(p)]);
            }
        }
    }
}

// Ranges in the readers' count (a break is CR LF, two characters) land on the characters they
// name: across a break, from inside a CR LF pair, back to a block reached, past the end; the
// format the text has already is left out.
TEST(RichTextOverlays, RangesInTheReadersCountLandOnTheCharactersTheyName)
{
    // Readers' positions: "abcdef" 0..5, CR LF 6..7, "ghij" 8..11, CR LF 12..13, "klm" 14..16.
    const std::string text = "abcdef\r\nghij\r\nklm";
    struct Case {
        const char* name;
        std::vector<RichText::ReadRange> ranges;
        // The colour of each character but the breaks, in text order.
        const char* shown;
    };
    const Case cases[] = {
        {"across a break", {{4, 6, 0}}, "111122" "2211" "111"},
        {"from inside a CR LF pair", {{7, 3, 1}}, "111111" "3311" "111"},
        {"back to a block reached, the text's own format left out",
         {{14, 2, 0}, {1, 2, 1}, {9, 1, 2}, {0, 0, 0}},
         "133111" "1111" "221"},
        {"past the end", {{15, 10, 1}}, "111111" "1111" "133"},
        {"a later range wins", {{0, 17, 0}, {2, 8, 1}, {13, 2, 1}}, "223333" "3322" "322"},
    };
    const int characters[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 14, 15, 16};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InEachBox(text, [&](RichText& t) {
            t.LayOverRead(c.ranges, {Coloured(2), Coloured(3), Coloured(4)}, {}, 2);
            for (std::size_t i = 0; i < std::size(characters); ++i) {
                SCOPED_TRACE(characters[i]);
                EXPECT_EQ(ColourAt(t, characters[i], 1), c.shown[i] - '0');
            }
        });
    }
}

// Formats past the few a shared piece can name keep lists of their own and colour as any
// other, laid in either count or before the text lands; a range starting before the text keeps
// what reaches into it.
TEST(RichTextOverlays, ManyFormatsColourAsAFewDo)
{
    std::vector<QTextCharFormat> many;
    for (int i = 0; i < 130; ++i) many.push_back(Coloured(10 + i));
    struct Case {
        const char* name;
        std::vector<QTextCharFormat> formats;
        // The colour of "a", "b", the line's first, middle and last, "c" and "d".
        std::int32_t shown[7];
    };
    const Case cases[] = {
        {"a few", {Coloured(2), Coloured(3)}, {2, 2, 1, 3, 3, 1, 2}},
        {"many", many, {10, 10, 1, 139, 139, 1, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Readers' positions: "ab" 0..1, CR LF 2..3, the line from 4, CR LF, "cd"; in the
        // editor's each break counts one.
        const std::string text = "ab\r\nxyz\r\ncd";
        const std::int32_t line = 3;
        const RichText::Pos cd = 4 + line + 2, last = cd - 3;
        const int second = static_cast<int>(c.formats.size()) - 1, cdAt = static_cast<int>(cd - 2);
        const std::vector<RichText::ReadRange> read{{-3, 5, 0}, {5, line - 1, second}, {cd + 1, 1, 0}};
        const std::vector<RichText::Overlay> edited{{-3, 5, 0}, {4, line - 1, second}, {cdAt + 1, 1, 0}};
        const RichText::Pos at[] = {0, 1, 4, 4 + (last - 4) / 2, last, cd, cd + 1};
        for (const bool rich : {false, true}) {
            for (const bool inReadersCount : {true, false}) {
                SCOPED_TRACE(std::string(rich ? "rich" : "plain") + (inReadersCount ? ", readers' count" : ""));
                QPlainTextEdit plain;
                QTextEdit edit;
                RichText t = rich ? RichText(&edit) : RichText(&plain);
                TextInColour(t, text, 1);
                if (inReadersCount) t.LayOverRead(read, c.formats);
                else t.LayOver(edited, c.formats);
                for (std::size_t i = 0; i < std::size(at); ++i) {
                    SCOPED_TRACE(at[i]);
                    EXPECT_EQ(ColourAt(t, at[i], 1), c.shown[i]);
                }
            }
        }
        QPlainTextEdit asideBox, atOnceBox;
        RichText aside(&asideBox), atOnce(&atOnceBox);
        const std::string longer = text + std::string(300000, ' ');
        aside.SetTextAside(longer);
        atOnce.SetText(longer);
        aside.LayOverRead(read, c.formats);
        atOnce.LayOverRead(read, c.formats);
        for (std::size_t i = 0; i < std::size(at); ++i) {
            SCOPED_TRACE(at[i]);
            EXPECT_EQ(ColourAt(aside, at[i], 1), ColourAt(atOnce, at[i], 1));
            if (c.shown[i] != 1) EXPECT_EQ(ColourAt(aside, at[i], 1), c.shown[i]);
        }
    }
}

// One laying gives every block a slice of one list: blocks that go, or take a list of their
// own when coloured again, leave the others' colours as laid, until the last lets go.
TEST(RichTextOverlays, BlocksLettingTheirSharedRangesGoLeaveTheOthersColours)
{
    // Editor positions: "ab" 0..1, "cd" 3..4, "ef" 6..7, "gh" 9..10, breaks between.
    InEachBox("ab\r\ncd\r\nef\r\ngh", [](RichText& t) {
        t.LayOver({{0, 2, 0}, {3, 2, 1}, {6, 2, 0}, {9, 2, 1}}, {Coloured(2), Coloured(3)});
        // "cd" and its break go: readers' positions "ab" 0..1, "ef" 4..5, "gh" 8..9.
        QTextCursor c(t.document());
        c.setPosition(3);
        c.setPosition(6, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        EXPECT_EQ(t.Text(), "ab\r\nef\r\ngh");
        EXPECT_EQ(ColourAt(t, 0, 2), 2);
        EXPECT_EQ(ColourAt(t, 4, 2), 2);
        EXPECT_EQ(ColourAt(t, 8, 2), 3);
        // "ef" coloured again takes a list of its own; "ab" and "gh" still read the shared one.
        t.LayOver({{3, 1, 1}}, {Coloured(2), Coloured(4)});
        EXPECT_EQ(ColourAt(t, 0, 2), 2);
        EXPECT_EQ(ColourAt(t, 4, 1), 4);
        EXPECT_EQ(ColourAt(t, 5, 1), 2);
        EXPECT_EQ(ColourAt(t, 8, 2), 3);
        t.ClearOverlays();
        EXPECT_EQ(ColourAt(t, 0, t.TextLength()), 1);
    });
}

TEST(RichTextOverlays, AttributesSetOnASelectionReachTheRangesUnderIt)
{
    QPlainTextEdit edit;
    RichText t(&edit);
    t.SetText("abcdef");
    t.LayOver({{0, 6, 0}}, {Coloured(2)});
    t.SetSelStart(2);
    t.SetSelLength(2);
    t.SetSelColor(7);
    t.SetSelBold(true);
    EXPECT_EQ(ColourAt(t, 2, 2), 7);
    EXPECT_EQ(ColourAt(t, 0, 2), 2);
    EXPECT_EQ(ColourAt(t, 4, 2), 2);
    t.SetSelStart(2);
    t.SetSelLength(2);
    EXPECT_EQ(t.SelBold(), true);
    t.SetSelLength(3);
    EXPECT_EQ(t.SelBold(), std::nullopt);
}

TEST(RichTextOverlays, AFlattenedCopyHoldsTheColoursInItsCharacters)
{
    QPlainTextEdit edit;
    RichText t(&edit);
    t.SetText("abc\r\ndef");
    t.LayOver({{1, 5, 0}}, {Coloured(ModuleMain::RGB(0, 0, 255))});
    const auto copy = t.Flattened();
    ASSERT_EQ(copy->toPlainText(), QStringLiteral("abc\ndef"));
    const auto colourAfter = [&](int pos) {
        QTextCursor c(copy.get());
        c.setPosition(pos);
        return c.charFormat().foreground().color();
    };
    EXPECT_NE(colourAfter(1), QColor(Qt::blue));
    EXPECT_EQ(colourAfter(2), QColor(Qt::blue));
    EXPECT_EQ(colourAfter(6), QColor(Qt::blue));
    EXPECT_NE(colourAfter(7), QColor(Qt::blue));
}

// Colouring a long text lays out nothing: a block is laid out, and its layout takes its
// colours, when it is first seen.
TEST(RichTextOverlays, ColouringALongTextLeavesTheBlocksOutOfSightUnlaidOut)
{
    QPlainTextEdit edit;
    edit.resize(300, 200);
    edit.show();
    RichText t(&edit);
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "<N" + std::to_string(i) + "> ::= a b c\r\n";
    t.SetText(text);
    QApplication::processEvents();
    ColourEveryBlock(t, 4);
    QApplication::processEvents();
    const QTextBlock last = edit.document()->lastBlock().previous();
    EXPECT_EQ(last.layout()->lineCount(), 0);
    EXPECT_EQ(last.layout()->formats().size(), 0);
    EXPECT_EQ(ColourAt(t, t.TextLength() - 19, 4), 2);
    // The first block is seen, laid out again with its colours.
    EXPECT_GT(edit.document()->begin().layout()->lineCount(), 0);
    EXPECT_EQ(edit.document()->begin().layout()->formats().size(), 1);
    // Scrolled into sight, the last one is too.
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(last.layout()->lineCount(), 0);
    EXPECT_EQ(last.layout()->formats().size(), 1);
}

// A block that takes its colours when first seen is not reported as changed with the next edit
// elsewhere: an edit at the end is reported as only itself.
TEST(RichTextOverlays, ABlockTakingItsColoursLeavesNoChangeForTheNextEdit)
{
    QPlainTextEdit edit;
    edit.resize(300, 200);
    edit.show();
    RichText t(&edit);
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "<N" + std::to_string(i) + "> ::= a\r\n";
    t.SetText(text);
    ColourEveryBlock(t, 2);
    QApplication::processEvents();
    ASSERT_EQ(edit.document()->begin().layout()->formats().size(), 1);
    int reportedFrom = -1;
    QObject::connect(edit.document(), &QTextDocument::contentsChange,
                     [&](int from, int, int) { reportedFrom = from; });
    QTextCursor end(edit.document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("x"));
    EXPECT_EQ(reportedFrom, end.position() - 1);
}

// A waiting fill runs before whatever first reaches the text through the adapter, once; a new
// text drops it.
TEST(RichTextWaitingFill, TheFirstReadOrWriteFillsTheTextAndANewTextDropsIt)
{
    struct Case {
        const char* name;
        std::function<void(RichText&)> touch;
        std::string text;  // afterwards
    };
    const Case cases[] = {
        {"text", [](RichText& t) { (void)t.Text(); }, "ab\r\ncd"},
        {"length", [](RichText& t) { (void)t.TextLength(); }, "ab\r\ncd"},
        {"caret", [](RichText& t) { t.SetSelStart(4); }, "ab\r\ncd"},
        {"colour", [](RichText& t) { (void)t.SelColor(); }, "ab\r\ncd"},
        {"colour set", [](RichText& t) { t.SetSelColor(ModuleMain::RGB(1, 2, 3)); }, "ab\r\ncd"},
        {"typed", [](RichText& t) { t.SetSelText("x"); }, "xab\r\ncd"},
        {"document", [](RichText& t) { (void)t.document(); }, "ab\r\ncd"},
        {"new text", [](RichText& t) { t.SetText("z"); }, "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit edit;
        RichText t(&edit);
        int fills = 0;
        t.FillLater([&] {
            ++fills;
            t.SetText("ab\ncd");
        });
        EXPECT_TRUE(t.Waiting());
        EXPECT_TRUE(edit.document()->isEmpty());
        c.touch(t);
        EXPECT_FALSE(t.Waiting());
        EXPECT_EQ(t.Text(), c.text);
        EXPECT_EQ(fills, c.text == "z" ? 0 : 1);
    }
}
