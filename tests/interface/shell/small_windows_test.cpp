// The syntax-error, stop, splash and About windows.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <functional>
#include <map>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include "dialogs.h"
#include "frmAbout.h"
#include "frmError.h"
#include "frmLog.h"
#include "frmSplash2.h"
#include "frmStop.h"
#include "shell_fixture.h"
#include "sysinfo.h"

// ---- syntax-error window ----

TEST_F(ShellTest, TheErrorWindowShowsTheWholeTextFromItsFirstColumn)
{
    Start();
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string head = "Line 1, syntax error, found \"x\" when expecting \"=\"";
    // An expected set much wider than the window.
    std::string wide = "Line 3, syntax error, found \"x\" when expecting <Rule> with one of:";
    // Forty quoted terminals make the first line far wider than the window, so any horizontal
    // scroll left behind would show up here.
    for (int i = 0; i < 40; ++i) wide += " \"terminal" + std::to_string(i) + "\"";
    const Case cases[] = {
        // The error at the line's first character, at its last, and past its end.
        {"first character", head + "\r\nx = a.\r\n!"},
        {"last character", head + "\r\n<a> = b x\r\n        !"},
        {"past the end", "Line 2, syntax error, found \"end marker\" when expecting \".\"\r\n<a> = b\r\n       !"},
        {"wide expected set", wide + "\r\n<a> ::= x\r\n        !"},
        // Texts a reader never gives: no line break, or one at the very start or end.
        {"no line break", "Line 1, syntax error"},
        {"break first", "\r\nabc"},
        {"break last", "abc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown;
        RichText::Pos caret = -1;
        // Both start at -1, which the window never reports, so a script that never ran fails the
        // checks.
        int scrolled = -1;
        // The scripted modal runner calls this in place of the dialog's own loop; the window is
        // shown and events are processed so that layout and scrolling settle before anything is
        // read.
        modal_->script = [&](QDialog& d) {
            auto* w = qobject_cast<frmError*>(&d);
            ASSERT_TRUE(w);
            w->show();
            QApplication::processEvents();
            // The caret is at 0, so scrolling it into view must keep the horizontal scroll at 0,
            // even for the wide case.
            w->body->editor->ensureCursorVisible();
            shown = w->rtfText.Text();
            caret = w->rtfText.SelStart();
            scrolled = w->body->editor->horizontalScrollBar()->value();
            EXPECT_EQ(ws().ActiveChild, w->body);
            EXPECT_EQ(w->windowTitle(), "Syntax error");
            EXPECT_TRUE(QFontInfo(w->body->editor->font()).fixedPitch());
            // Enter closes the window as its OK button does.
            QWidget* focus = w->focusWidget() ? w->focusWidget() : w->body->editor;
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(focus, &enter);
            EXPECT_EQ(w->result(), QDialog::Accepted);
            EXPECT_FALSE(w->isVisible());
            // Closing the window must leave its text unchanged.
            EXPECT_EQ(w->rtfText.Text(), shown);
        };
        dialogs::ShowErrorWindow(ws(), main(), c.text);
        std::string expected = c.text;
        // Each bare "\n" gets a "\r" in front of it, and p += 2 steps past the pair. For example,
        // "abc\n" becomes "abc\r\n", while "\r\nabc" stays as it is.
        for (size_t p = 0; (p = expected.find('\n', p)) != std::string::npos; p += 2)
            if (p == 0 || expected[p - 1] != '\r') expected.insert(p, "\r");
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(caret, 0);
        EXPECT_EQ(scrolled, 0);
        // Once the window has closed, the active child is the active grammar again.
        EXPECT_EQ(ws().ActiveChild, ws().ActiveGrammar);
    }
}

namespace {

// The error text that quotes this line with its "!" after the line's end.
std::string ErrorAtLineEnd(const std::string& line, const std::string& expected)
{
    // The marker line is as many blanks as the quoted line has characters, followed by "!". For
    // "ab", the marker line is "  !", with the "!" in column 2, one past the last character.
    return "Line 1, syntax error, found \"chr(13)\" when expecting " + expected + "\r\n" + line + "\r\n" +
           std::string(line.size(), ' ') + "!";
}

// Shows the error window with the text and runs the check on it once it is on the screen.
void CheckShownErrorWindow(dialogs::ScriptedModal& modal, Workspace& ws, frmMain* main, const std::string& text,
                           const std::function<void(frmError&)>& check)
{
    // seen shows that the window was actually opened; without it, a call that never reached the
    // modal runner would pass with no checks.
    bool seen = false;
    modal.script = [&](QDialog& d) {
        auto* w = qobject_cast<frmError*>(&d);
        ASSERT_TRUE(w);
        w->show();
        QApplication::processEvents();
        check(*w);
        seen = true;
    };
    dialogs::ShowErrorWindow(ws, main, text);
    EXPECT_TRUE(seen);
}

} // namespace

// An error at the end of a line much wider than the window: its "!" is scrolled into view.
TEST_F(ShellTest, TheErrorMarkerBeyondTheRightEdgeIsScrolledIntoView)
{
    Start();
    // The quoted line is 207 characters: 7 for "<A> ::=" and 200 for the b's.
    const std::string text = ErrorAtLineEnd("<A> ::=" + std::string(200, 'b'), "\"=\"");
    CheckShownErrorWindow(*modal_, ws(), main(), text, [](frmError& w) {
        QTextEdit* e = w.body->editor;
        // The last block is the marker line, and its end lies just after the "!".
        QTextCursor marker(e->document()->lastBlock());
        marker.movePosition(QTextCursor::EndOfBlock);
        const QRect r = e->cursorRect(marker);
        EXPECT_GT(e->horizontalScrollBar()->value(), 0);
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), e->viewport()->width());
    });
}

// A quoted line indented with tabs: the "!" still stands under the character it marks.
TEST_F(ShellTest, TheErrorMarkerStandsUnderItsCharacterInALineWithTabs)
{
    Start();
    const std::string text = ErrorAtLineEnd("<A> ::=\t\t<B> | <C", "<N>");
    CheckShownErrorWindow(*modal_, ws(), main(), text, [&](frmError& w) {
        QTextEdit* e = w.body->editor;
        // Block 1 is the quoted line, since block 0 is the message; the "!" must stand at that
        // line's end.
        QTextCursor quotedEnd(e->document()->findBlockByNumber(1));
        quotedEnd.movePosition(QTextCursor::EndOfBlock);
        QTextCursor marker(e->document()->lastBlock());
        marker.movePosition(QTextCursor::EndOfBlock);
        // Stepping back one character puts the cursor just before the "!", which is the column it
        // occupies.
        marker.movePosition(QTextCursor::PreviousCharacter);
        EXPECT_EQ(e->cursorRect(marker).left(), e->cursorRect(quotedEnd).left());
        // Only blanks of the marker line became tabs: the text keeps its length.
        EXPECT_EQ(w.rtfText.Text().size(), text.size());
    });
}

TEST(ErrorWindow, TheTextBoxFollowsTheWidthAndTheButtonStaysCentred)
{
    frmError w;
    // A margin of 100 twips, converted to pixels; the text box is that much narrower than the
    // window.
    const int margin = qRound(100 / frmMain::TwipsPerPixel());
    for (int width : {700, 300, 60, 3}) {
        SCOPED_TRACE(width);
        w.resize(width, 200);
        w.Form_Resize();
        // The width is clamped at 0, so a 3-pixel window gives a box of width 0 rather than a
        // negative one.
        EXPECT_EQ(w.body->width(), std::max(0, width - margin));
        // The centring formula can give a negative x when the window is narrower than the button.
        EXPECT_EQ(w.Command1->x(), (width - w.Command1->width()) / 2);
        EXPECT_EQ(w.Command1->y(), 150);
    }
    w.Command1->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// ---- stop window ----

TEST_F(ShellTest, TheStopWindowEndsALongStepThatLetsEventsRun)
{
    Start();
    frmStop stop(ws(), main());
    stop.show();
    ws().State.run.StopRequested = false;
    // The click comes from the event loop 20 ms later, so it is seen only because the loop below
    // keeps processing events.
    QTimer::singleShot(20, stop.Command1, &QPushButton::click);
    QElapsedTimer clock;
    clock.start();
    long steps = 0;
    // A step that would otherwise run for ten seconds.
    while (!ws().State.run.StopRequested && clock.elapsed() < 10000) {
        ++steps;
        QApplication::processEvents();
    }
    EXPECT_TRUE(ws().State.run.StopRequested);
    // Stopping well under 5 s shows that the click ended the loop, not the 10 s cap.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GT(steps, 0);
    // A second click keeps the stop request set.
    stop.Command1->click();
    EXPECT_TRUE(ws().State.run.StopRequested);
    // The counters start at zero, with two blanks before their words.
    EXPECT_EQ(stop.Label1->text(), "0  loops");
    EXPECT_EQ(stop.Label2->text(), "0  substitutions");
    EXPECT_EQ(stop.windowTitle(), "Transforming to LL1");
}

TEST_F(ShellTest, TheStopWindowSitsOverTheMiddleOfTheMainWindow)
{
    Start();
    for (const QPoint at : {QPoint(0, 0), QPoint(40, 30)}) {
        main()->move(at);
        frmStop stop(ws(), main());
        const QRect m = main()->frameGeometry();
        // For example, a frame 800 wide at left 40 with a stop window 300 wide gives x = (800 + 40
        // - 300) / 2 = 270.
        EXPECT_EQ(stop.x(), (m.width() + m.left() - stop.width()) / 2);
        EXPECT_EQ(stop.y(), (m.height() + m.top()) / 2 - stop.height());
        // Closing asks for a stop as the button does.
        ws().State.run.StopRequested = false;
        // reject is the path that closing takes, and it must request a stop just as the button
        // does.
        stop.reject();
        EXPECT_TRUE(ws().State.run.StopRequested);
    }
}

// ---- splash window ----

namespace {
// A clock that moves by a fixed step at every reading.
class SteppingClock final : public ui::UiServices {
public:
    explicit SteppingClock(std::int64_t step) : step_(step) {}
    // The other services give fixed answers, because the splash only reads the clock.
    ui::Answer messageBox(const QString&, const QString&, ui::Buttons, ui::Icon) override { return ui::Ok; }
    std::optional<QByteArray> openFileName(const ui::FileDialog&) override { return std::nullopt; }
    std::optional<QByteArray> saveFileName(const ui::FileDialog&) override { return std::nullopt; }
    bool printDialog(QPrinter&, const QString&, bool) override { return false; }
    // The step is added before the value is returned, so the first reading is 1000 plus the step;
    // a step of 0 holds the clock still and a negative step runs it backwards.
    std::int64_t tickCount() override { return now_ += step_; }
    void processEvents() override {}

private:
    std::int64_t step_;
    std::int64_t now_ = 1000;
};
} // namespace

TEST(SplashWindow, TheFadeEndsWhateverTheClockDoes)
{
    struct Case {
        std::int64_t step;  // milliseconds between two readings of the clock
        int passes;
    };
    // A pass of 40 ms or more advances ten steps; shorter passes add up to 255 steps a second,
    // even those shorter than a step; a clock that stands still or runs backwards ends the fade
    // after a bounded number of passes.
    const Case cases[] = {{40, 26},   {1000, 26}, {20, 51},
                          {1, 1002},  {0, frmSplash2::StalledPassLimit}, {-5, frmSplash2::StalledPassLimit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Each case installs a new clock, which starts again at 1000.
        ui::SetUi(std::make_unique<SteppingClock>(c.step));
        frmSplash2 splash;
        splash.Form_Load();
        // Form_Load only starts the fade; here it is run to its end at once.
        EXPECT_FALSE(splash.FadeDone());
        // splashTail runs the rest of the fade within this call.
        splash.splashTail();
        EXPECT_TRUE(splash.FadeDone());
        EXPECT_EQ(splash.Passes, c.passes);
        // The end of the fade does not close the window, so the test closes it.
        EXPECT_TRUE(splash.isVisible());
        splash.close();
    }
    // Removes the last clock so that no later test reads it.
    ui::SetUi(nullptr);
}

TEST(SplashWindow, RowsAreFilledWithTheGradientAndATooLowWindowIsLeftAlone)
{
    ui::SetUi(std::make_unique<SteppingClock>(40));
    frmSplash2 splash;
    splash.Form_Load();
    splash.splashTail();
    const QImage& c = splash.Canvas;
    ASSERT_GT(c.height(), 60);
    // The corner pixel is taken as the background colour.
    const QRgb background = c.pixel(0, 0);
    // The first rows of the range (k = 0) keep the background; the last has the full gradient.
    EXPECT_EQ(c.pixel(5, frmSplash2::RowsTop), background);
    // The last filled row lies RowsBottomMargin rows above the bottom of the canvas.
    const int last = c.height() - frmSplash2::RowsBottomMargin;
    const QRgb end = c.pixel(5, last);
    EXPECT_EQ(qRed(end), 255);
    EXPECT_GT(qGreen(end), 200);
    EXPECT_NEAR(qBlue(end), qGreen(end), 6);  // the fade's last pass: blue follows green

    // A canvas 40 rows high is below the 60 rows the real one had, so splashTail must leave it
    // black.
    splash.Canvas = QImage(300, 40, QImage::Format_RGB32);
    splash.Canvas.fill(Qt::black);
    splash.splashTail();
    EXPECT_EQ(splash.Canvas.pixel(10, 30), qRgb(0, 0, 0));
    ui::SetUi(nullptr);

    // These three values pin down how RowColour turns its two arguments into red, green and blue.
    EXPECT_EQ(frmSplash2::RowColour(255, 0), qRgb(255, 255, 0));
    EXPECT_EQ(frmSplash2::RowColour(128, 255), qRgb(255, 128, 128));
    EXPECT_EQ(frmSplash2::RowColour(1, 128), qRgb(128, 1, 1));
}

TEST_F(ShellTest, TheMainWindowIsUpWhileTheSplashFadesAndTheSplashGoesWhenTheFadeEnds)
{
    // A 40 ms step makes each pass advance ten steps, so the fade ends after a few dozen readings.
    ui_->clockStep = 40;
    Start();
    const auto splashShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmSplash2*>(w) && w->isVisible()) return true;
        return false;
    };
    // Start-up did not wait for the fade.
    EXPECT_TRUE(main()->isVisible());
    EXPECT_TRUE(splashShown());
    QElapsedTimer t;
    t.start();
    while (splashShown() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(splashShown());
}

// ---- About box ----

namespace {
// Gives values only for the LocalMachine root, looking them up by key and name in a map;
// FileExists searches a list, and StartProgram records each path and returns startWorks.
class ScriptedSystem final : public sysinfo::SystemLayer {
public:
    std::map<std::pair<QString, QString>, sysinfo::KeyValue> values;
    std::vector<QString> files;
    std::vector<QString> started;
    bool startWorks = true;

    std::optional<sysinfo::KeyValue> ReadValue(std::uint32_t root, const QString& key, const QString& name) override
    {
        if (root != sysinfo::LocalMachine) return std::nullopt;
        const auto it = values.find({key, name});
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool FileExists(const QString& path) override { return std::find(files.begin(), files.end(), path) != files.end(); }
    bool StartProgram(const QString& path) override
    {
        started.push_back(path);
        return startWorks;
    }
};

// The keys are held as QString so that they match the map's key type.
const QString kPathKey = QString::fromLatin1(sysinfo::PathKey);
const QString kFolderKey = QString::fromLatin1(sysinfo::FolderKey);
} // namespace

TEST_F(ShellTest, KeyValuesAreReadAsTextOrAsANumber)
{
    auto layer = std::make_unique<ScriptedSystem>();
    // The zero byte ends the text, so "junk" is dropped and the value read is "/usr/bin/info".
    layer->values[{"K", "text"}] = {sysinfo::TextValue, QByteArray("/usr/bin/info\0junk", 18)};
    // The four bytes are read low byte first: 5 + 1 × 65536 = 65541.
    layer->values[{"K", "number"}] = {sysinfo::NumberValue, QByteArray("\x05\x00\x01\x00", 4)};
    // Any other value type counts as read but leaves v unchanged, so the case expects "before".
    layer->values[{"K", "binary"}] = {3, QByteArray("abc")};
    sysinfo::SetSystem(std::move(layer));
    struct Case {
        const char* name;
        bool read;
        QString value;
    };
    const Case cases[] = {
        {"text", true, "/usr/bin/info"},
        {"number", true, "65541"},  // the zero byte inside the number is one of its digits
        {"binary", true, "before"},
        {"missing", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // v starts as "before", so a call that does not write to it can be seen.
        QString v = QStringLiteral("before");
        EXPECT_EQ(frmAbout::GetKeyValue(sysinfo::LocalMachine, "K", QString::fromLatin1(c.name), v), c.read);
        EXPECT_EQ(v, c.value);
    }
    QString v = QStringLiteral("before");
    // Any root other than LocalMachine gets nothing from the scripted layer, so the call returns
    // false.
    EXPECT_FALSE(frmAbout::GetKeyValue(0x80000001u, "K", "text", v));
    sysinfo::SetSystem(nullptr);
}

TEST_F(ShellTest, TheSystemInformationProgramIsStartedFromTheFirstChoiceThenTheSecond)
{
    struct Case {
        const char* name;
        bool path, folder, file, startWorks;
        QString started;  // "" when nothing is started
        bool message;
    };
    const Case cases[] = {
        {"a path wins even when its file is missing", true, true, true, true, "/opt/info/run", false},
        {"the folder's program", false, true, true, true, "/opt/tools/MSINFO32.EXE", false},
        {"a folder without the program", false, true, false, true, "", true},
        {"neither", false, false, false, true, "", true},
        {"a program that does not start", true, false, false, false, "/opt/info/run", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = std::make_unique<ScriptedSystem>();
        ScriptedSystem* system = layer.get();
        if (c.path) layer->values[{kPathKey, "PATH"}] = {sysinfo::TextValue, "/opt/info/run"};
        if (c.folder) layer->values[{kFolderKey, "MSINFO"}] = {sysinfo::TextValue, "/opt/tools"};
        if (c.file) layer->files.push_back("/opt/tools/MSINFO32.EXE");
        layer->startWorks = c.startWorks;
        sysinfo::SetSystem(std::move(layer));
        // ui_ lasts for the whole test, so each case clears the messages left by the one before.
        ui_->messages.clear();
        frmAbout about;
        about.StartSysInfo();
        // Only the last path started is compared, and "" stands for nothing started.
        EXPECT_EQ(system->started.empty() ? QString() : system->started.back(), c.started);
        ASSERT_EQ(ui_->messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(ui_->messages[0].text, "System Information Is Unavailable At This Time");
        }
    }
    sysinfo::SetSystem(nullptr);
}

TEST_F(ShellTest, HelpAboutShowsTheBoxWhichClosesOnOK)
{
    Start();
    bool shown = false;
    modal_->script = [&](QDialog& d) {
        auto* about = qobject_cast<frmAbout*>(&d);
        ASSERT_TRUE(about);
        shown = true;
        EXPECT_EQ(about->windowTitle(), "About Tamberlix");
        EXPECT_EQ(about->cmdOK->text(), "OK");
        // Only the OK button may exist; no second button such as the system-information one is
        // expected.
        EXPECT_EQ(about->findChildren<QPushButton*>().size(), 1);
        about->cmdOK->click();
        EXPECT_EQ(about->result(), QDialog::Accepted);
    };
    main()->mnuHelpAbout_Click();
    EXPECT_TRUE(shown);
    // Opening and closing the box shows no message.
    EXPECT_TRUE(ui_->messages.empty());
}

// ---- Process window ----

TEST_F(ShellTest, TheLogFontReachesEveryLineAndKeepsTheirColours)
{
    Start();
    // A line written while GrammarIsLL1 is false gets the error font's colour.
    ws().State.run.GrammarIsLL1 = false;
    main()->WriteLog("   - a line in the error colour\r\n");
    ws().State.run.GrammarIsLL1 = true;
    main()->WriteLog("   - a plain line\r\n");
    ASSERT_TRUE(ws().LogWindow);
    RichText& log = ws().LogWindow->rtfText;
    // A reading styled part of the log in another font.
    log.SetSelStart(0);
    log.SetSelLength(5);
    log.SetSelFontName("DejaVu Serif");
    log.SetSelFontSize(20);
    ws().State.switches.Fonts.TextsFont.FontName = "DejaVu Sans Mono";
    ws().State.switches.Fonts.TextsFont.FontSize = 13;
    ws().State.switches.Fonts.TextsFont.FontUnderline = true;
    ws().LogWindow->SetLogFont();
    // The newest line is in view.
    EXPECT_EQ(ws().LogWindow->editor->textCursor().position(),
              ws().LogWindow->editor->document()->characterCount() - 1);
    log.SetSelStart(0);
    log.SetSelLength(log.TextLength());
    EXPECT_EQ(log.SelFontName(), std::optional<std::string>("DejaVu Sans Mono"));
    EXPECT_EQ(log.SelFontSize(), std::optional<std::int32_t>(13));
    EXPECT_EQ(log.SelUnderline(), std::optional<bool>(true));
    // Characters 3 to 5 lie in the first line, so they must still carry the error colour after the
    // font change.
    log.SetSelStart(3);
    log.SetSelLength(3);
    EXPECT_EQ(log.SelColor(), ws().State.switches.Fonts.ErrorFont.FontColor);
}
