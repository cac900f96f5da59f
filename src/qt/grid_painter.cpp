/*
 * Draws the visible part of a grid view in layers: for each cell its background, selection overlay
 * and text, then the grid lines, then the focus frame. Positions and sizes come from the view,
 * while contents, colours and selection come from the core grid. Shaped texts are kept between
 * paints, keyed by the cell's text and valid for one font.
 */
#include "qt/grid_painter.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTableView>

#include "qt/binding.h"
#include "qt/grid_model.h"

namespace vt::qt {

namespace {

constexpr int kMargin = 2;                // pixels between a text and its cell's sides
constexpr std::size_t kMaxCached = 8192;  // distinct texts kept before starting over
constexpr int kOwnColourFrame = 2;        // pixels of a coloured cell left around the overlay

}  // namespace

const QStaticText& GridPainter::shaped(const std::string& text, const QFont& font) {
    // Layouts depend on the font, so a new one empties the cache. The size is tested before
    // inserting, so the cache can reach 8193 texts and is emptied by the next call. That ends the
    // life of references returned earlier, so a caller must finish with one before asking for
    // another.
    if (font != cacheFont_ || cache_.size() > kMaxCached) {
        cache_.clear();
        cacheFont_ = font;
    }
    auto it = cache_.find(text);
    if (it == cache_.end()) {
        QString shown = toQString(text);
        // A byte without a glyph (a control character) is drawn as a middle dot; the
        // cell's text, which screen readers and copies see, stays the character itself.
        if (shown.size() == 1 && !shown[0].isPrint()) shown = QChar(0x00B7);
        QStaticText s(shown);
        // Keeps a cell text that looks like markup from being interpreted as rich text.
        s.setTextFormat(Qt::PlainText);
        s.setPerformanceHint(QStaticText::AggressiveCaching);
        // Lays the text out now for this font, so the size that paint reads for alignment matches
        // what is drawn.
        s.prepare(QTransform(), font);
        it = cache_.emplace(text, std::move(s)).first;
    }
    return it->second;
}

void GridPainter::paint(QPainter& p, const QTableView& view, const QRect& clip) {
    const int rows = std::min(grid_.rows(), view.model()->rowCount());
    const int cols = std::min(grid_.cols(), view.model()->columnCount());
    if (rows == 0 || cols == 0) return;
    const QPalette& palette = view.palette();
    const QColor base = palette.color(QPalette::Base);
    const QBrush fixedBack = palette.brush(QPalette::Button);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor fixedText = palette.color(QPalette::Active, QPalette::ButtonText);
    const QColor selectedBack = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor selectedText = palette.color(QPalette::Active, QPalette::HighlightedText);
    const QFont& font = view.font();
    p.setFont(font);

    int firstRow = view.rowAt(clip.top()), lastRow = view.rowAt(clip.bottom());
    int firstCol = view.columnAt(clip.left()), lastCol = view.columnAt(clip.right());
    // The view answers -1 where no row or column lies. With ten rows of 20 pixels, unscrolled, a
    // clip ending at y 250 gives -1, and the last row becomes 9.
    if (firstRow < 0) firstRow = 0;
    if (lastRow < 0) lastRow = rows - 1;
    if (firstCol < 0) firstCol = 0;
    if (lastCol < 0) lastCol = cols - 1;

    const bool lines = view.showGrid();
    for (int c = firstCol; c <= lastCol; ++c) {
        const int x = view.columnViewportPosition(c), w = view.columnWidth(c);
        const forms::Align a = grid_.colAlignment(c);
        for (int r = firstRow; r <= lastRow; ++r) {
            const int y = view.rowViewportPosition(r), h = view.rowHeight(r);
            // The last pixel column and row of a cell belong to the grid lines.
            const QRect cell(x, y, lines ? w - 1 : w, lines ? h - 1 : h);
            const bool fixed = r < grid_.fixedRows || c < grid_.fixedCols;
            // Fixed cells never show the overlay, even if the grid reports them selected.
            const bool selected = !fixed && grid_.cellSelected(r, c);
            bool ownColour = false;
            if (fixed) {
                p.fillRect(cell, fixedBack);
            } else if (const QColor back = toQColor(grid_.cellBack(r, c)); back != base) {
                p.fillRect(cell, back);
                ownColour = true;
            }
            // The overlay leaves a frame of a mark's or hit's own colour visible.
            if (selected)
                p.fillRect(ownColour ? cell.adjusted(kOwnColourFrame, kOwnColourFrame,
                                                     -kOwnColourFrame, -kOwnColourFrame)
                                     : cell,
                           selectedBack);
            const std::string& t = grid_.textMatrix(r, c);
            if (t.empty()) continue;
            const QStaticText& s = shaped(t, font);
            const QSizeF size = s.size();
            const QRect room = cell.adjusted(kMargin, 0, -kMargin, 0);
            qreal tx = room.left();
            // QRect::right() is the last pixel inside, hence the +1. For a cell at x 0 and 49
            // wide, room starts at 2 and is 45 wide; a text of 20 starts at 27 when right-aligned
            // and at 14.5 when centred.
            if (a == forms::Align::Right) tx = room.right() + 1 - size.width();
            if (a == forms::Align::Center) tx = room.left() + (room.width() - size.width()) / 2;
            const qreal ty = cell.top() + (cell.height() - size.height()) / 2;
            p.setPen(fixed ? fixedText : selected ? selectedText : text);
            // Text wider than its cell is cut at the cell, as in the original grid.
            if (size.width() > room.width()) {
                // The clip applies to this text alone; without the restore, later cells and the
                // grid lines would be cut to this cell.
                p.save();
                p.setClipRect(cell);
                p.drawStaticText(QPointF(tx, ty), s);
                p.restore();
            } else {
                p.drawStaticText(QPointF(tx, ty), s);
            }
        }
    }

    if (lines) {
        // The lines span just the painted rows and columns. A column at x 100 and 50 wide has its
        // line at x 149, the pixel its cell rectangle left free.
        const int right = view.columnViewportPosition(lastCol) + view.columnWidth(lastCol) - 1;
        const int bottom = view.rowViewportPosition(lastRow) + view.rowHeight(lastRow) - 1;
        const int left = view.columnViewportPosition(firstCol),
                  top = view.rowViewportPosition(firstRow);
        // One-pixel rectangles: the cheapest lines the raster engine draws.
        const QColor colour(static_cast<QRgb>(
            view.style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, &view)));
        for (int c = firstCol; c <= lastCol; ++c) {
            const int x = view.columnViewportPosition(c) + view.columnWidth(c) - 1;
            p.fillRect(x, top, 1, bottom - top + 1, colour);
        }
        for (int r = firstRow; r <= lastRow; ++r) {
            const int y = view.rowViewportPosition(r) + view.rowHeight(r) - 1;
            p.fillRect(left, y, right - left + 1, 1, colour);
        }
    }

    // Drawn last so that no cell fill or grid line covers it.
    const QModelIndex current = view.currentIndex();
    if (view.hasFocus() && current.isValid()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(&view);
        focus.rect = view.visualRect(current).adjusted(1, 1, -2, -2);
        // Some styles draw a focus frame only when the keyboard-focus state is set.
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
        focus.backgroundColor = toQColor(grid_.cellBack(current.row(), current.column()));
        view.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, &view);
    }
}

}  // namespace vt::qt
