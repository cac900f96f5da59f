#include "app/main_window.h"

namespace vt {

void MainWindow::wireChunk() {}

}  // namespace vt
