/*
 * Connects the click on the inspector's menu entry to showing it.
 */
#include "app/app.h"

namespace vt {

void MainWindow::wireInspector() {
    menuinspector.Click = [this] { menuinspector_Click(); };
}

void MainWindow::menuinspector_Click() {
    app.inspector.ShowInspector();
}

}  // namespace vt
