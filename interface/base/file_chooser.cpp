// The file dialog over a folder read with readdir: every row keeps the entry's bytes, and the
// text a person sees or types is mapped back to those bytes, never re-encoded.
#include "file_chooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include "fs_name.h"
#include "modal.h"

namespace ui {

namespace {

// Joins without doubling the slash when the folder is the root: join("/", "a") gives "/a",
// join("/home", "a") gives "/home/a".
QByteArray join(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The part before the last slash: "/home/x" gives "/home", while "/x", "/" and a path with no
// slash at all (lastIndexOf gives -1) all give "/".
QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// A name without its closing "/" (but "/" itself).
QByteArray trimmed(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path;
}

// stat follows links, so a link to a folder counts as a folder here.
bool isFolder(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool exists(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// Falls back to "/" when HOME is unset, relative or not a folder; an empty HOME trims to empty and
// fails the startsWith test.
QByteArray home()
{
    const QByteArray h = trimmed(qgetenv("HOME"));
    return h.startsWith('/') && isFolder(h) ? h : QByteArray("/");
}

void tell(const QString& text) { Ui().messageBox(text, AppTitle(), Buttons::Ok, Icon::Exclamation); }

} // namespace

FileChooser::FileChooser(Mode mode, const FileDialog& dialog, QWidget* parent) : QDialog(parent), mode_(mode)
{
    setObjectName(QStringLiteral("fileChooser"));
    setWindowTitle(dialog.title.isEmpty() ? (mode == Mode::Open ? QStringLiteral("Open") : QStringLiteral("Save As"))
                                          : dialog.title);

    // "Name|pattern|Name|pattern", a pattern being "*.a" or "*.a;*.b"; "*.*" is every file.
    const QStringList parts = dialog.filter.split('|');
    // Titles and patterns come in pairs; a trailing title with no pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        Type t;
        t.title = parts[i];
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QByteArray pattern = fs_name::Bytes(p.trimmed());
            // An every-file pattern anywhere in the list wins: patterns gathered before it are
            // cleared, and those after it are not read.
            if (pattern == "*.*" || pattern == "*") {
                t.patterns.clear();
                break;
            }
            t.patterns.push_back(pattern);
        }
        typeList_.push_back(std::move(t));
    }
    // With no pairs at all there is still one type, which matches every file.
    if (typeList_.empty()) typeList_.push_back({QStringLiteral("All Files (*)"), {}});

    where_ = new QLabel(this);
    where_->setObjectName(QStringLiteral("folder"));
    where_->setTextFormat(Qt::PlainText);
    up_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogToParent), QString(), this);
    up_->setObjectName(QStringLiteral("up"));
    up_->setToolTip(QStringLiteral("Up One Level"));
    up_->setAutoDefault(false);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("files"));
    list_->setUniformItemSizes(true);
    // The dialog filters the list's keys so that Backspace and Enter are handled in eventFilter.
    list_->installEventFilter(this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    types_ = new QComboBox(this);
    types_->setObjectName(QStringLiteral("types"));
    for (const Type& t : typeList_) types_->addItem(t.title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(mode == Mode::Open ? QStringLiteral("&Open") : QStringLiteral("&Save"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Look in:"), this), 0, 0);
    layout->addWidget(where_, 0, 1);
    layout->addWidget(up_, 0, 2);
    layout->addWidget(list_, 1, 0, 1, 3);
    auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
    nameLabel->setBuddy(name_);
    layout->addWidget(nameLabel, 2, 0);
    layout->addWidget(name_, 2, 1, 1, 2);
    auto* typeLabel = new QLabel(QStringLiteral("Files of &type:"), this);
    typeLabel->setBuddy(types_);
    layout->addWidget(typeLabel, 3, 0);
    layout->addWidget(types_, 3, 1, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    resize(560, 400);

    connect(up_, &QPushButton::clicked, this, [this] { Enter(parentOf(folder_)); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { activated(item); });
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { selected(); });
    // Typing breaks the link to the row: nameInFolder then goes by the typed text.
    connect(name_, &QLineEdit::textEdited, this, [this] { picked_.clear(); });
    connect(types_, &QComboBox::currentIndexChanged, this, [this] { fill(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &FileChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FileChooser::reject);

    // The proposed name may be a full path (a grammar's caption) or a bare name.
    QByteArray start = fs_name::Bytes(dialog.fileName);
    QByteArray folder = trimmed(fs_name::Bytes(dialog.initialFolder));
    // A full path overrides the initial folder: "/x" gives the folder "/" and the name "x", "/a/b"
    // gives "/a" and "b".
    if (start.contains('/')) {
        const qsizetype slash = start.lastIndexOf('/');
        folder = slash == 0 ? QByteArray("/") : start.left(slash);
        start = start.mid(slash + 1);
    }
    // A relative or missing folder falls back to the home folder.
    if (!folder.startsWith('/') || !isFolder(folder)) folder = home();
    folder_ = folder;
    fill();
    // Set after fill, which does not select a row, so selected() does not overwrite the proposed
    // name.
    picked_ = start;
    name_->setText(fs_name::Shown(start));
    name_->setFocus();
}

// The folder is opened only to test that it can be read; on failure folder_ and the list stay as
// they were.
bool FileChooser::Enter(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir) {
        tell(fs_name::Shown(folder) + QStringLiteral("\r\nThis folder cannot be opened."));
        return false;
    }
    ::closedir(dir);
    // Kept without a closing slash, which the up button's "/" comparison in fill and the Backspace
    // key rely on.
    folder_ = trimmed(folder);
    fill();
    return true;
}

// entries_ holds every name in the folder, hidden and unmatched ones included. The list shows a
// subset, and each item keeps its index into entries_, so both are rebuilt together here.
void FileChooser::fill()
{
    entries_.clear();
    if (DIR* dir = ::opendir(folder_.constData())) {
        const int fd = ::dirfd(dir);
        while (const dirent* e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            if (name == "." || name == "..") continue;
            struct stat st {};
            // A link to a folder is entered as one.
            const bool folder = ::fstatat(fd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
            entries_.push_back({name, fs_name::Shown(name), folder});
        }
        ::closedir(dir);
    }
    // Folders first, each group by the name as read, case aside.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) return a.folder;
        const int c = a.shown.compare(b.shown, Qt::CaseInsensitive);
        // Names equal but for case are then ordered by their bytes, so "A" and "a" always sort the
        // same way.
        return c != 0 ? c < 0 : a.name < b.name;
    });

    where_->setText(fs_name::Shown(folder_));
    up_->setEnabled(folder_ != "/");
    list_->clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        // Hidden names are the system's and the program's own temporaries.
        if (e.name.startsWith('.') || (!e.folder && !matches(e.name))) continue;
        auto* item = new QListWidgetItem(e.folder ? folderIcon : fileIcon, e.shown, list_);
        item->setData(Qt::UserRole, static_cast<qulonglong>(i));
    }
    // NoUpdate makes the row current without selecting it, so no selection signal refills the name
    // field.
    if (list_->count() > 0) list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

bool FileChooser::matches(const QByteArray& name) const
{
    const int t = types_->currentIndex();
    // An index out of range, or a type without patterns, lets every file through.
    if (t < 0 || t >= static_cast<int>(typeList_.size()) || typeList_[t].patterns.empty()) return true;
    for (const QByteArray& p : typeList_[t].patterns)
        if (::fnmatch(p.constData(), name.constData(), 0) == 0) return true;
    return false;
}

void FileChooser::selected()
{
    QListWidgetItem* item = list_->currentItem();
    // Only a selected row counts, not the merely current one that fill sets.
    if (!item || !item->isSelected()) return;
    const Entry& e = entries_[item->data(Qt::UserRole).toULongLong()];
    // Selecting a folder leaves the name field as it is.
    if (e.folder) return;
    picked_ = e.name;
    name_->setText(e.shown);
}

void FileChooser::activated(QListWidgetItem* item)
{
    if (!item) return;
    const Entry& e = entries_[item->data(Qt::UserRole).toULongLong()];
    if (e.folder) {
        // Focus goes back to the name field only when the folder could be entered.
        if (Enter(join(folder_, e.name))) name_->setFocus();
        return;
    }
    picked_ = e.name;
    name_->setText(e.shown);
    // Activating a file takes it as the answer at once, through the same checks as the Ok button.
    accept();
}

std::optional<QByteArray> FileChooser::nameInFolder(const QString& text)
{
    // The row it was filled from, then the typed bytes themselves, then a single name that
    // reads as typed (a name that is not UTF-8 cannot be typed as its bytes).
    if (!picked_.isEmpty() && fs_name::Shown(picked_) == text) return picked_;
    const QByteArray typed = fs_name::Bytes(text);
    std::vector<const Entry*> alike;
    for (const Entry& e : entries_) {
        // An exact byte match wins over names that only display alike.
        if (e.name == typed) return typed;
        if (e.shown == text) alike.push_back(&e);
    }
    // A single display match stands for its bytes, e.g. a name with an invalid byte shown with a
    // replacement character.
    if (alike.size() == 1) return alike.front()->name;
    if (alike.size() > 1) {
        tell(QStringLiteral("Several names in ") + fs_name::Shown(folder_) + QStringLiteral(" read as ") + text +
             QStringLiteral(".\r\nChoose one in the list."));
        return std::nullopt;
    }
    // No match: the typed bytes as a new name, which Save may create and Open then rejects as not
    // found.
    return typed;
}

void FileChooser::accept()
{
    const QString text = name_->text();
    // With an empty name, Ok only enters a selected folder and never closes the dialog.
    if (text.isEmpty()) {
        // Enter on a selected folder opens it.
        QListWidgetItem* item = list_->currentItem();
        if (item && item->isSelected()) activated(item);
        return;
    }
    QByteArray path;
    if (text.contains('/')) {
        // Written as the grammar's caption will be: without "." parts or doubled "/".
        path = trimmed(fs_name::Bytes(fs_name::Absolute(text, fs_name::Text(folder_))));
    } else {
        const auto name = nameInFolder(text);
        if (!name) return;
        path = join(folder_, *name);
    }
    // A name that is a folder is entered rather than returned, and the field is cleared only when
    // the folder could be read.
    if (isFolder(path)) {
        if (Enter(path)) {
            picked_.clear();
            name_->clear();
        }
        return;
    }
    finish(path);
}

// chosen_ is set only here, after every check has passed.
void FileChooser::finish(const QByteArray& path)
{
    const QByteArray folder = parentOf(path);
    if (!isFolder(folder)) {
        tell(fs_name::Shown(folder) + QStringLiteral("\r\nThe folder does not exist."));
        return;
    }
    // Open needs the path to exist (by lstat); Save asks before replacing, and a No keeps the
    // dialog open.
    if (mode_ == Mode::Open && !exists(path)) {
        tell(fs_name::Shown(path) + QStringLiteral("\r\nFile not found.\r\nCheck the file name and try again."));
        return;
    }
    if (mode_ == Mode::Save && exists(path) &&
        Ui().messageBox(fs_name::Shown(path) + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
                        windowTitle(), Buttons::YesNo, Icon::Exclamation) != Yes)
        return;
    chosen_ = path;
    QDialog::accept();
}

bool FileChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Backspace) {
            // Backspace in the root is still consumed, doing nothing.
            if (folder_ != "/") Enter(parentOf(folder_));
            return true;
        }
        // Taken here: the list would pass the key on to the dialog's default button too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activated(list_->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QByteArray> ChooseFile(FileChooser::Mode mode, const FileDialog& dialog, QWidget* parent)
{
    FileChooser chooser(mode, dialog, parent);
    // On cancel the chooser's chosen_ stays empty, and nullopt is returned instead.
    if (dialogs::Modal().Run(chooser) != QDialog::Accepted) return std::nullopt;
    return chooser.Chosen();
}

} // namespace ui
