// The small windows the shell opens: splash, options, About and the syntax-error window. The
// modal ones run through dialogs::Modal() (modal.h), which tests script.
#pragma once

#include <functional>
#include <string>

#include "workspace_state.h"

class QWidget;

namespace dialogs {

void ShowSplash();
void UnloadSplash();
// Closes the splash at once, its fade cut short.
void CloseSplash();
// Reads the stored options and applies them over the start values.
void OptionsInit(ProgramState& state);
// Shows the options dialog modally, owned by `owner`; applied(fontsChanged) runs for each
// Apply, after the options are set and before the grammars follow them.
void ShowOptions(Workspace& ws, QWidget* owner, const std::function<void(bool fontsChanged)>& applied);
// Empties the options dialog's control lists before the program ends.
void RemoveOptCollection();
void ShowAbout(QWidget* owner);
// The modal window that shows a reader's syntax-error text.
void ShowErrorWindow(Workspace& ws, QWidget* owner, const std::string& errorText);

} // namespace dialogs
