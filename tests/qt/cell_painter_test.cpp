// The grid's fast cell painting: backgrounds, texts placed as aligned, and the
// style's own drawing where the cursor is.

#include "qt/cell_painter.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTableView>

#include "qt/qt_test_support.h"

namespace vt::qt {
namespace {

/// The columns inside r that hold a pixel other than the background.
std::vector<int> inkColumns(const QImage& image, QRect r, QColor back) {
    std::vector<int> xs;
    for (int x = r.left() + 1; x < r.right(); ++x)
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            if (image.pixelColor(x, y) != back) {
                xs.push_back(x);
                break;
            }
    return xs;
}

TEST(CellPainter, PaintsBackgroundsAndAlignedTexts) {
    QStandardItemModel model(1, 3);
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int c = 0; c < 3; ++c) {
        auto* item = new QStandardItem(QStringLiteral("AB"));
        item->setBackground(QColor(255, 255, 0));
        item->setForeground(QColor(Qt::black));
        item->setTextAlignment(aligns[c] | Qt::AlignVCenter);
        model.setItem(0, c, item);
    }
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(new CellPainter(&view));
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < 3; ++c) view.setColumnWidth(c, 80);
    view.resize(300, 100);
    view.show();
    ASSERT_TRUE(test::waitFor([&] { return view.isVisible(); }));
    const QImage image = view.viewport()->grab().toImage();
    const QColor yellow(255, 255, 0);
    std::vector<int> first[3];
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const QRect cell = view.visualRect(model.index(0, c));
        EXPECT_EQ(image.pixelColor(cell.left() + 1, cell.top() + 1), yellow);
        first[c] = inkColumns(image, cell, yellow);
        ASSERT_FALSE(first[c].empty());
        first[c].front() -= cell.left();
        first[c].back() -= cell.left();
    }
    // The same text starts further right in each cell: left, centred, right.
    EXPECT_LT(first[0].front(), first[1].front());
    EXPECT_LT(first[1].front(), first[2].front());
    EXPECT_LT(first[2].back(), 80);
}

}  // namespace
}  // namespace vt::qt
