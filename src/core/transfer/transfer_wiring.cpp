/*
 * Connects the transfer menu entries and controls to their MainWindow handlers, and opens the
 * checksums unless the busy check refuses.
 */
#include "app/app.h"

namespace vt {

// Handlers capture this, so the window must stay at its address while a Click can still fire.
void MainWindow::wireTransfer() {
    cop.Click = [this] { cop_Click(); };
    Cut.Click = [this] { Cut_Click(); };
    Paste.Click = [this] { Paste_Click(); };
    menucopy.Click = [this] { menucopy_Click(); };
    menucut.Click = [this] { menucut_Click(); };
    menupasteBMS.Click = [this] { menupasteBMS_Click(); };
    menupasteAMS.Click = [this] { menupasteAMS_Click(); };
    menuappend.Click = [this] { menuappend_Click(); };
    menucopyhex.Click = [this] { menucopyhex_Click(); };
    menupastehex.Click = [this] { menupastehex_Click(); };
    menuchecksums.Click = [this] { menuchecksums_Click(); };
}

// No test for an open file here, unlike sav_Click: ShowChecksums is also reached when FileName is
// empty.
void MainWindow::menuchecksums_Click() {
    if (app.refuseWhileBusy()) return;
    app.checksums.ShowChecksums();
}

}  // namespace vt
