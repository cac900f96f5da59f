// The bindings of the slider, the up-down pair, the combo box and the shape, and a
// click on a window's background, driven through their real widgets.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QWheelEvent>

#include "forms/combo_box.h"
#include "forms/headless_ui.h"
#include "forms/range_controls.h"
#include "forms/shape.h"
#include "forms/window.h"
#include "qt/form_host.h"
#include "qt/qt_test_support.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;

// The tests set up a window of four core controls, wrap it in a FormHost and send input in at one
// side, the Qt widget or the core control, to check what comes out at the other. The fixture hooks
// the controls' events first and only then builds the host and activates its window. All handlers
// append to one shared log, so a test can check which events came, in what order and with which
// value.
struct ChooserWindow : Window {
    explicit ChooserWindow(UiServices& ui) : Window(ui, "choosers", "Choosers") {
        // The list's type is spelled out because the four addresses have different pointer types,
        // from which a bare braced list could not be deduced.
        for (Control* c : std::initializer_list<Control*>{&slider, &upDown, &combo, &shape})
            add(*c);
        slider.move(120, 120, 6000, 420);
        upDown.move(120, 700, 255, 400);
        combo.move(600, 700, 2400, 315);
        shape.move(120, 1300, 6000, 600);
        move(0, 0, 6400, 2200 + 690);
        slider.setMax(1000);
        slider.setLargeChange(100);
        upDown.setMax(10);
        // Starting at 5 of 10 leaves room both ways, so no click in the tests runs into an end of
        // the range.
        upDown.setValue(5);
        combo.AddItem("first");
        combo.AddItem("second");
    }
    Slider slider{"slider"};
    UpDown upDown{"upDown"};
    ComboBox combo{"combo", "Choose"};
    Shape shape{"shape"};
};

struct ChoosersQt : ::testing::Test {
    HeadlessUi ui;
    ChooserWindow w{ui};
    std::vector<std::string> events;
    // Declared last, so it is destroyed first, while the window it was built over still exists.
    std::unique_ptr<FormHost> host;

    ChoosersQt() {
        // The value is read when the event is raised, so an entry shows what the core already held
        // at that moment.
        w.slider.Scroll = [this] {
            events.push_back("scroll " + std::to_string(w.slider.value()));
        };
        // The button number goes into the log because it tells the two sources apart: 1 after a
        // drag with the left button, 0 after a turn of the wheel.
        w.slider.MouseUp = [this](int b, int, double, double) {
            events.push_back("up " + std::to_string(b) + " at " + std::to_string(w.slider.value()));
        };
        w.upDown.UpClick = [this] {
            events.push_back("UpClick " + std::to_string(w.upDown.value()));
        };
        w.upDown.DownClick = [this] {
            events.push_back("DownClick " + std::to_string(w.upDown.value()));
        };
        w.combo.Click = [this] { events.push_back("Click " + w.combo.text()); };
        w.Click = [this] { events.push_back("window"); };
        w.setVisible(true);
        host = std::make_unique<FormHost>(w);
        // Qt gives a widget the keyboard focus only in an active window, which the tests that type
        // keys depend on.
        activate(host->topLevel());
    }
    template <class W>
    W* widget(const Control& c) {
        // The cast gives null when the control is bound to another widget class, so callers assert
        // the result before they use it.
        return qobject_cast<W*>(host->widgetFor(c));
    }
};

TEST_F(ChoosersQt, SliderDragScrollsAndTheReleaseComesOnce) {
    auto* slider = widget<QSlider>(w.slider);
    ASSERT_NE(slider, nullptr);
    // The style can place the handle only from the range and position, so the option is filled
    // from the live slider. The press must land on the handle for the move to count as a drag.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    const QRect thumb = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                        QStyle::SC_SliderHandle, slider);
    // Half the width is about half of a range that ends at 1000. The check for more than 400 below
    // leaves slack for the handle's size and the style's margins.
    const QPoint from = thumb.center(), to = from + QPoint(slider->width() / 2, 0);
    sendMouse(slider, QEvent::MouseButtonPress, from);
    // A move names no button as its cause; the held left button goes into the buttons mask, as in
    // a real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(slider->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    sendMouse(slider, QEvent::MouseButtonRelease, to);
    // How many scroll events a drag gives is not fixed, so only the first entry, the last entry
    // and the number of releases are checked. The assertion also keeps front() and back() off an
    // empty list.
    ASSERT_GE(events.size(), 2u);
    // rfind() with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(events.front().rfind("scroll ", 0), 0u);
    EXPECT_GT(w.slider.value(), 400);
    EXPECT_EQ(events.back(), "up 1 at " + std::to_string(w.slider.value()));
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("up ", 0) == 0; }),
              1);

    // A turn of the wheel moves and releases in one.
    events.clear();
    const int before = w.slider.value();
    // An angle delta of 120 is one notch of a common wheel, and the minus sign turns it towards
    // the user. Only a change of value is expected, not its size or direction.
    QWheelEvent wheel(QPointF(from), QPointF(slider->mapToGlobal(from)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    EXPECT_NE(w.slider.value(), before);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "up 0 at " + std::to_string(w.slider.value()));

    // Values set by the core reach the widget without raising anything.
    events.clear();
    w.slider.setValue(123);
    w.slider.setLargeChange(7);
    // The widget is read straight after the setters, without a flush or a wait, so the update has
    // to arrive synchronously.
    EXPECT_EQ(slider->value(), 123);
    EXPECT_EQ(slider->pageStep(), 7);
    EXPECT_TRUE(events.empty());
}

TEST_F(ChoosersQt, ASliderOfA4TiBRangeIsScaledAtTheWidgetWithBothEndsExact) {
    auto* slider = widget<QSlider>(w.slider);
    ASSERT_NE(slider, nullptr);
    // 4 TiB is 2^42, far beyond the int a QSlider counts in. Spread over 2^30 widget steps, one
    // step is worth about 2^12 = 4096 core units, so the middle 2^41 lands on 2^29 and a page of
    // 2^37 becomes 2^25 steps.
    constexpr std::int64_t kLength = std::int64_t{4} << 40;
    w.slider.setMin(1);
    w.slider.setMax(kLength);
    w.slider.setLargeChange(std::int64_t{1} << 37);
    w.slider.setValue(kLength / 2);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 1 << 30);
    EXPECT_EQ(slider->value(), 1 << 29);
    EXPECT_EQ(slider->pageStep(), 1 << 25);  // the core's page, in widget steps
    // The user's moves come back as core values, the ends exactly.
    slider->triggerAction(QAbstractSlider::SliderToMaximum);
    // Plain scaling with rounding could miss an end by part of a step, so both ends are compared
    // for equality.
    EXPECT_EQ(w.slider.value(), kLength);
    slider->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(w.slider.value(), 1);
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // One page up from the minimum should give about 2^37; the tolerance of 4096 is one widget
    // step.
    EXPECT_NEAR(static_cast<double>(w.slider.value()), static_cast<double>(std::int64_t{1} << 37),
                4096.0);
}

TEST_F(ChoosersQt, UpDownClicksAndArrowKeysArriveAsSeparateEvents) {
    QWidget* pair = host->widgetFor(w.upDown);
    ASSERT_NE(pair, nullptr);
    QToolButton *up = nullptr, *down = nullptr;
    // Whichever button does not carry the up arrow is taken as the down button.
    for (auto* b : pair->findChildren<QToolButton*>())
        (b->arrowType() == Qt::UpArrow ? up : down) = b;
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->accessibleName(), "Up");
    up->click();
    down->click();
    down->click();
    pair->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_Up);
    // Waiting for the count allows events to arrive after click() has returned; the comparison
    // then checks their order. From 5 the values run 6, 5, 4 and, by the arrow key, 5 again.
    ASSERT_TRUE(waitFor([&] { return events.size() == 4; }));
    EXPECT_EQ(events,
              (std::vector<std::string>{"UpClick 6", "DownClick 5", "DownClick 4", "UpClick 5"}));
}

TEST_F(ChoosersQt, ComboChoiceClicksAndTheOwnTextIsThePlaceholder) {
    auto* combo = widget<QComboBox>(w.combo);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->placeholderText(), "Choose");
    combo->setFocus(Qt::TabFocusReason);
    // With nothing chosen the index is -1, so the first Down reaches item 0 and the second item 1,
    // each raising its own Click.
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Down);
    EXPECT_EQ(events, (std::vector<std::string>{"Click first", "Click second"}));
    EXPECT_EQ(w.combo.listIndex(), 1);
    // "Again" matches neither item, so the choice is dropped. QComboBox shows its placeholder only
    // while the index is -1.
    w.combo.setText("Again");
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->placeholderText(), "Again");
}

TEST_F(ChoosersQt, ShapePaintsItsBoxesAndAClickOnTheBackgroundReachesTheWindow) {
    // The box edges are in the window's coordinates: the shape runs from 120 to 6120 and the boxes
    // meet at 3120, its middle. The colours keep red in the low byte, so 0xFF0000 is blue and
    // reads back from Qt as 0x0000FF.
    w.shape.setBoxes({{120, 1300, 3120, 1900, 0x00FF00}, {3120, 1300, 6120, 1900, 0xFF0000}});
    QWidget* shape = host->widgetFor(w.shape);
    const QImage image = shape->grab().toImage();
    const int y = image.height() / 2;
    // Samples at one and three quarters of the width fall in the middle of each box, away from the
    // edges. The mask drops the alpha byte.
    EXPECT_EQ(image.pixel(image.width() / 4, y) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(image.pixel(3 * image.width() / 4, y) & 0xFFFFFF, 0x0000FFu);

    // The shape takes no mouse: a press over it is the window's.
    const QPoint over = shape->geometry().center();
    sendMouse(host->client(), QEvent::MouseButtonPress, over);
    sendMouse(host->client(), QEvent::MouseButtonRelease, over);
    EXPECT_EQ(events, std::vector<std::string>{"window"});
    // The events above were sent directly to the client widget, so they bypass Qt's own choice of
    // receiver. This attribute is what makes Qt pass over the shape for real mouse input.
    EXPECT_TRUE(shape->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace vt::qt
