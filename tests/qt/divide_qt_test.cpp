// The real split planner, confirmation window and help under Qt: opened from the
// Tools menu and used with the keyboard and the mouse, read back from the widgets.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QToolButton>

#include "qt/dialog_look.h"
#include "qt/divide_look.h"
#include "qt/helpsplit_look.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace vt::qt::test;
using vt::test::patternBytes;
using vt::test::writeFile;

// Puts the app's split planner, confirmation and help windows on widgets of their own, next to the
// main window from the base class. Tests act on those widgets and read the results from them or
// from the core's controls.
struct DivideQt : RealMainWindow {
    std::unique_ptr<FormHost> divideHost, dialogHost, helpHost;

    // Each look takes the finished host of its window, so a FormHost is made first and its look
    // applied straight after.
    DivideQt() {
        divideHost = std::make_unique<FormHost>(app->divide);
        applyDivideLook(*divideHost, app->divide, host->topLevel());
        dialogHost = std::make_unique<FormHost>(app->dialog);
        applyDialogLook(*dialogHost, app->dialog, host->topLevel());
        helpHost = std::make_unique<FormHost>(app->helpsplit);
        applyHelpsplitLook(*helpHost, app->helpsplit, host->topLevel());
    }
    // The hosts go in the reverse of the order they were made, before the base class is torn down.
    ~DivideQt() override {
        helpHost.reset();
        dialogHost.reset();
        divideHost.reset();
    }

    Divide& d() { return app->divide; }
    QWidget* planner() { return divideHost->topLevel(); }
    // Gives null when the control has no widget or one of another class, so W must match the
    // control's real widget before the result is used.
    template <class W>
    W* in(FormHost& h, const forms::Control& c) {
        return qobject_cast<W*>(h.widgetFor(c));
    }
    // Flushes before handing out the widget, because the core's text is written to the boxes
    // later; a read without this could still see the old text.
    QLineEdit* box(const forms::TextBox& b) {
        divideHost->flushPending();
        return in<QLineEdit>(*divideHost, b);
    }
    /// Opens the planner on a file of length bytes from the Tools menu.
    void openOn(int length) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        app->start(writeFile(tmp.file("data.bin"), patternBytes(length)));
        ASSERT_TRUE(activate(host->topLevel()));
        host->actionFor(f().menuSJ)->trigger();
        ASSERT_TRUE(waitFor([&] { return planner()->isVisible(); }));
        // Typed keys go to the focused widget, so the planner has to be the active window before a
        // test types.
        ASSERT_TRUE(activate(planner()));
    }
    /// Selects all of a box and types text and Enter into it, as a user does.
    void enter(const forms::TextBox& b, const QString& text) {
        // Focus given with the mouse reason does not select a line edit's text as tabbing into it
        // would, hence the selectAll; without it the typed digits would join the old ones.
        QLineEdit* edit = box(b);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        typeText(text);
        typeKey(Qt::Key_Return, "\r");
    }
    /// The coloured boxes painted across the middle of the graph, left to right.
    int paintedBoxes() {
        // Reads one row of pixels at half height and counts where a coloured run starts. Green,
        // green, blue, black, blue gives 3: the first green, the change to blue, and the blue
        // after the gap. Touching boxes are told apart by their colour alone.
        QWidget* g = divideHost->widgetFor(d().graph);
        const QImage image = g->grab().toImage();
        int runs = 0;
        QRgb last = 0;
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so the pixel compares as plain red, green and blue.
            const QRgb px = image.pixel(x, image.height() / 2) & 0xFFFFFF;
            const bool coloured = px == 0x00FF00 || px == 0x0000FF;
            if (coloured && px != last) ++runs;
            // Any other pixel resets last, so a box of the same colour after a gap counts again.
            last = coloured ? px : 0;
        }
        return runs;
    }
};

TEST_F(DivideQt, PlansByTypedSizeAndShowsThePlanInTheWindow) {
    openOn(10);
    EXPECT_EQ(planner()->windowTitle(), "Split and Join Tool - Filesize: 10 - Verified:10");
    EXPECT_EQ(box(d().NChunk)->text(), "1");
    EXPECT_EQ(host->timerFor(f().Timer1)->interval(), 100);
    // Ten bytes in parts of 3 make four parts, 3 + 3 + 3 + 1, so the last part holds 1 byte.
    enter(d().DChsize, "3");
    EXPECT_EQ(box(d().NChunk)->text(), "4");
    EXPECT_EQ(box(d().Dlast)->text(), "1");
    EXPECT_EQ(box(d().Hlast)->text(), "00000001");
    EXPECT_EQ(box(d().HCHsize)->text(), "00000003");
    EXPECT_EQ(planner()->windowTitle(), "Split and Join Tool - Filesize: 10 - Verified:10");
    EXPECT_EQ(paintedBoxes(), 4);
    EXPECT_TRUE(box(d().Dlast)->isReadOnly());
    EXPECT_EQ(box(d().DChsize)->toolTip(), "Type in the single part Max size (DEC) ");

    // Parts of 1 byte of 10: ten boxes; of a 5000-byte file they would be one bar.
    enter(d().NChunk, "10");
    EXPECT_EQ(box(d().DChsize)->text(), "1");
    EXPECT_EQ(paintedBoxes(), 10);
}

TEST_F(DivideQt, UpDownSliderAndPresetsPlanToo) {
    openOn(1000);
    enter(d().DChsize, "250");
    auto* upDown = divideHost->widgetFor(d().UDCh);
    ASSERT_NE(upDown, nullptr);
    QToolButton *up = nullptr, *down = nullptr;
    // The two arrows are told apart by their arrow type; a button that is not the up arrow is
    // taken as down.
    for (auto* b : upDown->findChildren<QToolButton*>())
        (b->arrowType() == Qt::UpArrow ? up : down) = b;
    ASSERT_TRUE(up && down);
    // One part fewer makes three, and 1000 / 3 is rounded up to 334 so that three parts cover the
    // file; the last holds 332.
    down->click();
    EXPECT_EQ(box(d().NChunk)->text(), "3");
    EXPECT_EQ(box(d().DChsize)->text(), "334");
    up->click();
    EXPECT_EQ(box(d().NChunk)->text(), "4");
    EXPECT_EQ(box(d().DChsize)->text(), "250");

    // A page step beside the thumb (32 bytes for 1000), then the key's release plans.
    auto* slider = in<QSlider>(*divideHost, d().Sly);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maximum(), 1000);
    EXPECT_EQ(slider->value(), 250);
    EXPECT_EQ(slider->pageStep(), 32);
    slider->setFocus(Qt::TabFocusReason);
    // One page step adds 32 to 250, and the size box shows 282 while the key is still down.
    sendKey(QEvent::KeyPress, Qt::Key_PageUp);
    EXPECT_EQ(box(d().DChsize)->text(), "282");
    EXPECT_EQ(box(d().NChunk)->text(), "4");  // not planned before the release
    sendKey(QEvent::KeyRelease, Qt::Key_PageUp);
    EXPECT_EQ(d().CHsize, 282);
    // Three parts of 282 take 846 bytes, which leaves 154 for the last.
    EXPECT_EQ(box(d().Dlast)->text(), "154");

    auto* presets = in<QComboBox>(*divideHost, d().Preset);
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->count(), 6);
    EXPECT_EQ(presets->placeholderText(), "Some presets sizes");
    presets->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_Down);  // chooses the first entry
    EXPECT_EQ(presets->currentText(), "Floppy 720K");
    // The preset is larger than the 1000-byte file, so the size is held to the file's length and
    // one part remains.
    EXPECT_EQ(box(d().DChsize)->text(), "1000");
    EXPECT_EQ(box(d().NChunk)->text(), "1");
}

TEST_F(DivideQt, CancelHidesAndConfirmationAndHelpAnswer) {
    openOn(1000);
    in<QPushButton>(*divideHost, d().Cancel)->click();
    EXPECT_FALSE(planner()->isVisible());

    // Ask returns with the question still open; the answer arrives later, through the main form's
    // OK flag.
    app->dialog.Ask("split", "Split the file?");
    QWidget* dialog = dialogHost->topLevel();
    ASSERT_TRUE(waitFor([&] { return dialog->isVisible(); }));
    EXPECT_EQ(dialog->windowTitle(), "Are You sure ?");
    in<QPushButton>(*dialogHost, app->dialog.OKButton)->click();
    EXPECT_TRUE(f().OK);
    EXPECT_FALSE(dialog->isVisible());

    app->helpsplit.ShowHelp();
    QWidget* help = helpHost->topLevel();
    ASSERT_TRUE(waitFor([&] { return help->isVisible(); }));
    EXPECT_EQ(help->windowTitle(), "Split & Join Help");
    auto* text = in<QPlainTextEdit>(*helpHost, app->helpsplit.RichTextBox1);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBar()->maximum(), 0);  // the whole text is in view
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(text->document()->blockCount(), 35);  // 34 lines and the empty one after the last
    EXPECT_EQ(text->document()->findBlockByNumber(14).text(),
              "     ###    is a three digits start number.");
    // A scroll area gets its mouse events through its viewport, so the click is sent there.
    const QPoint at = text->viewport()->rect().center();
    sendMouse(text->viewport(), QEvent::MouseButtonPress, at);
    sendMouse(text->viewport(), QEvent::MouseButtonRelease, at);
    EXPECT_FALSE(help->isVisible());
}

TEST_F(DivideQt, TheWindowKeepsItsMinimumAndStretchesSliderAndGraph) {
    openOn(1000);
    planner()->resize(100, 100);
    ASSERT_TRUE(waitFor([&] { return d().width() >= Divide::kMinWidth; }));
    EXPECT_GE(d().height(), Divide::kMinHeight);
    // The resize is given in pixels while the core reports twips, so the wait allows a margin
    // below 12000.
    planner()->resize(divideHost->toPx(12000), divideHost->toPx(4000));
    ASSERT_TRUE(waitFor([&] { return d().width() > 11000; }));
    // Slider and graph take up all the extra width and keep a fixed remainder: at 12000 twips they
    // are 11895 and 11540 wide.
    EXPECT_EQ(d().Sly.width(), d().width() - 105);
    EXPECT_EQ(d().graph.width(), d().width() - 460);
    divideHost->flushPending();
    EXPECT_EQ(divideHost->widgetFor(d().graph)->width(),
              divideHost->toPxRect(d().graph.geometry()).width());
}

}  // namespace
}  // namespace vt::qt
