// Undo and Redo in the real main window: the Edit menu's place and captions, its
// entries chosen, and the keys from a box, from a button and in edit mode.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/app.h"
#include "core/test_support.h"
#include "qt/form_host.h"
#include "qt/progform_look.h"
#include "qt/qt_test_support.h"
#include "real_main_window.h"
#include "window_with_progress.h"

namespace vt::qt {
namespace {

using namespace vt::qt::test;
using vt::test::patternBytes;
using vt::test::readFile;
using vt::test::writeFile;

// Fixture for driving undo and redo through the window. The tests open pattern bytes with startOn,
// edit through the form's own controls, and then compare the file on disk with original or read a
// grid cell. The actions are looked up from the form's menu entries on each call, so startOn has
// to come first only for the file, not for them.
struct UndoQt : WindowWithProgress {
    QAction* undoAction() { return host->actionFor(f().menuundo); }
    QAction* redoAction() { return host->actionFor(f().menuredo); }
    /// Puts the focus on widget and presses key with modifiers there, through Qt's
    /// shortcut handling as a user's key goes.
    void keyOn(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers mods) {
        widget->setFocus();
        // The focus change may arrive late, so the key waits for it. A failed ASSERT here returns
        // from keyOn alone; the calling test carries on without the key press.
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == widget; }));
        QTest::keyClick(widget, key, mods);
        settle();
    }
};

TEST_F(UndoQt, TheEditMenuSaysWhatItWouldDoAndDoesIt) {
    startOn(10000);
    QMenuBar* bar = host->menuBar();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (QAction* a : bar->actions())
        if (a->isVisible()) titles << a->text();
    ASSERT_GE(titles.size(), 3);
    EXPECT_EQ(titles.mid(0, 3), (QStringList{"File", "Edit", "Chunk"}));
    EXPECT_EQ(undoAction()->text(), "Undo");
    EXPECT_FALSE(undoAction()->isEnabled());
    EXPECT_FALSE(redoAction()->isEnabled());

    // Both marks are inclusive: 5000 to 5999 is 1000 bytes, so 10000 shrinks to 9000. The captions
    // write these numbers with a dot between thousands.
    app->st.MarkStart = 5000;
    app->st.MarkEnd = 5999;
    qobject_cast<QAbstractButton*>(widget(f().Cut))->click();
    ASSERT_EQ(readFile(path).size(), 9000u);
    settle();
    EXPECT_EQ(undoAction()->text(), "Undo Cut of 1.000 bytes at 5.000");
    EXPECT_TRUE(undoAction()->isEnabled());

    undoAction()->trigger();
    settle();
    EXPECT_TRUE(readFile(path) == original);
    EXPECT_EQ(redoAction()->text(), "Redo Cut of 1.000 bytes at 5.000");
    // The cut was the only edit, so undoing it leaves nothing further to undo.
    EXPECT_FALSE(undoAction()->isEnabled());
    redoAction()->trigger();
    settle();
    EXPECT_EQ(readFile(path).size(), 9000u);
    EXPECT_EQ(undoAction()->text(), "Undo Cut of 1.000 bytes at 5.000");
}

TEST_F(UndoQt, TheKeysWorkFromAnyControlButABoxWithTypedText) {
    startOn(1000);
    // Bytes 0 to 15 are 16 bytes, which leaves 984 of the 1000.
    app->st.MarkStart = 0;
    app->st.MarkEnd = 15;
    qobject_cast<QAbstractButton*>(widget(f().Cut))->click();
    const std::string cut = readFile(path);
    ASSERT_EQ(cut.size(), 984u);

    // The four presses alternate undo and redo, each starting from the state the one before left,
    // so their order matters. They end with the cut redone, which the typed-text check below
    // relies on.
    keyOn(widget(f().Cut), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(readFile(path) == original);
    keyOn(widget(f().Dstart), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(readFile(path) == cut);
    keyOn(widget(f().mdstart), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(readFile(path) == original);
    keyOn(widget(f().Dstart), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(readFile(path) == cut);

    // Text typed into a box and not applied: Ctrl+Z is the box's own.
    auto* box = qobject_cast<QLineEdit*>(widget(f().Dstart));
    box->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == box; }));
    box->selectAll();
    typeText("12");
    // Pending input is the precondition: without it, the same key would undo the cut, as it did
    // from mdstart above.
    ASSERT_TRUE(app->st.InputPending);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    settle();
    // Had the key reached the file's undo, the 16 bytes would be back.
    EXPECT_TRUE(readFile(path) == cut);
    EXPECT_EQ(undoAction()->shortcut().toString(), "Ctrl+Z");
    EXPECT_EQ(redoAction()->shortcuts().size(), 2);
}

TEST_F(UndoQt, EditModeTypingIsUndoneInTheGrid) {
    startOn(1000);
    // The cell is set before the menu entry is chosen, so that edit mode starts on the one read
    // below.
    f().MSrow = 0;
    f().MScol = 1;
    f().popedit.choose();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == widget(f().tabe); }));
    const QString before = cellText(0, 1);
    typeText("4");
    settle();
    EXPECT_EQ(cellText(0, 1), "4");
    EXPECT_EQ(undoAction()->text(), "Undo typing");
    EXPECT_TRUE(undoAction()->isEnabled());
    keyOn(widget(f().tabe), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cellText(0, 1), before);
    EXPECT_EQ(redoAction()->text(), "Redo typing");
    keyOn(widget(f().tabe), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(cellText(0, 1), "4");
    qobject_cast<QAbstractButton*>(widget(f().Cancel))->click();
    // The redone "4" was still in the grid when Cancel was clicked, so this shows that typing had
    // not reached the file.
    EXPECT_TRUE(readFile(path) == original);
}

}  // namespace
}  // namespace vt::qt
