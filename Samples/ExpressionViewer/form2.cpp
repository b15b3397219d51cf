#include "form2.h"

#include <QApplication>
#include <QComboBox>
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

namespace {

const QStringList SourceFiles = {"*.cpp", "*.c", "*.cxx"};

// The local bytes of a path that Qt gives.
std::filesystem::path Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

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
            [this](QListWidgetItem* item) { Dir1_Change(Folder.absoluteFilePath(item->text())); });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { File1_Click(item); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { File1_DblClick(item); });
    for (int i = 0; i < 3; ++i)
        connect(cmdLoad[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdLoad_Click(i); });
    resize(560, 360);
    Form_Load();
}

void Form2::Form_Load()
{
    Folder = QDir(SourcePath.isEmpty() ? QDir::currentPath() : SourcePath);
    if (!Folder.exists()) Folder = QDir::current();
    ListFolder();
}

void Form2::ListFolder()
{
    Folder.makeAbsolute();
    lblFolder->setText(QDir::toNativeSeparators(Folder.absolutePath()));
    Dir1->clear();
    Dir1->addItems(Folder.entryList(QDir::Dirs | QDir::NoDot, QDir::Name));
    File1->clear();
    File1->addItems(Folder.entryList(SourceFiles, QDir::Files, QDir::Name));
    // Qt leaves out a name that its decoding cannot give back; such a name is listed in the code
    // page, as a file's text that is no UTF-8 is read, and keeps its bytes with it.
    bool more = false;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Local(Folder.absolutePath()), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const QByteArray bytes = QByteArray::fromStdString(name);
        if (QFile::encodeName(QFile::decodeName(bytes)) == bytes || name[0] == '.') continue;
        const QString shown = samples::ToQt(name);
        std::error_code notFile;
        if (!QDir::match(SourceFiles, shown) || !it->is_regular_file(notFile)) continue;
        auto* item = new QListWidgetItem(shown, File1);
        item->setData(Qt::UserRole, bytes);
        more = true;
    }
    if (more) File1->sortItems();
}

void Form2::Drive1_Change() { Dir1_Change(Drive1->currentText()); }

void Form2::Dir1_Change(const QString& folder)
{
    const QDir next(folder);
    if (!next.exists()) return;
    Folder = QDir(next.canonicalPath());
    ListFolder();
    Text1->setText(Folder.absolutePath());
}

void Form2::File1_Click(QListWidgetItem* item)
{
    if (!item) return;
    Text1->setText(Folder.absoluteFilePath(item->text()));
    SourcePath = Folder.absolutePath() + "/";
    const QByteArray bytes = item->data(Qt::UserRole).toByteArray();
    HeldShown = bytes.isEmpty() ? QString() : Text1->text();
    HeldPath = bytes.isEmpty() ? std::filesystem::path() : Local(Folder.absolutePath()) / bytes.toStdString();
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

QString Form2::InFolder(const QString& name) const { return name.isEmpty() ? name : Folder.absoluteFilePath(name); }

std::filesystem::path Form2::PathOf(const QString& name) const
{
    return !HeldShown.isEmpty() && name == HeldShown ? HeldPath : std::filesystem::path(name.toStdString());
}

void Form2::LoadSourceFile(const QString& name)
{
    std::string text;
    TextEncoding encoding = TextEncoding::Cp1251;
    if (!kelvantroc::LoadSourceFile(PathOf(name), text, Main.Message(), &encoding)) return;
    Main.Source[0]->SetText(encoding == TextEncoding::Cp1251 ? samples::ToQt(text) : QString::fromUtf8(text));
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
    if (kelvantroc::SaveSourceFile(PathOf(name), bytes, Main.Message(), encoding)) Main.SourceEncoding = encoding;
}

} // namespace kelvantroc
