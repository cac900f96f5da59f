// The real Replace window beside the real main window: opened with Ctrl+H, typed into
// and clicked as a user does, read back from the widgets and the file.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "convert/convert.h"
#include "qt/replace_look.h"
#include "search/replace_window.h"
#include "window_with_progress.h"

namespace vt::qt {
namespace {

using namespace vt::qt::test;

// Drives Replace through its widgets and checks the results in three places: the file on disk, the
// recorded messages and the main window's state. The host is built on app->replace, so the
// destructor drops it before the base fixture lets go of the app. A test calls openWith first,
// since it starts the app on the file and makes the Replace window active; typing and clicking
// follow.
struct ReplaceQt : WindowWithProgress {
    std::unique_ptr<FormHost> replaceHost;

    ReplaceQt() {
        replaceHost = std::make_unique<FormHost>(app->replace);
        applyReplaceLook(*replaceHost, app->replace, host->topLevel());
    }
    ~ReplaceQt() override { replaceHost.reset(); }

    Replace& r() { return app->replace; }
    template <class W>
    W* in(const forms::Control& c) {
        // Pushes pending control changes into the widgets first, so a read sees current state. The
        // result is null if the widget isn't a W.
        replaceHost->flushPending();
        return qobject_cast<W*>(replaceHost->widgetFor(c));
    }
    void click(const forms::CommandButton& b) {
        QTest::mouseClick(in<QPushButton>(b), Qt::LeftButton);
    }
    /// Opens the file of these bytes and the Replace window from the grid with Ctrl+H.
    void openWith(const std::string& bytes) {
        original = bytes;
        path = vt::test::writeFile(tmp.file("data.bin"), bytes);
        app->start(path);
        ASSERT_TRUE(activate(host->topLevel()));
        // The key click goes to whatever has the focus, so the grid must have it before Ctrl+H is
        // sent.
        host->widgetFor(f().tabe)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return replaceHost->topLevel()->isVisible(); }));
        ASSERT_TRUE(activate(replaceHost->topLevel()));
    }
    void typeInto(const forms::TextBox& box, const QString& text) {
        QLineEdit* line = in<QLineEdit>(box);
        line->setFocus(Qt::OtherFocusReason);
        // With the old text selected, the first key typed replaces it.
        line->selectAll();
        QTest::keyClicks(line, text);
    }
};

TEST_F(ReplaceQt, ReplaceAllWithAWildcardThenUndoFromTheEditMenu) {
    std::string bytes = vt::test::patternBytes(3 * 1048576);
    // The hit at 1048575 straddles the 1 MiB boundary: one byte before it, two after. The literal
    // is split because "\x07C" would read as the single escape 0x7C.
    for (std::size_t at : {10u, 1048575u, 2000000u})
        bytes.replace(at, 3,
                      "A\x07"
                      "C");
    openWith(bytes);
    EXPECT_NE(in<QWidget>(r().Hint)->property("text").toString().indexOf("??"), -1);
    // The expected result below matches only capital A and C, so case must count.
    f().NoCase.setValue(0);
    typeInto(r().FindWhat, "41 ?? 43");
    typeInto(r().ReplaceWith, "5a 5a");
    ui.messages.clear();
    click(r().ReplaceAll);
    ASSERT_TRUE(waitFor([&] { return !ui.messages.empty(); }, 10000));
    std::string want;
    std::int64_t hits = 0;
    // Scans left to right without overlap and counts hits instead of assuming three, as the
    // pattern may hold its own. Each hit turns three bytes into two.
    for (std::size_t i = 0; i < bytes.size();) {
        if (i + 3 <= bytes.size() && bytes[i] == 'A' && bytes[i + 2] == 'C') {
            want += "ZZ";
            i += 3;
            ++hits;
        } else {
            want += bytes[i++];
        }
    }
    EXPECT_EQ(ui.messages.back().prompt,
              "Replace All replaced " + convert::DottedNumber(hits) + " hits.");
    EXPECT_TRUE(vt::test::readFile(path) == want);
    EXPECT_EQ(host->actionFor(f().menuundo)->text().toStdString(),
              "Undo Replace All of " + convert::DottedNumber(hits) + " hits");
    host->actionFor(f().menuundo)->trigger();
    EXPECT_TRUE(waitFor([&] { return vt::test::readFile(path) == bytes; }, 10000));
}

TEST_F(ReplaceQt, FindNextShowsTheHitAndReplaceWritesItInPlace) {
    std::string bytes = vt::test::patternBytes(20000);
    bytes.replace(5000, 4, "WXYZ");
    bytes.replace(9000, 4, "WXYZ");
    openWith(bytes);
    // Clicks near the top left corner; without a point, mouseClick takes the widget's centre.
    QTest::mouseClick(in<QWidget>(r().AsText), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(waitFor([&] { return r().AsText.value() == 1; }));
    typeInto(r().FindWhat, "WXYZ");
    typeInto(r().ReplaceWith, "wxyz");
    click(r().FindNext);
    ASSERT_TRUE(waitFor([&] { return st().ShowStart == 5000; }));
    EXPECT_EQ(backOf(0, 1), QColor(0, 255, 255));  // the hit's first cell, cyan
    click(r().ReplaceOne);
    // Replacing also moves on to the next hit, still at 9000 because both texts have four bytes.
    ASSERT_TRUE(waitFor([&] { return st().ShowStart == 9000; }));
    std::string want = bytes;
    want.replace(5000, 4, "wxyz");
    EXPECT_TRUE(vt::test::readFile(path) == want);
    // Close hides the window; what was typed is there the next time.
    click(r().CloseButton);
    EXPECT_TRUE(waitFor([&] { return !replaceHost->topLevel()->isVisible(); }));
    EXPECT_EQ(r().FindWhat.text(), "WXYZ");
}

}  // namespace
}  // namespace vt::qt
