// Input that is not a plain typed key, and the keyboard focus, in the real main
// window: a real paste (Ctrl+V, the context menu's Paste) into the real boxes, real
// Tab and Ctrl+A presses, Enter twice in a pattern box.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <cstring>
#include <set>

#include "app/app.h"
#include "core/test_support.h"
#include "qt/qt_test_support.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;

struct InputPathsQt : RealMainWindow {
    /// Starts on a file of n '.' bytes with each text planted at its offset.
    void startOn(std::int64_t n, std::initializer_list<std::pair<std::int64_t, const char*>> at) {
        std::string bytes(static_cast<std::size_t>(n), '.');
        for (const auto& [offset, text] : at)
            bytes.replace(static_cast<std::size_t>(offset), std::strlen(text), text);
        app->start(vt::test::writeFile(tmp.file("data.bin"), bytes));
        ASSERT_TRUE(activate(host->topLevel()));
    }
    void focusOn(const Control& box) {
        host->flushPending();
        widget(box)->setFocus();
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == widget(box); }));
    }
    static void selectAll() { typeKey(Qt::Key_A, QString(QChar(1)), Qt::ControlModifier); }
    /// Ctrl+V on the focused widget with text on the clipboard.
    static void pasteKey(const QString& text) {
        QApplication::clipboard()->setText(text);
        typeKey(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    }
    void clickFind() { qobject_cast<QPushButton*>(widget(f().Find))->click(); }
};

TEST_F(InputPathsQt, PastedOffsetsAndMarksWaitForEnter) {
    startOn(10000, {});
    // Ctrl+V into a decimal box: its release redraws nothing over the pasted text.
    focusOn(f().Dstart);
    selectAll();
    pasteKey("5.000");
    EXPECT_TRUE(st().InputPending);
    EXPECT_EQ(textOf(f().Dstart), "5.000");
    typeKey(Qt::Key_Return);
    EXPECT_EQ(st().ShowStart, 5000);

    // The same in a hexadecimal box, a rich-text one.
    focusOn(f().HStart);
    selectAll();
    pasteKey("1F0");
    EXPECT_EQ(textOf(f().HStart), "1F0");
    typeKey(Qt::Key_Return);
    EXPECT_EQ(st().ShowStart, 496);

    // The context menu's Paste, with no key at all, into a mark box.
    focusOn(f().mdstart);
    auto* mdstart = qobject_cast<QLineEdit*>(widget(f().mdstart));
    mdstart->selectAll();
    QApplication::clipboard()->setText("300");
    mdstart->paste();
    EXPECT_TRUE(st().InputPending);
    f().Gstart.fireClick();  // a click that redraws draws nothing over it
    EXPECT_EQ(textOf(f().mdstart), "300");
    typeKey(Qt::Key_Return);
    EXPECT_EQ(st().MarkStart, 300);
    EXPECT_EQ(textOf(f().MHStart), "0000012C");
}

TEST_F(InputPathsQt, APastedPatternIsWhatFindSearches) {
    startOn(6000, {{100, "WXYZ"}, {500, "AB"}, {3000, "WXYZ"}});
    focusOn(f().Atext);
    typeText("WXYZ");
    clickFind();
    ASSERT_EQ(st().ShowStart, 100);
    // Pasted over the whole hexadecimal box: the others follow, the search starts over.
    focusOn(f().Htext);
    selectAll();
    pasteKey("41 42");
    EXPECT_EQ(textOf(f().Atext), "AB");
    EXPECT_EQ(textOf(f().Dtext), " 65  66 ");
    clickFind();
    EXPECT_EQ(st().ShowStart, 500);

    // Cut and undo in the text box change the pattern just as much.
    focusOn(f().Atext);
    selectAll();
    typeKey(Qt::Key_X, QString(QChar(0x18)), Qt::ControlModifier);
    EXPECT_EQ(textOf(f().Atext), "");
    EXPECT_EQ(textOf(f().Htext), "");
    typeKey(Qt::Key_Z, QString(QChar(0x1A)), Qt::ControlModifier);
    EXPECT_EQ(textOf(f().Atext), "AB");
    EXPECT_EQ(textOf(f().Htext), "41 42 ");
    EXPECT_TRUE(f().NSearch);
}

TEST_F(InputPathsQt, EnterSearchesFromTheStartAndFindNextGoesOn) {
    startOn(6000, {{500, "AB"}, {4000, "AB"}});
    focusOn(f().Htext);
    typeText("41 42");  // searched as typed, with no key behind
    typeKey(Qt::Key_Return);
    EXPECT_EQ(st().ShowStart, 500);
    EXPECT_EQ(QApplication::focusWidget(), widget(f().Htext));
    typeKey(Qt::Key_Return);
    EXPECT_EQ(st().ShowStart, 500);
    f().Find.fireClick();
    EXPECT_EQ(st().ShowStart, 4000);
    focusOn(f().Htext);
    typeKey(Qt::Key_Return);
    EXPECT_EQ(st().ShowStart, 500);
    EXPECT_EQ(QApplication::focusWidget(), widget(f().Htext));
}

TEST_F(InputPathsQt, TabReachesEveryControlAndCtrlAKeepsTheFocus) {
    startOn(10000, {});
    focusOn(f().Dstart);
    std::set<const QWidget*> reached;
    for (int i = 0; i < 80; ++i) {
        typeKey(Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    for (Control* c : f().controls()) {
        QWidget* w = widget(*c);
        if (!w || !w->isEnabled() || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        EXPECT_TRUE(reached.count(w)) << c->name();
    }
    EXPECT_GT(reached.size(), 15u);

    // Selecting a pattern box's text with Ctrl+A leaves the focus there: the next
    // key replaces the selection.
    focusOn(f().Atext);
    typeText("ab");
    selectAll();
    EXPECT_EQ(QApplication::focusWidget(), widget(f().Atext));
    typeText("x");
    EXPECT_EQ(textOf(f().Atext), "x");
    EXPECT_EQ(textOf(f().Htext), "78 ");
    EXPECT_EQ(textOf(f().Dstart), "0");
}

}  // namespace
}  // namespace vt::qt
