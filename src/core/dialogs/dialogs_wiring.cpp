#include "app/main_window.h"

namespace vt {

void MainWindow::wireDialogs() {}

void MainWindow::LoaderStartupDuty() {}

}  // namespace vt
