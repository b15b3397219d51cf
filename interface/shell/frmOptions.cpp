// The options dialog: its pages over a copy of the stored options, the Default box, the font
// buttons, and Apply, OK and Cancel.
#include "frmOptions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "font_picker.h"
#include "frmGrammar.h"
#include "frmLog.h"
#include "frmMain.h"
#include "module_main.h"
#include "pipeline.h"
#include "program_options.h"
#include "string_table.h"
#include "ui_services.h"

using options::OptionValues;

// ---- building the window ----

frmOptions::frmOptions(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws)
{
    // Builds the tabs, the five pages and the buttons; each page must exist before it is
    // connected, and the buttons are made before they are laid out.
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setProperty("tag", 1059);
    setModal(true);

    tbsOptions = new QTabWidget(this);
    tbsOptions->setObjectName(QStringLiteral("tbsOptions"));
    languagesPage = new LanguagesPage;
    buildPage = new BuildPage;
    showPage = new ShowPage;
    filesPage = new FilesPage;
    fontsPage = new FontsPage;
    // picOptions and tabs[] share one order, and tbsOptions_Click enables picOptions[i] by tab
    // index i, so a page added or moved must be changed in both and in the array size of five in
    // the header.
    picOptions = {languagesPage, buildPage, showPage, filesPage, fontsPage};
    const char* tabs[] = {"Languages", "Build", "Show", "Files", "Fonts"};
    for (size_t i = 0; i < picOptions.size(); ++i) {
        picOptions[i]->setObjectName(QStringLiteral("picOptions%1").arg(i));
        tbsOptions->addTab(picOptions[i], QString::fromLatin1(tabs[i]));
        // Any edit on any page runs pageEdited, which rereads every page into the copy.
        connect(picOptions[i], &OptionsPage::Edited, this, &frmOptions::pageEdited);
    }
    connect(fontsPage, &FontsPage::FontClicked, this, &frmOptions::FontButton_Click);
    connect(tbsOptions, &QTabWidget::currentChanged, this, &frmOptions::tbsOptions_Click);
    createButtons();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkDefault);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsOptions);
    layout->addLayout(buttons);

    // The dialog sees these keys before its controls do.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // Qt reports Shift+Tab as Key_Backtab, so the backward shortcut names Backtab and hands
    // Form_KeyDown Tab with Shift.
    connect(next, &QShortcut::activated, this, [this] { Form_KeyDown(Qt::Key_Tab, Qt::ControlModifier); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(previous, &QShortcut::activated, this,
            [this] { Form_KeyDown(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier); });
}

void frmOptions::createButtons()
{
    chkDefault = new OptionCheckBox(QStringLiteral("Default"), this);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    chkDefault->setToolTip(QStringLiteral("Gray for demo settings"));
    // A click is handed on as a left-button release, so the button test in chkDefault_MouseUp lets
    // it through.
    connect(chkDefault, &QCheckBox::clicked, this, [this] { chkDefault_MouseUp(Qt::LeftButton); });
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setProperty("tag", 1066);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setProperty("tag", 1065);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setProperty("tag", 1064);
    // The lambda drops the bool that cmdApply_Click gives; only OK acts on it.
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
}

// ---- the copy and the stored string ----

void frmOptions::showValues(const OptionValues& values, bool setDefaultBox)
{
    // The copy is replaced before any page loads, so every page reads the same values; with
    // setDefaultBox false the Default box keeps its state.
    edited_ = values;
    if (setDefaultBox) chkDefault->SetValue(values.defaultBox);
    for (OptionsPage* page : picOptions) page->Load(edited_);
}

void frmOptions::pageEdited(bool returnsDefault)
{
    // Every page writes its fields into the copy before any page follows it, so a page that
    // depends on another page's field sees the new value.
    if (returnsDefault) UncheckDefault(Qt::LeftButton);
    for (OptionsPage* page : picOptions) page->Take(edited_);
    for (OptionsPage* page : picOptions) page->Follow(edited_);
}

void frmOptions::OptionsInit()
{
    const options::StoredOptions stored = options::ReadStored();
    // The stored text is kept so that ApplyOptions can later return to it; when nothing is stored
    // it is empty and the demonstration set is shown.
    OptionsString = stored.text;
    showValues(stored.values, stored.defaultBoxRead);
}

void frmOptions::ApplyOptions(bool setDefaultBox)
{
    // Reads OptionsString, not the settings store, so it returns to the text read at OptionsInit
    // or written by the last SaveOptions.
    const options::StoredOptions read = options::FromText(OptionsString);
    showValues(read.values, setDefaultBox && read.defaultBoxRead);
}

void frmOptions::SaveOptions()
{
    edited_.defaultBox = chkDefault->Value();
    // Store takes the copy by reference and can renumber its extensions, which is why the Files
    // page loads again.
    OptionsString = options::Store(edited_);
    // The boxes show the extensions as they were stored.
    filesPage->Load(edited_);
}

void frmOptions::SetDefaultOptions() { showValues(options::DefaultSet(), false); }
void frmOptions::SetDemoOptions() { showValues(options::DemoSet(), false); }

// ---- the controls' handlers ----

void frmOptions::UncheckDefault(Qt::MouseButton button)
{
    // defaultPrevious_ is not updated here, only in chkDefault_MouseUp.
    if (button == Qt::LeftButton && chkDefault->Value() != 0) chkDefault->SetValue(0);
}

void frmOptions::chkDefault_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::LeftButton) return;
    // A click that takes the box from checked to clear is turned into gray: with defaultPrevious_
    // 1 and the box now 0, it becomes 2 and the demonstration set is shown.
    if (chkDefault->Value() == 0 && defaultPrevious_ == 1) chkDefault->SetValue(2);
    const int value = chkDefault->Value();
    defaultPrevious_ = value;
    // 1 shows the default set, 2 the demonstration set, 0 the stored text again; with no stored
    // text, 0 leaves the copy as it is.
    if (value == 1) SetDefaultOptions();
    else if (value == 2) SetDemoOptions();
    else if (!OptionsString.isEmpty()) ApplyOptions(false);
}

void frmOptions::FontButton_Click(int record)
{
    if (record < 0 || record >= options::FontCount) return;
    readers::FontRec& rec = edited_.fonts[static_cast<size_t>(record)];
    // Record 1 is the matrix font: the dialog opens at size 7 with no style, and only the chosen
    // name and colour are taken, so its stored size and style stay.
    const bool matrix = record == 1;
    readers::FontRec preset = rec;
    if (matrix) {
        preset.FontSize = 7;
        preset.FontBold = preset.FontItalic = preset.FontUnderline = preset.FontStrikethru = false;
    }
    const std::optional<readers::FontRec> chosen = dialogs::Fonts().ChooseFont(this, preset);
    if (!chosen) return;
    const QString problem = options::FontNameProblem(QString::fromStdString(chosen->FontName));
    // A refused name leaves the record unchanged and names the font's button in the message.
    if (!problem.isEmpty()) {
        ui::Ui().messageBox(fontsPage->cmdFont[static_cast<size_t>(record)]->text() + QStringLiteral(": ") + problem,
                            ui::AppTitle(), ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    if (matrix) {
        rec.FontName = chosen->FontName;
        rec.FontColor = chosen->FontColor;
    } else {
        rec = *chosen;
    }
    // A font choice leaves the default set, so the Default box clears.
    UncheckDefault(Qt::LeftButton);
}

void frmOptions::tbsOptions_Click()
{
    const int selected = tbsOptions->currentIndex();
    // Only the page on show is enabled; tab index i is picOptions index i.
    for (int i = 0; i < tbsOptions->count(); ++i) picOptions[static_cast<size_t>(i)]->setEnabled(i == selected);
    if (tbsOptions->widget(selected) == fontsPage) fontsPage->DrawMarkerSample();
}

void frmOptions::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Tab || !(modifiers & Qt::ControlModifier)) return;
    const int n = tbsOptions->count();
    // Backward is a step of n-1, not -1, so the remainder stays non-negative: with 5 tabs, from
    // tab 0 (0+4)%5 = 4, the last, and forward from 4 (4+1)%5 = 0.
    const int step = (modifiers & Qt::ShiftModifier) ? n - 1 : 1;
    tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + step) % n);
}

void frmOptions::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        // A Backtab key gets Shift added so that it always steps backward.
        Form_KeyDown(Qt::Key_Tab,
                     event->modifiers() | (event->key() == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier));
        return;
    }
    // Other keys go to QDialog, where Escape reaches reject.
    QDialog::keyPressEvent(event);
}

// ---- opening and closing ----

void frmOptions::Form_Load()
{
    if (ws_.Frame) {
        const QRect m = ws_.Frame->DialogOwner()->frameGeometry();
        // The corner sits a quarter of the owner's right and bottom edges in: left 100 and width
        // 800 give x = 900/4 = 225.
        move((m.left() + m.width()) / 4, (m.top() + m.height()) / 4);
    }
    LoadFormStrings(this);
}

void frmOptions::Form_Activate()
{
    // Each activation reads the store again, so edits never applied are dropped, and the shown
    // notation and language are taken from that fresh copy.
    OptionsInit();
    shownNotation_ = edited_.notation();
    shownLanguage_ = edited_.language();
}

bool frmOptions::refuseBadExtension()
{
    // Extensions are checked in field order and the first refused one stops the check: the Files
    // page comes up with that box selected, and true means nothing is stored.
    for (int k = 0; k < options::ExtCount; ++k) {
        const QString problem = options::ExtensionProblem(edited_.extensions[static_cast<size_t>(k)]);
        if (problem.isEmpty()) continue;
        tbsOptions->setCurrentWidget(filesPage);
        QLineEdit* box = filesPage->Box(k);
        box->setFocus();
        box->selectAll();
        ui::Ui().messageBox(FilesPage::Label(k) + QStringLiteral(": ") + problem, ui::AppTitle(), ui::Buttons::Ok,
                            ui::Icon::Exclamation);
        return true;
    }
    return false;
}

bool frmOptions::cmdApply_Click()
{
    if (refuseBadExtension()) return false;
    // Compared before ApplyToProgram, which overwrites the program's fonts with the copy's.
    const bool fontsChanged = edited_.fonts != options::ProgramFonts(ws_.State);
    ws_.State.run.Idle = false;
    // Stored before it is set into the program, so the program gets the extensions as Store
    // renumbered them.
    SaveOptions();
    options::ApplyToProgram(ws_.State, edited_);
    // The grammar takes its notation before it is coloured again, so that it is read in it.
    if (ws_.ActiveGrammar) {
        // A grammar keeps the notation it is written in unless the user chose another here: a
        // change of fonts must not make its next reading fail.
        if (ws_.State.switches.CurNotation != shownNotation_)
            ws_.ActiveGrammar->iGrmNotation = ws_.State.switches.CurNotation;
        if (ws_.State.switches.CurLanguage != shownLanguage_)
            ws_.ActiveGrammar->iGrmLanguage = ws_.State.switches.CurLanguage;
        // The rule ends follow the notation: ";" for the notation with ";", else CR and LF.
        ws_.SetNotationBuildImages(ws_.ActiveGrammar->iGrmNotation, ws_.ActiveGrammar->iGrmLanguage);
    } else {
        // With no grammar open, the program's own notation and language set the images.
        ws_.SetNotationBuildImages(ws_.State.switches.CurNotation, ws_.State.switches.CurLanguage);
    }
    // Sent after every option is set, so the windows that follow it read the new values.
    emit applied(fontsChanged);
    if (ws_.LogWindow) ws_.LogWindow->SetLogFont();
    // The next Apply compares against what was just applied.
    shownNotation_ = ws_.State.switches.CurNotation;
    shownLanguage_ = ws_.State.switches.CurLanguage;
    ws_.State.run.Idle = true;
    return true;
}

void frmOptions::cmdOK_Click()
{
    // A refused extension makes Apply give false, and the dialog stays open.
    if (cmdApply_Click()) done(QDialog::Accepted);
}

void frmOptions::cmdCancel_Click() { done(QDialog::Rejected); }

// The close box and Escape end like Cancel: the copy is dropped and nothing is stored.
void frmOptions::reject() { cmdCancel_Click(); }
