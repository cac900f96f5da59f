#include "app/app.h"

namespace vt {

namespace {

/// Focus in the box with all of its text selected, so that typing replaces it.
void focusAndSelectAll(forms::TextBox& box) {
    box.SetFocus();
    box.select(0, static_cast<int>(box.text().size()));
}

}  // namespace

void MainWindow::menufind_Click() {
    if (Find.enabled()) Find_Click();
}

void MainWindow::menufindtext_Click() {
    focusAndSelectAll(Atext);
}

void MainWindow::menufindall_Click() {
    app.findAll.Run();
}

void MainWindow::menugoto_Click() {
    app.goToOffset.Open();
}

}  // namespace vt
