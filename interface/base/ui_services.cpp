// The Qt implementation of the services that tests script.
#include "ui_services.h"

#include "file_chooser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {
namespace {

// The active window may be null, and then the dialogs have no parent.
QWidget* owner() { return QApplication::activeWindow(); }

class QtUiServices final : public UiServices {
public:
    // Started when the services are built, so tickCount counts milliseconds from then.
    QtUiServices() { clock_.start(); }

    Answer messageBox(const QString& text, const QString& title, Buttons buttons, Icon icon) override
    {
        QMessageBox box(owner());
        box.setWindowTitle(title);
        // Texts carry grammar names such as "<S>" or "<B>": never read as markup.
        box.setTextFormat(Qt::PlainText);
        QString shown = text;
        // CR LF becomes LF, so a line break is not shown as two.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        box.setText(shown);
        switch (icon) {
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::None:
            break;
        }
        switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Yes;
        case QMessageBox::No:
            return No;
        case QMessageBox::Cancel:
            return Cancel;
        default:
            // Any other result, such as a box closed without choosing a button, is Ok for a box
            // with only Ok and Cancel for every other box.
            return buttons == Buttons::Ok ? Ok : Cancel;
        }
    }

    std::optional<QByteArray> openFileName(const FileDialog& d) override
    {
        return ChooseFile(FileChooser::Mode::Open, d, owner());
    }

    std::optional<QByteArray> saveFileName(const FileDialog& d) override
    {
        return ChooseFile(FileChooser::Mode::Save, d, owner());
    }

    bool printDialog(QPrinter& printer, const QString& title, bool selection) override
    {
        QPrintDialog dialog(&printer, owner());
        dialog.setWindowTitle(title);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
        // With `selection` the dialog also opens with the selection range already chosen.
        if (selection) dialog.setPrintRange(QAbstractPrintDialog::Selection);
        return dialog.exec() == QDialog::Accepted;
    }

    std::int64_t tickCount() override { return clock_.elapsed(); }
    void processEvents() override { QApplication::processEvents(); }

private:
    QElapsedTimer clock_;
};

std::unique_ptr<UiServices>& current()
{
    // One instance for the whole program, replaced only through SetUi.
    static std::unique_ptr<UiServices> services;
    return services;
}

} // namespace

UiServices& Ui()
{
    auto& s = current();
    // Built on first use; after SetUi(nullptr) the next call builds the Qt services again.
    if (!s) s = std::make_unique<QtUiServices>();
    return *s;
}

void SetUi(std::unique_ptr<UiServices> services) { current() = std::move(services); }

// The same title names the native settings store in Settings.
QString AppTitle() { return QStringLiteral("Tamberlix"); }

} // namespace ui
