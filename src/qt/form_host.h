#pragma once
// Shows a core window as a real Qt window: a top-level widget (a QMainWindow when
// the window has a menu bar) with one widget per control, placed from the core's
// geometry in twips, and the window's own state (caption, visibility, size, focus,
// popup menus, drops, closing) mirrored both ways.
//
// Keys: every control's widget is watched; a press is routed through the window
// (key preview first) as key-down, then, for a character, key-press. A key-press
// handler that zeroes the code swallows the key; one that changes it types the new
// character instead; otherwise the widget handles the key as usual. Auto-repeated
// releases are dropped, so a held key sends one key-up. Menu shortcuts run before
// any of this, unless the focused box keeps the key (see Window::boxKeepsKey).
//
// Updates that arrive in bursts (the grid's cells) are coalesced: a binding asks
// for a flush, and one single-shot timer applies them at most once per frame.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "forms/window.h"

class QAction;
class QMenu;
class QMenuBar;
class QKeyEvent;
class QMouseEvent;

namespace vt::qt {

class Binding;

class FormHost : public QObject {
  public:
    /// Builds the window's widgets; shows them when the window is visible.
    explicit FormHost(forms::Window& window);
    ~FormHost() override;
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    forms::Window& window() const { return window_; }
    /// The top-level widget (owned by the host).
    QWidget* topLevel() const { return top_; }
    /// The widget the controls sit on (the central widget of a QMainWindow).
    QWidget* client() const { return client_; }
    /// The menu bar, or null when the window has none.
    QMenuBar* menuBar() const { return bar_; }

    /// The widget showing the control, or null (timers, menu items, unknown kinds).
    QWidget* widgetFor(const forms::Control& control) const;
    QAction* actionFor(const forms::MenuItem& item) const;
    /// The menu of an item with sub-items (and of a popup-only menu), else null.
    QMenu* menuFor(const forms::MenuItem& item) const;
    QTimer* timerFor(const forms::Timer& timer) const;

    /// Pixels for a length in twips, at the screen's logical DPI.
    int toPx(double twips) const;
    double toTwips(double px) const;
    /// The pixel rectangle of a core geometry; edges are rounded, so adjacent
    /// controls stay adjacent.
    QRect toPxRect(const forms::Geometry& g) const;

    /// Routes the keys and the focus of widget to control (bindings of composite
    /// widgets register their inner focus widget too).
    void watch(QWidget* widget, forms::Control& control);
    /// Asks for binding.flush() at the next coalesced flush.
    void schedule(Binding& binding);
    /// Applies every coalesced update now.
    void flushPending();

    /// Called by the menu bindings for each item they build.
    void registerMenuItem(const forms::MenuItem& item, QAction* action, QMenu* menu);
    void adopt(std::unique_ptr<Binding> binding);

    /// Hides the top-level widget of every host (the program is ending).
    static void hideAll();

    /// Milliseconds between coalesced flushes (about one frame).
    static constexpr int kFlushMs = 16;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void bindControl(forms::Control& control);
    void syncWindow(forms::Prop p);
    void applyWindowGeometry();
    void reportGeometry();
    void showPopup();
    bool routeKey(QObject* watched, QKeyEvent* event);
    /// Before Qt runs a shortcut: a focused box that keeps the key gets it as a press;
    /// a key of one of the window's items goes to the item even where the widget
    /// would take it (a line edit's Ctrl+Z); other keys are left to the widget.
    bool keepsShortcut(QObject* watched, QKeyEvent* event);
    bool isKeyOrigin(QObject* watched) const;
    bool windowMouse(QMouseEvent* event);
    void applyFocus();

    forms::Window& window_;
    QPointer<QWidget> top_;
    QWidget* client_ = nullptr;
    QMenuBar* bar_ = nullptr;
    double pxPerTwip_ = 96.0 / 1440.0;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::unordered_map<const forms::Control*, Binding*> byControl_;
    struct MenuEntry {
        QAction* action = nullptr;
        QMenu* menu = nullptr;
    };
    std::unordered_map<const forms::MenuItem*, MenuEntry> menus_;
    std::unordered_map<const QObject*, forms::Control*> watched_;
    /// The viewports of watched boxes that scroll (a rich text box): a press there is
    /// the user putting the caret in the box.
    std::unordered_map<const QObject*, forms::Control*> caretAreas_;
    /// Tells the window that the user put the caret in control, when it is a box.
    void noteUserCaret(forms::Control* control);
    std::vector<Binding*> dirty_;
    QTimer flushTimer_;
    int observer_ = 0;
    bool dying_ = false;
    bool reportingGeometry_ = false;
    bool skipNextActivate_ = false;
    bool reinjecting_ = false;
    QSize lastClient_;
    forms::Geometry lastApplied_;
};

}  // namespace vt::qt
