// The split and join executor's dispatcher: Timer1 of the main window calls it
// every 100 ms. It runs a confirmed command (Action once OK is set); until the
// executor is built there is none to run.

#include "app/app.h"

namespace vt {

void MainWindow::Timer1_Timer() {}

}  // namespace vt
