/*
 * Connects the main window's mouse and menu events to their handlers. Delete runs at once and
 * leaves the checks to DeleteSelection; insert and fill check first, then hand over to Ask.
 */
#include "app/app.h"

namespace vt {

void MainWindow::wireCursor() {
    MouseMove = [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); };
    MouseUp = [this](int b, int s, double x, double y) { Form_MouseUp(b, s, x, y); };
    menudelete.Click = [this] { menudelete_Click(); };
    menuinsbytes.Click = [this] { menuinsbytes_Click(); };
    menufill.Click = [this] { menufill_Click(); };
    popmsel.Click = [this] { popmsel_Click(); };
}

void MainWindow::menudelete_Click() {
    DeleteSelection();
}

void MainWindow::menuinsbytes_Click() {
    // No selection is required here, because InsertBytes can fall back to ShowStart.
    if (st.FileName.empty() || app.refuseWhileBusy() || refuseReadOnly()) return;
    app.insertBytes.Ask();
}

void MainWindow::menufill_Click() {
    if (app.refuseWhileBusy() || refuseReadOnly() || !selectionReadyFor("fill")) return;
    app.fillSelection.Ask();
}

}  // namespace vt
