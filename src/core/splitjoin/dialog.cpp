/*
 * Asks for confirmation without waiting: Ask stores the command in app.f.Action and shows the
 * window, and a button or closing it later writes the answer to app.f.OK and hides it.
 */
#include "splitjoin/dialog.h"

#include "app/app.h"

namespace vt {

Dialog::Dialog(App& a) : Window(a.ui, "Dialog", "Are You sure ?"), app(a) {
    add(Warning);
    add(OKButton);
    add(CancelButton);
    Warning.move(240, 240, 4560, 1080);
    OKButton.move(960, 1500, 1215, 375);
    CancelButton.move(2865, 1500, 1215, 375);
    move(0, 0, 5160, 2100 + 690);
    OKButton.isDefault = true;
    CancelButton.isCancel = true;

    // The handlers hold this, so the window must stay at one address while they can run.
    OKButton.Click = [this] { OKButton_Click(); };
    CancelButton.Click = [this] { CancelButton_Click(); };
    // Closing the window without an answer declines, as Cancel does.
    Unload = [this] { CancelButton_Click(); };
}

void Dialog::Ask(const std::string& action, const std::string& question) {
    app.f.Action = action;
    Warning.setCaption(question);
    Show();
}

void Dialog::OKButton_Click() {
    app.f.OK = true;
    Hide();
}

void Dialog::CancelButton_Click() {
    app.f.OK = false;
    Hide();
}

}  // namespace vt
