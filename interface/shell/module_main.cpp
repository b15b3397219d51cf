// Start-up.
#include "module_main.h"

#include <QDir>

#include "dialogs.h"
#include "frmMain.h"
#include "fs_name.h"
#include "recent_files.h"

namespace ModuleMain {

frmMain* Main(Workspace& ws, const QStringList& arguments)
{
    dialogs::ShowSplash();
    auto* main = new frmMain(ws);
    main->setAttribute(Qt::WA_DeleteOnClose);
    // The program's own folder is current before the command-line file is read, so that a
    // relative name means the same as it did in the folder the program was started from.
    const QString startFolder = QDir::currentPath();
    QStringList absolute;
    for (const QString& a : arguments) absolute << (a.trimmed().isEmpty() ? a : fs_name::Absolute(a, startFolder));
    main->MDIForm_Load(absolute.join(' '));
    dialogs::UnloadSplash();
    QDir::setCurrent(ProgramFolder());
    LoadRecentFileMenu(main->mnuRecentFile);
    ws.State.find.FindDirection = 1;
    return main;
}

} // namespace ModuleMain
