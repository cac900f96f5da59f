// Save As and Save Chunk: the menu commands record the range to save and the mode
// in the Save dialog and show it; the dialog does the rest.

#include "app/app.h"

namespace vt {

void MainWindow::wireSave() {
    sav.Click = [this] { sav_Click(); };
    sachnk.Click = [this] { sachnk_Click(); };
    sachnk2.Click = [this] { sachnk_Click(); };
}

void MainWindow::sav_Click() {
    if (st.FileName.empty() || app.refuseWhileBusy()) return;
    Saver& saver = app.saver;
    saver.st = 0;
    saver.en = st.FileLength - 1;
    saver.setCaption(Saver::kSaveAsCaption);
    saver.Show();
}

void MainWindow::sachnk_Click() {
    if (st.FileName.empty() || app.refuseWhileBusy()) return;
    Saver& saver = app.saver;
    saver.st = st.MarkStart;
    saver.en = st.MarkEnd;
    saver.setCaption("Save Chunk from  " + std::to_string(st.MarkStart) + " to  " +
                     std::to_string(st.MarkEnd));
    saver.ShownFor = st.OpenIdentity;
    saver.Show();
}

}  // namespace vt
