/*
 * Builds one isolated program for each test and takes it apart again. SetUp installs scripted
 * message and file services, a scripted modal runner and settings on a settings.ini file, all in a
 * fresh work folder. It keeps raw pointers to the scripted objects while the program-wide setters
 * own them. Start runs Main and points the current directory and the untitled folder at that same
 * work folder. TearDown reverses these steps, and it removes the folder last.
 */
#include "shell_fixture.h"

#include <QApplication>
#include <QDir>
#include <fstream>
#include <sstream>

#include "engine_binding.h"
#include "frmSplash2.h"
#include "workspace_state.h"

void ShellTest::SetUp()
{
    folder_ = std::make_unique<test_support::WorkFolder>("shell");
    iniFile_ = QString::fromStdString((folder_->Path() / "settings.ini").string());
    auto scripted = std::make_unique<ScriptedUi>();
    // The pointer is taken before the move; it stays valid until SetUi(nullptr) in TearDown.
    ui_ = scripted.get();
    ui::SetUi(std::move(scripted));
    auto modal = std::make_unique<dialogs::ScriptedModal>();
    modal_ = modal.get();
    dialogs::SetModalRunner(std::move(modal));
    SetAppSettings(std::make_unique<Settings>(iniFile_));
}

void ShellTest::Start(const QStringList& arguments)
{
    main_ = ModuleMain::Main(ws_, arguments);
    // The log and any relative file go to this test's own folder.
    QDir::setCurrent(QString::fromStdString(folder_->Path().string()));
    ws_.UntitledWorkFolder = QString::fromStdString(folder_->Path().string());
}

void ShellTest::TearDown()
{
    // A splash still fading from this test's start goes with it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmSplash2*>(w)) w->close();
    if (frmMain* m = main_) {
        // Nothing is to be asked on the way out.
        for (int k = 1; k <= ws_.GrammarCount; ++k)
            if (frmGrammar* g = ws_.GrammarAt(k)) g->MarkSaved();
        m->close();
        delete m;
    }
    // Pending events run while the scripted services are still installed, before they are cleared.
    QApplication::processEvents();
    ui::SetUi(nullptr);
    dialogs::SetModalRunner(nullptr);
    SetAppSettings(nullptr);
    folder_.reset();
}

QString ShellTest::Path(const std::string& name) const
{
    return QString::fromStdString((folder_->Path() / name).string());
}

QString ShellTest::WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(folder_->Path() / name, std::ios::binary) << bytes;
    return Path(name);
}

std::string ShellTest::ReadFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int ShellTest::OpenGrammars() const
{
    int n = 0;
    // Grammar slots run from 1 to GrammarCount, and a slot with no window is not counted.
    for (int k = 1; k <= ws_.GrammarCount; ++k)
        if (ws_.GrammarAt(k)) ++n;
    return n;
}
