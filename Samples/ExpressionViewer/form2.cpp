#include "form2.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "form1.h"
#include "qt_text.h"
#include "source_file.h"

namespace kelvantroc {

QString Form2::SourcePath;
QString Form2::fileSourceName;
std::filesystem::path Form2::SourceFolder;

namespace {

const QStringList SourceFiles = {"*.cpp", "*.c", "*.cxx"};

// The local bytes of a path that Qt gives.
std::filesystem::path Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A name as the lists show it: one that Qt's decoding cannot give back is read in the code page,
// as a file's text that is no UTF-8 is read.
QString Shown(const std::string& name)
{
    const QByteArray bytes = QByteArray::fromStdString(name);
    const QString decoded = QFile::decodeName(bytes);
    return QFile::encodeName(decoded) == bytes ? decoded : samples::ToQt(name);
}

// The bytes of a listed name.
std::string NameOf(const QListWidgetItem* item)
{
    const QByteArray bytes = item->data(Qt::UserRole).toByteArray();
    return bytes.isEmpty() ? QFile::encodeName(item->text()).toStdString() : bytes.toStdString();
}

} // namespace

Form2::Form2(Form1& main) : QDialog(&main), Main(main)
{
    setWindowTitle(QString::fromUtf8("Выбор файла"));
    Drive1 = new QComboBox(this);
    for (const QFileInfo& drive : QDir::drives()) Drive1->addItem(drive.absoluteFilePath());
    Dir1 = new QListWidget(this);
    lblFolder = new QLabel(this);
    lblFolder->setTextFormat(Qt::PlainText);
    File1 = new QListWidget(this);
    Text1 = new QLineEdit("*.cpp", this);
    cmdLoad = {new QPushButton(QString::fromUtf8("Загрузить"), this),
               new QPushButton(QString::fromUtf8("Сохранить"), this),
               new QPushButton(QString::fromUtf8("Закрыть"), this)};

    auto* layout = new QGridLayout(this);
    layout->addWidget(Text1, 0, 0, 1, 3);
    layout->addWidget(lblFolder, 1, 0, 1, 3);
    layout->addWidget(Drive1, 2, 0);
    layout->addWidget(Dir1, 3, 0);
    layout->addWidget(File1, 2, 1, 2, 2);
    for (int i = 0; i < 3; ++i) layout->addWidget(cmdLoad[static_cast<size_t>(i)], 4, i);

    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { EnterFolder(Folder / NameOf(item)); });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { File1_Click(item); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { File1_DblClick(item); });
    for (int i = 0; i < 3; ++i)
        connect(cmdLoad[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdLoad_Click(i); });
    resize(560, 360);
    Form_Load();
}

void Form2::Form_Load()
{
    std::error_code ec;
    Folder = SourceFolder.empty() ? std::filesystem::current_path(ec) : SourceFolder;
    if (!std::filesystem::is_directory(Folder, ec)) Folder = std::filesystem::current_path(ec);
    ListFolder();
}

void Form2::ListFolder()
{
    lblFolder->setText(QDir::toNativeSeparators(ShownFolder().chopped(Folder == Folder.root_path() ? 0 : 1)));
    Dir1->clear();
    File1->clear();
    const QByteArray path = QByteArray::fromStdString(Folder.string());
    const bool byQt = QFile::encodeName(QFile::decodeName(path)) == path;
    if (byQt) {
        const QDir listed(QFile::decodeName(path));
        Dir1->addItems(listed.entryList(QDir::Dirs | QDir::NoDot, QDir::Name));
        File1->addItems(listed.entryList(SourceFiles, QDir::Files, QDir::Name));
    } else if (Folder != Folder.root_path()) {
        Dir1->addItem("..");
    }
    // Qt leaves out a name that its decoding cannot give back, and cannot list a folder whose path
    // it cannot hold. Such names are listed in the code page, as a file's text that is no UTF-8
    // is read, and keep their bytes with them.
    bool more = false;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const QByteArray bytes = QByteArray::fromStdString(name);
        const QString shown = Shown(name);
        const bool own = QFile::encodeName(shown) != bytes;
        if ((byQt && !own) || name[0] == '.') continue;
        std::error_code kind;
        const bool folder = it->is_directory(kind);
        if (!folder && (!QDir::match(SourceFiles, shown) || !it->is_regular_file(kind))) continue;
        auto* item = new QListWidgetItem(shown, folder ? Dir1 : File1);
        if (own) item->setData(Qt::UserRole, bytes);
        more = true;
    }
    if (more) {
        Dir1->sortItems();
        File1->sortItems();
    }
}

QString Form2::ShownFolder() const
{
    QString shown;
    for (const std::filesystem::path& part : Folder.relative_path()) shown += "/" + Shown(part.string());
    return shown + "/";
}

void Form2::Drive1_Change() { Dir1_Change(Drive1->currentText()); }

void Form2::Dir1_Change(const QString& folder) { EnterFolder(Local(folder)); }

void Form2::EnterFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::canonical(folder, ec);
    if (ec || !std::filesystem::is_directory(next, ec)) return;
    Folder = next;
    ListFolder();
    Text1->setText(lblFolder->text());
}

void Form2::File1_Click(QListWidgetItem* item)
{
    if (!item) return;
    Text1->setText(ShownFolder() + item->text());
    SourcePath = ShownFolder();
    SourceFolder = Folder;
    const QByteArray bytes = item->data(Qt::UserRole).toByteArray();
    HeldShown = bytes.isEmpty() ? QString() : Text1->text();
    HeldPath = bytes.isEmpty() ? std::filesystem::path() : Folder / bytes.toStdString();
}

void Form2::File1_DblClick(QListWidgetItem* item)
{
    File1_Click(item);
    cmdLoad_Click(0);
}

void Form2::cmdLoad_Click(int index)
{
    hide();
    QApplication::processEvents();
    if (index == 0) {
        fileSourceName = InFolder(Text1->text());
        LoadSourceFile(fileSourceName);
    } else if (index == 1) {
        fileSourceName = InFolder(Text1->text());
        SaveSourceFile(fileSourceName);
    }
    done(index == 2 ? QDialog::Rejected : QDialog::Accepted);
    if (Main.isVisible()) Main.Source[0]->setFocus();
}

QString Form2::InFolder(const QString& name) const
{
    return name.isEmpty() || QDir::isAbsolutePath(name) ? name : ShownFolder() + name;
}

std::filesystem::path Form2::PathOf(const QString& name) const
{
    if (!HeldShown.isEmpty() && name == HeldShown) return HeldPath;
    // A name in the listed folder keeps the folder's own bytes.
    if (name.startsWith(ShownFolder())) return Folder / Local(name.mid(ShownFolder().size()));
    return Local(name);
}

void Form2::LoadSourceFile(const QString& name)
{
    std::string text;
    TextEncoding encoding = TextEncoding::Cp1251;
    if (!kelvantroc::LoadSourceFile(PathOf(name), text, Main.Message(), &encoding)) return;
    // Qt's UTF-8 and UTF-16 conversions would drop a zero-width no-break space that begins the
    // text, taking it for a byte-order mark.
    if (encoding == TextEncoding::Cp1251) {
        Main.Source[0]->SetText(samples::ToQt(text));
    } else {
        const std::u16string utf16 = cp1251::utf16FromUtf8(text);
        const auto* chars = reinterpret_cast<const QChar*>(utf16.data());
        Main.Source[0]->SetText(QString(chars, static_cast<qsizetype>(utf16.size())));
    }
    Main.SourceEncoding = encoding;
}

void Form2::SaveSourceFile(const QString& name)
{
    // The text is saved in the encoding it came in, but no character may be lost and reading the
    // file back must give the same text: UTF-8 where the code page lacks a character, or where
    // its bytes would be read back as UTF-8.
    QString text = Main.BoxText().replace("\n", "\r\n");
    TextEncoding encoding = Main.SourceEncoding;
    std::string bytes;
    if (encoding == TextEncoding::Cp1251) {
        bytes = samples::FromQt(text);
        const bool fits = std::all_of(text.begin(), text.end(), [](QChar c) { return cp1251::codeOf(c.unicode()) >= 0; });
        if (!fits || EncodingOf(bytes) != TextEncoding::Cp1251) encoding = TextEncoding::Utf8;
    }
    if (encoding != TextEncoding::Cp1251) bytes = text.toStdString();
    // Without a mark of its own, a text that begins with the mark's character would lose it.
    if (encoding == TextEncoding::Utf8 && text.startsWith(QChar(0xFEFF))) encoding = TextEncoding::Utf8WithBom;
    if (kelvantroc::SaveSourceFile(PathOf(name), bytes, Main.Message(), encoding)) Main.SourceEncoding = encoding;
}

} // namespace kelvantroc
