/*
 * Compares the main window's captions, tooltips and menus with fixed tables of the expected text.
 * Each test starts the program through the fixture, takes the window from f() and walks a table
 * that pairs a live control or menu item with its text. A differing text does not stop a loop, so
 * one run can list several of them. A changed text, or an item added to a menu, needs the same
 * change in these tables.
 */
#include <utility>
#include <vector>

#include "core/test_support.h"

namespace vt::test {
namespace {

using forms::Control;
using forms::MenuItem;

struct MainWindowLook : AppFixture {};

TEST_F(MainWindowLook, CaptionsAndTooltipsReadAsDesigned) {
    start();
    MainWindow& w = f();
    // The captions are copied into the table as it is built, so start() has to come before it.
    // Having std::string on one side also makes the comparison below one of characters; two const
    // char pointers would compare addresses.
    const std::pair<std::string, const char*> captions[] = {
        {w.caption(), "Vantrope"},
        {w.Label3.caption(), "Show Window"},
        {w.Label1.caption(), "Start"},
        {w.Label2.caption(), "End"},
        {w.Gstart.caption(), "Goto Start"},
        {w.Gend.caption(), "Goto End"},
        {w.hexop.caption(), "Hex"},
        {w.decop.caption(), "Decimal"},
        {w.Label5.caption(), "Chunk selection"},
        {w.Label9.caption(), "Mark Start"},
        {w.Label8.caption(), "Mark End"},
        {w.Label10.caption(), "Size"},
        {w.Label4.caption(), "Editor"},
        {w.edit.caption(), "Edit"},
        {w.Cancel.caption(), "Cancel"},
        {w.cop.caption(), "Copy"},
        {w.Cut.caption(), "Cut"},
        {w.Paste.caption(), "Insert to MS"},
        {w.posi.caption(), "Search tools"},
        {w.NoCase.caption(), "Not Sensitive"},
        {w.Find.caption(), "Find/Next"},
    };
    for (const auto& [got, want] : captions) EXPECT_EQ(got, want);

    // Pointers to the common base let controls of different classes share one table; the tooltip
    // is read from the control in the loop.
    const std::pair<Control*, const char*> tips[] = {
        {&w.tabe, "Right click for popup menu, doubleclick for direct edit."},
        {&w.VSBack, "Click to scroll one page"},
        {&w.VSB, "Drag to scroll data window"},
        {&w.Label3, "Commands to define Show Window position in the file"},
        {&w.HStart, "Type in Start position of Show Window (HEX)"},
        {&w.HEnd, "Type in End position of Show Window (HEX)"},
        {&w.Dstart, "Type in Start position of Show Window (DEC)"},
        {&w.Dend, "Type in Stat position of Show Window (DEC)"},
        {&w.Gstart, "Goto Mark Start position"},
        {&w.Gend, "Goto Mark End position"},
        {&w.hexop, "Show numbers in Hexadecimal Format"},
        {&w.decop, "Show numbers in Decimal Format"},
        {&w.Label5, "Commands to select a \"Chunk\" of file from Mark Start to Mark End"},
        {&w.MHStart, "Type in Start address of Chunk (HEX)"},
        {&w.MHEnd, "Type in End address of Chunk (HEX)"},
        {&w.MHSize, "Type in Size of Chunk  (HEX)"},
        {&w.mdstart, "Type in Start address of Chunk (DEC)"},
        {&w.mdend, "Type in End address of Chunk (DEC)"},
        {&w.Mdsize, "Type in Size of Chunk  (DEC)"},
        {&w.Label4, "Commands for Editor"},
        {&w.edit, "Enter the Edit mode / Save Changes"},
        {&w.Cancel, "Cancel changes and exit the Edit mode"},
        {&w.cop, "Copy Chunk to Buffer"},
        {&w.Cut, "Cut Chunk to Buffer"},
        {&w.Paste, "Insert Buffer before Mark Start"},
        {&w.posi, "Commands For Search"},
        {&w.Atext, "Type in a ASCII string to search"},
        {&w.Htext, "Type in HEX bytes to search separated by spaces"},
        {&w.Dtext, "Type in DEC bytes to search separated by spaces"},
        {&w.NoCase,
         "Uncheck to perform search CASE SENSITIVE, it affects also HEX and DEC searches"},
        {&w.Find, "Find Data in the file"},
    };
    for (const auto& [control, want] : tips)
        EXPECT_EQ(control->toolTipText(), want) << control->name();
}

TEST_F(MainWindowLook, MenusHoldTheirItemsInOrder) {
    start();
    MainWindow& w = f();
    // One menu with its own caption and its items in the order they must appear. Each item is held
    // as the object and its caption, because both are checked.
    struct Menu {
        MenuItem* menu;
        const char* caption;
        std::vector<std::pair<MenuItem*, const char*>> items;
    };
    // The entries captioned "-" are items like the others and count in the size and the order:
    // Edit has six entries, not five. About has an empty list, so it must have no items at all.
    const Menu menus[] = {
        {&w.File,
         "File",
         {{&w.opn, "Open"}, {&w.sav, "Save As"}, {&w.sachnk, "Save Chunk"}, {&w.MenuExit, "Exit"}}},
        {&w.Menuedit, "Edit", {{&w.menuundo, "Undo"}, {&w.menuredo, "Redo"},
          {&w.editsep, "-"},
          {&w.menudelete, "Delete Selection"},
          {&w.menuinsbytes, "Insert Bytes..."},
          {&w.menufill, "Fill Selection..."}}},
        {&w.chnksel,
         "Chunk",
         {{&w.menucut, "Cut"},
          {&w.menucopy, "Copy"},
          {&w.menupasteBMS, "Insert Before Mark Start"},
          {&w.menupasteAMS, "Insert after Mark Start"},
          {&w.menuappend, "Append"},
          {&w.sachnk2, "Save Chunk"},
          {&w.chnksep, "-"},
          {&w.menucopyhex, "Copy Chunk as Hex Text"},
          {&w.menupastehex, "Paste Hex Text into Buffer"}}},
        {&w.Menusearch,
         "Search",
         {{&w.menufind, "Find/Next"},
          {&w.menufindprev, "Find Previous"},
          {&w.menufindall, "Find All"},
          {&w.menureplace, "Replace"},
          {&w.menufindtext, "Find Text"},
          {&w.menugoto, "Go to Offset"}}},
        {&w.popmark,
         "pop",
         {{&w.popedit, "Edit"},
          {&w.popmstart, "Mark Start"},
          {&w.popmend, "Mark End"},
          {&w.popmdefault, "Default Mark"},
          {&w.popmsel, "Mark Selection as Chunk"}}},
        // "&" marks the access key: the item reads SplitJoin with J underlined.
        {&w.Menutools,
         "Tools",
         {{&w.menuSJ, "Split&Join"},
          {&w.menuinspector, "Data Inspector"},
          {&w.menuchecksums, "Checksums..."}}},
        {&w.ScrOpt,
         "Scroll Options",
         {{&w.MenuNAcc, "Not Accelerated"},
          {&w.MenuA2X, "Acelerated up to 2X"},
          {&w.MenuA4X, "Accelerated up to 4X"},
          {&w.MenuA8X, "Accelerated up to 8X"},
          {&w.MenuA16X, "Accelerated up to 16X"}}},
        {&w.Menuabout, "About", {}},
    };
    // The bar keeps the order of the table (the popup-only menu is not in it).
    std::vector<MenuItem*> bar;
    // Leaving out the popup turns the eight menus of the table into seven for the bar. Moving a
    // row of the table therefore changes the order the bar is expected to have.
    for (const Menu& m : menus)
        if (m.menu != &w.popmark) bar.push_back(m.menu);
    EXPECT_EQ(w.menuBar(), bar);
    for (const Menu& m : menus) {
        SCOPED_TRACE(m.caption);
        EXPECT_EQ(m.menu->caption(), m.caption);
        // This has to stop the test on a mismatch, because the loop below indexes the real menu by
        // the table's count and would read past the end of a shorter one.
        ASSERT_EQ(m.menu->items().size(), m.items.size());
        for (std::size_t i = 0; i < m.items.size(); ++i) {
            // Comparing the objects catches what the captions cannot: sachnk and sachnk2 both read
            // "Save Chunk", one in File and one in Chunk, and a swap of the two would leave the
            // texts the same.
            EXPECT_EQ(m.menu->items()[i], m.items[i].first);
            EXPECT_EQ(m.items[i].first->caption(), m.items[i].second);
        }
    }
}

}  // namespace
}  // namespace vt::test
