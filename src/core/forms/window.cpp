/*
 * Registers a window's controls and menus, tracks its focus and popup state, and routes its keys.
 * Everything registered lands in one list, whose order decides which shortcut item or default
 * button is found first. A pressed key passes the window's own handler when keyPreview is set,
 * then the button rule for Enter and Escape, then the target control. A handler that zeroes the
 * key ends that route early.
 */
#include "forms/window.h"

#include <algorithm>

#include "forms/keys.h"

namespace vt::forms {

Window::Window(UiServices& ui, std::string name, std::string caption)
    : Control(std::move(name), Kind::Form), ui_(ui), caption_(std::move(caption)) {
    window_ = this;
    setVisible(false);
}

void Window::ensureLoaded() {
    if (loaded_) return;
    // Set before Load runs, so that a Load handler calling Show does not raise Load a second time.
    loaded_ = true;
    if (Load) Load();
}

void Window::Show() {
    ensureLoaded();
    // Shown already, it comes to the front again (another window may have taken it).
    if (visible())
        notify(Prop::Visible);
    else
        setVisible(true);
    if (Activate) Activate();
}

void Window::setFocusedControl(Control* c) {
    if (focused_ == c) return;
    Control* old = focused_;
    // Changed before either notification, so that the control losing the focus already finds its
    // successor in focusedControl().
    focused_ = c;
    if (old) old->notify(Prop::Focus);
    if (c) c->notify(Prop::Focus);
}

void Window::PopupMenu(MenuItem& menu, double x, double y) {
    lastPopup_ = &menu;
    popupX_ = x;
    popupY_ = y;
    notify(Prop::Popup);
}

int Window::dispatchKeyDown(Control* target, int keyCode, int shift) {
    if (keyPreview && KeyDown) KeyDown(keyCode, shift);
    // A key zeroed by the preview stops here. The window itself as target is skipped, or its
    // handler would run twice under keyPreview.
    if (keyCode != 0 && target && target != this && target->KeyDown)
        target->KeyDown(keyCode, shift);
    return keyCode;
}

MenuItem* Window::shortcutItem(const Shortcut& key) const {
    for (Control* c : controls_) {
        if (c->kind() != Kind::MenuItem) continue;
        auto* item = static_cast<MenuItem*>(c);
        const auto& keys = item->shortcuts();
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        bool reachable = true;
        // Climbs from the item through its menus: one disabled level makes it unreachable, and the
        // search goes on to a later item with the same key.
        for (const Control* m = item; m && reachable; m = m->container()) reachable = m->enabled();
        if (reachable) return item;
    }
    return nullptr;
}

bool Window::boxKeepsKey(const Control* focus, const Shortcut& key) const {
    if (!focus || (focus->kind() != Kind::TextBox && focus->kind() != Kind::RichTextBox))
        return false;
    if (IsTextBoxEditingKey(key)) return true;
    // With no holdsTypedInput set, undo keys are left to the menu even while a text box has the
    // focus.
    return IsTextBoxUndoKey(key) && holdsTypedInput &&
           holdsTypedInput(static_cast<const TextBox&>(*focus));
}

bool Window::dispatchShortcut(const Control* focus, const Shortcut& key) {
    if (boxKeepsKey(focus, key)) return false;
    MenuItem* item = shortcutItem(key);
    if (item) item->choose();
    return item != nullptr;
}

static CommandButton* findButton(const std::vector<Control*>& controls, bool wantDefault) {
    for (Control* c : controls) {
        if (c->kind() != Kind::CommandButton) continue;
        auto* b = static_cast<CommandButton*>(c);
        if ((wantDefault ? b->isDefault : b->isCancel) && b->enabled() && b->isShown()) return b;
    }
    return nullptr;
}

int Window::dispatchKeyPress(Control* target, int keyAscii) {
    if (keyPreview && KeyPress) KeyPress(keyAscii);
    if (keyAscii == vbKeyReturn || keyAscii == vbKeyEscape) {
        bool onButton = target && target->kind() == Kind::CommandButton;
        // Enter on a command button is left to that button's own handler, while Escape there still
        // clicks the cancel button. Enter in a text box clicks the default button and returns 0,
        // so the box's KeyPress does not run; with no usable button the key goes on to the target.
        if (!(keyAscii == vbKeyReturn && onButton)) {
            if (CommandButton* b = findButton(controls_, keyAscii == vbKeyReturn)) {
                b->fireClick();
                return 0;
            }
        }
    }
    if (keyAscii != 0 && target && target != this && target->KeyPress) target->KeyPress(keyAscii);
    return keyAscii;
}

int Window::dispatchKeyUp(Control* target, int keyCode, int shift) {
    if (keyPreview && KeyUp) KeyUp(keyCode, shift);
    if (keyCode != 0 && target && target != this && target->KeyUp) target->KeyUp(keyCode, shift);
    return keyCode;
}

void Window::dropFiles(const std::vector<std::string>& paths) {
    if (acceptsDrops && OLEDragDrop && !paths.empty()) OLEDragDrop(paths);
}

void Window::close() {
    if (Unload) Unload();
}

void Window::add(Control& c, Control* container) {
    c.window_ = this;
    if (container) c.setContainer(container);
    // Only the pointer is kept, so the control must live as long as the list is used.
    controls_.push_back(&c);
}

void Window::addMenuItems(MenuItem& item) {
    add(item);
    for (MenuItem* child : item.items()) addMenuItems(*child);
}

void Window::addMenu(MenuItem& top, bool popupOnly) {
    (popupOnly ? popupMenus_ : menuBar_).push_back(&top);
    addMenuItems(top);
    // Ends the chain that shortcutItem climbs at the top menu.
    top.setContainer(nullptr);
}

int VirtualKeyForChar(int ansi) {
    // Letters fold to upper case: 'a' is 97, and 97 - 97 + 65 gives 65, the code of 'A'.
    if (ansi >= 'a' && ansi <= 'z') return ansi - 'a' + 'A';
    if ((ansi >= 'A' && ansi <= 'Z') || (ansi >= '0' && ansi <= '9')) return ansi;
    switch (ansi) {
        case 8:
        case 9:
        case 13:
        case 27:
        case 32:
            return ansi;
        case '.':
            return vbKeyOemPeriod;
        case '-':
            return vbKeyOemMinus;
        default:
            return 0;
    }
}

}  // namespace vt::forms
