#pragma once
// Paints a grid view's cells straight from the core grid: backgrounds, texts
// pre-shaped once per distinct text (a grid shows a few hundred distinct texts, and
// shaping every cell of every frame would cost most of a frame), the selection
// overlay in the desktop's selection colours, the grid lines, and the focus frame of
// the current cell.

#include <QFont>
#include <QStaticText>
#include <string>
#include <unordered_map>

#include "forms/grid.h"

class QPainter;
class QTableView;

namespace vt::qt {

class GridPainter {
  public:
    explicit GridPainter(const forms::Grid& grid) : grid_(grid) {}

    /// Paints the part of the view's viewport inside clip.
    void paint(QPainter& p, const QTableView& view, const QRect& clip);

  private:
    const QStaticText& shaped(const std::string& text, const QFont& font);

    const forms::Grid& grid_;
    std::unordered_map<std::string, QStaticText> cache_;
    QFont cacheFont_;
};

}  // namespace vt::qt
