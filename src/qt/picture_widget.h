#pragma once
// The widget of picture boxes and images: it paints what the window's look gives
// it and reports the mouse to its binding.

#include <QWidget>
#include <functional>

class QPainter;

namespace vt::qt {

class PictureWidget : public QWidget {
  public:
    explicit PictureWidget(QWidget* parent);

    /// Draws the picture; without one the widget draws nothing.
    std::function<void(QPainter&, const PictureWidget&)> painter;
    /// Receives every press, move, release and double click.
    std::function<void(QMouseEvent*)> onMouse;
    /// Receives every turn of the wheel over the widget.
    std::function<void(QWheelEvent*)> onWheel;
    /// A button went down inside and is still held (for drawing a pressed state).
    bool isPressed() const { return pressed_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void report(QMouseEvent* event);
    bool pressed_ = false;
};

}  // namespace vt::qt
