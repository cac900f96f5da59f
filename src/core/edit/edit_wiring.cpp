/*
 * Binds the edit buttons and grid events to this window's handlers, each capturing the window by
 * pointer.
 */
#include "app/main_window.h"

namespace vt {

void MainWindow::wireEdit() {
    edit.Click = [this] { edit_Click(); };
    Cancel.Click = [this] { Cancel_Click(); };
    popedit.Click = [this] { popedit_Click(); };
    tabe.RowColChange = [this] { tabe_RowColChange(); };
    tabe.KeyPress = [this](int& k) { typeIntoGrid(k); };
}

}  // namespace vt
