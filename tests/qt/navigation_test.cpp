// Navigation in the real window: keys through key preview, the drawn scroll bar
// under the mouse, typed offsets and the popup, read back from the widgets.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>

#include "app/app.h"
#include "convert/convert.h"
#include "core/test_support.h"
#include "qt/form_host.h"
#include "qt/main_window_look.h"
#include "qt/qt_test_support.h"
#include "qt/qt_ui.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;

struct NavigationQt : RealMainWindow {
    /// Starts with a file of n bytes and makes the window the active one.
    void startWith(std::int64_t n) {
        app->start(vt::test::writeFile(tmp.file("data.bin"), vt::test::patternBytes(n)));
        ASSERT_TRUE(activate(host->topLevel()));
    }
    /// The offset the grid's view shows in its first row, after the coalesced flush.
    QString shownTopOffset() {
        host->flushPending();
        auto* view = qobject_cast<QTableView*>(widget(f().tabe));
        return view->model()->index(0, 0).data().toString();
    }
    /// Grid, thumb and all four position boxes show ShowStart.
    void expectAllAgree() {
        const std::int64_t s = st().ShowStart, end = std::min(s + 511, st().FileLength - 1);
        EXPECT_EQ(shownTopOffset().toStdString(), convert::Hex8(s));
        EXPECT_EQ(textOf(f().HStart).toStdString(), convert::Hex8(s));
        EXPECT_EQ(textOf(f().Dstart).toStdString(), convert::DottedNumber(s));
        EXPECT_EQ(textOf(f().HEnd).toStdString(), convert::Hex8(end));
        EXPECT_EQ(textOf(f().Dend).toStdString(), convert::DottedNumber(end));
        EXPECT_EQ(widget(f().VSB)->geometry(), host->toPxRect(f().VSB.geometry()));
        EXPECT_NEAR(f().VSB.top(), static_cast<double>(s) * f().DScroll, 1e-6);
    }
    QPoint middleOf(QWidget* w) { return w->rect().center(); }
    /// The menu item of this name that is on screen, anywhere under a.
    static QAccessibleInterface* shownMenuItem(QAccessibleInterface* a, const QString& name) {
        if (a->role() == QAccessible::MenuItem && a->text(QAccessible::Name) == name &&
            !a->state().invisible)
            return a;
        for (int i = 0; i < a->childCount(); ++i)
            if (QAccessibleInterface* c = a->child(i))
                if (QAccessibleInterface* hit = shownMenuItem(c, name)) return hit;
        return nullptr;
    }
    /// Turns the wheel over w by delta eighths of a degree (a notch is 120).
    void turnWheel(QWidget* w, int delta) {
        const QPointF at(middleOf(w));
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(NavigationQt, KeyDownReachesTheWindowBeforeTheFocusedBox) {
    startWith(10000);
    // In HStart the window's handler arms the scroll first; the box's own handler
    // then marks the input pending, so the key-up does not scroll.
    widget(f().HStart)->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == widget(f().HStart); }));
    sendKey(QEvent::KeyPress, Qt::Key_Down);
    EXPECT_TRUE(st().KeyScrolling);
    EXPECT_TRUE(st().InputPending);
    sendKey(QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(st().ShowStart, 0);
    typeKey(Qt::Key_Escape);
    EXPECT_FALSE(st().InputPending);

    // In Dstart, where every refresh puts the focus, Down and Page Down move the window.
    ASSERT_EQ(QApplication::focusWidget(), widget(f().Dstart));
    typeKey(Qt::Key_Down);
    EXPECT_EQ(st().ShowStart, 16);
    typeKey(Qt::Key_PageDown);
    EXPECT_EQ(st().ShowStart, 528);
    expectAllAgree();
}

TEST_F(NavigationQt, AutoRepeatOfAHeldKeyAddsNoSteps) {
    startWith(10000);
    for (int i = 0; i < 5; ++i) sendKey(QEvent::KeyPress, Qt::Key_Down, {}, Qt::NoModifier, i > 0);
    for (int i = 0; i < 4; ++i) sendKey(QEvent::KeyRelease, Qt::Key_Down, {}, Qt::NoModifier, true);
    sendKey(QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(st().ShowStart, 16);
}

TEST_F(NavigationQt, OffsetsTypedInEitherBaseMoveTheWindow) {
    startWith(10000);
    widget(f().HStart)->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == widget(f().HStart); }));
    // The caret at the end, then Ctrl+A: the selection grows without the caret moving.
    host->flushPending();
    qobject_cast<QTextEdit*>(widget(f().HStart))->moveCursor(QTextCursor::End);
    typeKey(Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    typeText("1F0");
    EXPECT_EQ(shownTopOffset(), "00000000");  // frozen while typing
    typeKey(Qt::Key_Return);
    EXPECT_EQ(st().ShowStart, 496);
    EXPECT_EQ(textOf(f().HStart), "000001F0");  // no line break was typed
    expectAllAgree();

    EXPECT_EQ(QApplication::focusWidget(), widget(f().Dstart));  // where the refresh puts it
    widget(f().Dend)->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == widget(f().Dend); }));
    host->flushPending();
    qobject_cast<QLineEdit*>(widget(f().Dend))->selectAll();
    typeText("600");
    typeKey(Qt::Key_Return);
    EXPECT_EQ(st().ShowStart, 89);
    expectAllAgree();
}

TEST_F(NavigationQt, ClickOnTheDrawnDownArrowMovesOneRow) {
    startWith(10000);
    QWidget* arrow = widget(f().VSDW);
    EXPECT_EQ(arrow->toolTip(), "Click to scroll Down one line");
    // The arrow is drawn, not an empty square.
    const QImage look = arrow->grab().toImage();
    EXPECT_NE(look.pixelColor(look.rect().center()), look.pixelColor(1, 1));
    sendMouse(arrow, QEvent::MouseButtonPress, middleOf(arrow));
    EXPECT_TRUE(host->timerFor(f().TimVSCR)->isActive());
    sendMouse(arrow, QEvent::MouseButtonRelease, middleOf(arrow));
    EXPECT_EQ(st().ShowStart, 16);
    EXPECT_FALSE(host->timerFor(f().TimVSCR)->isActive());
    expectAllAgree();
    // The track below the thumb moves a page.
    QWidget* track = widget(f().VSBack);
    const QPoint low(track->width() / 2, track->height() - 4);
    sendMouse(track, QEvent::MouseButtonPress, low);
    sendMouse(track, QEvent::MouseButtonRelease, low);
    EXPECT_EQ(st().ShowStart, 528);
    expectAllAgree();
}

TEST_F(NavigationQt, HeldArrowScrollsUntilTheReleaseArrives) {
    startWith(1 << 20);
    st().ScrollAccel = 0;
    QWidget* arrow = widget(f().VSDW);
    int passes = 0;
    std::int64_t lastPass = 0;
    const int observer = f().VSB.observe([&](Prop p) {
        if (p != Prop::Geometry || !st().ContinuousScroll) return;
        lastPass = st().ShowStart;
        // The release comes as a real event, handled in the loop's yield.
        if (++passes == 40) {
            const QPoint at = middleOf(arrow);
            QCoreApplication::postEvent(
                arrow, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at),
                                       QPointF(arrow->mapToGlobal(at)), Qt::LeftButton,
                                       Qt::NoButton, Qt::NoModifier));
        }
    });
    sendMouse(arrow, QEvent::MouseButtonPress, middleOf(arrow));
    // The real timer fires after 500 ms and runs the loop until the release.
    ASSERT_TRUE(waitFor([&] { return passes >= 40 && !st().ContinuousScroll; }, 3000));
    f().VSB.unobserve(observer);
    EXPECT_GE(passes, 40);
    EXPECT_EQ(st().ShowStart, lastPass + 16);
    EXPECT_EQ(lastPass % 16, 0);
    EXPECT_EQ(st().ScrollStep, 0);
    expectAllAgree();
}

TEST_F(NavigationQt, DraggingTheThumbToTheBottomShowsTheLastWindow) {
    startWith(10000);
    QWidget* thumb = widget(f().VSB);
    EXPECT_EQ(thumb->toolTip(), "Drag to scroll data window");
    const QPoint grab = middleOf(thumb);
    sendMouse(thumb, QEvent::MouseButtonPress, grab);
    // The drag's own refresh runs until the release; the later moves come as events.
    QTimer::singleShot(50, [&] {
        const QPoint far = grab + QPoint(0, 5000);
        QCoreApplication::postEvent(
            thumb,
            new QMouseEvent(QEvent::MouseMove, QPointF(far), QPointF(thumb->mapToGlobal(far)),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
    });
    QTimer::singleShot(150, [&] {
        QCoreApplication::postEvent(
            thumb, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(grab),
                                   QPointF(thumb->mapToGlobal(grab)), Qt::LeftButton, Qt::NoButton,
                                   Qt::NoModifier));
    });
    sendMouse(thumb, QEvent::MouseMove, grab);  // returns when the drag has ended
    EXPECT_FALSE(st().ContinuousScroll);
    EXPECT_EQ(st().ShowStart, 9488);
    EXPECT_DOUBLE_EQ(f().VSB.top(), f().VSMax);
    expectAllAgree();
}

TEST_F(NavigationQt, WheelOverTheGridAndTheScrollBarMovesThreeRowsANotch) {
    startWith(10000);
    QWidget* cells = grid()->viewport();
    turnWheel(cells, -120);
    EXPECT_EQ(st().ShowStart, 48);
    expectAllAgree();
    turnWheel(widget(f().VSBack), -120);
    turnWheel(widget(f().VSB), -240);
    EXPECT_EQ(st().ShowStart, 4 * 48);
    // A touchpad's small steps count once they make a notch.
    for (int i = 0; i < 3; ++i) turnWheel(cells, -30);
    EXPECT_EQ(st().ShowStart, 4 * 48);
    turnWheel(cells, -30);
    EXPECT_EQ(st().ShowStart, 5 * 48);
    // Turning back starts afresh: what was left over the other way does not eat the notch.
    turnWheel(cells, -90);
    turnWheel(cells, 120);
    EXPECT_EQ(st().ShowStart, 4 * 48);
    // Never past the start of the file or its last window.
    turnWheel(widget(f().VSUP), 120 * 10);
    EXPECT_EQ(st().ShowStart, 0);
    turnWheel(widget(f().VSDW), -120 * 1000);
    EXPECT_EQ(st().ShowStart, 9488);
    expectAllAgree();
    turnWheel(cells, -120);
    EXPECT_EQ(st().ShowStart, 9488);
}

TEST_F(NavigationQt, RightClickOnTheGridOpensThePopupMenu) {
    startWith(10000);
    auto* view = qobject_cast<QTableView*>(widget(f().tabe));
    const QPoint cell(view->columnViewportPosition(5) + 2, view->rowViewportPosition(3) + 2);
    sendMouse(view->viewport(), QEvent::MouseButtonPress, cell, Qt::RightButton);
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, cell, Qt::RightButton);
    QMenu* menu = host->menuFor(f().popmark);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(f().MSrow, 3);
    EXPECT_EQ(f().MScol, 5);
    EXPECT_EQ(menu->actions().size(), 5);

    // A screen reader finds the open popup's items in the window's tree, and can
    // choose one.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(host->topLevel());
    QAccessibleInterface* markStart = nullptr;
    for (const char* name : {"Edit", "Mark Start", "Mark End", "Default Mark"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* item = shownMenuItem(window, name);
        ASSERT_NE(item, nullptr);
        // Every step up is a child its parent lists, up to the window.
        QAccessibleInterface* at = item;
        while (at && at->object() != host->topLevel()) {
            QAccessibleInterface* up = at->parent();
            ASSERT_NE(up, nullptr);
            EXPECT_GE(up->indexOfChild(at), 0);
            at = up;
        }
        EXPECT_NE(at, nullptr);
        if (std::string(name) == "Mark Start") markStart = item;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu)->role(), QAccessible::PopupMenu);
    ASSERT_NE(markStart->actionInterface(), nullptr);
    markStart->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(st().MarkStart, 3 * 16 + 4);
    menu->close();
    // Its entry in the menu bar is never shown there.
    EXPECT_FALSE(menu->menuAction()->isVisible());
}

}  // namespace
}  // namespace vt::qt
