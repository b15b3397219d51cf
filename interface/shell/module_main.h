// Start-up of the window program. The state lives in the base (program_state.h) and the
// workspace (workspace_state.h); the caller owns both and hands them in.
#pragma once

#include <QStringList>

#include "workspace_state.h"

class frmMain;

namespace ModuleMain {

// The program's start procedure; returns the main window, shown, which closes itself away.
// ws must outlive it. The arguments are the command line without the program's name.
frmMain* Main(Workspace& ws, const QStringList& arguments);

} // namespace ModuleMain
