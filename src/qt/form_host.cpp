/*
 * Shows one core window as Qt widgets and carries traffic both ways. The constructor builds the
 * widgets, binds each control, container first, and then observes the window; changes in the core
 * reach the widgets through the bindings and syncWindow(), the frequent ones gathered by
 * schedule() until flushPending(). In the other direction a single event filter turns keys, mouse,
 * focus, drops and geometry into calls on the core, which may change or swallow a key before the
 * widget gets it. Flags such as reportingGeometry_ and reinjecting_ keep either direction from
 * echoing the other.
 */
#include "qt/form_host.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "convert/ansi.h"
#include "forms/keys.h"
#include "qt/binding.h"
#include "qt/key_map.h"
#include "qt/mouse_map.h"

namespace vt::qt {

using namespace forms;

namespace {

// The live hosts: the constructor adds each one and the destructor removes it, so hideAll() can
// reach them.
std::vector<FormHost*>& hosts() {
    static std::vector<FormHost*> list;
    return list;
}

// Gives an empty list for null data and skips URLs that are not local files, so callers take an
// empty result as nothing to drop.
std::vector<std::string> localFiles(const QMimeData* mime) {
    std::vector<std::string> paths;
    if (!mime || !mime->hasUrls()) return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            paths.push_back(toStdString(QDir::toNativeSeparators(url.toLocalFile())));
    return paths;
}

}  // namespace

FormHost::FormHost(Window& window) : window_(window) {
    hosts().push_back(this);
    // A twip is 1/1440 inch: at 96 dots per inch a pixel is 15 twips.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        pxPerTwip_ = screen->logicalDotsPerInch() / 1440.0;

    if (!window.menuBar().empty()) {
        auto* main = new QMainWindow;
        client_ = new QWidget(main);
        main->setCentralWidget(client_);
        bar_ = main->menuBar();
        top_ = main;
    } else {
        // Without a menu bar the client area and the window are one widget, and eventFilter() then
        // runs both its client part and its window part for it.
        client_ = new QWidget;
        top_ = client_;
    }
    top_->setObjectName(toQString(window.name()));
    // Another host may adopt this window as its dialog, and delete it with its own;
    // from then on the bindings must not touch the widgets.
    connect(top_, &QObject::destroyed, this, [this] {
        // The destructor sets the flag before it deletes the window, so this clean-up runs only
        // when someone else deletes it.
        if (dying_) return;
        dying_ = true;
        flushTimer_.stop();
        // dirty_ and byControl_ hold plain pointers to the bindings and must not be used once
        // those are gone.
        dirty_.clear();
        window_.unobserve(observer_);
        bindings_.clear();
        byControl_.clear();
        menus_.clear();
    });
    top_->setAcceptDrops(window.acceptsDrops);
    // Without tracking, Qt reports moves only while a button is held.
    client_->setMouseTracking(true);
    top_->installEventFilter(this);
    if (client_ != top_) client_->installEventFilter(this);
    // With no control in focus, keys are then routed to the window itself.
    watched_[top_] = &window_;

    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(kFlushMs);
    connect(&flushTimer_, &QTimer::timeout, this, &FormHost::flushPending);

    for (Control* c : window.controls()) bindControl(*c);
    bindMenus(*this, bar_);
    // Dropped files go to the window, never into a box as text.
    if (window.acceptsDrops)
        for (QWidget* w : client_->findChildren<QWidget*>()) w->setAcceptDrops(false);
    // Binding the controls has queued text and selections; they are written now instead of one
    // interval later.
    flushPending();

    // Changes are heard only from here on, so the state set earlier is copied over once by the
    // lines below.
    observer_ = window.observe([this](Prop p) { syncWindow(p); });
    top_->setWindowTitle(toQString(window.caption()));
    top_->setEnabled(window.enabled());
    applyWindowGeometry();
    if (window.visible()) syncWindow(Prop::Visible);
}

// Bindings go before the widgets they write to, and dying_ comes first so that events sent during
// the teardown are ignored.
FormHost::~FormHost() {
    dying_ = true;
    flushTimer_.stop();
    std::erase(hosts(), this);
    window_.unobserve(observer_);
    bindings_.clear();
    delete top_;
}

void FormHost::hideAll() {
    for (FormHost* h : hosts())
        if (h->top_) h->top_->hide();
}

// Binds the container before the control, because its widget must exist to serve as the parent. A
// container without a widget leaves the client area as the parent.
void FormHost::bindControl(Control& c) {
    // A container may already have been bound through one of its children. Menu items are left to
    // bindMenus().
    if (byControl_.count(&c) || c.kind() == Kind::MenuItem) return;
    QWidget* parent = client_;
    if (Control* box = c.container()) {
        bindControl(*box);
        if (QWidget* w = widgetFor(*box)) parent = w;
    }
    std::unique_ptr<Binding> b;
    switch (c.kind()) {
        case Kind::TextBox:
            b = bindTextBox(*this, static_cast<TextBox&>(c), parent);
            break;
        case Kind::RichTextBox:
            b = bindRichTextBox(*this, static_cast<RichTextBox&>(c), parent);
            break;
        case Kind::Label:
            b = bindLabel(*this, static_cast<Label&>(c), parent);
            break;
        case Kind::CommandButton:
            b = bindCommandButton(*this, static_cast<CommandButton&>(c), parent);
            break;
        case Kind::OptionButton:
            b = bindOptionButton(*this, static_cast<OptionButton&>(c), parent);
            break;
        case Kind::CheckBox:
            b = bindCheckBox(*this, static_cast<CheckBox&>(c), parent);
            break;
        case Kind::PictureBox:
        case Kind::Image:
            b = bindPicture(*this, c, parent);
            break;
        case Kind::Timer:
            b = bindTimer(*this, static_cast<Timer&>(c));
            break;
        case Kind::Grid:
            b = bindGrid(*this, static_cast<Grid&>(c), parent);
            break;
        case Kind::ProgressBar:
            b = bindProgressBar(*this, static_cast<ProgressBar&>(c), parent);
            break;
        case Kind::DriveList:
            b = bindDriveList(*this, static_cast<DriveList&>(c), parent);
            break;
        case Kind::DirList:
            b = bindDirList(*this, static_cast<DirList&>(c), parent);
            break;
        case Kind::FileList:
            b = bindFileList(*this, static_cast<FileList&>(c), parent);
            break;
        case Kind::Slider:
            b = bindSlider(*this, static_cast<Slider&>(c), parent);
            break;
        case Kind::UpDown:
            b = bindUpDown(*this, static_cast<UpDown&>(c), parent);
            break;
        case Kind::ComboBox:
            b = bindComboBox(*this, static_cast<ComboBox&>(c), parent);
            break;
        case Kind::Shape:
            b = bindShape(*this, static_cast<Shape&>(c), parent);
            break;
        case Kind::InfoTable:
            b = bindInfoTable(*this, static_cast<InfoTable&>(c), parent);
            break;
        case Kind::Table:
            b = bindTable(*this, static_cast<Table&>(c), parent);
            break;
        default:
            return;  // kinds without a binding yet stay invisible
    }
    if (QWidget* w = b->widget()) {
        w->setObjectName(toQString(c.name()));
        // A press on a control is the control's, never also its container's or the window's.
        w->setAttribute(Qt::WA_NoMousePropagation);
        watch(w, c);
    }
    b->syncAll();
    adopt(std::move(b));
}

// Takes ownership. The map's plain pointer stays valid as the vector grows, since only the
// unique_ptr moves and not the binding.
void FormHost::adopt(std::unique_ptr<Binding> binding) {
    byControl_[&binding->control()] = binding.get();
    bindings_.push_back(std::move(binding));
}

void FormHost::registerMenuItem(const MenuItem& item, QAction* action, QMenu* menu) {
    menus_[&item] = {action, menu};
}

// Null for a control that was never bound and for one bound without a widget, such as a timer.
QWidget* FormHost::widgetFor(const Control& control) const {
    auto it = byControl_.find(&control);
    return it == byControl_.end() ? nullptr : it->second->widget();
}

QAction* FormHost::actionFor(const MenuItem& item) const {
    auto it = menus_.find(&item);
    return it == menus_.end() ? nullptr : it->second.action;
}

QMenu* FormHost::menuFor(const MenuItem& item) const {
    auto it = menus_.find(&item);
    return it == menus_.end() ? nullptr : it->second.menu;
}

// Finds the QTimer as a child of the binding, which TimerBinding makes its parent.
QTimer* FormHost::timerFor(const Timer& timer) const {
    auto it = byControl_.find(&timer);
    return it == byControl_.end() ? nullptr : it->second->findChild<QTimer*>();
}

int FormHost::toPx(double twips) const {
    return static_cast<int>(std::lround(twips * pxPerTwip_));
}

double FormHost::toTwips(double px) const {
    return px / pxPerTwip_;
}

// Rounds the edges and not the size, so that neighbours meet without gap or overlap. At 15 twips a
// pixel, left 100 and width 100 give the edges 7 and 13, hence 6 pixels, and a control starting at
// 200 begins at 13.
QRect FormHost::toPxRect(const Geometry& g) const {
    const int left = toPx(g.left), top = toPx(g.top);
    return QRect(left, top, toPx(g.left + g.width) - left, toPx(g.top + g.height) - top);
}

void FormHost::watch(QWidget* widget, Control& control) {
    watched_[widget] = &control;
    widget->installEventFilter(this);
}

// A binding is queued once however often it changes. A running timer is not restarted, so a steady
// stream of changes cannot put the flush off.
void FormHost::schedule(Binding& binding) {
    if (std::find(dirty_.begin(), dirty_.end(), &binding) == dirty_.end())
        dirty_.push_back(&binding);
    if (!flushTimer_.isActive()) flushTimer_.start();
}

void FormHost::flushPending() {
    flushTimer_.stop();
    std::vector<Binding*> now;
    // The list is emptied before the walk: a binding scheduled during a flush joins the next round
    // and does not alter the vector being walked.
    now.swap(dirty_);
    for (Binding* b : now) b->flush();
}

// ---- The window's own state ----

void FormHost::syncWindow(Prop p) {
    switch (p) {
        case Prop::Caption:
            top_->setWindowTitle(toQString(window_.caption()));
            break;
        case Prop::Visible:
            if (window_.visible()) {
                // A window already on screen is only raised, activated and given its focus again.
                if (!top_->isVisible()) {
                    // The core raised Activate itself when it showed the window.
                    skipNextActivate_ = true;
                    flushPending();
                    top_->show();
                }
                top_->raise();
                top_->activateWindow();
                applyFocus();
            } else {
                top_->hide();
            }
            break;
        case Prop::Enabled:
            top_->setEnabled(window_.enabled());
            break;
        case Prop::Geometry:
            // While reportGeometry() hands the window's own geometry to the core, the notice it
            // causes must not resize the window in turn.
            if (!reportingGeometry_) applyWindowGeometry();
            break;
        case Prop::Popup:
            showPopup();
            break;
        default:
            break;
    }
}

void FormHost::applyFocus() {
    if (Control* c = window_.focusedControl())
        if (QWidget* w = widgetFor(*c)) w->setFocus(Qt::OtherFocusReason);
}

// Works from the client size, since that is what the core's scale size describes, and adds
// whatever the menu bar takes.
void FormHost::applyWindowGeometry() {
    const Geometry& g = window_.geometry();
    const QSize client(toPx(window_.scaleWidth()), toPx(window_.scaleHeight()));
    // Until the window is laid out, the menu bar's height is all it adds.
    const QSize extra = top_->isVisible() ? top_->size() - client_->size()
                                          : QSize(0, bar_ ? bar_->sizeHint().height() : 0);
    if (!top_->isVisible() || client_->size() != client) top_->resize(client + extra);
    // A window designed at the corner is left where the system puts it.
    if (g.left != lastApplied_.left || g.top != lastApplied_.top)
        top_->move(toPx(g.left), toPx(g.top));
    // reportGeometry() updates this too, so a window the user has dragged is not pulled back by
    // the next unrelated change.
    lastApplied_ = g;

    Qt::WindowStates state = Qt::WindowNoState;
    if (window_.windowState() == WindowState::Minimized) state = Qt::WindowMinimized;
    if (window_.windowState() == WindowState::Maximized) state = Qt::WindowMaximized;
    // Only these two bits are compared, because Qt also keeps others there, such as the active
    // state.
    if ((top_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != state)
        top_->setWindowState(state);
}

// Runs for moves and resizes alike and passes the core the client size, the frame's share and the
// outer geometry, in twips.
void FormHost::reportGeometry() {
    if (!top_->isVisible()) return;  // a hidden window keeps its designed size
    const QSize clientPx = client_->size();
    const QRect frame = top_->frameGeometry();
    const QSize framePx = frame.size() - clientPx;
    // Where the core's value already maps to the same pixels, it stays exact.
    auto exact = [this](double twips, int px) { return toPx(twips) == px ? twips : toTwips(px); };
    const double w = exact(window_.scaleWidth(), clientPx.width());
    const double h = exact(window_.scaleHeight(), clientPx.height());
    const double fw = toTwips(framePx.width()), fh = toTwips(framePx.height());
    const Geometry g{exact(window_.left(), frame.x()), exact(window_.top(), frame.y()), w + fw,
                     h + fh};
    // Both setters may notify the observer, and the flag covers the two of them.
    reportingGeometry_ = true;
    window_.setFrame(fw, fh);
    window_.setGeometry(g);
    reportingGeometry_ = false;
    lastApplied_ = g;
    // A mere move ends here. The Resize handler runs after the flag is cleared, so a geometry it
    // sets itself is applied to the window.
    if (clientPx != lastClient_) {
        lastClient_ = clientPx;
        if (window_.Resize) window_.Resize();
    }
}

void FormHost::showPopup() {
    const MenuItem* item = window_.lastPopup();
    // popup() returns at once, so the caller does not wait for the menu to close.
    if (QMenu* menu = item ? menuFor(*item) : nullptr) menu->popup(QCursor::pos());
}

// ---- Events ----

bool FormHost::eventFilter(QObject* watched, QEvent* event) {
    if (dying_) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // A true result swallows the key, so the widget never sees it.
            if (watched_.count(watched)) return routeKey(watched, static_cast<QKeyEvent*>(event));
            break;
        case QEvent::ShortcutOverride:
            if (watched_.count(watched))
                return keepsShortcut(watched, static_cast<QKeyEvent*>(event));
            break;
        case QEvent::FocusIn:
            // Focus on the bare window belongs to no control and leaves the core's focused control
            // as it was.
            if (watched != top_)
                if (auto it = watched_.find(watched); it != watched_.end())
                    window_.setFocusedControl(it->second);
            break;
        default:
            break;
    }
    if (watched == client_) {
        switch (event->type()) {
            case QEvent::Resize:
                reportGeometry();
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                windowMouse(static_cast<QMouseEvent*>(event));
                break;
            default:
                break;
        }
    }
    if (watched == top_) {
        switch (event->type()) {
            case QEvent::Close:
                // The core decides whether closing ends the program or only hides.
                event->ignore();
                window_.close();
                return true;
            case QEvent::WindowActivate:
                if (skipNextActivate_)
                    skipNextActivate_ = false;
                else if (window_.Activate)
                    window_.Activate();
                break;
            case QEvent::Move:
                reportGeometry();
                break;
            case QEvent::WindowStateChange: {
                // Minimised is tested first, because a window minimised from the maximised state
                // carries both flags.
                WindowState s = top_->isMinimized()   ? WindowState::Minimized
                                : top_->isMaximized() ? WindowState::Maximized
                                                      : WindowState::Normal;
                // A state that applyWindowGeometry() has just set already equals the core's, so it
                // causes no Resize.
                if (s != window_.windowState()) {
                    reportingGeometry_ = true;
                    window_.setWindowState(s);
                    reportingGeometry_ = false;
                    if (window_.Resize) window_.Resize();
                }
                break;
            }
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // A drag-enter event derives from the drag-move event, so one cast serves both.
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (window_.acceptsDrops && !localFiles(drag->mimeData()).empty())
                    drag->acceptProposedAction();
                else
                    drag->ignore();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                std::vector<std::string> paths = localFiles(drop->mimeData());
                if (!window_.acceptsDrops || paths.empty()) return false;
                drop->acceptProposedAction();
                window_.dropFiles(paths);
                return true;
            }
            default:
                break;
        }
    }
    return false;
}

// Passes mouse events on the client area to the core, with positions in twips: at 96 dots per inch
// pixel 10 is 150.
bool FormHost::windowMouse(QMouseEvent* e) {
    const QPointF p = e->position();
    const double x = toTwips(p.x()), y = toTwips(p.y());
    const int shift = shiftBitsOf(e->modifiers());
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            window_.fireMouseDown(buttonOf(e->button()), shift, x, y);
            break;
        case QEvent::MouseMove:
            window_.fireMouseMove(buttonsOf(e->buttons()), shift, x, y);
            break;
        case QEvent::MouseButtonRelease:
            window_.fireMouseUp(buttonOf(e->button()), shift, x, y);
            // A click needs the left button released inside the client area, and it follows the
            // mouse-up.
            if (e->button() == Qt::LeftButton && client_->rect().contains(p.toPoint()))
                window_.fireClick();
            break;
        // Qt sends this in place of the second press, so no mouse-down is fired for it.
        case QEvent::MouseButtonDblClick:
            window_.fireDblClick();
            break;
        default:
            break;
    }
    return false;
}

// Without this check a key that a box ignores would be dispatched to the core again for each
// watched parent.
bool FormHost::isKeyOrigin(QObject* watched) const {
    // A key goes to the focus widget first, then to its parents while ignored; only
    // the first watched widget on that road routes it.
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (watched_.count(w)) return w == watched;
    return true;  // the focus is elsewhere: the event was sent to this widget itself
}

namespace {

/// A key press typing the character with this code.
QKeyEvent typedKey(int code) {
    switch (code) {
        case vbKeyBack:
            return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
        case vbKeyReturn:
            return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        case vbKeyEscape:
            return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
        default:
            break;
    }
    const QString text = toQString(convert::AnsiCharToUtf8(static_cast<unsigned char>(code)));
    // Qt names letter keys by their capital: code 97 gives the text "a" with key 65.
    const int key =
        text.isEmpty() ? Qt::Key_unknown : static_cast<int>(text.at(0).toUpper().unicode());
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
}

}  // namespace

// Qt asks this before a key press may trigger a shortcut: accepting the event has the key
// delivered as ordinary input, ignoring it lets the shortcut fire.
bool FormHost::keepsShortcut(QObject* watched, QKeyEvent* e) {
    if (!isKeyOrigin(watched)) return false;
    const Shortcut key{virtualKeyOf(*e), shiftBitsOf(e->modifiers())};
    // A key without a virtual code is left to Qt's own handling.
    if (key.keyCode == 0) return false;
    if (window_.boxKeepsKey(watched_.at(watched), key)) {
        e->accept();
        return true;
    }
    // Returning true also keeps the widget from claiming the key, as a line edit does with its
    // editing keys.
    if (window_.shortcutItem(key)) {
        e->ignore();
        return true;
    }
    return false;
}

// Offers a key to the core's handlers and returns true when the widget must not get the original
// event.
bool FormHost::routeKey(QObject* watched, QKeyEvent* e) {
    // A key sent from the end of this method passes the same filter; without the flag its handlers
    // would run a second time.
    if (reinjecting_ || !isKeyOrigin(watched)) return false;
    Control* target = watched_.at(watched);
    // Input acts on what the widgets show: apply the held-back updates first.
    flushPending();
    const int vk = virtualKeyOf(*e);
    const int shift = shiftBitsOf(e->modifiers());

    if (e->type() == QEvent::KeyRelease) {
        // A held key repeats its press, never its release: one key-up per key.
        if (e->isAutoRepeat()) return true;
        // A release is swallowed only if the handler turned its code into zero.
        return vk != 0 && window_.dispatchKeyUp(target, vk, shift) == 0;
    }

    const int down = vk != 0 ? window_.dispatchKeyDown(target, vk, shift) : 0;
    const std::vector<int> codes = charCodesOf(e->key(), e->modifiers(), e->text());
    // Zeroing the key-down stops a key without a character; a character still comes.
    if (codes.empty()) return vk != 0 && down == 0;

    std::vector<int> results;
    // Each code is offered, even after an earlier one was zeroed, so results stays parallel to
    // codes.
    for (int code : codes) results.push_back(window_.dispatchKeyPress(target, code));
    // Unchanged codes let the original event through, with its modifiers intact.
    if (results == codes) return false;  // the widget handles the key as usual
    auto* widget = qobject_cast<QWidget*>(watched);
    for (int code : results) {
        // A zeroed code types nothing. If the handler turns 97 into 65, an "A" is sent instead of
        // the "a".
        if (code == 0 || !widget) continue;
        QKeyEvent typed = typedKey(code);
        reinjecting_ = true;
        QCoreApplication::sendEvent(widget, &typed);
        reinjecting_ = false;
    }
    // The replacements have been typed already, so the original key must not follow them.
    return true;
}

}  // namespace vt::qt
