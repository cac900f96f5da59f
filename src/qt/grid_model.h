#pragma once
// The cells of a core grid as a Qt table model, read from the grid directly (the
// model keeps no copy): texts, backgrounds (the core's 0x00BBGGRR colours), column
// alignment, and the fixed rows and columns greyed like headings.

#include <QAbstractTableModel>
#include <QColor>

#include "forms/grid.h"

namespace vt::qt {

/// Qt's colour for a core colour (red in the low byte, blue in the high byte).
QColor toQColor(forms::Colour colour);
/// Qt's alignment of a cell's text for a core alignment, centred vertically.
int toQtAlignment(forms::Align align);

class GridModel : public QAbstractTableModel {
  public:
    explicit GridModel(forms::Grid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Follows the grid's number of rows and columns (a model reset when they change).
    void followShape();
    /// Tells the views that every cell may have changed.
    void cellsChanged();
    bool isFixed(int row, int col) const { return row < grid_.fixedRows || col < grid_.fixedCols; }

  private:
    forms::Grid& grid_;
    int rows_ = 0, cols_ = 0;
};

}  // namespace vt::qt
