/*
 * Sizes the inspector's table from the metrics of its fixed-pitch font, then sizes the labels and
 * the window around it in the core's twips. The core controls are resized rather than the widgets,
 * so the host carries the change over. The position is settled later, by an event filter that
 * waits for the first show event and asks placeBeside() for a spot.
 */
#include "qt/data_inspector_look.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>

#include "cursor/data_inspector.h"
#include "cursor/inspector_values.h"
#include "qt/form_host.h"
#include "qt/owned_window.h"

namespace vt::qt {

namespace {

/// Places the window beside its owner when it is first shown; afterwards it stays
/// where the user puts it.
class PlaceOnFirstShow : public QObject {
  public:
    // Being a child of the window, the filter is deleted with it. The owner is held by plain
    // pointer and must outlive the window's first showing.
    PlaceOnFirstShow(QWidget* window, QWidget* owner)
        : QObject(window), window_(window), owner_(owner) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Each path returns false, so the window still handles its own show event.
        if (event->type() != QEvent::Show || placed_ || !owner_) return false;
        placed_ = true;
        const QScreen* screen = owner_->screen() ? owner_->screen() : window_->screen();
        if (!screen) return false;
        const QRect frame = window_->frameGeometry();
        const QPoint at =
            placeBeside(owner_->frameGeometry(), frame.size(), screen->availableGeometry());
        // The wanted point is for the frame, so the window moves by the distance between the two
        // frame corners.
        window_->move(window_->pos() + (at - frame.topLeft()));
        return false;
    }

  private:
    QWidget* window_;
    QWidget* owner_;
    bool placed_ = false;
};

}  // namespace

// With a screen 1920 wide and a window 400 wide, an owner spanning 100 to 1099 puts it at 1100;
// one spanning 600 to 1799 leaves no room on the right and puts it at 200; one filling the width
// puts it at 1520. The + 1 is needed because QRect::right() is the last pixel inside.
QPoint placeBeside(const QRect& owner, const QSize& size, const QRect& screen) {
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // a window taller than the screen starts at its top.
    const int y = std::clamp(owner.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - size.height()));
    if (owner.right() + 1 + size.width() <= screen.right() + 1) return {owner.right() + 1, y};
    if (owner.left() - size.width() >= screen.left()) return {owner.left() - size.width(), y};
    const int x = std::min(owner.right() + 1, screen.right() + 1) - size.width();
    return {std::max(screen.left(), x), y};
}

void applyDataInspectorLook(FormHost& host, DataInspector& inspector, QWidget* owner) {
    makeOwnedWindow(host, owner);
    new PlaceOnFirstShow(host.topLevel(), owner);
    auto* table = qobject_cast<QTableWidget*>(host.widgetFor(inspector.Values));
    if (!table) return;
    table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    // Every row shows without scrolling, and the widest value of every type fits:
    // the largest float, the longest numbers and times.
    const QFontMetrics metrics(table->font());
    const int rowHeight = metrics.height() + 6;
    table->verticalHeader()->setMinimumSectionSize(rowHeight);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int names = 0;
    for (std::string_view name : cursor::InspectorRowNames())
        names = std::max(names, metrics.horizontalAdvance(QString::fromUtf8(
                                    name.data(), static_cast<qsizetype>(name.size()))));
    const int values = metrics.horizontalAdvance(QStringLiteral("-1.7976931348623157e+308"));
    const int padding = 4 * metrics.averageCharWidth();
    const int frame = 2 * table->frameWidth();
    // One padding for each of the two columns.
    const int width = names + values + 2 * padding + frame;
    const int height = table->horizontalHeader()->sizeHint().height() +
                       rowHeight * static_cast<int>(cursor::kInspectorRows) + frame;
    const forms::Geometry g = inspector.Values.geometry();
    // The designed width is a minimum, while the height follows the rows exactly.
    const double w = std::max(g.width, host.toTwips(width)), h = host.toTwips(height);
    inspector.Values.move(g.left, g.top, w, h);
    inspector.StartLabel.setWidth(w);
    inspector.LengthLabel.setWidth(w);
    // width() less scaleWidth() is what the frame adds. The table's left margin is repeated on the
    // right and below it.
    inspector.move(inspector.left(), inspector.top(),
                   w + 2 * g.left + inspector.width() - inspector.scaleWidth(),
                   g.top + h + g.left + inspector.height() - inspector.scaleHeight());
}

}  // namespace vt::qt
