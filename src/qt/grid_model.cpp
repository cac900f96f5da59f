/*
 * Answers a Qt view's questions about shape, cell contents and flags from the core grid. Cell
 * contents are read live, while the row and column counts are remembered and change only in
 * followShape, so views learn of a new shape through a model reset.
 */
#include "qt/grid_model.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

#include "qt/binding.h"

namespace vt::qt {

using namespace forms;

QColor toQColor(Colour c) {
    // 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int toQtAlignment(Align a) {
    const Qt::Alignment h = a == Align::Left     ? Qt::AlignLeft
                            : a == Align::Center ? Qt::AlignHCenter
                                                 : Qt::AlignRight;
    return static_cast<int>(h | Qt::AlignVCenter);
}

GridModel::GridModel(Grid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.rows()), cols_(grid.cols()) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const int r = index.row(), c = index.column();
    // Checked against the grid's current size, since the grid may have shrunk before followShape
    // ran.
    if (!index.isValid() || r >= grid_.rows() || c >= grid_.cols()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return toQString(grid_.textMatrix(r, c));
        case Qt::BackgroundRole:
            if (isFixed(r, c)) return QApplication::palette().brush(QPalette::Button);
            return QBrush(toQColor(grid_.cellBack(r, c)));
        case Qt::ForegroundRole:
            // Fixed cells are not enabled (the cursor never enters them) yet read normally.
            return QApplication::palette().brush(QPalette::Active, QPalette::ButtonText);
        case Qt::TextAlignmentRole:
            return toQtAlignment(grid_.colAlignment(c));
        case Qt::ToolTipRole:
            if (grid_.toolTipText().empty()) return {};
            return toQString(grid_.toolTipText());
        default:
            return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // Other cells are enabled but not selectable for Qt; selection is the core grid's.
    if (!index.isValid() || isFixed(index.row(), index.column())) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled;
}

void GridModel::followShape() {
    if (rows_ == grid_.rows() && cols_ == grid_.cols()) return;
    // Must precede the new counts, so that views drop their old indexes first.
    beginResetModel();
    rows_ = grid_.rows();
    cols_ = grid_.cols();
    endResetModel();
}

void GridModel::cellsChanged() {
    // An empty grid has no corner cells to name.
    if (rows_ == 0 || cols_ == 0) return;
    emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

}  // namespace vt::qt
