#pragma once
// A window: owns its controls and menus (registered by the concrete window's
// constructor), shows and hides, keeps the focus, routes keys with key preview,
// and accepts dropped files. Windows are loaded on first show and afterwards only
// shown and hidden.

#include <functional>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/controls.h"
#include "forms/grid.h"
#include "forms/menu.h"
#include "forms/ui_services.h"

namespace vt::forms {

enum class WindowState { Normal, Minimized, Maximized };

class Window : public Control {
  public:
    Window(UiServices& ui, std::string name, std::string caption);

    UiServices& ui() const { return ui_; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c), Prop::Caption); }

    /// Loads the window on first use (raising Load), makes it visible (or brings it to
    /// the front when it is), raises Activate.
    void Show();
    void Hide() { setVisible(false); }
    bool loaded() const { return loaded_; }
    /// Raises Load once, without showing.
    void ensureLoaded();

    /// Inner size in the window's scale units; the outer size is the geometry.
    double scaleWidth() const { return width() - frameWidth_; }
    double scaleHeight() const { return height() - frameHeight_; }
    /// The bindings report the frame (border and title bar) so that inner sizes are real.
    void setFrame(double w, double h) { frameWidth_ = w, frameHeight_ = h; }
    WindowState windowState() const { return state_; }
    void setWindowState(WindowState s) { assign(state_, s, Prop::Geometry); }

    /// Key-down and key-up handlers of the window run before those of the focused control.
    bool keyPreview = false;
    /// Files may be dropped on the window (OLEDragDrop is raised).
    bool acceptsDrops = false;

    const std::vector<Control*>& controls() const { return controls_; }
    const std::vector<MenuItem*>& menuBar() const { return menuBar_; }
    const std::vector<MenuItem*>& popupMenus() const { return popupMenus_; }
    Control* focusedControl() const { return focused_; }
    void setFocusedControl(Control* c);

    /// Opens a popup menu at the pointer; the binding shows it, a test reads it.
    void PopupMenu(MenuItem& menu, double x = 0, double y = 0);
    MenuItem* lastPopup() const { return lastPopup_; }
    double popupX() const { return popupX_; }
    double popupY() const { return popupY_; }

    // Routing of keys that reach a control of this window. Each returns the key as it
    // stands after the handlers ran: 0 when a handler swallowed it.
    int dispatchKeyDown(Control* target, int keyCode, int shift);
    int dispatchKeyPress(Control* target, int keyAscii);
    int dispatchKeyUp(Control* target, int keyCode, int shift);

    // Menu shortcuts. A key chooses the enabled item that carries it, from whatever
    // control of the window has the focus, unless a focused text box keeps the key:
    // its editing keys always, its undo and redo keys while it holds typed input.
    /// The enabled item (its menus enabled too) that key chooses, or null.
    MenuItem* shortcutItem(const Shortcut& key) const;
    /// True when the focused control keeps key for itself instead of the window's item.
    bool boxKeepsKey(const Control* focus, const Shortcut& key) const;
    /// Chooses the item of key unless focus keeps it; true when an item was chosen.
    bool dispatchShortcut(const Control* focus, const Shortcut& key);
    /// Whether the box holds typed input that is not applied yet; none by default.
    std::function<bool(const TextBox& box)> holdsTypedInput;

    /// Delivers dropped files to OLEDragDrop when the window accepts drops.
    void dropFiles(const std::vector<std::string>& paths);
    /// Closing by the user: raises Unload.
    void close();

    Handler Load, Unload, Activate, Resize;
    std::function<void(const std::vector<std::string>&)> OLEDragDrop;

  protected:
    /// Registers a control of this window (its name must be unique in the window).
    void add(Control& c, Control* container = nullptr);
    /// Registers a top-level menu with all of its items.
    void addMenu(MenuItem& top, bool popupOnly = false);

  private:
    void addMenuItems(MenuItem& item);
    UiServices& ui_;
    std::string caption_;
    bool loaded_ = false;
    double frameWidth_ = 120, frameHeight_ = 690;
    WindowState state_ = WindowState::Normal;
    std::vector<Control*> controls_;
    std::vector<MenuItem*> menuBar_;
    std::vector<MenuItem*> popupMenus_;
    Control* focused_ = nullptr;
    MenuItem* lastPopup_ = nullptr;
    double popupX_ = 0, popupY_ = 0;
};

}  // namespace vt::forms
