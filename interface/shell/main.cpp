// The window program Tamberlix.
#include <QApplication>

#include "frmMain.h"
#include "fs_name.h"
#include "large_pages.h"
#include "module_main.h"

int main(int argc, char* argv[])
{
    StartOnLargePageHeap(argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamberlix"));
    // The file names as the file system's bytes, which need not be UTF-8.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << fs_name::Text(QByteArray(argv[i]));
    ModuleMain::ProgramState state;
    Workspace ws(state, nullptr);
    ModuleMain::Main(ws, arguments);
    return QApplication::exec();
}
