// Grids: a QTableView over a GridModel, with the core's column widths and row
// height, no header sections, and no scroll bars when the cells fit. The view's
// own accessibility exposes every cell.
//
// 1. Cell changes come in bursts (a refresh rewrites about 1,100 cells); they only
//    mark the model dirty, and the host's flush tells the view once per frame. The
//    core hides and shows the grid around every fill; visibility is applied at the
//    flush too, so a pass never reaches Qt as a real hide and show.
// 2. View mode (the core grid disabled): the view keeps taking the mouse but selects
//    nothing; the cell under the pointer becomes the grid's mouse cell, and presses
//    and double clicks go to the window's handlers, as over a disabled control; so
//    does the wheel, once per whole notch.
// 3. Edit mode (enabled): clicks and the view's arrow keys move the core's current
//    cell (raising RowColChange); the core's moves come back as the view's current
//    index at the flush; typed characters reach the grid's KeyPress through the
//    host's key routing, never the view's keyboard search.

#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTableView>
#include <QWheelEvent>

#include "qt/binding.h"
#include "qt/form_host.h"
#include "qt/grid_model.h"
#include "qt/grid_painter.h"
#include "qt/key_map.h"
#include "qt/mouse_map.h"

namespace vt::qt {

using namespace forms;

namespace {

/// The table view with its own painting; typing never searches the cells.
class GridView : public QTableView {
  public:
    GridView(const Grid& grid, QWidget* parent) : QTableView(parent), painter_(grid) {}
    void keyboardSearch(const QString&) override {}

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(viewport());
        painter_.paint(p, *this, e->rect());
    }

  private:
    GridPainter painter_;
};

class GridBinding : public Binding {
  public:
    GridBinding(FormHost& host, Grid& grid, GridView* view)
        : Binding(host, grid, view), grid_(grid), view_(view) {
        model_ = new GridModel(grid, this);
        view->setModel(model_);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        for (QHeaderView* h : {view->horizontalHeader(), view->verticalHeader()}) {
            h->setMinimumSectionSize(1);
            h->setSectionResizeMode(QHeaderView::Fixed);
        }
        view->setFrameShape(QFrame::NoFrame);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->setTabKeyNavigation(false);
        view->setWordWrap(false);
        view->setTextElideMode(Qt::ElideNone);
        view->setCornerButtonEnabled(false);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->viewport()->setMouseTracking(true);
        view->viewport()->installEventFilter(this);
        view->viewport()->setAttribute(Qt::WA_NoMousePropagation);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { userMovedCursor(current); });
        connect(model_, &QAbstractItemModel::modelReset, this, [this] {
            // A reset makes the header sections anew, at their default sizes.
            layoutDirty_ = true;
            flush();
        });
    }

    void flush() override {
        if (layoutDirty_) applyLayout();
        if (cellsDirty_) model_->cellsChanged();
        if (visibleDirty_ && view_->isVisible() != grid_.visible())
            view_->setVisible(grid_.visible());
        if (cursorDirty_) applyCursor();
        layoutDirty_ = cellsDirty_ = visibleDirty_ = cursorDirty_ = false;
    }

  protected:
    void sync(Prop p) override {
        switch (p) {
            case Prop::Cells:
                // A pass rewrites a thousand cells; the first change schedules the flush.
                if (cellsDirty_) break;
                cellsDirty_ = true;
                host_.schedule(*this);
                break;
            case Prop::Visible:
                visibleDirty_ = true;
                host_.schedule(*this);
                break;
            case Prop::Selection:
                cursorDirty_ = true;
                host_.schedule(*this);
                break;
            case Prop::Items:
                // The shape must follow at once: the view may paint before the flush.
                model_->followShape();
                layoutDirty_ = true;
                cellsDirty_ = true;  // alignments
                host_.schedule(*this);
                break;
            case Prop::Geometry:
                Binding::sync(p);
                layoutDirty_ = true;
                host_.schedule(*this);
                break;
            case Prop::Enabled:
                // Never disabled in Qt: the mouse must keep working in view mode.
                view_->setFocusPolicy(grid_.enabled() ? Qt::StrongFocus : Qt::NoFocus);
                break;
            default:
                Binding::sync(p);
        }
    }

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                return mouse(static_cast<QMouseEvent*>(e));
            case QEvent::Wheel:
                return wheel(static_cast<QWheelEvent*>(e));
            default:
                return false;
        }
    }

  private:
    /// Column edges are rounded from the running total, so the columns fill the
    /// designed width exactly.
    void applyLayout() {
        const int cols = grid_.cols();
        double total = 0;
        int edge = 0, width = 0;
        for (int c = 0; c < cols; ++c) {
            total += grid_.colWidth(c);
            const int next = host_.toPx(total);
            view_->setColumnWidth(c, next - edge);
            edge = next;
        }
        width = edge;
        const int rowPx = std::max(1, host_.toPx(grid_.rowHeight()));
        view_->verticalHeader()->setDefaultSectionSize(rowPx);
        const QSize room = view_->maximumViewportSize();
        view_->setHorizontalScrollBarPolicy(width <= room.width() ? Qt::ScrollBarAlwaysOff
                                                                  : Qt::ScrollBarAsNeeded);
        view_->setVerticalScrollBarPolicy(
            rowPx * grid_.rows() <= room.height() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    }

    void applyCursor() {
        const QModelIndex want = model_->index(grid_.row(), grid_.col());
        if (view_->currentIndex() == want) return;
        Applying applying(applying_);
        view_->selectionModel()->setCurrentIndex(want, QItemSelectionModel::NoUpdate);
    }

    void userMovedCursor(const QModelIndex& current) {
        if (applying_ || !current.isValid() || !grid_.enabled()) return;
        grid_.setRowCol(current.row(), current.column());
        cursorDirty_ = true;  // the handler may have moved the cursor elsewhere
        host_.schedule(*this);
    }

    /// The cell under a viewport position, clamped to the grid.
    void trackMouseCell(QPoint p) {
        int r = view_->rowAt(p.y()), c = view_->columnAt(p.x());
        if (r < 0) r = p.y() < 0 ? 0 : grid_.rows() - 1;
        if (c < 0) c = p.x() < 0 ? 0 : grid_.cols() - 1;
        grid_.setMouseCell(std::max(0, r), std::max(0, c));
    }

    bool mouse(QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        if (e->type() != QEvent::MouseMove) host_.flushPending();
        trackMouseCell(p);
        // The handlers may change the mode; this event belongs to the mode it came in.
        const bool viewMode = !grid_.enabled();
        // The window's handlers get positions in its client area, the grid's its own.
        Control& target = viewMode ? host_.window() : static_cast<Control&>(grid_);
        const QPoint at = viewMode ? view_->viewport()->mapTo(host_.client(), p)
                                   : view_->viewport()->mapTo(view_, p);
        const double x = host_.toTwips(at.x()), y = host_.toTwips(at.y());
        const int shift = shiftBitsOf(e->modifiers());
        switch (e->type()) {
            case QEvent::MouseButtonPress:
                target.fireMouseDown(buttonOf(e->button()), shift, x, y);
                break;
            case QEvent::MouseMove:
                target.fireMouseMove(buttonsOf(e->buttons()), shift, x, y);
                break;
            case QEvent::MouseButtonRelease:
                target.fireMouseUp(buttonOf(e->button()), shift, x, y);
                break;
            case QEvent::MouseButtonDblClick:
                target.fireDblClick();
                break;
            default:
                break;
        }
        // In view mode the view itself never sees the mouse, so it selects nothing.
        return viewMode;
    }

    bool wheel(QWheelEvent* e) {
        const bool viewMode = !grid_.enabled();
        if (const int n = notches_.add(*e)) {
            Control& target = viewMode ? host_.window() : static_cast<Control&>(grid_);
            target.fireMouseWheel(n, shiftBitsOf(e->modifiers()));
        }
        return viewMode;
    }

    Grid& grid_;
    GridView* view_;
    GridModel* model_;
    WheelNotches notches_;
    bool cellsDirty_ = false, visibleDirty_ = false, cursorDirty_ = false, layoutDirty_ = false;
};

}  // namespace

std::unique_ptr<Binding> bindGrid(FormHost& host, Grid& grid, QWidget* parent) {
    return std::make_unique<GridBinding>(host, grid, new GridView(grid, parent));
}

}  // namespace vt::qt
