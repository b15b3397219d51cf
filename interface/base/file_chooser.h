// The file dialog of the program: a folder read as the file system's bytes, so that a name
// that is not UTF-8 is chosen and given back exactly (a dialog that decodes names before the
// program sees them loses such bytes for good).
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "ui_services.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ui {

class FileChooser final : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Open, Save };
    FileChooser(Mode mode, const FileDialog& dialog, QWidget* parent = nullptr);

    // The folder shown, as bytes, without a closing "/" (but "/" itself).
    const QByteArray& Folder() const { return folder_; }
    // Shows another folder; false, with a message, when it cannot be read.
    bool Enter(const QByteArray& folder);
    // The full name chosen, once the dialog was accepted.
    const QByteArray& Chosen() const { return chosen_; }

    QListWidget* List() const { return list_; }
    QLineEdit* NameField() const { return name_; }
    QComboBox* Types() const { return types_; }

    // Takes the name field (or the folder selected in the list) as the answer, or enters the
    // folder it names.
    void accept() override;

private:
    struct Entry {
        QByteArray name;
        QString shown;
        bool folder = false;
    };
    struct Type {
        QString title;
        std::vector<QByteArray> patterns; // empty: every file
    };

    void fill();
    bool matches(const QByteArray& name) const;
    void activated(QListWidgetItem* item);
    void selected();
    // The bytes the name field means in the folder shown; nullopt after a message.
    std::optional<QByteArray> nameInFolder(const QString& text);
    void finish(const QByteArray& path);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Mode mode_;
    QByteArray folder_;
    QByteArray picked_; // the entry the name field was last filled from
    QByteArray chosen_;
    std::vector<Entry> entries_;
    std::vector<Type> typeList_;
    QLabel* where_ = nullptr;
    QListWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* types_ = nullptr;
    QPushButton* up_ = nullptr;
};

// Shows the chooser through the program's modal runner; nullopt when cancelled.
std::optional<QByteArray> ChooseFile(FileChooser::Mode mode, const FileDialog& dialog, QWidget* parent);

} // namespace ui
