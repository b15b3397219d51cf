// Under a real X server: the options dialog (its first and last page), the About box and the
// file dialog (in a folder with a name that is not UTF-8) are shown over the main window and
// screenshots of them are saved. Exit code 0 when every picture
// was saved and shows more than one colour.
#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>

#include "file_chooser.h"
#include "frmAbout.h"
#include "frmGrammar.h"
#include "frmMain.h"
#include "frmOptions.h"
#include "fs_name.h"
#include "modal.h"
#include "module_main.h"
#include "settings.h"
#include "support/under_x.h"

namespace {

int failures = 0;

void waitExposed(QWidget* w)
{
    under_x::WaitExposed(w);
    // Let the first paint finish.
    for (int k = 0; k < 10; ++k) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void shoot(QWidget* w, const QString& file)
{
    const QPixmap pixmap = w->screen()->grabWindow(w->winId());
    const QImage image = pixmap.toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 3; y += 7)
        for (int x = 0; x < image.width() && colours.size() < 3; x += 7) colours.insert(image.pixel(x, y));
    const bool saved = pixmap.save(file);
    std::printf("%s: %dx%d, %s\n", qPrintable(file), pixmap.width(), pixmap.height(), saved ? "saved" : "NOT saved");
    if (!saved || colours.size() < 2) ++failures;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s folder-for-screenshots\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir store;
    SetAppSettings(std::make_unique<Settings>(store.filePath("settings.ini")));
    if (!under_x::OnXServer()) return 1;

    auto modal = std::make_unique<dialogs::ScriptedModal>();
    modal->script = [&folder](QDialog& d) {
        d.show();
        waitExposed(&d);
        if (auto* options = qobject_cast<frmOptions*>(&d)) {
            shoot(&d, folder + "/tamberlix_options.png");
            options->tbsOptions->setCurrentIndex(options->tbsOptions->count() - 1);
            waitExposed(&d);
            shoot(&d, folder + "/tamberlix_options_fonts.png");
            options->cmdCancel_Click();
        } else if (auto* about = qobject_cast<frmAbout*>(&d)) {
            shoot(&d, folder + "/tamberlix_about.png");
            about->cmdOK_Click();
        } else if (auto* chooser = qobject_cast<ui::FileChooser*>(&d)) {
            shoot(&d, folder + "/tamberlix_file_dialog.png");
            chooser->reject();
        }
    };
    dialogs::SetModalRunner(std::move(modal));

    ModuleMain::ProgramState state;
    Workspace ws(state, nullptr);
    frmMain* w = ModuleMain::Main(ws, {});
    waitExposed(w);
    w->mnuToolsOptions_Click();
    w->mnuHelpAbout_Click();
    {
        // A folder named in Latin-1 bytes beside grammar files and a file of another type.
        const std::string root = store.path().toStdString();
        QDir(store.path()).mkdir(QStringLiteral("Zeta"));
        ::mkdir((root + "/gr\xE4mmar").c_str(), 0700);
        for (const char* name : {"/Expression.grm", "/caf\xE9.grm", "/notes.txt"})
            std::ofstream(root + name) << "<S> ::= a\n";
        ui::FileDialog d;
        d.title = QStringLiteral("Open");
        d.filter = QStringLiteral("Grammars (*.grm)|*.grm|All Files (*.*)|*.*");
        d.initialFolder = fs_name::Text(QByteArray::fromStdString(root));
        ui::ChooseFile(ui::FileChooser::Mode::Open, d, w);
    }
    if (ws.ActiveGrammar) ws.ActiveGrammar->MarkSaved();
    w->close();
    dialogs::SetModalRunner(nullptr);
    return failures == 0 ? 0 : 1;
}
