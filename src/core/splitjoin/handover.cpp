// The planner's hand-over to the next windows: its Split button shows the window
// that chooses the parts' base name, its Join button the window that chooses the
// files to join. Until those windows exist, both do nothing.

#include "app/app.h"

namespace vt {

void App::showSplitTarget() {}

void App::showJoinSelection() {}

}  // namespace vt
