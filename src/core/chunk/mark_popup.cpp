// The mark items of the grid's popup menu. They act on the byte under the cell of
// the right click that opened the menu (MSrow, MScol), whatever is being typed;
// their refresh draws nothing while a box holds typed input. The byte is the one
// the cell shows: while the grid is frozen, ShowStart may already have moved on
// unseen, so the window last drawn is the one the user clicked in.

#include "app/app.h"
#include "chunk/mark_rules.h"

namespace vt {

namespace {

void setMarks(MainWindow& f, chunk::Marks m) {
    f.st.MarkStart = m.start;
    f.st.MarkEnd = m.end;
    f.RefreshShowWindow();
}

chunk::Marks marksOf(const EditorState& st) {
    return {st.MarkStart, st.MarkEnd};
}

}  // namespace

void MainWindow::popmstart_Click() {
    if (app.refuseWhileBusy()) return;
    const std::int64_t b = chunk::ByteUnderCell(st.LastDrawnStart, MSrow, MScol);
    setMarks(*this, chunk::MarkStartAt(marksOf(st), b, st.FileLength));
}

void MainWindow::popmend_Click() {
    if (app.refuseWhileBusy()) return;
    const std::int64_t b = chunk::ByteUnderCell(st.LastDrawnStart, MSrow, MScol);
    setMarks(*this, chunk::MarkEndAt(marksOf(st), b, st.FileLength));
}

void MainWindow::popmdefault_Click() {
    if (app.refuseWhileBusy()) return;
    setMarks(*this, chunk::DefaultMarks(st.FileLength));
}

}  // namespace vt
