// The selection in the main window: a left press on a byte's cell selects it,
// Shift+press and a drag extend it from the anchor, a press on the window background
// outside the grids clears it, Escape clears it (grid_input.cpp). It is held as
// offsets, so it stays across scrolls; the grid shows it as an overlay of its cells,
// drawn with every pass and hidden in edit mode.

#include "app/app.h"
#include "chunk/mark_rules.h"
#include "cursor/selection.h"
#include "forms/keys.h"

namespace vt {

using namespace forms;

namespace {

bool inside(const Control& c, double x, double y) {
    return x >= c.left() && x < c.left() + c.width() && y >= c.top() && y < c.top() + c.height();
}

bool editing(const MainWindow& f) {
    return f.st.InputPending && f.edit.caption() == "Save";
}

}  // namespace

void MainWindow::SelectBytes(std::int64_t start, std::int64_t length) {
    const cursor::Range r = cursor::Bounded({start, length}, st.FileLength);
    st.SelStart = r.start;
    st.SelLength = r.length;
    selAnchor_ = r.start;
    // The caret a box had before no longer claims Delete and Insert: they act on this.
    forgetUserCaret();
    paintSelection(st.LastDrawnStart);
    app.inspector.Follow();
}

void MainWindow::paintSelection(std::int64_t windowStart) {
    if (st.FileName.empty() || editing(*this)) {
        tabe.setSelectedCells({});
        return;
    }
    tabe.setSelectedCells(cursor::OverlayCells({st.SelStart, st.SelLength}, windowStart,
                                               st.FileLength, tabe.rows(), tabe.cols()));
}

void MainWindow::selectionPress(int Shift, double X, double Y) {
    if (st.FileName.empty() || editing(*this)) return;
    const std::optional<cursor::Cell> cell = cursor::CellAt(tabe, X, Y);
    if (!cell) {
        // The heading above the grid is part of it, not background.
        if (!inside(tabe, X, Y) && !inside(Ruler, X, Y)) SelectBytes(0, 0);
        return;
    }
    // The bytes the user sees: while a box holds typing, the grid shows the window
    // last drawn, whatever ShowStart says.
    const std::optional<std::int64_t> b =
        cursor::ByteOfCell(*cell, st.LastDrawnStart, st.FileLength);
    if (!b) return;
    const std::int64_t anchor = (Shift & vbShiftMask) && st.SelLength > 0 ? selAnchor_ : *b;
    const cursor::Range r = cursor::Span(anchor, *b);
    SelectBytes(r.start, r.length);
    selAnchor_ = anchor;
    selDragging_ = true;
}

void MainWindow::selectionDrag(int Button, double X, double Y) {
    if (!selDragging_) return;
    if (!(Button & vbLeftButton) || editing(*this)) {
        selDragging_ = false;
        return;
    }
    const std::optional<cursor::Cell> cell = cursor::CellAt(tabe, X, Y);
    if (!cell) return;
    const std::optional<std::int64_t> b =
        cursor::ByteOfCell(*cell, st.LastDrawnStart, st.FileLength);
    if (!b) return;
    const std::int64_t anchor = selAnchor_;
    const cursor::Range r = cursor::Span(anchor, *b);
    if (r == cursor::Range{st.SelStart, st.SelLength}) return;
    SelectBytes(r.start, r.length);
    selAnchor_ = anchor;
}

void MainWindow::selectionRelease() {
    selDragging_ = false;
}

void MainWindow::Form_MouseMove(int Button, int, double X, double Y) {
    selectionDrag(Button, X, Y);
}

void MainWindow::Form_MouseUp(int Button, int, double, double) {
    if (Button == vbLeftButton) selectionRelease();
}

void MainWindow::popmsel_Click() {
    if (app.refuseWhileBusy() || !selectionReadyFor("mark as the Chunk")) return;
    chunk::Marks m{st.MarkStart, st.MarkEnd};
    m = chunk::StartEntry(m, st.SelStart, st.FileLength);
    m = chunk::EndEntry(m, st.SelStart + st.SelLength - 1, st.FileLength);
    st.MarkStart = m.start;
    st.MarkEnd = m.end;
    RefreshShowWindow();
}

bool MainWindow::selectionReadyFor(const std::string& command) {
    if (st.FileName.empty()) return false;
    const cursor::Range sel = cursor::Bounded({st.SelStart, st.SelLength}, st.FileLength);
    if (sel.length > 0) return true;
    ui().MsgBox("No bytes are selected. Click the first byte to " + command +
                    ", then Shift+click or drag to the last.",
                vbOKOnly, "Vantrope");
    return false;
}

}  // namespace vt
