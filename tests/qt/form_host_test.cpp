/*
 * Checks the two-way link between a window of the toolkit-free core and the Qt widgets a FormHost
 * makes for it. A small window with many kinds of control is built and handed to a host; tests
 * then change the core and read the widgets, or send keys, clicks and window events to the widgets
 * and read the core's properties and handler calls. Some changes, such as enabling or moving a
 * control, show at once, while line edit text and grid cells wait for a later update. Tests
 * therefore settle, flush or wait before they read those back.
 */
#include "qt/form_host.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QUrl>

#include "forms/headless_ui.h"
#include "forms/keys.h"
#include "qt/binding.h"
#include "qt/grid_model.h"
#include "qt/picture_widget.h"
#include "qt/qt_test_support.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;

/// A window with one control of each kind, laid out in twips.
struct TestWindow : Window {
    // The controls are declared below but are already built when this body runs, so the table may
    // take their addresses. All of the set-up happens here, before a host is made for the window.
    explicit TestWindow(UiServices& ui) : Window(ui, "test", "Test window") {
        keyPreview = true;
        acceptsDrops = true;
        // Positions and sizes are in twips, 1440 to the inch: a box 1500 wide is 100 pixels at 96
        // DPI.
        struct Place {
            Control* c;
            double l, t, w, h;
            const char* tip;
        };
        const Place design[] = {
            {&box, 120, 120, 1500, 300, "Type here"},
            {&rich, 120, 480, 1500, 300, "Rich box"},
            {&label, 1800, 120, 1200, 280, "A label"},
            {&ok, 1800, 480, 1200, 330, "Default button"},
            {&opt1, 120, 900, 1200, 280, "First option"},
            {&opt2, 1500, 900, 1200, 280, "Second option"},
            {&check, 3000, 900, 1200, 280, "A check box"},
            {&pic, 120, 1300, 300, 2000, "Track"},
            {&grid, 600, 1300, 3000, 720, "Cells"},
            {&memo, 3700, 1300, 2000, 900, "Notes"},
        };
        for (const Place& p : design) {
            add(*p.c);
            p.c->move(p.l, p.t, p.w, p.h);
            p.c->setToolTipText(p.tip);
        }
        // With pic given as its parent, the image is placed from the picture's corner, so 300 down
        // here is 1600 down in the window.
        add(thumb, &pic);
        thumb.move(0, 300, 300, 200);
        thumb.setToolTipText("Thumb");
        add(timer);
        // Enter clicks this button wherever the focus is, so a test that types Enter into a
        // multi-line box has to clear the flag first.
        ok.isDefault = true;
        // box and memo are of the same core type; this flag is what gives memo a QPlainTextEdit
        // where box gets a QLineEdit.
        memo.multiLine = true;
        grid.setRows(3);
        grid.setCols(4);
        // Column 0 is a heading: it is greyed and never takes the cursor, so cells that can be
        // chosen start at column 1.
        grid.fixedCols = 1;
        // Four columns of 750 add up to the grid's width of 3000, which the grid test relies on.
        for (int c = 0; c < 4; ++c) grid.setColWidth(c, 750);
        grid.setColAlignment(2, Align::Right);
        top.add(item);
        top.add(checkedItem);
        addMenu(top);
        pop.add(popItem);
        // The second argument makes this menu popup-only: it has an entry in the menu bar, but a
        // hidden one.
        addMenu(pop, true);
        move(0, 0, 6000, 4000);
    }
    TextBox box{"box"}, memo{"memo"};
    RichTextBox rich{"rich"};
    Label label{"label", "Caption"};
    CommandButton ok{"ok", "&OK"};
    OptionButton opt1{"opt1", "One"}, opt2{"opt2", "Two"};
    CheckBox check{"check", "Check"};
    PictureBox pic{"pic"};
    Image thumb{"thumb"};
    // Starts disabled, so it cannot tick in tests that do not turn it on.
    Timer timer{"timer", 10, false};
    Grid grid{"grid"};
    // A single ampersand marks the shortcut letter and a double one shows as a plain ampersand;
    // the core and Qt write both the same way.
    MenuItem top{"top", "&Top"}, item{"item", "Item"}, checkedItem{"checkedItem", "Split&&Join"};
    MenuItem pop{"pop", "pop"}, popItem{"popItem", "Popped"};
};

// The order of the members matters: the window needs ui and the host needs the window. They are
// destroyed in reverse, so the host lets go of the window while it still exists.
struct FormHostTest : ::testing::Test {
    HeadlessUi ui;
    TestWindow w{ui};
    FormHost host{w};

    // Gives null both when the control has no widget and when the widget is of another class, so a
    // null check tests the type too.
    template <class T>
    T* widget(const Control& c) {
        return dynamic_cast<T*>(host.widgetFor(c));
    }
    // Tests that type or check the focus call this first, since Qt gives the keyboard focus only
    // to a widget in the active window.
    void showActive() {
        w.Show();
        ASSERT_TRUE(activate(host.topLevel()));
    }
};

TEST_F(FormHostTest, EveryControlHasItsWidgetPlacedWithItsTooltip) {
    EXPECT_NE(dynamic_cast<QMainWindow*>(host.topLevel()), nullptr);  // the window has a menu bar
    EXPECT_EQ(host.topLevel()->windowTitle(), "Test window");
    // The type check is done while the table is filled, because each row asks for a different
    // widget class; the loop then needs only the result.
    struct Expect {
        const Control& c;
        bool isRightType;
    };
    const Expect all[] = {
        {w.box, widget<QLineEdit>(w.box) != nullptr},
        {w.rich, widget<QTextEdit>(w.rich) != nullptr},
        {w.label, widget<QLabel>(w.label) != nullptr},
        {w.ok, widget<QPushButton>(w.ok) != nullptr},
        {w.opt1, widget<QRadioButton>(w.opt1) != nullptr},
        {w.check, widget<QCheckBox>(w.check) != nullptr},
        {w.pic, widget<PictureWidget>(w.pic) != nullptr},
        {w.thumb, widget<PictureWidget>(w.thumb) != nullptr},
        {w.grid, widget<QTableView>(w.grid) != nullptr},
    };
    for (const Expect& e : all) {
        SCOPED_TRACE(e.c.name());
        // Must stop the test here: a missing widget also makes this false, and the lines below use
        // the pointer.
        ASSERT_TRUE(e.isRightType);
        QWidget* wid = host.widgetFor(e.c);
        EXPECT_EQ(wid->toolTip().toStdString(), e.c.toolTipText());
        // Assistive technology reads the tooltip as the description.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(wid);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Description).toStdString(), e.c.toolTipText());
        if (&e.c != &w.thumb) {
            EXPECT_EQ(wid->geometry(), host.toPxRect(e.c.geometry()));
        }
    }
    // The image sits in its picture box, placed from the box's corner.
    EXPECT_EQ(host.widgetFor(w.thumb)->parentWidget(), host.widgetFor(w.pic));
    EXPECT_EQ(host.widgetFor(w.thumb)->geometry(), host.toPxRect(w.thumb.geometry()));
    EXPECT_EQ(widget<QLabel>(w.label)->text(), "Caption");
    EXPECT_EQ(widget<QPushButton>(w.ok)->text(), "&OK");
    EXPECT_TRUE(widget<QPushButton>(w.ok)->isDefault());
    // Twips become pixels at the screen's logical DPI.
    EXPECT_EQ(host.toPx(1440), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
}

TEST_F(FormHostTest, StateFollowsTheCoreAndUserInputReachesIt) {
    showActive();
    auto* edit = widget<QLineEdit>(w.box);
    int changes = 0;
    w.box.Change = [&] { ++changes; };

    // The selection is a start and a length, so (1, 1) covers the "b" of "abc".
    w.box.setText("abc");
    w.box.select(1, 1);
    EXPECT_EQ(edit->text(), "");  // boxes are written once a frame
    settle();
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_EQ(edit->selectedText(), "b");
    // Enabling, showing and moving are read back without settling, as they go straight to the
    // widget.
    w.box.setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
    w.box.setEnabled(true);
    w.box.setVisible(false);
    EXPECT_FALSE(edit->isVisible());
    w.box.setVisible(true);
    w.box.move(240, 240, 1000, 300);
    EXPECT_EQ(edit->geometry(), host.toPxRect(w.box.geometry()));
    // Drops what the core's own setText may have counted, so that only typed characters are
    // counted from here.
    changes = 0;

    // Focus goes both ways.
    w.box.SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // The focus is set on the widget this time, and the core has to learn of it.
    widget<QCheckBox>(w.check)->setFocus();
    EXPECT_EQ(w.focusedControl(), &w.check);
    w.box.SetFocus();

    // Typing edits the widget, whose text and caret flow back into the box.
    edit->setCursorPosition(3);
    typeText("dé");
    EXPECT_EQ(w.box.text(), "abcdé");
    EXPECT_EQ(w.box.selStart(), 6);  // bytes: é is two
    // One Change for each character typed: é counts once although it adds two bytes.
    EXPECT_EQ(changes, 2);

    // Option buttons keep the core's exclusivity; a check box reports its value.
    widget<QRadioButton>(w.opt1)->click();
    widget<QRadioButton>(w.opt2)->click();
    widget<QRadioButton>(w.opt2)->click();  // clicking the selected one keeps it selected
    EXPECT_FALSE(w.opt1.value());
    EXPECT_TRUE(w.opt2.value());
    EXPECT_FALSE(widget<QRadioButton>(w.opt1)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(w.opt2)->isChecked());
    // Assistive technology sees radio buttons, the selected one checked.
    for (const OptionButton* o : {&w.opt1, &w.opt2}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(host.widgetFor(*o));
        EXPECT_EQ(a->role(), QAccessible::RadioButton);
        EXPECT_EQ(a->state().checked, o->value());
    }
    // A click raises Click once, also on the selected button; the core's own
    // changes, clearing the selection included, reach the widgets.
    int optClicks = 0;
    w.opt1.Click = [&] { ++optClicks; };
    widget<QRadioButton>(w.opt1)->click();
    widget<QRadioButton>(w.opt1)->click();
    EXPECT_EQ(optClicks, 2);
    // The core clears opt1 when opt2 is set, and both widgets have to follow.
    w.opt2.setValue(true);
    EXPECT_FALSE(widget<QRadioButton>(w.opt1)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(w.opt2)->isChecked());
    // Leaves no option selected. Qt's own exclusive radio buttons refuse to uncheck the selected
    // one, so this works only while the core decides which is on.
    w.opt2.setValue(false);
    EXPECT_FALSE(widget<QRadioButton>(w.opt2)->isChecked());
    widget<QCheckBox>(w.check)->click();
    // A check box holds a number, 1 for checked and 0 for clear, where an option button holds a
    // bool.
    EXPECT_EQ(w.check.value(), 1);
    w.check.setValue(0);
    EXPECT_FALSE(widget<QCheckBox>(w.check)->isChecked());
}

TEST_F(FormHostTest, HandlersMayRewriteTypedTextAndMultiLineBoxesKeepCrLf) {
    showActive();
    auto* edit = widget<QLineEdit>(w.box);
    // The handler rewrites the box from inside its own Change, in the middle of typing. The next
    // key must land after the rewritten text: "a" becomes "A", then "b" makes "Ab" and so "AB".
    w.box.Change = [&] {
        std::string t = w.box.text();
        // toupper is undefined for negative values, which a plain char can have for bytes above
        // 127, hence the cast.
        for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        w.box.setText(t);
    };
    w.box.SetFocus();
    typeText("ab");
    EXPECT_EQ(w.box.text(), "AB");
    // The core has the new text at once; the widget may show it only at the next update.
    settle();
    EXPECT_EQ(edit->text(), "AB");

    auto* memo = widget<QPlainTextEdit>(w.memo);
    ASSERT_NE(memo, nullptr);
    // The core separates lines with CR and LF, while Qt's plain text has a single line feed; the
    // host converts both ways.
    w.memo.setText("one\r\ntwo");
    EXPECT_EQ(memo->toPlainText(), "one\ntwo");
    w.ok.isDefault = false;  // else Enter clicks it, as in the original runtime
    w.memo.SetFocus();
    memo->moveCursor(QTextCursor::End);
    typeKey(Qt::Key_Return, "\r");
    typeText("3");
    EXPECT_EQ(w.memo.text(), "one\r\ntwo\r\n3");
    // Counted in the core's bytes: 3 + 2 + 3 + 2 + 1 = 11. Qt's own position would be 9, as a line
    // break is one character there.
    EXPECT_EQ(w.memo.selStart(), 11);  // the caret after the last byte
}

TEST_F(FormHostTest, RichTextShowsTheBoldRunsAndNeverBreaksTheLine) {
    showActive();
    auto* edit = widget<QTextEdit>(w.rich);
    w.rich.setText("00ABCDEF");
    // Bold applies to the current selection, so each run is selected first: "00", then "CD". The
    // empty selection at the end leaves both runs as they are.
    w.rich.select(0, 2);
    w.rich.setSelBold(true);
    w.rich.select(4, 2);
    w.rich.setSelBold(true);
    w.rich.select(0, 0);
    settle();
    EXPECT_EQ(edit->toPlainText(), "00ABCDEF");
    // Compares the weights shown on screen with the core's flags, so a run shifted by one
    // character would fail.
    EXPECT_EQ(shownBoldOf(*edit), w.rich.boldFlags());

    w.rich.SetFocus();
    edit->moveCursor(QTextCursor::End);
    typeKey(Qt::Key_Return, "\r");
    typeText("1");
    EXPECT_EQ(w.rich.text(), "00ABCDEF1");
    EXPECT_EQ(edit->toPlainText(), "00ABCDEF1");
    // New text comes in normal weight, in the core and on screen.
    host.flushPending();
    EXPECT_EQ(shownBoldOf(*edit), w.rich.boldFlags());
}

TEST_F(FormHostTest, KeysRunThroughKeyPreviewAndHandlersMaySwallowOrChangeThem) {
    showActive();
    auto* edit = widget<QLineEdit>(w.box);
    std::vector<std::string> log;
    // The form's handler runs before the box's because the window has keyPreview set. Keys are
    // passed by reference, so a handler can change one or set it to 0 to swallow it.
    w.KeyDown = [&](int& k, int shift) {
        log.push_back("form down " + std::to_string(k) + "/" + std::to_string(shift));
    };
    w.KeyUp = [&](int& k, int) { log.push_back("form up " + std::to_string(k)); };
    w.box.KeyDown = [&](int& k, int) {
        log.push_back("box down " + std::to_string(k));
        if (k == vbKeyLeft) k = 0;  // swallowing a key without a character stops it
    };
    // KeyPress gets the character where KeyDown gets the key: "b" arrives here as 98 and there as
    // 66.
    w.box.KeyPress = [&](int& k) {
        log.push_back("box press " + std::to_string(k));
        if (k == 'x') k = 0;
        if (k == 'a') k = 'A';
    };
    w.box.SetFocus();

    typeKey(Qt::Key_B, "b", Qt::ShiftModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"form down 66/1", "box down 66", "box press 98",
                                             "form up 66"}));
    // The x is swallowed and the a is replaced, so only "A" joins the earlier "b".
    typeText("xa");
    EXPECT_EQ(edit->text(), "bA");
    EXPECT_EQ(w.box.text(), "bA");
    // The box's KeyDown sets Left to 0, so the caret stays at 2, after "bA"; Home is not touched
    // and moves it to 0.
    typeKey(Qt::Key_Left);
    EXPECT_EQ(edit->cursorPosition(), 2);
    typeKey(Qt::Key_Home);
    EXPECT_EQ(edit->cursorPosition(), 0);

    // A held key repeats its press but releases once.
    log.clear();
    // The middle two events, flagged as repeats, stand for a key held down: the repeated release
    // must be dropped and the repeated press passed on.
    sendKey(QEvent::KeyPress, Qt::Key_Down);
    sendKey(QEvent::KeyRelease, Qt::Key_Down, {}, Qt::NoModifier, true);
    sendKey(QEvent::KeyPress, Qt::Key_Down, {}, Qt::NoModifier, true);
    sendKey(QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(log, (std::vector<std::string>{"form down 40/0", "box down 40", "form down 40/0",
                                             "box down 40", "form up 40"}));

    // Enter clicks the default button instead of reaching the box.
    int clicks = 0;
    w.ok.Click = [&] { ++clicks; };
    log.clear();
    typeKey(Qt::Key_Return, "\r");
    EXPECT_EQ(clicks, 1);
    // Character 13 must not show up in the log, which means the box's KeyPress was never raised
    // for Enter.
    EXPECT_EQ(std::count(log.begin(), log.end(), "box press 13"), 0);
}

TEST_F(FormHostTest, MenusMirrorTheItemsAndPopupsOpenOnRequest) {
    showActive();
    QMenuBar* bar = host.menuBar();
    ASSERT_NE(bar, nullptr);
    // The popup-only menu has its entry in the bar, never shown there.
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "&Top");
    EXPECT_EQ(bar->actions()[1], host.menuFor(w.pop)->menuAction());
    EXPECT_FALSE(bar->actions()[1]->isVisible());
    // Making the popup-only menu visible in the core must not bring its entry into the bar.
    w.pop.setVisible(true);
    EXPECT_FALSE(bar->actions()[1]->isVisible());
    QAction* item = host.actionFor(w.item);
    QAction* checked = host.actionFor(w.checkedItem);
    EXPECT_EQ(checked->text(), "Split&&Join");
    int chosen = 0;
    w.item.Click = [&] {
        ++chosen;
        w.checkedItem.setChecked(true);
    };
    item->trigger();
    EXPECT_EQ(chosen, 1);
    // The action is checkable now that the core has checked the item.
    EXPECT_TRUE(checked->isCheckable());
    EXPECT_TRUE(checked->isChecked());
    // Choosing an item does not check it by itself; only setChecked in the core does.
    EXPECT_FALSE(item->isChecked());
    w.item.setEnabled(false);
    EXPECT_FALSE(item->isEnabled());
    w.checkedItem.setVisible(false);
    EXPECT_FALSE(checked->isVisible());

    QMenu* popup = host.menuFor(w.pop);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    // The call must not block until the menu closes, as the same thread goes on to look for the
    // open menu.
    w.PopupMenu(w.pop);
    EXPECT_TRUE(waitFor([&] { return popup->isVisible(); }));
    int popped = 0;
    w.popItem.Click = [&] { ++popped; };
    host.actionFor(w.popItem)->trigger();
    EXPECT_EQ(popped, 1);
    // An open popup takes the mouse and keyboard for itself, so it is closed before the test ends.
    popup->hide();
}

TEST_F(FormHostTest, TimerTicksWhileEnabled) {
    int ticks = 0;
    w.timer.Tick = [&] { ++ticks; };
    EXPECT_FALSE(host.timerFor(w.timer)->isActive());
    w.timer.setEnabled(true);
    // Waiting for two ticks shows that the timer repeats and is not a single shot.
    EXPECT_TRUE(waitFor([&] { return ticks >= 2; }));
    w.timer.setEnabled(false);
    const int seen = ticks;
    // The condition is never true, so the wait runs to its limit of 50, several times the timer's
    // interval of 10, and gives a stray tick time to arrive.
    waitFor([] { return false; }, 50);
    EXPECT_EQ(ticks, seen);
}

TEST_F(FormHostTest, PictureMouseEventsArriveInTwipsWithButtonAndShift) {
    showActive();
    struct Event {
        std::string what;
        int button, shift;
        double x, y;
    };
    std::vector<Event> got;
    // The inner lambda copies what, because the parameter is gone by the time a handler runs; got
    // is held by reference, so all handlers append to one list in order of arrival.
    auto record = [&](std::string what) {
        return [&got, what](int b, int s, double x, double y) {
            got.push_back({what, b, s, x, y});
        };
    };
    w.thumb.MouseDown = record("down");
    w.thumb.MouseMove = record("move");
    w.thumb.MouseUp = record("up");
    int dbl = 0, picDowns = 0;
    w.thumb.DblClick = [&] { ++dbl; };
    w.pic.MouseDown = [&](int, int, double, double) { ++picDowns; };
    QWidget* thumb = host.widgetFor(w.thumb);
    sendMouse(thumb, QEvent::MouseButtonPress, {4, 6}, Qt::RightButton,
              Qt::ShiftModifier | Qt::ControlModifier);
    sendMouse(thumb, QEvent::MouseMove, {4, 8}, Qt::RightButton);
    sendMouse(thumb, QEvent::MouseButtonRelease, {4, 8}, Qt::RightButton);
    // The double click raises DblClick and no further MouseDown, so the list stays at three
    // events.
    sendMouse(thumb, QEvent::MouseButtonDblClick, {4, 8}, Qt::LeftButton);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].what, "down");
    EXPECT_EQ(got[0].button, vbRightButton);
    EXPECT_EQ(got[0].shift, vbShiftMask | vbCtrlMask);
    // The position comes in pixels and is reported in twips: 4 pixels are 60 twips at 96 DPI.
    EXPECT_DOUBLE_EQ(got[0].x, host.toTwips(4));
    EXPECT_DOUBLE_EQ(got[0].y, host.toTwips(6));
    EXPECT_EQ(got[1].button, vbRightButton);  // the held buttons
    EXPECT_EQ(got[2].what, "up");
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(picDowns, 0);  // the press was the image's only
}

TEST_F(FormHostTest, GridShowsCellsCoalescedAndNeverFlickers) {
    showActive();
    auto* view = widget<QTableView>(w.grid);
    QAbstractItemModel* model = view->model();
    int changedSignals = 0;
    // Counts how often the model tells the view to redraw cells, which is what the refresh has to
    // keep low.
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&] { ++changedSignals; });
    int hides = 0;
    // Counts Hide events and returns false, so the view still gets every event it would have had.
    struct HideCounter : QObject {
        int& n;
        explicit HideCounter(int& count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide) ++n;
            return false;
        }
    } counter(hides);
    view->installEventFilter(&counter);

    // A fill as the refresh does it: hidden, every cell written, shown again.
    for (int pass = 0; pass < 3; ++pass) {
        // The event loop does not run inside these passes, so hiding and showing again in the same
        // pass must never reach the widget.
        w.grid.setVisible(false);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                w.grid.setTextMatrix(r, c, std::to_string(pass * 100 + r * 10 + c));
        w.grid.setRow(1);
        w.grid.setCol(2);
        // The colour goes to the current cell, here (1, 2), so row and column are set first.
        w.grid.setCellBackColor(kYellow);
        w.grid.setVisible(true);
    }
    EXPECT_EQ(changedSignals, 0);
    EXPECT_TRUE(waitFor([&] { return changedSignals > 0; }));
    // Three passes over 12 cells make 36 writes, and they reach the view as one signal.
    EXPECT_EQ(changedSignals, 1);
    EXPECT_EQ(hides, 0);
    // The last pass wins: 2 * 100 + 1 * 10 + 2 = 212.
    EXPECT_EQ(model->index(1, 2).data().toString(), "212");
    EXPECT_EQ(model->index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 255, 0));
    EXPECT_EQ(model->index(1, 2).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // The core's colours hold red in the lowest byte and blue in the highest, the reverse of Qt's
    // order.
    EXPECT_EQ(toQColor(0x804020), QColor(0x20, 0x40, 0x80));
    // The fixed column is greyed and never takes the cursor.
    EXPECT_EQ(model->flags(model->index(0, 0)), Qt::NoItemFlags);
    // Columns fill the designed width exactly, without scroll bars.
    int width = 0;
    for (int c = 0; c < 4; ++c) width += view->columnWidth(c);
    // Rounding each column alone could miss the total: at 110 DPI 750 twips are 57.3 pixels, and
    // four columns of 57 make 228 where the grid is 229 wide.
    EXPECT_EQ(width, host.toPx(3000));
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A screen reader reads the cells through the view's own table interface.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(a->tableInterface(), nullptr);
    EXPECT_EQ(a->tableInterface()->cellAt(1, 2)->text(QAccessible::Name), "212");
}

TEST_F(FormHostTest, GridMouseGoesToTheWindowInViewModeAndMovesTheCursorInEditMode) {
    showActive();
    auto* view = widget<QTableView>(w.grid);
    QWidget* port = view->viewport();
    host.flushPending();
    int downs = 0, button = 0, dbl = 0, moves = 0;
    double y = 0;
    w.MouseDown = [&](int b, int, double, double yy) { ++downs, button = b, y = yy; };
    w.DblClick = [&] { ++dbl; };
    w.grid.RowColChange = [&] { ++moves; };

    // A disabled grid is view mode: presses go to the window's handlers, and the grid only notes
    // which cell the mouse is over.
    w.grid.setEnabled(false);
    const QRect cell = view->visualRect(view->model()->index(2, 3));
    sendMouse(port, QEvent::MouseButtonPress, cell.center(), Qt::RightButton);
    sendMouse(port, QEvent::MouseButtonRelease, cell.center(), Qt::RightButton);
    sendMouse(port, QEvent::MouseButtonDblClick, cell.center());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(button, vbRightButton);
    // The window's handler gets the position from the corner of the client area, so the point is
    // mapped there from the grid's viewport first.
    EXPECT_DOUBLE_EQ(y, host.toTwips(port->mapTo(host.client(), cell.center()).y()));
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(w.grid.mouseRow(), 2);
    EXPECT_EQ(w.grid.mouseCol(), 3);
    EXPECT_EQ(moves, 0);  // nothing selected in view mode
    // Below the last row the mouse cell is clamped to the grid.
    sendMouse(port, QEvent::MouseMove, {cell.center().x(), port->height() - 1}, Qt::NoButton);
    // The grid has three rows, so the last valid row is 2.
    EXPECT_EQ(w.grid.mouseRow(), 2);

    w.grid.setEnabled(true);
    const QRect other = view->visualRect(view->model()->index(1, 1));
    sendMouse(port, QEvent::MouseButtonPress, other.center());
    sendMouse(port, QEvent::MouseButtonRelease, other.center());
    EXPECT_EQ(moves, 1);  // row and column move in one step
    EXPECT_EQ(w.grid.row(), 1);
    EXPECT_EQ(w.grid.col(), 1);
    // Still the one press from view mode: in edit mode the grid keeps its clicks and the window is
    // not told.
    EXPECT_EQ(downs, 1);
    // The core moving its cursor moves the view's current index.
    w.grid.setRowCol(2, 2);
    // The view's current index is updated later, like the cells, so it is flushed before reading.
    host.flushPending();
    EXPECT_EQ(view->currentIndex(), view->model()->index(2, 2));
    // Typed characters reach the grid's KeyPress.
    std::vector<int> pressed;
    w.grid.KeyPress = [&](int& k) { pressed.push_back(k); };
    w.grid.SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), view);
    typeText("7");
    EXPECT_EQ(pressed, std::vector<int>{'7'});
    EXPECT_EQ(view->currentIndex(), view->model()->index(2, 2));  // no keyboard search
}

TEST_F(FormHostTest, WindowCloseDropsAndResizeGoThroughTheCore) {
    showActive();
    int unloads = 0, resizes = 0;
    std::vector<std::string> dropped;
    w.Unload = [&] { ++unloads; };
    w.Resize = [&] { ++resizes; };
    w.OLEDragDrop = [&](const std::vector<std::string>& files) { dropped = files; };

    // Closing asks the core, which here does not hide the window.
    host.topLevel()->close();
    EXPECT_EQ(unloads, 1);
    // The handler only counts, so the window has to stay open: whether it closes is up to the
    // core.
    EXPECT_TRUE(host.topLevel()->isVisible());

    QMimeData mime;
    // The web address in the middle has no local path and must be left out, while the two files
    // keep their order.
    mime.setUrls({QUrl::fromLocalFile("/tmp/one.bin"), QUrl("https://example.org/x"),
                  QUrl::fromLocalFile("/tmp/two.bin")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.topLevel(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.topLevel(), &drop);
    EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/one.bin", "/tmp/two.bin"}));

    // The core's size gives the client area; the user's size comes back with Resize.
    EXPECT_EQ(host.client()->width(), host.toPx(w.scaleWidth()));
    EXPECT_EQ(host.client()->height(), host.toPx(w.scaleHeight()));
    // Showing the window may already have raised Resize, so the count starts afresh.
    resizes = 0;
    host.topLevel()->resize(host.topLevel()->width() + 30, host.topLevel()->height() + 15);
    EXPECT_TRUE(waitFor([&] { return resizes > 0; }));
    // The new size went from pixels to twips; turned back it must give the same pixels, or the
    // window would creep with each resize.
    EXPECT_EQ(host.toPx(w.scaleWidth()), host.client()->width());
    EXPECT_EQ(host.toPx(w.scaleHeight()), host.client()->height());
    w.setWindowState(WindowState::Minimized);
    EXPECT_TRUE(host.topLevel()->isMinimized());
    w.setWindowState(WindowState::Normal);

    w.setCaption("Renamed");
    EXPECT_EQ(host.topLevel()->windowTitle(), "Renamed");
    w.Hide();
    EXPECT_FALSE(host.topLevel()->isVisible());
}

// A Qt parent deletes its child widgets, so a host can lose its widgets while its core window
// lives on. The core must stay usable then, with its changes simply not shown.
TEST(FormHostLifetime, AWindowDeletedWithItsOwnerLeavesTheCoreFree) {
    HeadlessUi ui;
    TestWindow owner(ui), dialog(ui);
    // Held by pointer so that it can be destroyed halfway through the test, before the dialog's
    // host.
    auto ownerHost = std::make_unique<FormHost>(owner);
    FormHost dialogHost(dialog);
    // Qt::Dialog keeps it a window of its own, although the owner's window now owns and deletes
    // it.
    dialogHost.topLevel()->setParent(ownerHost->topLevel(), Qt::Dialog);
    ownerHost.reset();  // deletes the dialog's widgets too
    EXPECT_EQ(dialogHost.topLevel(), nullptr);
    // These calls cover text, a cell, the caption and showing; each must cope without a widget,
    // and so must the flush after them.
    dialog.box.setText("still fine");
    dialog.grid.setTextMatrix(0, 0, "x");
    dialog.setCaption("Closed");
    dialog.Show();
    dialogHost.flushPending();
    EXPECT_EQ(dialogHost.widgetFor(dialog.box), nullptr);
}

}  // namespace
}  // namespace vt::qt
