// The program's file dialog: a folder read as bytes, names that are not UTF-8 shown, chosen by
// keyboard or mouse and given back as the bytes the file system holds.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "file_chooser.h"
#include "fs_name.h"
#include "modal.h"
#include "support/chooser_keys.h"
#include "support/work_folder.h"
#include "ui_services.h"

namespace fs = std::filesystem;
using test_support::Press;
using test_support::Rows;
using test_support::Type;
using test_support::TypeName;

namespace {

// Records the text of every message box and answers from the queued replies in order. Once the
// queue is empty it gives Ok to an Ok-only box and No to any other, so a "replace?" question
// nobody planned for declines. The other services report that nothing was chosen or printed, and
// that no time passed.
class Answers final : public ui::UiServices {
public:
    std::vector<QString> messages;
    std::deque<ui::Answer> answers;
    ui::Answer messageBox(const QString& text, const QString&, ui::Buttons buttons, ui::Icon) override
    {
        messages.push_back(text);
        if (!answers.empty()) {
            const ui::Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == ui::Buttons::Ok ? ui::Ok : ui::No;
    }
    std::optional<QByteArray> openFileName(const ui::FileDialog&) override { return std::nullopt; }
    std::optional<QByteArray> saveFileName(const ui::FileDialog&) override { return std::nullopt; }
    bool printDialog(QPrinter&, const QString&, bool) override { return false; }
    std::int64_t tickCount() override { return 0; }
    void processEvents() override {}
};

// Label and pattern alternate between bars. Entry 0 of the types box keeps only *.grm, and entry 1
// shows every file.
const char* const Grammars = "Grammars (*.grm)|*.grm|All Files (*.*)|*.*";

class FileChooserTest : public ::testing::Test {
protected:
    // Each test gets a fresh Answers as the program's UI services. SetUi takes ownership, so ui_
    // is only a borrowed pointer, valid until TearDown replaces the services.
    void SetUp() override
    {
        auto a = std::make_unique<Answers>();
        ui_ = a.get();
        ui::SetUi(std::move(a));
    }
    void TearDown() override
    {
        // Both globals are reset so that one test's fakes, such as the scripted modal runner,
        // never reach the next test.
        ui::SetUi(nullptr);
        dialogs::SetModalRunner(nullptr);
    }

    QByteArray Root() const { return QByteArray::fromStdString(folder_.Path().string()); }
    // A file (or, ending in "/", a folder) under the root, named by its bytes.
    QByteArray Make(const std::string& name, const std::string& text = "<S> ::= a\n")
    {
        // A trailing '/' makes a folder; otherwise parent folders are created first and the text
        // is written in binary.
        const fs::path p = folder_.Path() / name;
        if (!name.empty() && name.back() == '/') fs::create_directories(p);
        else {
            fs::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary) << text;
        }
        // A folder's path loses its trailing slash, so Make("w/") gives ".../w" and callers append
        // "/name" to it.
        return QByteArray::fromStdString(p.string()).chopped(name.back() == '/' ? 1 : 0);
    }
    // A dialog opened on a folder of the root.
    std::unique_ptr<ui::FileChooser> Chooser(ui::FileChooser::Mode mode, const QByteArray& folder,
                                             const QString& name = {})
    {
        // The folder goes through fs_name::Text so that bytes which are not UTF-8 survive into the
        // QString field. The dialog is shown so key presses and clicks reach its widgets.
        ui::FileDialog d;
        d.title = QStringLiteral("Open");
        d.filter = Grammars;
        d.initialFolder = fs_name::Text(folder);
        d.fileName = name;
        auto c = std::make_unique<ui::FileChooser>(mode, d);
        c->show();
        return c;
    }

    test_support::WorkFolder folder_{"chooser"};
    Answers* ui_ = nullptr;
};

} // namespace

// Shown decodes valid UTF-8 sequences as UTF-8 and reads every other byte as Latin-1. For example,
// "\xE9\xC3\xA9\xFF" shows as "éé" followed by "ÿ", and a lone "\xC3" shows as "Ã". Text followed
// by Bytes must give back the exact bytes in every case.
TEST(FsName, NamesThatAreNotUtf8AreShownReadablyAndKeptAsBytes)
{
    struct Case {
        QByteArray bytes;
        QString shown;
    };
    const Case cases[] = {
        {"plain.grm", QStringLiteral("plain.grm")},
        {"gr\xC3\xA4mmar", QString::fromUtf8("gr\xC3\xA4mmar")},
        {"gr\xE4mmar", QString::fromUtf8("gr\xC3\xA4mmar")},
        {"\xE9\xC3\xA9\xFF", QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xBF")},
        {"\xC3", QString::fromUtf8("\xC3\x83")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(fs_name::Shown(c.bytes), c.shown);
        EXPECT_EQ(fs_name::Bytes(fs_name::Text(c.bytes)), c.bytes);
    }
}

// Folders come first, including the link to a folder, then the matching files. Each group is
// sorted without regard to case ("A.grm" before "b.grm", "link" before "Zeta"). Any name starting
// with '.' is left out, whether it is a file or a folder.
TEST_F(FileChooserTest, ListsFoldersFirstThenTheFilesOfTheTypeSortedWithHiddenNamesLeftOut)
{
    Make("b.grm");
    Make("A.grm");
    Make("notes.txt");
    Make(".S.grm.x1Y2z3");
    Make("gr\xE4mmar/");
    Make("Zeta/");
    Make(".hidden/");
    fs::create_directory_symlink(folder_.Path() / "Zeta", folder_.Path() / "link");

    auto c = Chooser(ui::FileChooser::Mode::Open, Root());
    EXPECT_EQ(c->Folder(), Root());
    const QString graemmar = QString::fromUtf8("gr\xC3\xA4mmar");
    EXPECT_EQ(Rows(*c), (QStringList{graemmar, "link", "Zeta", "A.grm", "b.grm"}));
    // Switching to "All Files" adds notes.txt at the end of the file group.
    c->Types()->setCurrentIndex(1);
    EXPECT_EQ(Rows(*c), (QStringList{graemmar, "link", "Zeta", "A.grm", "b.grm", "notes.txt"}));
}

TEST_F(FileChooserTest, AFileInAFolderNamedWithLatin1BytesIsChosenByKeyboardAsItsBytes)
{
    const QByteArray file = Make("gr\xE4mmar/r\xE8gle.grm");
    Make("gr\xE4mmar/other.grm");
    Make("zz/");

    auto c = Chooser(ui::FileChooser::Mode::Open, Root());
    QListWidget* list = c->List();
    list->setFocus();
    // Typing "gr" selects the folder whose shown name starts with it, and "zz" gives typing a
    // second folder to choose between.
    Type(list, "gr");
    Press(list, Qt::Key_Return);
    // An assert, because every later step assumes the dialog is inside that folder.
    ASSERT_EQ(c->Folder(), Root() + "/gr\xE4mmar");
    EXPECT_EQ(Rows(*c), (QStringList{"other.grm", QString::fromUtf8("r\xC3\xA8gle.grm")}));
    // Back up and in again, as a person who went one folder too far.
    list->setFocus();
    // Backspace goes up to the parent. Home then selects the first row, the same folder, and
    // Return enters it again. End selects the last file, which also fills the name field.
    Press(list, Qt::Key_Backspace);
    EXPECT_EQ(c->Folder(), Root());
    Press(list, Qt::Key_Home);
    Press(list, Qt::Key_Return);
    Press(list, Qt::Key_End);
    EXPECT_EQ(c->NameField()->text(), QString::fromUtf8("r\xC3\xA8gle.grm"));
    Press(list, Qt::Key_Return);
    EXPECT_EQ(c->result(), QDialog::Accepted);
    // The chosen name is the Latin-1 bytes on disk, not the UTF-8 of the text shown.
    EXPECT_EQ(c->Chosen(), file);
    EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(FileChooserTest, DoubleClicksEnterAFolderAndChooseAFile)
{
    const QByteArray file = Make("d\xE9j\xE0/caf\xE9.grm");
    auto c = Chooser(ui::FileChooser::Mode::Open, Root());
    test_support::DoubleClick(*c, QString::fromUtf8("d\xC3\xA9j\xC3\xA0"));
    ASSERT_EQ(c->Folder(), Root() + "/d\xE9j\xE0");
    test_support::DoubleClick(*c, QString::fromUtf8("caf\xC3\xA9.grm"));
    EXPECT_EQ(c->result(), QDialog::Accepted);
    EXPECT_EQ(c->Chosen(), file);
}

// Absolute drops "." parts and empty parts but keeps "..". A name starting with '/' ignores the
// folder. A name that ends on "." or '/' keeps a trailing slash, as in "." in "/w" giving "/w/".
TEST(FsName, AFullNameLosesItsDotPartsAndDoubledSlashesButKeepsItsParentSteps)
{
    struct Case {
        QString name, folder, full;
    };
    const QString latin1 = fs_name::Text("gr\xFCn");
    const Case cases[] = {
        {"x.grm", "/w", "/w/x.grm"},
        {"./x.grm", "/w", "/w/x.grm"},
        {"d//x.grm", "/w/", "/w/d/x.grm"},
        {"d/./x.grm", "/w", "/w/d/x.grm"},
        {"././d/.//x.grm", "/w", "/w/d/x.grm"},
        // Through a link "d" may not lead back into /w.
        {"d/../x.grm", "/w", "/w/d/../x.grm"},
        {"../x.grm", "/w/./v", "/w/v/../x.grm"},
        {"//a/./b//x.grm", "/w", "/a/b/x.grm"},
        {"x.grm", "/", "/x.grm"},
        {".", "/w", "/w/"},
        {"d/./", "/w", "/w/d/"},
        {"/", "/w", "/"},
        {"./" + latin1 + "/./x.grm", "/w", "/w/" + latin1 + "/x.grm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + " in " + c.folder).toStdString());
        EXPECT_EQ(fs_name::Absolute(c.name, c.folder), c.full);
    }
    // Latin-1 bytes in the Text form must survive the path clean-up and come back unchanged.
    EXPECT_EQ(fs_name::Bytes(fs_name::Absolute("./" + latin1, "/w")), QByteArray("/w/gr\xFCn"));
}

TEST_F(FileChooserTest, ATypedNameMeansTheBytesItReadsAsInTheFolderShown)
{
    const QByteArray dir = Make("w/");
    Make("w/caf\xE9.grm");
    Make("w/\xE9\xE9.grm");
    Make("w/\xC3\xA9\xE9.grm");
    Make("w/sub/");
    Make("w/sub/plain.grm");
    struct Case {
        const char* what;
        ui::FileChooser::Mode mode;
        QString typed;
        std::deque<ui::Answer> answers;
        QByteArray chosen; // empty: the dialog stays open
        QString message; // the start of the one message shown, empty for none
        QByteArray folder; // the folder shown afterwards
    };
    // The typed "café.grm" is UTF-8, but it matches the file stored with the Latin-1 byte because
    // the two read alike; the file's own bytes are chosen. Saving over it asks first: Yes accepts
    // and No leaves the dialog open. A name matching no file is saved as its UTF-8. Typed "éé.grm"
    // reads like two stored files, so it is refused with a "Several names in" message.
    const Case cases[] = {
        {"an existing name that is not UTF-8, replaced",
         ui::FileChooser::Mode::Save,
         QString::fromUtf8("caf\xC3\xA9.grm"),
         {ui::Yes},
         dir + "/caf\xE9.grm",
         QString::fromUtf8("%1/caf\xC3\xA9.grm already exists").arg(fs_name::Shown(dir)),
         dir},
        {"the same, not replaced",
         ui::FileChooser::Mode::Save,
         QString::fromUtf8("caf\xC3\xA9.grm"),
         {ui::No},
         {},
         "",
         dir},
        {"opened",
         ui::FileChooser::Mode::Open,
         QString::fromUtf8("caf\xC3\xA9.grm"),
         {},
         dir + "/caf\xE9.grm",
         "",
         dir},
        {"a new name is its UTF-8",
         ui::FileChooser::Mode::Save,
         QString::fromUtf8("n\xC3\xA9w.grm"),
         {},
         dir + "/n\xC3\xA9w.grm",
         "",
         dir},
        {"two names that read alike",
         ui::FileChooser::Mode::Save,
         QString::fromUtf8("\xC3\xA9\xC3\xA9.grm"),
         {},
         {},
         "Several names in",
         dir},
        {"a folder is entered", ui::FileChooser::Mode::Save, "sub", {}, {}, "", dir + "/sub"},
        {"a path from the root",
         ui::FileChooser::Mode::Save,
         fs_name::Text(Root()) + "/x.grm",
         {},
         Root() + "/x.grm",
         "",
         dir},
        {"a path is chosen without its dot parts and doubled slashes",
         ui::FileChooser::Mode::Open,
         "./sub//./plain.grm",
         {},
         dir + "/sub/plain.grm",
         "",
         dir},
        {"but with its parent steps", ui::FileChooser::Mode::Open, "sub/../sub/plain.grm", {}, dir + "/sub/../sub/plain.grm", "", dir},
        {"a missing file is not opened", ui::FileChooser::Mode::Open, "none.grm", {}, {}, "", dir},
        {"nor saved in a missing folder", ui::FileChooser::Mode::Save, "no/x.grm", {}, {}, "", dir},
    };
    // Messages and queued answers are reset for each case, since one Answers instance serves every
    // case.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ui_->messages.clear();
        ui_->answers = k.answers;
        auto c = Chooser(k.mode, dir);
        TypeName(*c, k.typed);
        Press(c->NameField(), Qt::Key_Return);
        // A dialog that was never accepted reports Rejected, whether it stayed open or was
        // declined.
        EXPECT_EQ(c->result(), k.chosen.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(c->Chosen(), k.chosen);
        EXPECT_EQ(c->Folder(), k.folder);
        if (!k.message.isEmpty()) {
            ASSERT_EQ(ui_->messages.size(), 1u);
            EXPECT_TRUE(ui_->messages[0].startsWith(k.message)) << ui_->messages[0].toStdString();
        }
        // With no question queued, nothing chosen and the folder unchanged, the case is a refusal,
        // and it must show exactly one message. Entering a folder is not a refusal, and the "not
        // replaced" case's only message is its question.
        if (k.chosen.isEmpty() && k.answers.empty() && k.folder == dir) {
            EXPECT_EQ(ui_->messages.size(), 1u) << "a refusal says why";
        }
    }
}

// The two files both show as "éé.grm", so typing cannot pick either one. Selecting a row and
// pressing Return chooses that row's own bytes, and the set shows the two rows gave different
// files.
TEST_F(FileChooserTest, NamesThatReadAlikeAreEachChosenFromTheListAsTheirOwnBytes)
{
    const QByteArray dir = Make("w/");
    const QByteArray first = Make("w/\xE9\xE9.grm");
    const QByteArray second = Make("w/\xC3\xA9\xE9.grm");
    std::set<QByteArray> chosen;
    for (int row = 0; row < 2; ++row) {
        auto c = Chooser(ui::FileChooser::Mode::Open, dir);
        ASSERT_EQ(c->List()->count(), 2);
        c->List()->setCurrentRow(row);
        Press(c->NameField(), Qt::Key_Return);
        ASSERT_EQ(c->result(), QDialog::Accepted);
        chosen.insert(c->Chosen());
    }
    EXPECT_EQ(chosen, (std::set<QByteArray>{first, second}));
    EXPECT_TRUE(ui_->messages.empty());
}

// With no folder given, a full path as the proposed name opens the dialog in the file's folder,
// with only the last part in the name field. The file exists, so Save asks to replace it, and the
// queued Yes accepts.
TEST_F(FileChooserTest, ProposedPathStartsInItsFolderAndGivesItsOwnBytesBack)
{
    const QByteArray file = Make("gr\xE4mmar/G\xE4.grm");
    ui_->answers = {ui::Yes};
    auto c = Chooser(ui::FileChooser::Mode::Save, {}, fs_name::Text(file));
    EXPECT_EQ(c->Folder(), Root() + "/gr\xE4mmar");
    EXPECT_EQ(c->NameField()->text(), QString::fromUtf8("G\xC3\xA4.grm"));
    Press(c->NameField(), Qt::Key_Return);
    EXPECT_EQ(c->Chosen(), file);
}

// The scripted runner stands in for running the dialog. Rejecting straight away makes ChooseFile
// give nullopt; typing an existing name and pressing Return makes it give that file's bytes.
TEST_F(FileChooserTest, ChooseFileRunsTheDialogModallyAndCancelGivesNothing)
{
    const QByteArray file = Make("G.grm");
    auto modal = std::make_unique<dialogs::ScriptedModal>();
    bool cancel = true;
    modal->script = [&](QDialog& d) {
        auto& c = dynamic_cast<ui::FileChooser&>(d);
        if (cancel) return c.reject();
        c.show();
        TypeName(c, "G.grm");
        Press(c.NameField(), Qt::Key_Return);
    };
    dialogs::SetModalRunner(std::move(modal));
    ui::FileDialog d;
    d.initialFolder = fs_name::Text(Root());
    EXPECT_EQ(ui::ChooseFile(ui::FileChooser::Mode::Open, d, nullptr), std::nullopt);
    cancel = false;
    EXPECT_EQ(ui::ChooseFile(ui::FileChooser::Mode::Open, d, nullptr), file);
}
