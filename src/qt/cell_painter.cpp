/*
 * Paints grid cells from the model's colours, text and alignment. Selected or focused cells go to
 * the standard delegate; the others are drawn directly, using text layouts cached by their string.
 * The cache serves one font at a time, and both it and the measured margin persist between paint
 * calls.
 */
#include "qt/cell_painter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace vt::qt {

namespace {

/// Distinct texts kept before the cache starts again (offsets keep changing).
constexpr qsizetype kMaxLayouts = 4096;

}  // namespace

const QStaticText& CellPainter::layoutOf(const QString& text, const QFont& font) const {
    // A full cache is emptied even if it holds the text asked for. The returned reference is
    // therefore good only until the next call.
    if (font != layoutFont_ || layouts_.size() >= kMaxLayouts) {
        layouts_.clear();
        layoutFont_ = font;
    }
    auto it = layouts_.find(text);
    if (it == layouts_.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        // Laid out for this font now, because paint reads the size before drawing.
        laid.prepare(QTransform(), font);
        it = layouts_.insert(text, laid);
    }
    return *it;
}

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QVariant back = index.data(Qt::BackgroundRole);
    if (back.canConvert<QBrush>()) painter->fillRect(option.rect, back.value<QBrush>());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return;

    const QVariant fore = index.data(Qt::ForegroundRole);
    painter->setPen(fore.canConvert<QBrush>() ? fore.value<QBrush>().color()
                                              : option.palette.color(QPalette::Text));
    const QStaticText& laid = layoutOf(text, option.font);
    // Negative means not measured yet; the first value found is kept.
    if (margin_ < 0) {
        const QWidget* view = option.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        margin_ = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    }
    const QRect room = option.rect.adjusted(margin_, 0, -margin_, 0);
    const QSizeF size = laid.size();
    const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    double x = room.left();
    // QRect::right() is the last pixel inside, hence the 1: with left 10, width 50 and text 20
    // wide, x is 59 + 1 - 20 = 40.
    if (align & Qt::AlignRight)
        x = room.right() + 1 - size.width();
    else if (align & Qt::AlignHCenter)
        x = room.left() + (room.width() - size.width()) / 2;
    const double y = room.top() + (room.height() - size.height()) / 2;
    // Must be the font the layout was prepared with, or Qt lays the text out again.
    painter->setFont(option.font);
    // Only a text wider than its cell needs the clip that keeps it out of the next.
    const bool clip = size.width() > room.width() || size.height() > option.rect.height();
    if (clip) {
        painter->save();
        painter->setClipRect(option.rect);
    }
    painter->drawStaticText(QPointF(x, y), laid);
    if (clip) painter->restore();
}

}  // namespace vt::qt
