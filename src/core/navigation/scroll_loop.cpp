#include "app/app.h"

namespace vt {

void MainWindow::ScrollLoop() {
    const std::int64_t highest = std::max<std::int64_t>(0, st.FileLength - kShowBytes);
    st.ShowStart = std::clamp<std::int64_t>(st.ShowStart + st.ScrollStep, 0, highest);
    VSB.setTop(static_cast<double>(st.ShowStart) * DScroll);
    DrawPass();
}

}  // namespace vt
