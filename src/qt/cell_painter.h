#pragma once
// A fast painter for the cells of a grid view. The style's own item painting lays
// out every cell's text afresh on each paint, which is most of a pass when the
// grid scrolls continuously; this one keeps each distinct text's layout and only
// fills and draws. The cell under the cursor keeps the style's drawing.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace vt::qt {

class CellPainter : public QStyledItemDelegate {
  public:
    explicit CellPainter(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    /// Paints background and text as the style would for a plain, unselected cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    /// The laid-out text, made once per text and font.
    const QStaticText& layoutOf(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> layouts_;
    mutable QFont layoutFont_;
    /// The style's text margin in a cell, found at the first paint.
    mutable int margin_ = -1;
};

}  // namespace vt::qt
