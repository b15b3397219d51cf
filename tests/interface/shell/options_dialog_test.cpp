// The options dialog: every control to its field of the stored text and back, the "before"
// boxes, the Default box, fonts, Apply, OK and Cancel.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <fstream>
#include <functional>
#include <map>

#include "dialogs.h"
#include "font_picker.h"
#include "frmLog.h"
#include "frmOptions.h"
#include "options_string.h"
#include "shell_fixture.h"

namespace {

// Font picker that answers from a queue instead of showing a dialog, so a test decides each choice
// in advance and can check what each font button offered.
class ScriptedFonts final : public dialogs::FontPicker {
public:
    // Each call takes the front answer; an entry holding nullopt is a cancel too, as is an empty
    // queue.
    std::deque<std::optional<readers::FontRec>> answers;  // cancel when empty
    // Every preset passed in, in call order, whether the call was answered or cancelled.
    std::vector<readers::FontRec> presets;
    std::optional<readers::FontRec> ChooseFont(QWidget*, const readers::FontRec& preset) override
    {
        // Recorded before the answer is taken, so a cancelled call still leaves its preset here.
        presets.push_back(preset);
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Splits the stored options text into its fields. The text ends with a comma, so the last piece of
// the split is empty and dropped: "a,b," gives ["a", "b"]. Field n of the text is element n - 1.
QStringList fieldsOf(const QString& text)
{
    QStringList f = text.split(QLatin1Char(','));
    f.removeLast();
    return f;
}

// Returns `text` with the given 1-based fields replaced and rejoined with the trailing comma that
// fieldsOf drops; {{27, "True"}} sets element 26. Fields not named keep their text.
QString withFields(QString text, std::initializer_list<std::pair<int, QString>> changes)
{
    QStringList f = fieldsOf(text);
    for (const auto& [field, value] : changes) f[field - 1] = value;
    return f.join(QLatin1Char(',')) + QLatin1Char(',');
}

// Radio fields and program booleans read as "True"/"False", while check box fields hold "0"/"1".
QString logical(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

class OptionsDialogTest : public ShellTest {
protected:
    // The scripted picker is installed before any test body opens the dialog; ownership moves to
    // dialogs, and the fixture keeps only a raw pointer for queuing answers and reading presets.
    void SetUp() override
    {
        ShellTest::SetUp();
        auto fonts = std::make_unique<ScriptedFonts>();
        fonts_ = fonts.get();
        dialogs::SetFontPicker(std::move(fonts));
    }
    // The scripted picker is removed before the base teardown, so no later test inherits this
    // test's answers.
    void TearDown() override
    {
        dialogs::SetFontPicker(nullptr);
        ShellTest::TearDown();
    }

    // Opens the dialog from the Tools menu and lets `script` act on it.
    void WithDialog(const std::function<void(frmOptions&)>& script)
    {
        // The script runs only for an frmOptions; other modal dialogs pass through unscripted. It
        // holds `script` by reference, which is why it is cleared again before this method
        // returns.
        modal_->script = [&script](QDialog& d) {
            if (auto* f = qobject_cast<frmOptions*>(&d)) script(*f);
        };
        // Opens the dialog through the same handler as the menu command; when this returns the
        // dialog has run, and the test checks what the script's clicks left behind.
        main()->mnuToolsOptions_Click();
        modal_->script = nullptr;
    }

    // Empty when nothing has been stored, as on a first run.
    QString Stored() const { return AppSettings().options().value_or(QString()); }
    // value() gives an empty string for a field beyond the end instead of failing.
    QString StoredField(int field) const { return fieldsOf(Stored()).value(field - 1); }
    // Writes straight to the settings, as an earlier run would have, without going through the
    // dialog.
    void Store(const QString& text) { AppSettings().setOptions(text); }

    ScriptedFonts* fonts_ = nullptr;
};

} // namespace

TEST_F(OptionsDialogTest, AFirstRunStartsWithTheDemonstrationSetAndWritesNothing)
{
    Start();
    // With no stored text the start values are the demonstration set: tree and names built, size 8
    // texts, language code 1.
    EXPECT_TRUE(ws().State.switches.BuildTree);
    EXPECT_TRUE(ws().State.switches.BuildNames);
    EXPECT_TRUE(ws().State.switches.ShowIsEndOf);
    EXPECT_EQ(ws().State.switches.Fonts.TextsFont.FontSize, 8);
    EXPECT_EQ(ws().State.switches.Fonts.ErrorFont.FontColor, ModuleMain::RGB(128, 0, 0));
    EXPECT_EQ(ws().State.switches.CurLanguage, 1);
    // Starting reads but never writes: the settings still hold no options.
    EXPECT_FALSE(AppSettings().options().has_value());
}

TEST_F(OptionsDialogTest, AStoredTextReplacesTheStartValuesAndADamagedOneKeepsItsGoodFields)
{
    const QString def = options::FormatOptions(options::DefaultSet());
    // Java, MSDN with ";", a size that is no number, and a graphic marker.
    const QString damaged = withFields(def, {{19, "False"}, {22, "True"}, {23, "False"}, {27, "True"},
                                             {32, "False"}, {33, "True"}, {59, "huge"}, {35, ".dead"}});
    // Stored before Start, so the first read at start-up sees it.
    Store(damaged);
    Start();
    // Notation 4 and language 5 are the codes of the MSDN-with-comma and Java buttons, as the
    // codes table of the next test lists.
    EXPECT_EQ(ws().State.switches.CurNotation, 4);
    EXPECT_EQ(ws().State.switches.CurLanguage, 5);
    EXPECT_TRUE(ws().State.switches.MarkerGraphic);
    EXPECT_EQ(ws().State.switches.ExtDead, ".dead");
    // The unreadable size in field 59 leaves that font at the default set's 10, and no message is
    // shown for it.
    EXPECT_EQ(ws().State.switches.Fonts.NtmFont.FontSize, 10);
    // Fields left as in the default set keep its values, such as the tree not built, though the
    // demonstration set builds it.
    EXPECT_FALSE(ws().State.switches.BuildTree);
    EXPECT_TRUE(ui_->messages.empty());
    // Only Apply or OK overwrite the stored text.
    EXPECT_EQ(Stored(), damaged);
}

TEST_F(OptionsDialogTest, EachControlReachesItsFieldAndItsVariableAndComesBack)
{
    Store(options::FormatOptions(options::DefaultSet()));
    Start();
    // One control under test: its 1-based field in the stored text, its object name, and a reader
    // of the program variable it ends in.
    struct Row {
        int field;
        const char* control;
        std::function<QString()> variable;
    };
    // Each wraps a variable by reference, so every call of `variable` reads its value at that
    // moment, before or after Apply.
    const auto b = [](bool& v) { return [&v] { return logical(v); }; };
    const auto n = [](std::int32_t& v) { return [&v] { return QString::number(v); }; };
    const auto s = [](QString& v) { return [&v] { return v; }; };
    const std::vector<Row> checks = {
        {2, "chkPreFact", b(ws().State.switches.PreFact)},
        {3, "chkPreLoops", b(ws().State.switches.PreLoops)},
        {4, "chkPreLeftRecursion", b(ws().State.switches.PreLeftRecursion)},
        {5, "chkBuildActions", b(ws().State.switches.BuildActions)},
        {6, "chkBuildTree", b(ws().State.switches.BuildTree)},
        {7, "chkBuildNames", b(ws().State.switches.BuildNames)},
        {8, "chkShowFact", b(ws().State.switches.ShowFact)},
        {9, "chkShowLoops", b(ws().State.switches.ShowLoops)},
        {10, "chkShowLeftRecursion", b(ws().State.switches.ShowLeftRecursion)},
        {11, "chkShowNull", b(ws().State.switches.ShowNull)},
        {12, "chkShowNonterminals", b(ws().State.switches.ShowNonterminals)},
        {13, "chkShowTerminals", b(ws().State.switches.ShowTerminals)},
        {14, "chkShowSelect", b(ws().State.switches.ShowSelect)},
        {15, "chkShowIsEndOf", b(ws().State.switches.ShowIsEndOf)},
        {16, "chkShowBeginsWith", b(ws().State.switches.ShowBeginsWith)},
        {17, "chkShowIsFollowedBy", b(ws().State.switches.ShowIsFollowedBy)},
        {18, "chkShowParser", b(ws().State.switches.ShowParser)},
    };
    // Each box is flipped, applied, checked in the stored text, then its old value is written back
    // and read in through OptionsInit, leaving the state as it was for the next box.
    for (const Row& r : checks) {
        SCOPED_TRACE(r.control);
        const QString before = StoredField(r.field);
        // Check boxes are stored as "0" or "1", so a stored "1" flips to "0".
        const QString flipped = before == "0" ? "1" : "0";
        WithDialog([&](frmOptions& d) {
            // Field 2 is the first check, so the edited copy's checks index is the field minus
            // two.
            d.findChild<QAbstractButton*>(r.control)->click();
            // The dialog edits a copy: the program takes it on Apply.
            EXPECT_EQ(d.Edited().checks[static_cast<size_t>(r.field - 2)], flipped.toInt());
            // Before Apply the program variable still holds the stored value.
            EXPECT_EQ(r.variable(), logical(before == "1"));
            d.cmdApply->click();
            // After Apply the variable already shows the flipped value, while the dialog is still
            // open.
            EXPECT_EQ(r.variable(), logical(flipped == "1"));
        });
        EXPECT_EQ(StoredField(r.field), flipped);
        // Only the stored text gets the old value back; OptionsInit then carries it into the
        // variable.
        Store(withFields(Stored(), {{r.field, before}}));
        dialogs::OptionsInit(state());
        EXPECT_EQ(r.variable(), logical(before == "1"));
    }

    // Radio buttons store one True per group: fields 19 to 22 notation, 23 to 31 language, 32 and
    // 33 marker. Their variable holds the group's code, not the field.
    const std::vector<Row> buttons = {
        {20, "optW3C", n(ws().State.switches.CurNotation)},
        {21, "optMSDN", n(ws().State.switches.CurNotation)},
        {22, "optMSDNComma", n(ws().State.switches.CurNotation)},
        {19, "optTypical", n(ws().State.switches.CurNotation)},
        {24, "optVBScript", n(ws().State.switches.CurLanguage)},
        {25, "optFortran90", n(ws().State.switches.CurLanguage)},
        {26, "optFortran77", n(ws().State.switches.CurLanguage)},
        {27, "optJava", n(ws().State.switches.CurLanguage)},
        {28, "optJScript", n(ws().State.switches.CurLanguage)},
        {29, "optDelphi", n(ws().State.switches.CurLanguage)},
        {30, "optCpp", n(ws().State.switches.CurLanguage)},
        {31, "optCc", n(ws().State.switches.CurLanguage)},
        {23, "optVB", n(ws().State.switches.CurLanguage)},
        {33, "optMarkerGra", b(ws().State.switches.MarkerGraphic)},
        {32, "optMarkerTxt", b(ws().State.switches.MarkerGraphic)},
    };
    // The code each button leaves in its variable; the text marker gives False and the graphic one
    // True.
    const std::map<QString, QString> codes = {
        {"optTypical", "1"},  {"optW3C", "2"},  {"optMSDN", "3"},   {"optMSDNComma", "4"}, {"optVB", "1"},
        {"optVBScript", "2"}, {"optFortran90", "3"}, {"optFortran77", "4"}, {"optJava", "5"}, {"optJScript", "6"},
        {"optDelphi", "7"},   {"optCc", "8"},   {"optCpp", "9"},    {"optMarkerGra", "True"}, {"optMarkerTxt", "False"}};
    for (const Row& r : buttons) {
        SCOPED_TRACE(r.control);
        WithDialog([&](frmOptions& d) {
            d.findChild<QAbstractButton*>(r.control)->click();
            d.cmdApply->click();
        });
        const QStringList f = fieldsOf(Stored());
        // Finds the clicked button's group from its field: field 27 gives 23 to 31, field 20 gives
        // 19 to 22, field 33 gives 32 to 33.
        const int first = r.field < 23 ? 19 : r.field < 32 ? 23 : 32;
        const int last = r.field < 23 ? 22 : r.field < 32 ? 31 : 33;
        // Exactly the clicked field of the group is stored True, and every other field of it
        // False.
        for (int k = first; k <= last; ++k) EXPECT_EQ(f[k - 1], logical(k == r.field)) << "field " << k;
        EXPECT_EQ(r.variable(), codes.at(r.control));
    }
    // Back: a stored choice of each language sets its code.
    for (const Row& r : buttons) {
        // Only the language group is read back here.
        if (r.field < 23 || r.field > 31) continue;
        SCOPED_TRACE(r.control);
        QString text = Stored();
        // Rewrites the whole language group so just this button's field is True, as the dialog
        // itself stores it.
        for (int k = 23; k <= 31; ++k) text = withFields(text, {{k, logical(k == r.field)}});
        Store(text);
        // Zero is not among the language codes, so the expected code can only come from the read.
        ws().State.switches.CurLanguage = 0;
        dialogs::OptionsInit(state());
        EXPECT_EQ(r.variable(), codes.at(r.control));
    }

    // Extension boxes; each gets a text made from its field, such as ".e37" for field 37, so a
    // value landing in another field would show.
    const std::vector<Row> extensions = {
        {34, "txtSource", s(ws().State.switches.ExtSource)},
        {35, "txtDead", s(ws().State.switches.ExtDead)},
        {36, "txtUnreach", s(ws().State.switches.ExtUnreach)},
        {37, "txtFact", s(ws().State.switches.ExtFact)},
        {38, "txtLoops", s(ws().State.switches.ExtLoops)},
        {39, "txtLeftRecursion", s(ws().State.switches.ExtLeftRecursion)},
        {41, "txtNonterminals", s(ws().State.switches.ExtNonterminals)},
        {43, "txtSelect", s(ws().State.switches.ExtSelect)},
    };
    for (const Row& r : extensions) {
        SCOPED_TRACE(r.control);
        const QString typed = QStringLiteral(".e%1").arg(r.field);
        WithDialog([&](frmOptions& d) {
            d.findChild<QLineEdit*>(r.control)->setText(typed);
            d.cmdApply->click();
        });
        EXPECT_EQ(StoredField(r.field), typed);
        EXPECT_EQ(r.variable(), typed);
        // The stored text gets ".back", a value the dialog never typed, so the read-in is seen
        // apart from the Apply.
        Store(withFields(Stored(), {{r.field, ".back"}}));
        dialogs::OptionsInit(state());
        EXPECT_EQ(r.variable(), ".back");
    }
}

TEST_F(OptionsDialogTest, ClearingABeforeBoxLocksItsShowBoxAndExtension)
{
    Store(options::FormatOptions(options::DefaultSet()));
    Start();
    WithDialog([&](frmOptions& d) {
        // The default set leaves this box clear, so the click ticks it.
        d.showPage->chkShowFact->click();  // ticked
        ASSERT_EQ(d.Edited().checks[options::ShowFact], 1);
        d.buildPage->chkPreFact->click();
        EXPECT_EQ(d.Edited().checks[options::PreFact], 0);
        // The program variable stays false throughout: the dialog's changes reach it only on
        // Apply.
        EXPECT_FALSE(ws().State.switches.ShowFact);
        EXPECT_FALSE(d.showPage->chkShowFact->isEnabled());
        // Locked, the box keeps its tick; it is only disabled.
        EXPECT_EQ(d.showPage->chkShowFact->Value(), 1);
        EXPECT_TRUE(d.filesPage->txtFact->isReadOnly());
        // Ticking the "before" box again unlocks both, and the Show box's tick is still there.
        d.buildPage->chkPreFact->click();
        EXPECT_EQ(d.Edited().checks[options::PreFact], 1);
        EXPECT_TRUE(d.showPage->chkShowFact->isEnabled());
        EXPECT_EQ(d.Edited().checks[options::ShowFact], 1);
        EXPECT_FALSE(d.filesPage->txtFact->isReadOnly());
        // Stored with its "before" box clear, a ticked Show box reads back disabled and true.
        d.buildPage->chkPreFact->click();
        d.cmdApply->click();
    });
    WithDialog([&](frmOptions& d) {
        // On reopening, the lock is worked out again from the stored fields, and the applied
        // variable reads true.
        EXPECT_FALSE(d.showPage->chkShowFact->isEnabled());
        EXPECT_EQ(d.showPage->chkShowFact->Value(), 1);
        EXPECT_TRUE(ws().State.switches.ShowFact);
        d.cmdCancel->click();
    });
}

TEST_F(OptionsDialogTest, CancelPutsBackEverythingTheDialogChanged)
{
    Store(options::FormatOptions(options::DefaultSet()));
    Start();
    const QString stored = Stored();
    // The toolbar images are kept to show that Cancel leaves them as they were.
    const QString buildImage = main()->ButtonImage("Build");
    const QString notationImage = main()->ButtonImage("Notation");
    readers::FontRec big = ws().State.switches.Fonts.NtmFont;
    big.FontSize = 20;
    // One answer for the one font button clicked below, button 2, whose record is checked as
    // fonts[2] and as NtmFont.
    fonts_->answers.push_back(big);
    WithDialog([&](frmOptions& d) {
        d.languagesPage->optJava->click();
        d.languagesPage->optW3C->click();
        d.buildPage->chkBuildTree->click();
        d.buildPage->chkPreLoops->click();
        d.fontsPage->optMarkerGra->click();
        d.filesPage->txtSelect->setText(".sel");
        d.fontsPage->cmdFont[2]->click();
        EXPECT_EQ(d.Edited().language(), 5);
        EXPECT_EQ(d.Edited().fonts[2].FontSize, 20);
        // Any changed control clears the Default box.
        EXPECT_EQ(d.chkDefault->Value(), 0);
        d.cmdCancel->click();
    });
    // Every change is gone: the variables hold the default set's values again, and the toolbar and
    // the stored text are unchanged.
    EXPECT_EQ(ws().State.switches.CurLanguage, 1);
    EXPECT_EQ(ws().State.switches.CurNotation, 1);
    EXPECT_FALSE(ws().State.switches.BuildTree);
    EXPECT_TRUE(ws().State.switches.PreLoops);
    EXPECT_FALSE(ws().State.switches.MarkerGraphic);
    EXPECT_EQ(ws().State.switches.ExtSelect, ".tmp");
    EXPECT_EQ(ws().State.switches.Fonts.NtmFont.FontSize, 10);
    EXPECT_EQ(main()->ButtonImage("Build"), buildImage);
    EXPECT_EQ(main()->ButtonImage("Notation"), notationImage);
    EXPECT_EQ(Stored(), stored);

    // What Apply stored stays when a later change is cancelled.
    WithDialog([&](frmOptions& d) {
        d.languagesPage->optJava->click();
        d.cmdApply->click();
        d.languagesPage->optDelphi->click();
        d.reject();  // the close box and Escape
    });
    // Apply had stored Java, code 5; the later Delphi was dropped by reject.
    EXPECT_EQ(ws().State.switches.CurLanguage, 5);
}

TEST_F(OptionsDialogTest, TheDefaultBoxCyclesThroughTheDefaultSetTheDemonstrationSetAndTheStoredOptions)
{
    QString mine = options::FormatOptions(options::DefaultSet());
    // Field 23 False and field 30 True choose C++, code 9; field 45 sets the first font's size to
    // 12.
    mine = withFields(mine, {{23, "False"}, {30, "True"}, {45, "12"}});
    Store(mine);
    Start();
    ASSERT_EQ(ws().State.switches.CurLanguage, 9);
    WithDialog([&](frmOptions& d) {
        // Each click moves the box 0 to 1 to 2 to 0, loading the default set, then the
        // demonstration set, then the stored options into the edited copy.
        d.chkDefault->click();
        EXPECT_EQ(d.chkDefault->Value(), 1);
        EXPECT_EQ(d.Edited().language(), 1);
        EXPECT_EQ(d.Edited().fonts[0].FontSize, 10);
        EXPECT_EQ(d.Edited().checks[options::BuildTree], 0);
        d.chkDefault->click();
        EXPECT_EQ(d.chkDefault->Value(), 2);
        EXPECT_EQ(d.Edited().fonts[0].FontSize, 8);
        EXPECT_EQ(d.Edited().checks[options::BuildTree], 1);
        d.chkDefault->click();
        EXPECT_EQ(d.chkDefault->Value(), 0);
        EXPECT_EQ(d.Edited().language(), 9);
        EXPECT_EQ(d.Edited().fonts[0].FontSize, 12);
        // A changed control takes the box back from a set; the two first buttons do not.
        d.chkDefault->click();
        // optVB gives code 1, already the default set's language, so the box stays 1; optFortran77
        // gives 4 and clears it.
        d.languagesPage->optVB->click();
        EXPECT_EQ(d.chkDefault->Value(), 1);
        d.languagesPage->optFortran77->click();
        EXPECT_EQ(d.chkDefault->Value(), 0);
        d.cmdCancel->click();
    });
}

TEST_F(OptionsDialogTest, FontButtonsEditTheirRecordAndTheMatrixTitlesKeepTheirSizeAndEffects)
{
    Store(options::FormatOptions(options::DefaultSet()));
    Start();
    readers::FontRec chosen;
    chosen.FontName = "DejaVu Serif";
    chosen.FontSize = 14;
    chosen.FontBold = chosen.FontUnderline = true;
    chosen.FontColor = ModuleMain::RGB(1, 2, 3);
    // Three answers for three clicks: two choices, then a cancel.
    fonts_->answers = {chosen, chosen, std::nullopt};
    WithDialog([&](frmOptions& d) {
        d.chkDefault->click();  // the default set, box 1
        d.fontsPage->cmdFont[1]->click();
        // Button 6 is the error font, which takes the whole chosen record.
        d.fontsPage->cmdFont[6]->click();
        EXPECT_EQ(d.chkDefault->Value(), 0);
        // Set directly, not clicked, so no set is loaded; only the box's value changes.
        d.chkDefault->SetValue(1);
        d.fontsPage->cmdFont[3]->click();  // cancelled: nothing changes, the box neither
        EXPECT_EQ(d.chkDefault->Value(), 1);
        d.cmdOK->click();
    });
    ASSERT_EQ(fonts_->presets.size(), 3u);
    // presets[0] is what the matrix button offered: size 7, not bold, from the default set.
    EXPECT_EQ(fonts_->presets[0].FontSize, 7);
    EXPECT_FALSE(fonts_->presets[0].FontBold);
    // The matrix titles took the chosen name and colour but kept size 7 and no bold.
    EXPECT_EQ(ws().State.switches.Fonts.MatrixFont.FontName, "DejaVu Serif");
    EXPECT_EQ(ws().State.switches.Fonts.MatrixFont.FontColor, ModuleMain::RGB(1, 2, 3));
    EXPECT_EQ(ws().State.switches.Fonts.MatrixFont.FontSize, 7);
    EXPECT_FALSE(ws().State.switches.Fonts.MatrixFont.FontBold);
    EXPECT_EQ(ws().State.switches.Fonts.ErrorFont, chosen);
    // A font whose button was not used keeps its default name.
    EXPECT_EQ(ws().State.switches.Fonts.TrmFont.FontName, "Courier New");
    // Elements 85 to 91 are fields 86 to 92, the error font's record: name, size, four True/False
    // flags, then the colour, 197121 being 1 + 2×256 + 3×65536 for RGB(1, 2, 3).
    EXPECT_EQ(fieldsOf(Stored()).mid(85, 7).join(','), "DejaVu Serif,14,True,False,True,False,197121");
}

TEST_F(OptionsDialogTest, AFontNameWithACommaIsRefusedOnItsButton)
{
    Start();
    readers::FontRec chosen = ws().State.switches.Fonts.TextsFont;
    // A comma in the name would split it across two fields of the stored text.
    chosen.FontName = "Odd, Font";
    fonts_->answers = {chosen};
    const readers::FontRec before = ws().State.switches.Fonts.TextsFont;
    WithDialog([&](frmOptions& d) {
        d.fontsPage->cmdFont[0]->click();
        d.cmdOK->click();
    });
    // The refused choice leaves the font as it was, while OK still goes on to store.
    EXPECT_EQ(ws().State.switches.Fonts.TextsFont, before);
    // One message, led by the font's caption.
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(ui_->messages[0].text.startsWith("Texts: ")) << ui_->messages[0].text.toStdString();
    // The text still has exactly FieldCount fields.
    EXPECT_EQ(fieldsOf(Stored()).size(), options::FieldCount);
}

TEST_F(OptionsDialogTest, ExtensionsThatWouldBreakTheTextOrLeaveTheWorkFolderAreRefused)
{
    Store(options::FormatOptions(options::DefaultSet()));
    Start();
    const QString stored = Stored();
    // The first would break the text into fields; the others reach above the work folder, to the
    // root, or into a subfolder.
    for (const char* bad : {".a,b", "../up", "/tmp/x", "sub\\x"}) {
        SCOPED_TRACE(bad);
        ui_->messages.clear();
        bool closed = true;
        WithDialog([&](frmOptions& d) {
            d.filesPage->txtLoops->setText(QString::fromLatin1(bad));
            // OK refuses: the dialog stays open with tab 3 showing, so Cancel is clicked to close
            // it.
            d.cmdOK->click();
            closed = d.result() == QDialog::Accepted;
            EXPECT_EQ(d.tbsOptions->currentIndex(), 3);
            d.cmdCancel->click();
        });
        EXPECT_FALSE(closed);
        ASSERT_EQ(ui_->messages.size(), 1u);
        // The message begins with the extension's caption.
        EXPECT_TRUE(ui_->messages[0].text.startsWith("Grammar after reducing indirect left recursion: "));
        // Neither the stored text nor the variable took the bad value.
        EXPECT_EQ(Stored(), stored);
        EXPECT_EQ(ws().State.switches.ExtLoops, ".tmp");
    }
}

TEST_F(OptionsDialogTest, SavingNumbersResultExtensionsThatEqualTheSourceOne)
{
    Start();
    WithDialog([&](frmOptions& d) {
        // ".tmp" is also what the other extension boxes hold, so it clashes with them.
        d.filesPage->txtSource->setText(".tmp");
        d.cmdApply->click();
        // Apply has already renumbered the boxes: fields 34 to 43 run .tmp, .tmp2, .tmp3 and on,
        // so field 40, txtNull, is .tmp7.
        EXPECT_EQ(d.filesPage->txtNull->text(), ".tmp7");
        d.cmdCancel->click();
    });
    // Cancel after Apply keeps what Apply stored.
    EXPECT_EQ(fieldsOf(Stored()).mid(33, 10).join(' '), ".tmp .tmp2 .tmp3 .tmp4 .tmp5 .tmp6 .tmp7 .tmp8 .tmp9 .tmp10");
    EXPECT_EQ(ws().State.switches.ExtSource, ".tmp");
    EXPECT_EQ(ws().State.switches.ExtSelect, ".tmp10");
}

TEST_F(OptionsDialogTest, ApplyHandsTheNotationToTheGrammarWithItsRuleEnds)
{
    Start();
    ASSERT_TRUE(active());
    WithDialog([&](frmOptions& d) {
        d.languagesPage->optMSDNComma->click();
        d.languagesPage->optJava->click();
        d.cmdApply->click();
        // MSDN with comma ends each rule with ";" in both rule-end values.
        EXPECT_EQ(ws().State.run.RuleEnd1, ";");
        EXPECT_EQ(ws().State.run.RuleEnd2, ";");
        // Changed again before OK; the grammar ends with W3C, code 2, whose rules end in CR then
        // LF.
        d.languagesPage->optW3C->click();
        d.cmdOK->click();
    });
    EXPECT_EQ(active()->iGrmNotation, 2);
    EXPECT_EQ(active()->iGrmLanguage, 5);
    EXPECT_EQ(ws().State.run.RuleEnd1, "\r");
    EXPECT_EQ(ws().State.run.RuleEnd2, "\n");
    EXPECT_EQ(main()->ButtonImage("Notation"), "w3c");
    EXPECT_EQ(main()->ButtonImage("Build"), "java_");
    EXPECT_TRUE(ws().State.run.Idle);
}

TEST_F(OptionsDialogTest, ANewTextsFontReachesTheLogAndEveryOpenGrammar)
{
    Start();
    main()->mnuFileNew_Click();
    // The start grammar plus the new one.
    ASSERT_EQ(OpenGrammars(), 2);
    readers::FontRec chosen = ws().State.switches.Fonts.TextsFont;
    chosen.FontName = "DejaVu Sans Mono";
    chosen.FontSize = 15;
    chosen.FontItalic = true;
    fonts_->answers = {chosen};
    WithDialog([&](frmOptions& d) {
        d.fontsPage->cmdFont[0]->click();
        d.cmdOK->click();
    });
    ASSERT_TRUE(ws().LogWindow);
    EXPECT_EQ(ws().LogWindow->editor->font().pointSize(), 15);
    EXPECT_TRUE(ws().LogWindow->editor->font().italic());
    // Grammars are numbered from 1, each checked for the new size.
    for (int k = 1; k <= ws().GrammarCount; ++k) {
        frmGrammar* g = ws().GrammarAt(k);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->editor->document()->defaultFont().pointSize(), 15) << k;
    }
}

TEST_F(OptionsDialogTest, CtrlTabWrapsAroundTheTabs)
{
    Start();
    WithDialog([&](frmOptions& d) {
        EXPECT_EQ(d.tbsOptions->currentIndex(), 0);
        // From the first tab, Ctrl+Shift+Tab wraps round to the last, Fonts.
        d.Form_KeyDown(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(d.tbsOptions->tabText(d.tbsOptions->currentIndex()), "Fonts");
        // The Fonts page has drawn its marker picture, and the first page's panel is disabled
        // while another page shows.
        EXPECT_FALSE(d.fontsPage->Marker->pixmap().isNull());
        EXPECT_FALSE(d.picOptions[0]->isEnabled());
        // From the last tab, Ctrl+Tab wraps to the first, Languages.
        d.Form_KeyDown(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(d.tbsOptions->tabText(d.tbsOptions->currentIndex()), "Languages");
        // Without Ctrl, Tab does not switch tabs.
        d.Form_KeyDown(Qt::Key_Tab, Qt::NoModifier);
        EXPECT_EQ(d.tbsOptions->currentIndex(), 0);
        d.cmdCancel->click();
    });
}

TEST_F(OptionsDialogTest, TheDialogShowsTheStringTableCaptions)
{
    Start();
    WithDialog([&](frmOptions& d) {
        EXPECT_EQ(d.windowTitle(), "Options");
        EXPECT_EQ(d.cmdApply->text(), "&Apply");
        EXPECT_EQ(d.findChild<QGroupBox*>("fraTransformation")->title(), "Before parser code builder starts:");
        EXPECT_TRUE(d.filesPage->txtParserCode->isReadOnly());
        EXPECT_EQ(d.filesPage->txtParserCode->text(), " Auto");
        d.cmdCancel->click();
    });
    // The dialog ran as one modal dialog, once.
    EXPECT_EQ(modal_->runs, 1);
}

TEST_F(OptionsDialogTest, ChosenOptionsReachTheCommandsThatUseThem)
{
    Start();
    WithDialog([&](frmOptions& d) {
        d.filesPage->txtSource->setText(".gram");
        d.languagesPage->optDelphi->click();
        d.cmdOK->click();
    });
    // The Open command builds its filter from the applied source extension.
    main()->mnuFileOpen_Click();
    ASSERT_EQ(ui_->dialogs.size(), 1u);
    EXPECT_TRUE(ui_->dialogs[0].filter.startsWith("Grammars (*.gram)|*.gram|")) << ui_->dialogs[0].filter.toStdString();
    main()->mnuFileNew_Click();
    // A new grammar takes the applied language, Delphi's code 7.
    EXPECT_EQ(active()->iGrmLanguage, 7);
    // And they are read back over the start values.
    ws().State.switches.ExtSource = QStringLiteral(".grm");
    ws().State.switches.CurLanguage = 1;
    // OptionsInit reads the stored text over the variables just changed.
    dialogs::OptionsInit(state());
    EXPECT_EQ(ws().State.switches.ExtSource, ".gram");
    EXPECT_EQ(ws().State.switches.CurLanguage, 7);
}

TEST_F(OptionsDialogTest, TheDefaultBoxIsStoredInTheFirstFieldAndShownAtTheNextOpening)
{
    Start();
    WithDialog([&](frmOptions& d) {
        d.chkDefault->click();
        d.chkDefault->click();  // gray: the demonstration set
        d.cmdOK->click();
    });
    // Field 1 holds the box's value: 2 for gray.
    EXPECT_EQ(StoredField(1), "2");
    WithDialog([&](frmOptions& d) {
        EXPECT_EQ(d.chkDefault->Value(), 2);
        // Cleared by the user, the box stays clear whatever the stored field says.
        d.chkDefault->click();
        EXPECT_EQ(d.chkDefault->Value(), 0);
        d.cmdCancel->click();
    });
    // A stored 1 opens the dialog with the box ticked.
    Store(withFields(Stored(), {{1, "1"}}));
    WithDialog([&](frmOptions& d) {
        EXPECT_EQ(d.chkDefault->Value(), 1);
        d.cmdCancel->click();
    });
}

TEST_F(OptionsDialogTest, AnOptionsTextWrittenWithoutQuotesIsReadWhole)
{
    QString text = options::FormatOptions(options::DefaultSet());
    text = withFields(text, {{23, "False"}, {29, "True"}});
    {
        // Writes the INI by hand with no quotes round the value, so a reader has to keep every
        // comma to get it whole.
        std::ofstream ini(iniFile_.toStdString(), std::ios::trunc);
        ini << "[Settings]\nOptions=" << text.toStdString() << "\n";
    }
    // A fresh Settings reads the file just written.
    SetAppSettings(std::make_unique<Settings>(iniFile_));
    Start();
    // Field 29 True gives Delphi, code 7; the tree stays unbuilt as in the default set.
    EXPECT_EQ(ws().State.switches.CurLanguage, 7);
    EXPECT_FALSE(ws().State.switches.BuildTree);
    // Starting leaves the stored text as written.
    EXPECT_EQ(Stored(), text);
}

TEST_F(OptionsDialogTest, ApplyWithNoGrammarOpenStoresTheOptionsAndTouchesNoWindow)
{
    Start();
    // With every grammar closed, Apply has no grammar to hand its notation to.
    main()->CloseAllGrammars();
    ASSERT_EQ(OpenGrammars(), 0);
    WithDialog([&](frmOptions& d) {
        d.languagesPage->optMSDNComma->click();
        d.cmdOK->click();
    });
    // Field 22 is the MSDN-with-comma button.
    EXPECT_EQ(StoredField(22), "True");
    EXPECT_EQ(ws().State.switches.CurNotation, 4);
    EXPECT_TRUE(ws().State.run.Idle);
}

TEST_F(OptionsDialogTest, TheToolbarShowsTheChosenNotationAndLanguageOnceTheyAreApplied)
{
    Start();
    main()->CloseAllGrammars();
    const QString build = main()->ButtonImage("Build");
    WithDialog([&](frmOptions& d) {
        d.languagesPage->optJava->click();
        d.languagesPage->optW3C->click();
        // The program, toolbar included, keeps its options until they are applied.
        EXPECT_EQ(main()->ButtonImage("Build"), build);
        EXPECT_EQ(ws().State.switches.CurLanguage, 1);
        d.cmdOK->click();
    });
    EXPECT_EQ(main()->ButtonImage("Build"), "java_");
    EXPECT_EQ(main()->ButtonImage("Notation"), "w3c");
}

TEST_F(OptionsDialogTest, TheAlwaysRunRemovalsStayGrayAfterTheOptionsAreSaved)
{
    Store(options::FormatOptions(options::DefaultSet()));
    Start();
    // These four boxes show 2, gray, whatever is clicked and whatever is stored.
    const auto gray = [](frmOptions& d) {
        for (OptionCheckBox* box : {d.buildPage->chkPreDead, d.buildPage->chkPreUnreach, d.showPage->chkShowDead, d.showPage->chkShowUnreach})
            EXPECT_EQ(box->Value(), 2) << box->objectName().toStdString();
    };
    WithDialog([&](frmOptions& d) {
        gray(d);
        d.buildPage->chkPreDead->click();
        d.showPage->chkShowUnreach->click();
        gray(d);
        d.cmdOK->click();
    });
    WithDialog([&](frmOptions& d) {
        gray(d);
        d.cmdCancel->click();
    });
}

TEST_F(OptionsDialogTest, ApplyKeepsTheGrammarsNotationAndLanguageUnlessTheUserChangedThem)
{
    Store(options::FormatOptions(options::DefaultSet()));
    Start();
    ASSERT_TRUE(active());
    // The grammar's own choices differ from the stored ones, which are notation 1 and language 1
    // in the default set.
    active()->iGrmNotation = 2;
    active()->iGrmLanguage = 5;
    readers::FontRec chosen = ws().State.switches.Fonts.TextsFont;
    chosen.FontSize = 12;
    fonts_->answers = {chosen};
    WithDialog([this](frmOptions& d) {
        d.tbsOptions->setCurrentIndex(4);
        d.fontsPage->cmdFont[0]->click();
        // Only a font changed, so Apply leaves the grammar's notation 2 and language 5.
        d.cmdApply->click();
        EXPECT_EQ(active()->iGrmNotation, 2);
        EXPECT_EQ(active()->iGrmLanguage, 5);
        d.cmdOK->click();
    });
    EXPECT_EQ(ws().State.switches.Fonts.TextsFont.FontSize, 12);
    EXPECT_EQ(active()->iGrmNotation, 2);
    EXPECT_EQ(active()->iGrmLanguage, 5);
    // The toolbar shows the grammar's choices, W3C and Java.
    EXPECT_EQ(main()->ButtonImage("Notation"), "w3c");
    EXPECT_EQ(main()->ButtonImage("Build"), "java_");
    // A choice made and taken back is no change either; one made is handed over.
    WithDialog([this](frmOptions& d) {
        d.languagesPage->optMSDN->click();
        // Typical is the stored notation, so MSDN then Typical ends where it began.
        d.languagesPage->optTypical->click();
        d.cmdApply->click();
        EXPECT_EQ(active()->iGrmNotation, 2);
        // Delphi is a real change: the grammar takes code 7 on OK, while its notation stays 2.
        d.languagesPage->optDelphi->click();
        d.cmdOK->click();
    });
    EXPECT_EQ(active()->iGrmNotation, 2);
    EXPECT_EQ(active()->iGrmLanguage, 7);
}

namespace {

// The program's own font dialog, driven by `act` once it is up; a dialog still open a second
// later is closed and reported as stuck.
struct FontDialogRun {
    // Empty when the dialog was cancelled or closed as stuck.
    std::optional<readers::FontRec> result;
    // The family the dialog's font chooser showed when it came up.
    QString shownFamily;
    // Set when the one-second timer had to close the dialog.
    bool stuck = false;
};

FontDialogRun RunFontDialog(const readers::FontRec& preset, const std::function<void(QDialog&, QFontDialog&)>& act)
{
    FontDialogRun run;
    // QPointer turns null if the dialog is deleted, so the later timer does not touch a destroyed
    // dialog.
    QPointer<QDialog> outer;
    // A zero-delay timer fires only when events are processed, which happens inside the dialog's
    // own event loop, as ChooseFont does not return while the dialog is up.
    QTimer::singleShot(0, [&] {
        outer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // With no modal dialog or no QFontDialog inside it, `act` is not called and the later
        // timer still closes the dialog.
        if (!outer) return;
        auto* fonts = outer->findChild<QFontDialog*>();
        if (!fonts) return;
        run.shownFamily = fonts->currentFont().family();
        act(*outer, *fonts);
    });
    // After one second a dialog still visible is rejected and marked stuck, so an `act` that never
    // closes it cannot hang the test.
    QTimer::singleShot(1000, [&] {
        if (!outer || !outer->isVisible()) return;
        run.stuck = true;
        outer->reject();
    });
    // Clearing the scripted picker makes dialogs::Fonts() give the program's own dialog, the one
    // under test.
    dialogs::SetFontPicker(nullptr);
    run.result = dialogs::Fonts().ChooseFont(nullptr, preset);
    return run;
}

void Key(QWidget* w, int key)
{
    // Only a press, no release, sent at once to `w` with no modifiers.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST_F(OptionsDialogTest, TheFontDialogKeepsAMissingFontOnOKAndShowsItsFixedPitchStandIn)
{
    readers::FontRec preset = ws().State.switches.Fonts.TextsFont;
    // The preset names a missing font, so the chooser has to show some other family.
    preset.FontName = "Tamberlix Missing Mono";
    preset.FontSize = 10;
    const FontDialogRun run = RunFontDialog(preset, [](QDialog&, QFontDialog& fonts) {
        auto* box = fonts.parentWidget()->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(box);
        // OK is found in the button box of the dialog round the font chooser.
        box->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_FALSE(run.stuck);
    ASSERT_TRUE(run.result);
    // OK returns the preset unchanged, keeping the missing name rather than the family shown.
    EXPECT_EQ(*run.result, preset);
    // Shown as what stands in for the missing font: a fixed-pitch family when there is one.
    QFont wanted(QString::fromStdString(preset.FontName));
    // The TypeWriter hint asks Qt for a fixed-pitch family when the named one is missing;
    // QFontInfo tells which family it resolved to.
    wanted.setStyleHint(QFont::TypeWriter);
    EXPECT_EQ(run.shownFamily, QFontInfo(wanted).family());
    // Only when such a family exists is the shown one required to be fixed pitch.
    if (QFontInfo(wanted).fixedPitch()) EXPECT_TRUE(QFontInfo(QFont(run.shownFamily)).fixedPitch());
}

TEST_F(OptionsDialogTest, EscInTheFontChooserCancelsTheDialogAndEnterIsOK)
{
    readers::FontRec preset = ws().State.switches.Fonts.TextsFont;
    preset.FontName = "DejaVu Sans Mono";
    // Keys go to the chooser's first list view, where the user types, or to the chooser itself
    // when it has none.
    const auto list = [](QFontDialog& fonts) {
        const auto views = fonts.findChildren<QListView*>();
        return views.isEmpty() ? static_cast<QWidget*>(&fonts) : static_cast<QWidget*>(views.front());
    };
    const FontDialogRun esc = RunFontDialog(preset, [&](QDialog&, QFontDialog& fonts) { Key(list(fonts), Qt::Key_Escape); });
    EXPECT_FALSE(esc.stuck);
    // Escape in the list closed the whole dialog as cancelled instead of being taken by the list.
    EXPECT_FALSE(esc.result);
    const FontDialogRun enter = RunFontDialog(preset, [&](QDialog&, QFontDialog& fonts) { Key(list(fonts), Qt::Key_Return); });
    EXPECT_FALSE(enter.stuck);
    ASSERT_TRUE(enter.result);
    // Return in the list accepts and returns the preset unchanged.
    EXPECT_EQ(*enter.result, preset);
}
