#include "app/main_window.h"

namespace vt {

void MainWindow::wireEdit() {}

// Edit mode is not in the program yet: a double click on the grid does nothing more.
void MainWindow::EnterEdit() {}

}  // namespace vt
