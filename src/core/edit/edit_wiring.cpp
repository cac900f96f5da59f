#include "app/main_window.h"

namespace vt {

void MainWindow::wireEdit() {}

}  // namespace vt
