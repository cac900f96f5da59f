// The planner's hand-over to the next windows: its Split button shows the window
// that chooses the parts' base name, its Join button the window that chooses the
// files to join.

#include "app/app.h"

namespace vt {

void App::showSplitTarget() {
    fsel.Show();
    fsel.setCaption("Split file: " + st.FileName + " in chunks of " +
                    std::to_string(divide.CHsize) + " Bytes");
    fsel.ActionB.setCaption("Split");
}

void App::showJoinSelection() {
    fjoin.Show();
}

}  // namespace vt
