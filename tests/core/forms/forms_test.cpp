/*
 * Exercises windows and their controls without a screen. Most tests build a Sample window on a
 * HeadlessUi, attach counting or recording handlers, then call the dispatch methods or setters
 * directly and compare the counts with the control's state. Handlers capture locals by reference,
 * so a test can reset a counter or switch a condition between steps. The last two tests need no
 * window and use a bare control.
 */
#include <gtest/gtest.h>

#include "forms/headless_ui.h"
#include "forms/keys.h"
#include "forms/window.h"

using namespace vt::forms;

namespace {

// The window shared by the tests. Its controls are members, built after the Window base but before
// the constructor body, so add receives finished objects. The grid has 2 rows and 3 columns, which
// makes row 1, column 2 its last cell.
struct Sample : Window {
    explicit Sample(UiServices& ui) : Window(ui, "sample", "Sample") {
        add(box);
        add(ok);
        add(hexop);
        add(decop);
        add(grid);
        top.add(item);
        addMenu(top);
        ok.isDefault = true;
        grid.setRows(2);
        grid.setCols(3);
    }
    TextBox box{"box"};
    CommandButton ok{"ok", "OK"};
    OptionButton hexop{"hexop", "Hex"}, decop{"decop", "Decimal"};
    Grid grid{"grid"};
    MenuItem top{"top", "Top"}, item{"item", "Item"};
};

}  // namespace

TEST(Forms, KeyPreviewRunsFirstAndCanSwallow) {
    HeadlessUi ui;
    Sample w(ui);
    std::vector<std::string> order;
    w.keyPreview = true;
    // The key arrives by reference: setting it to 0 here stops it from going on to the box and
    // becomes the dispatch result.
    w.KeyDown = [&](int& k, int) {
        order.push_back("form");
        if (k == vbKeyDown) k = 0;
    };
    w.box.KeyDown = [&](int&, int) { order.push_back("box"); };
    EXPECT_EQ(w.dispatchKeyDown(&w.box, vbKeyUp, 0), vbKeyUp);
    EXPECT_EQ(w.dispatchKeyDown(&w.box, vbKeyDown, 0), 0);
    // vbKeyUp passes both handlers and gives "form", "box"; vbKeyDown is zeroed by the form and
    // adds only "form".
    EXPECT_EQ(order, (std::vector<std::string>{"form", "box", "form"}));
}

TEST(Forms, EnterClicksTheDefaultButtonInsteadOfReachingTheBox) {
    HeadlessUi ui;
    Sample w(ui);
    w.Show();
    int clicks = 0, presses = 0;
    w.ok.Click = [&] { ++clicks; };
    w.box.KeyPress = [&](int&) { ++presses; };
    EXPECT_EQ(w.dispatchKeyPress(&w.box, vbKeyReturn), 0);
    EXPECT_EQ(w.dispatchKeyPress(&w.box, 'a'), 'a');
    EXPECT_EQ(clicks, 1);
    // Return was turned into a click and reported as 0, so the single press counted is the 'a'.
    EXPECT_EQ(presses, 1);
}

TEST(Forms, ShortcutsChooseTheirItemUnlessTheFocusedBoxKeepsTheKey) {
    HeadlessUi ui;
    Sample w(ui);
    int chosen = 0;
    w.item.Click = [&] { ++chosen; };
    bool typing = false;
    // Reads the local typing flag at call time, which lets each table row below decide whether the
    // box holds typed input.
    w.holdsTypedInput = [&](const TextBox&) { return typing; };
    const Shortcut ctrlK{'K', vbCtrlMask}, ctrlC{'C', vbCtrlMask}, ctrlZ{'Z', vbCtrlMask},
        ctrlShiftZ{'Z', vbCtrlMask | vbShiftMask}, ctrlY{'Y', vbCtrlMask},
        shiftIns{vbKeyInsert, vbShiftMask};
    w.item.setShortcuts({ctrlK, ctrlC, ctrlZ, ctrlShiftZ, ctrlY, shiftIns});

    struct Case {
        const Control* focus;
        Shortcut key;
        bool typing;
        bool chosen;
    } cases[] = {
        {&w.box, ctrlK, false, true},  {&w.grid, ctrlK, false, true},
        {nullptr, ctrlK, false, true}, {&w.box, {'K', 0}, false, false},
        {&w.box, {'K', vbCtrlMask | vbShiftMask}, false, false},
        // The box's clipboard keys stay its own; elsewhere they are the item's.
        {&w.box, ctrlC, false, false}, {&w.box, shiftIns, false, false},
        {&w.grid, ctrlC, false, true},
        // Undo keys: the box's while it holds typed input, else the item's.
        {&w.box, ctrlZ, true, false},  {&w.box, ctrlShiftZ, true, false},
        {&w.box, ctrlY, true, false},  {&w.box, ctrlZ, false, true},
        {&w.box, ctrlY, false, true},  {&w.grid, ctrlZ, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ShortcutText(c.key) + (c.focus ? " in " + c.focus->name() : " nowhere"));
        typing = c.typing;
        chosen = 0;
        // The return value and the Click count are both compared, so a key reported as handled
        // without running its item fails, as does the reverse.
        EXPECT_EQ(w.dispatchShortcut(c.focus, c.key), c.chosen);
        EXPECT_EQ(chosen, c.chosen ? 1 : 0);
    }

    // A disabled item, or an item of a disabled menu, is not reached.
    w.top.setEnabled(false);
    EXPECT_EQ(w.shortcutItem(ctrlK), nullptr);
    w.top.setEnabled(true);
    w.item.setEnabled(false);
    chosen = 0;
    EXPECT_FALSE(w.dispatchShortcut(&w.grid, ctrlK));
    EXPECT_EQ(chosen, 0);
}

TEST(Forms, OptionButtonsExcludeEachOtherAndClickOnSelect) {
    HeadlessUi ui;
    Sample w(ui);
    int decClicks = 0;
    w.decop.Click = [&] { ++decClicks; };
    w.hexop.setValue(true);
    w.decop.setValue(true);
    EXPECT_FALSE(w.hexop.value());
    EXPECT_TRUE(w.decop.value());
    // Selecting by setValue raises Click too, unlike a combo box's setListIndex, which stays
    // silent.
    EXPECT_EQ(decClicks, 1);
}

TEST(Forms, GridRaisesRowColChangeOnlyWhenTheCellMoves) {
    HeadlessUi ui;
    Sample w(ui);
    int changes = 0;
    w.grid.RowColChange = [&] { ++changes; };
    w.grid.setCol(2);
    w.grid.setCol(2);
    w.grid.setRow(1);
    w.grid.setCellBackColor(kRed);
    // The two moves are to column 2 and to row 1. Repeating column 2 and colouring the cell move
    // nothing.
    EXPECT_EQ(changes, 2);
    w.grid.setRowCol(0, 1);  // a click moving row and column raises one change
    w.grid.setRowCol(0, 1);
    EXPECT_EQ(changes, 3);
    w.grid.setRowCol(1, 2);
    // The colour was given while row 1, column 2 was current, and it belongs to that cell after
    // the current cell moved away.
    EXPECT_EQ(w.grid.cellBack(1, 2), kRed);
    EXPECT_EQ(w.grid.cellBack(0, 0), kWhite);
    auto v = w.grid.version();
    w.grid.setTextMatrix(0, 0, "x");
    w.grid.setTextMatrix(0, 0, "x");
    // Writing the same text again leaves the version alone, so two calls raise it by one.
    EXPECT_EQ(w.grid.version(), v + 1);
}

TEST(Forms, LoadRunsOnceAndShownFollowsTheWindow) {
    HeadlessUi ui;
    Sample w(ui);
    int loads = 0;
    w.Load = [&] { ++loads; };
    EXPECT_FALSE(w.box.isShown());
    w.Show();
    w.Hide();
    w.Show();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(w.box.isShown());
    w.box.SetFocus();
    EXPECT_TRUE(w.box.hasFocus());
    // Only top sits on the bar; item is nested under it.
    EXPECT_EQ(w.menuBar().size(), 1u);
    w.item.setEnabled(false);
    int chosen = 0;
    w.item.Click = [&] { ++chosen; };
    w.item.choose();
    EXPECT_EQ(chosen, 0);
}

TEST(Forms, RichTextBoxBoldRunsResetWithNewText) {
    RichTextBox box("rtb");
    box.setText("00001000");
    box.select(0, 2);
    box.setSelBold(true);
    // The selection covers characters 0 and 1, so character 2 stays plain.
    EXPECT_TRUE(box.isBold(1));
    EXPECT_FALSE(box.isBold(2));
    box.setText("00002000");
    EXPECT_FALSE(box.isBold(0));
}

TEST(Forms, ObserversChangedDuringANotificationTakeEffectNextTime) {
    TextBox box{"box"};
    std::vector<std::string> heard;
    int second = 0, added = 0;
    const int first = box.observe([&](Prop) {
        heard.push_back("first");
        // Removing a later observer and adding one, in the middle of a nested change.
        if (heard.size() == 1) {
            box.unobserve(second);
            added = box.observe([&](Prop) { heard.push_back("added"); });
            box.setText("nested");
        }
    });
    second = box.observe([&](Prop) { heard.push_back("second"); });
    // The outer change calls first, which removes second, adds the new observer and sets "nested".
    // That inner change reaches first and added; then the outer one resumes and still calls
    // second.
    box.setText("outer");
    // The nested change and the outer one both walk the lists they started with.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "added", "second"}));
    heard.clear();
    box.unobserve(first);
    box.setText("again");
    EXPECT_EQ(heard, (std::vector<std::string>{"added"}));
    box.unobserve(added);
}
