#include "app/progform.h"

namespace vt {

Progform::Progform(forms::UiServices& services) : Window(services, "Progform", "Work in progress") {
    add(Lab);
    add(Bar);
    add(Cancel);
    // Room for the five lines of the search's label above the bar.
    Lab.move(120, 120, 5520, 1500);
    Bar.move(120, 1740, 5520, 300);
    Cancel.move(2280, 2160, 1200, 375);
    Cancel.isCancel = true;  // Escape cancels too
    move(0, 0, 6000, 2535 + 690);
    Cancel.Click = [this] { Cancel_Click(); };
    // Closing the window asks for what Cancel asks; the operation hides it when it ends.
    Unload = [this] { Cancel_Click(); };
}

void Progform::Cancel_Click() {
    // Only a running operation shows the window; a Cancel that reaches it hidden (a
    // key the platform still delivers there) would stop the next command unasked.
    if (!visible()) return;
    Break = true;
}

}  // namespace vt
