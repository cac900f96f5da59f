#include "app/main_window.h"

namespace vt {

void MainWindow::wireSearch() {}

}  // namespace vt
