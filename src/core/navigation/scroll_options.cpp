// The Scroll Options menu: how many times a held press may double its step.

#include "app/app.h"

namespace vt {

namespace {

/// Sets the limit and moves the single check mark to its item.
void chooseAccel(MainWindow& f, int level) {
    f.st.ScrollAccel = level;
    forms::MenuItem* items[] = {&f.MenuNAcc, &f.MenuA2X, &f.MenuA4X, &f.MenuA8X, &f.MenuA16X};
    for (int i = 0; i < 5; ++i) items[i]->setChecked(i == level);
}

}  // namespace

void MainWindow::MenuNAcc_Click() {
    chooseAccel(*this, 0);
}
void MainWindow::MenuA2X_Click() {
    chooseAccel(*this, 1);
}
void MainWindow::MenuA4X_Click() {
    chooseAccel(*this, 2);
}
void MainWindow::MenuA8X_Click() {
    chooseAccel(*this, 3);
}
void MainWindow::MenuA16X_Click() {
    chooseAccel(*this, 4);
}

void MainWindow::ApplyScrollAccelMenu() {
    // A value outside 0 to 4 (an edited configuration) checks no item and is kept.
    if (st.ScrollAccel >= 0 && st.ScrollAccel <= 4) chooseAccel(*this, st.ScrollAccel);
}

}  // namespace vt
