#pragma once
// The base of every control: a named object holding its state, telling its
// observers when that state changes, and carrying the event slots that the
// window wires to its handlers. Geometry is in the window's scale units (twips).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vt::forms {

class Window;

/// Which part of a control's state changed.
enum class Prop {
    Text,
    Caption,
    Enabled,
    Visible,
    Geometry,
    ToolTip,
    Value,
    Cells,
    Font,
    Focus,
    Selection,
    Items,
    Popup,
    Interval,
    Shortcut,
};

/// The kinds of control, for bindings that build a widget per kind.
enum class Kind {
    Form,
    TextBox,
    RichTextBox,
    Label,
    CommandButton,
    OptionButton,
    CheckBox,
    PictureBox,
    Image,
    Timer,
    Grid,
    MenuItem,
    ProgressBar,
    ComboBox,
    ListBox,
    DriveList,
    DirList,
    FileList,
    Slider,
    UpDown,
    Shape,
    InfoTable,
    Table,
    Other,
};

/// Mouse buttons as the original runtime numbers them.
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

using Handler = std::function<void()>;
/// Key code (virtual-key) handler; setting the code to 0 swallows the key.
using KeyCodeHandler = std::function<void(int& keyCode, int shift)>;
/// Character handler; setting the character code to 0 swallows the key.
using KeyAsciiHandler = std::function<void(int& keyAscii)>;
/// Mouse handler with the button, shift state and position in twips.
using MouseHandler = std::function<void(int button, int shift, double x, double y)>;
/// Wheel handler with whole notches turned (positive away from the user) and the shift state.
using WheelHandler = std::function<void(int notches, int shift)>;

struct Geometry {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Geometry&) const = default;
};

class Control {
  public:
    /// A control named as the window's designer named it, of the given kind.
    Control(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    /// The window that owns the control; null until the window adds it.
    Window* window() const { return window_; }
    /// The control this one sits inside (a picture box for an image), or null.
    Control* container() const { return container_; }
    void setContainer(Control* c) { container_ = c; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { assign(enabled_, on, Prop::Enabled); }
    bool visible() const { return visible_; }
    virtual void setVisible(bool on) { assign(visible_, on, Prop::Visible); }
    const std::string& toolTipText() const { return toolTip_; }
    void setToolTipText(std::string t) { assign(toolTip_, std::move(t), Prop::ToolTip); }
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string f) { assign(fontName_, std::move(f), Prop::Font); }

    const Geometry& geometry() const { return geometry_; }
    double left() const { return geometry_.left; }
    double top() const { return geometry_.top; }
    double width() const { return geometry_.width; }
    double height() const { return geometry_.height; }
    void setLeft(double v) { setGeometry({v, geometry_.top, geometry_.width, geometry_.height}); }
    void setTop(double v) { setGeometry({geometry_.left, v, geometry_.width, geometry_.height}); }
    void setWidth(double v) { setGeometry({geometry_.left, geometry_.top, v, geometry_.height}); }
    void setHeight(double v) { setGeometry({geometry_.left, geometry_.top, geometry_.width, v}); }
    void move(double l, double t, double w, double h) { setGeometry({l, t, w, h}); }
    void setGeometry(const Geometry& g) { assign(geometry_, g, Prop::Geometry); }

    /// Gives this control the keyboard focus of its window.
    void SetFocus();
    /// True when this control has its window's focus.
    bool hasFocus() const;
    /// Visible itself and inside a visible window (what the user can see).
    bool isShown() const;

    /// Registers an observer of state changes; returns an id for unobserve.
    int observe(std::function<void(Prop)> fn);
    void unobserve(int id);

    // Event slots, wired by the owning window to its handlers.
    Handler Click, DblClick, Change;
    KeyCodeHandler KeyDown, KeyUp;
    KeyAsciiHandler KeyPress;
    MouseHandler MouseDown, MouseMove, MouseUp;
    WheelHandler MouseWheel;

    void fireClick() {
        if (Click) Click();
    }
    void fireDblClick() {
        if (DblClick) DblClick();
    }
    void fireChange() {
        if (Change) Change();
    }
    void fireMouseDown(int b, int s, double x, double y) {
        if (MouseDown) MouseDown(b, s, x, y);
    }
    void fireMouseMove(int b, int s, double x, double y) {
        if (MouseMove) MouseMove(b, s, x, y);
    }
    void fireMouseUp(int b, int s, double x, double y) {
        if (MouseUp) MouseUp(b, s, x, y);
    }
    void fireMouseWheel(int notches, int s) {
        if (MouseWheel) MouseWheel(notches, s);
    }

  protected:
    /// Tells every observer; observers added or removed meanwhile take effect next time.
    void notify(Prop p);
    template <class T, class U>
    void assign(T& field, U&& value, Prop p) {
        if (field == value) return;
        field = std::forward<U>(value);
        notify(p);
    }

  private:
    friend class Window;
    std::string name_;
    Kind kind_;
    Window* window_ = nullptr;
    Control* container_ = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
    std::string toolTip_;
    std::string fontName_;
    Geometry geometry_;
    // Copy on write: a notification holds the list it started with, so observers may
    // be added or removed meanwhile, and the hot path (a cell change) copies nothing.
    using Observers = std::vector<std::pair<int, std::function<void(Prop)>>>;
    std::shared_ptr<const Observers> observers_;
    // Lists replaced while a notification runs, kept until the outermost one ends.
    std::vector<std::shared_ptr<const Observers>> retired_;
    int notifying_ = 0;
    void replaceObservers(std::shared_ptr<const Observers> next);
    int nextObserver_ = 1;
};

}  // namespace vt::forms
