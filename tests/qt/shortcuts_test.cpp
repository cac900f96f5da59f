// The keyboard shortcuts of the real main window, pressed as a user presses them
// (through Qt's shortcut handling, so a focused widget may claim the key first).

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>

#include "forms/keys.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;

// Presses real key events at whichever widget has the focus in the real main window and checks
// which command, box or menu entry answers. The fixture opens a 4096-byte file and activates the
// window; a test then calls focus() to choose where the key starts and press() to send it, and
// reads the outcome from the shared state, the forms or the widgets. Focus has to be settled
// before a key goes out, because press() names no target of its own. Outcomes that may come late
// are polled with waitFor.
struct ShortcutsQt : RealMainWindow {
    std::string path;
    void SetUp() override {
        std::string bytes(4096, '\0');
        // Six bytes replace six, so the length stays 4096, and the zeros around them make offset
        // 3000 the only hit for the search tests.
        bytes.replace(3000, 6, "NEEDLE");
        path = vt::test::writeFile(tmp.file("data.bin"), bytes);
        app->start(path);
        // Qt reports a focus widget only while one of its windows is active, and focus() and
        // press() both depend on it.
        ASSERT_TRUE(activate(host->topLevel()));
        settle();
    }
    void focus(const Control& c) {
        widget(c)->setFocus(Qt::OtherFocusReason);
        // A failed ASSERT here leaves only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == widget(c); }));
    }
    /// Presses the key where the focus is, as the keyboard would.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The focus widget is looked up at each press, so a key follows the focus wherever the
        // previous command moved it.
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        settle(20);
    }
    // Flushes the form's pending changes to the widgets before reading the selection. The box must
    // be one shown by a QLineEdit.
    QString selectedIn(const Control& box) {
        host->flushPending();
        return qobject_cast<QLineEdit*>(widget(box))->selectedText();
    }
};

TEST_F(ShortcutsQt, EachShortcutIsShownBesideItsEntryWhoseCaptionStays) {
    const struct {
        const MenuItem& item;
        const char *caption, *keys;
    } entries[] = {
        {f().opn, "Open", "Ctrl+O"},
        {f().sav, "Save As", "Ctrl+Shift+S"},
        {f().MenuExit, "Exit", "Ctrl+Q"},
        {f().menuundo, "Undo", "Ctrl+Z"},
        {f().menuredo, "Redo", "Ctrl+Shift+Z"},
        {f().menufind, "Find/Next", "F3"},
        {f().menufindtext, "Find Text", "Ctrl+F"},
        {f().menugoto, "Go to Offset", "Ctrl+G"},
        {f().menufindprev, "Find Previous", "Shift+F3"},
        {f().menureplace, "Replace", "Ctrl+H"},
        {f().menufindall, "Find All", "Ctrl+Shift+F"},
    };
    for (const auto& e : entries) {
        QAction* action = host->actionFor(e.item);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), e.caption);
        // PortableText keeps the key names independent of platform and language. shortcut() gives
        // only the first key of an entry, so Redo's second one is checked in the undo test.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), e.keys);
    }
}

TEST_F(ShortcutsQt, EveryShortcutReachesItsCommandFromTheGridAndFromTheBoxes) {
    // The text the find commands look for; it occurs once in the file, hence the single row
    // expected from Find All.
    f().Atext.editText("NEEDLE");
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // done is polled after the key press; undo then puts back what the following commands and
        // the next origin start from. The order of the entries matters for the two finds.
        std::function<bool()> done;
        std::function<void()> undo;
    } commands[] = {
        {"Open", Qt::Key_O, Qt::ControlModifier, [&] { return app->loader.visible(); },
         [&] { app->loader.Hide(); }},
        {"Save As", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier,
         [&] { return app->saver.visible(); }, [&] { app->saver.Hide(); }},
        // Find/Next leaves the Show Window at the end, for Find Previous to go back from.
        {"Find/Next", Qt::Key_F3, Qt::NoModifier, [&] { return st().ShowStart > 0; },
         [&] {
             f().NSearch = true;
             // 3584 lies beyond the hit at 3000, so the search backwards has something to find.
             st().ShowStart = 4096 - 512;
             f().RefreshShowWindow();
         }},
        {"Find Previous", Qt::Key_F3, Qt::ShiftModifier,
         [&] { return f().currentHit().first == 3000; },
         [&] {
             f().NSearch = true;
             // Back at 0, so that Find/Next's test for a start above 0 does not hold already when
             // the next origin begins.
             st().ShowStart = 0;
             f().RefreshShowWindow();
         }},
        {"Replace", Qt::Key_H, Qt::ControlModifier, [&] { return app->replace.visible(); },
         [&] { app->replace.Hide(); }},
        {"Find Text", Qt::Key_F, Qt::ControlModifier,
         [&] {
             // Focus alone would not do: the old text must be selected too, so that typing
             // replaces it.
             return QApplication::focusWidget() == widget(f().Atext) &&
                    selectedIn(f().Atext) == "NEEDLE";
         },
         [] {}},
        {"Find All", Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier,
         [&] { return app->findAll.visible() && app->findAll.Hits.rowCount() == 1; },
         [&] { app->findAll.Hide(); }},
        {"Go to Offset", Qt::Key_G, Qt::ControlModifier,
         [&] { return app->goToOffset.visible() && app->goToOffset.Where.hasFocus(); },
         [&] { app->goToOffset.Hide(); }},
    };
    // The grid, a plain box and a rich-text box.
    for (const Control* origin : {static_cast<const Control*>(&f().tabe),
                                  static_cast<const Control*>(&f().mdend),
                                  static_cast<const Control*>(&f().MHStart)}) {
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(c.name) + " from " + origin->name());
            focus(*origin);
            press(c.key, c.mods);
            // EXPECT rather than ASSERT, so a failing command is still undone and the remaining
            // pairs still run.
            EXPECT_TRUE(waitFor(c.done));
            c.undo();
            // A command may have opened a window that took the activation; the main window needs
            // it back before the next focus().
            activate(host->topLevel());
        }
    }
    // Exit comes after the loop because it ends the application, so it is pressed once, from one
    // more box.
    focus(f().Htext);
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(app->ended());
}

TEST_F(ShortcutsQt, UndoAndRedoKeysReachTheHistoryFromTheGridAndFromABox) {
    // Redo's second key, which the menu does not show. value(1) yields an empty sequence if there
    // is none, so the comparison fails cleanly.
    EXPECT_EQ(host->actionFor(f().menuredo)->shortcuts().value(1).toString(QKeySequence::PortableText),
              "Ctrl+Y");
    // Both marks are inclusive: 100 to 199 is 100 bytes, and 4096 - 100 leaves 3996.
    st().MarkStart = 100;
    st().MarkEnd = 199;
    f().CutChunk();
    ASSERT_EQ(st().FileLength, 3996);
    const struct {
        const Control& origin;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::int64_t length;
    } presses[] = {
        {f().tabe, Qt::Key_Z, Qt::ControlModifier, 4096},
        {f().Dstart, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 3996},
        {f().MHStart, Qt::Key_Z, Qt::ControlModifier, 4096},
        {f().tabe, Qt::Key_Y, Qt::ControlModifier, 3996},
    };
    // The lengths alternate between undone (4096) and redone (3996), each differing from the one
    // before, so a key that does nothing is caught.
    for (const auto& p : presses) {
        SCOPED_TRACE(p.origin.name());
        focus(p.origin);
        press(p.key, p.mods);
        EXPECT_TRUE(waitFor([&] { return st().FileLength == p.length; }));
    }
}

TEST_F(ShortcutsQt, ABoxKeepsItsEditingKeysAndItsUndoKeysWhileTyping) {
    // An item that claims every key a box needs: the box still gets them.
    int chosen = 0;
    // Counts how often the menu entry gets a key; 0 means that the box kept them all.
    f().menuSJ.Click = [&] { ++chosen; };
    f().menuSJ.setShortcuts({{'C', vbCtrlMask},
                             {'V', vbCtrlMask},
                             {'X', vbCtrlMask},
                             {'A', vbCtrlMask},
                             {'Z', vbCtrlMask},
                             {'Z', vbCtrlMask | vbShiftMask},
                             {'Y', vbCtrlMask}});
    auto* atext = qobject_cast<QLineEdit*>(widget(f().Atext));
    f().Atext.editText("abc");
    focus(f().Atext);
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(atext->selectedText(), "abc");
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
    // Cut empties the box and leaves "abc" on the clipboard; the two pastes then give "abcabc".
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(atext->text(), "");
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(atext->text(), "abcabc");
    EXPECT_EQ(chosen, 0);

    // Outside a box the same key is the item's.
    focus(f().tabe);
    // Also proves that the entry's shortcuts are live, so the 0 above was the box's doing.
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(chosen, 1);

    // Typed into a mark box and not applied: Ctrl+Z takes the typing back, in the box.
    focus(f().mdstart);
    const QString before = textOf(f().mdstart);
    typeText("12");
    ASSERT_TRUE(st().InputPending);
    const QString typed = textOf(f().mdstart);
    // Without a visible change, the undo and redo comparisons below would prove nothing.
    EXPECT_NE(typed, before);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(textOf(f().mdstart), before);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(textOf(f().mdstart), typed);
    press(Qt::Key_Y, Qt::ControlModifier);
    // Still 1 from the grid: none of the three undo and redo keys reached the entry while typing
    // was pending.
    EXPECT_EQ(chosen, 1);
    // Once applied (Escape gives the box back its value), the undo keys are the item's.
    typeKey(Qt::Key_Escape, "\x1b");
    ASSERT_FALSE(st().InputPending);
    // The focus is still in a line edit, so what hands the keys over is the end of the pending
    // input, not leaving the box.
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_Y, Qt::ControlModifier);
    // The 1 from the grid plus the three keys just pressed.
    EXPECT_EQ(chosen, 4);
}

}  // namespace
}  // namespace vt::qt
