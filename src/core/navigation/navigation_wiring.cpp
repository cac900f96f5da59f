#include "app/main_window.h"

namespace vt {

void MainWindow::wireNavigation() {
    MenuNAcc.Click = [this] { MenuNAcc_Click(); };
    MenuA2X.Click = [this] { MenuA2X_Click(); };
    MenuA4X.Click = [this] { MenuA4X_Click(); };
    MenuA8X.Click = [this] { MenuA8X_Click(); };
    MenuA16X.Click = [this] { MenuA16X_Click(); };
}

}  // namespace vt
