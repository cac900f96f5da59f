// The main window's side of the file dialogs: File, Open and the Open dialog as
// the first window of a start-up without a file.

#include "app/app.h"

namespace vt {

void MainWindow::wireDialogs() {
    opn.Click = [this] { opn_Click(); };
}

void MainWindow::opn_Click() {
    Loader& loader = app.loader;
    // While a file is open the dialog starts in its folder (or the one browsed last).
    if (!st.FileName.empty()) loader.pointAt(st.CurrentDir);
    closeSplitPlanner();
    loader.Show();
}

void MainWindow::LoaderStartupDuty() {
    app.loader.pointAt(st.CurrentDir);
    app.loader.Show();
}

}  // namespace vt
