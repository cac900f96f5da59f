// Menus: each item becomes a QAction, and an item with sub-items a QMenu too. Top
// items go into the menu bar; popup-only menus open when the window asks (the host
// shows them). Captions keep their "&" access keys, which Qt reads the same way
// ("&&" is a literal ampersand); "-" is a separator, which has no text. An item's
// shortcuts become the action's, shown beside the entry and working anywhere in the
// window; which keys a focused box keeps for itself is decided by the host
// (FormHost::keepsShortcut).
//
// A popup-only menu still gets an entry in the bar, hidden: assistive technology
// takes an open menu's parent from the bar or menu it belongs to (never from its
// widget parent), so without it the popup and its items would hang outside the
// window's tree, unreachable for a screen reader.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "qt/binding.h"
#include "qt/form_host.h"

namespace vt::qt {

using namespace forms;

namespace {

class MenuItemBinding : public Binding {
  public:
    /// hidden: the action is a popup's entry in the bar, never shown there.
    MenuItemBinding(FormHost& host, MenuItem& item, QAction* action, QMenu* menu, bool hidden)
        : Binding(host, item, nullptr), item_(item), action_(action), menu_(menu), hidden_(hidden) {
        if (menu) {
            // Opening a menu is choosing its title, as the original runtime raised Click.
            connect(menu, &QMenu::aboutToShow, this, [this] { item_.choose(); });
        } else {
            connect(action, &QAction::triggered, this, [this] {
                if (applying_) return;
                item_.choose();
                sync(Prop::Value);  // Qt toggled a checkable action by itself
            });
        }
    }

  protected:
    void sync(Prop p) override {
        Applying applying(applying_);
        switch (p) {
            case Prop::Caption: {
                // A separator is a line: with a text, styles draw it beside the line
                // and a screen reader reads it out.
                const bool separator = item_.caption() == "-";
                action_->setSeparator(separator);
                action_->setText(separator ? QString() : toQString(item_.caption()));
                if (menu_) menu_->setTitle(toQString(item_.caption()));
                break;
            }
            case Prop::Enabled:
                action_->setEnabled(item_.enabled());
                break;
            case Prop::Visible:
                action_->setVisible(item_.visible() && !hidden_);
                break;
            case Prop::Shortcut: {
                QList<QKeySequence> keys;
                for (const Shortcut& key : item_.shortcuts())
                    keys.append(QKeySequence(toQString(ShortcutText(key)), QKeySequence::PortableText));
                action_->setShortcuts(keys);
                break;
            }
            case Prop::Value:
                action_->setCheckable(item_.checked() || action_->isCheckable());
                action_->setChecked(item_.checked());
                break;
            default:
                break;
        }
    }

  private:
    MenuItem& item_;
    QAction* action_;
    QMenu* menu_;
    bool hidden_;
};

/// Builds the item into its parent (a menu, or the bar when parentMenu is null).
void build(FormHost& host, MenuItem& item, QMenu* parentMenu, QMenuBar* bar, bool popup) {
    QAction* action = nullptr;
    QMenu* menu = nullptr;
    if (!item.items().empty() || popup) {
        menu = new QMenu(toQString(item.caption()), host.topLevel());
        menu->setObjectName(toQString(item.name()));
        if (parentMenu)
            parentMenu->addMenu(menu);
        else if (bar)
            bar->addMenu(menu);
        action = menu->menuAction();
        for (MenuItem* child : item.items()) build(host, *child, menu, bar, false);
    } else {
        action = new QAction(toQString(item.caption()),
                             parentMenu ? static_cast<QObject*>(parentMenu) : host.topLevel());
        if (parentMenu)
            parentMenu->addAction(action);
        else if (bar)
            bar->addAction(action);
    }
    action->setObjectName(toQString(item.name()));
    host.registerMenuItem(item, action, menu);
    auto binding = std::make_unique<MenuItemBinding>(host, item, action, menu, popup && bar);
    binding->syncAll();
    host.adopt(std::move(binding));
}

}  // namespace

void bindMenus(FormHost& host, QMenuBar* bar) {
    for (MenuItem* top : host.window().menuBar()) build(host, *top, nullptr, bar, false);
    for (MenuItem* top : host.window().popupMenus()) build(host, *top, nullptr, bar, true);
}

}  // namespace vt::qt
