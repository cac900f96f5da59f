// The main window's look. The core fixes what is shown and where; here we choose
// the fonts (fixed pitch for every number and offset, sized to the rows), keep the
// window from shrinking over its controls, and draw the home-made scroll bar like a
// system one: two arrow buttons, a dotted track and a raised thumb.

#include "qt/main_window_look.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>

#include "app/main_window.h"
#include "qt/form_host.h"
#include "qt/picture_widget.h"

namespace vt::qt {

namespace {

/// The system's fixed-pitch font at a pixel size that fits a line of lineTwips.
QFont fixedFont(const FormHost& host, double lineTwips) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(std::max(8, host.toPx(lineTwips) * 3 / 4));
    return font;
}

void drawButton(QPainter& p, const QWidget& w, bool sunken) {
    QStyleOptionButton option;
    option.initFrom(&w);
    option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
    w.style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, &w);
}

void drawArrow(QPainter& p, const PictureWidget& w, QStyle::PrimitiveElement arrow) {
    drawButton(p, w, w.isPressed());
    QStyleOption option;
    option.initFrom(&w);
    const int m = std::max(2, w.width() / 4);
    option.rect = w.rect().adjusted(m, m, -m, -m);
    w.style()->drawPrimitive(arrow, &option, &p, &w);
}

void drawTrack(QPainter& p, const PictureWidget& w) {
    const QPalette& pal = w.palette();
    p.fillRect(w.rect(), pal.color(QPalette::Button));
    p.fillRect(w.rect(), QBrush(pal.color(QPalette::Midlight).darker(115), Qt::Dense4Pattern));
}

/// Keeps the client's minimum size around its controls while they move: a large file
/// widens the boxes and moves the column beside them.
class MinimumKeeper : public QObject {
  public:
    explicit MinimumKeeper(QWidget* client) : QObject(client), client_(client) {
        for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow()) w->installEventFilter(this);
        update();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) update();
        return QObject::eventFilter(watched, e);
    }

  private:
    void update() {
        // The margins right and below match those left and above.
        QRect used;
        for (QWidget* w : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow()) used |= w->geometry();
        const QSize wanted(used.right() + 1 + used.left(), used.bottom() + 1 + used.top());
        if (client_->minimumSize() != wanted) client_->setMinimumSize(wanted);
    }
    QWidget* client_;
};

}  // namespace

void applyMainWindowLook(FormHost& host, MainWindow& f) {
    const double row = f.tabe.rowHeight();
    for (forms::Grid* g : {&f.tabe, &f.Ruler}) {
        if (auto* view = qobject_cast<QTableView*>(host.widgetFor(*g))) {
            view->setFont(fixedFont(host, row));
            view->setGridStyle(Qt::SolidLine);
        }
    }
    for (forms::Control* box : std::initializer_list<forms::Control*>{
             &f.HStart, &f.HEnd, &f.Dstart, &f.Dend, &f.MHStart, &f.MHEnd, &f.MHSize, &f.mdstart,
             &f.mdend, &f.Mdsize}) {
        if (QWidget* w = host.widgetFor(*box)) w->setFont(fixedFont(host, box->height() - 60));
    }

    // The controls keep their designed places whatever the window's size, so the
    // window is never made smaller than they need: no box, button or grid is cut off
    // at its edge.
    new MinimumKeeper(host.client());

    if (auto* up = dynamic_cast<PictureWidget*>(host.widgetFor(f.VSUP)))
        up->painter = [](QPainter& p, const PictureWidget& w) {
            drawArrow(p, w, QStyle::PE_IndicatorArrowUp);
        };
    if (auto* down = dynamic_cast<PictureWidget*>(host.widgetFor(f.VSDW)))
        down->painter = [](QPainter& p, const PictureWidget& w) {
            drawArrow(p, w, QStyle::PE_IndicatorArrowDown);
        };
    if (auto* track = dynamic_cast<PictureWidget*>(host.widgetFor(f.VSBack)))
        track->painter = [](QPainter& p, const PictureWidget& w) { drawTrack(p, w); };
    if (auto* thumb = dynamic_cast<PictureWidget*>(host.widgetFor(f.VSB)))
        thumb->painter = [](QPainter& p, const PictureWidget& w) { drawButton(p, w, false); };
}

}  // namespace vt::qt
