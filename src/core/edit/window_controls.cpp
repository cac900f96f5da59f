// Enabling and disabling a whole window, menus included, for edit mode.

#include <algorithm>

#include "app/app.h"

namespace vt {

void MainWindow::DisableControls(forms::Window& window, const std::string& exception) {
    ui().DoEvents();
    const std::string& keep = exception.empty() ? window.name() : exception;
    for (forms::Control* c : window.controls())
        if (c->name() != keep) c->setEnabled(false);
}

void MainWindow::EnableControls(forms::Window& window, const std::string& exception) {
    const std::string& keep = exception.empty() ? window.name() : exception;
    for (forms::Control* c : window.controls()) {
        if (c->name() == keep) continue;
        // Commands not in the program yet stay disabled.
        if (&window == this && std::find(notYetAvailable_.begin(), notYetAvailable_.end(), c) !=
                                   notYetAvailable_.end())
            continue;
        c->setEnabled(true);
    }
    if (&window == this) updateUndoMenu();
}

}  // namespace vt
