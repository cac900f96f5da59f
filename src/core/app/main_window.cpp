#include "app/main_window.h"

#include <algorithm>

#include "app/app.h"
#include "convert/convert.h"
#include "forms/keys.h"

namespace vt {

using namespace forms;

namespace {

struct Placement {
    Control* control;
    double left, top, width, height;
    const char* tip;
};

}  // namespace

MainWindow::MainWindow(App& a) : Window(a.ui, "f", "Vantrope"), app(a), st(a.st) {
    keyPreview = true;
    acceptsDrops = true;

    // The window's design, in twips: the grid and its scroll bar on the left, the
    // command groups in a column on the right. The decimal boxes are wide enough for
    // 13 characters (2.147.483.647) in the font of the boxes, the hexadecimal ones for
    // 8 digits; fitLayoutToLength widens them for larger files.
    const double L = 13680, H = 14700, D = 16000, R = 330, DW = 1700;
    const Placement design[] = {
        {&Ruler, 120, 120, 13080, 300, ""},
        {&tabe, 120, 420, 13080, 7680, "Right click for popup menu, doubleclick for direct edit."},
        {&VSUP, 13260, 420, 300, 300, "Click to scroll Up one line"},
        {&VSBack, 13260, 720, 300, 7080, "Click to scroll one page"},
        {&VSDW, 13260, 7800, 300, 300, "Click to scroll Down one line"},
        {&Label3, L, 120, 3600, 280, "Commands to define Show Window position in the file"},
        {&Label1, L, 420, 1000, 280, ""},
        {&HStart, H, 420, 1250, 300, "Type in Start position of Show Window (HEX)"},
        {&Dstart, D, 420, DW, 300, "Type in Start position of Show Window (DEC)"},
        {&Label2, L, 420 + R, 1000, 280, ""},
        {&HEnd, H, 420 + R, 1250, 300, "Type in End position of Show Window (HEX)"},
        {&Dend, D, 420 + R, DW, 300, "Type in Stat position of Show Window (DEC)"},
        {&Gstart, L, 1110, 1750, 330, "Goto Mark Start position"},
        {&Gend, L + 1920, 1110, 1750, 330, "Goto Mark End position"},
        {&hexop, L, 1500, 1500, 280, "Show numbers in Hexadecimal Format"},
        {&decop, L + 1920, 1500, 1500, 280, "Show numbers in Decimal Format"},
        {&Label5, L, 1920, 3600, 280,
         "Commands to select a \"Chunk\" of file from Mark Start to Mark End"},
        {&Label9, L, 2220, 1000, 280, ""},
        {&MHStart, H, 2220, 1250, 300, "Type in Start address of Chunk (HEX)"},
        {&mdstart, D, 2220, DW, 300, "Type in Start address of Chunk (DEC)"},
        {&Label8, L, 2220 + R, 1000, 280, ""},
        {&MHEnd, H, 2220 + R, 1250, 300, "Type in End address of Chunk (HEX)"},
        {&mdend, D, 2220 + R, DW, 300, "Type in End address of Chunk (DEC)"},
        {&Label10, L, 2220 + 2 * R, 1000, 280, ""},
        {&MHSize, H, 2220 + 2 * R, 1250, 300, "Type in Size of Chunk  (HEX)"},
        {&Mdsize, D, 2220 + 2 * R, DW, 300, "Type in Size of Chunk  (DEC)"},
        {&Label4, L, 3360, 3600, 280, "Commands for Editor"},
        {&edit, L, 3660, 1750, 330, "Enter the Edit mode / Save Changes"},
        {&Cancel, L + 1920, 3660, 1750, 330, "Cancel changes and exit the Edit mode"},
        {&cop, L, 4050, 1120, 330, "Copy Chunk to Buffer"},
        {&Cut, L + 1275, 4050, 1120, 330, "Cut Chunk to Buffer"},
        {&Paste, L + 2550, 4050, 1120, 330, "Insert Buffer before Mark Start"},
        {&posi, L, 4560, 3600, 280, "Commands For Search"},
        {&Atext, L, 4860, 3670, 300, "Type in a ASCII string to search"},
        {&Htext, L, 4860 + R, 3670, 300, "Type in HEX bytes to search separated by spaces"},
        {&Dtext, L, 4860 + 2 * R, 3670, 300, "Type in DEC bytes to search separated by spaces"},
        {&NoCase, L, 5940, 1800, 330,
         "Uncheck to perform search CASE SENSITIVE, it affects also HEX and DEC searches"},
        {&Find, L + 1920, 5940, 1750, 330, "Find Data in the file"},
    };
    for (const Placement& p : design) {
        add(*p.control);
        p.control->move(p.left, p.top, p.width, p.height);
        p.control->setToolTipText(p.tip);
        designed_.emplace_back(p.control, p.control->geometry());
    }
    add(VSB, &VSBack);
    VSB.move(0, 0, 300, 200);
    VSB.setToolTipText("Drag to scroll data window");
    add(TimVSCR);
    add(Timer1);
    move(0, 0, kDesignWidth, 8400 + 690);

    tabe.setFontName("Tahoma");
    Ruler.setFontName("MS Sans Serif");
    Atext.setFontName("MS Sans Serif");

    File.add(opn);
    File.add(sav);
    File.add(sachnk);
    File.add(MenuExit);
    Menuedit.add(menuundo);
    Menuedit.add(menuredo);
    Menuedit.add(editsep);
    Menuedit.add(menudelete);
    Menuedit.add(menuinsbytes);
    Menuedit.add(menufill);
    chnksel.add(menucut);
    chnksel.add(menucopy);
    chnksel.add(menupasteBMS);
    chnksel.add(menupasteAMS);
    chnksel.add(menuappend);
    chnksel.add(sachnk2);
    chnksel.add(chnksep);
    chnksel.add(menucopyhex);
    chnksel.add(menupastehex);
    popmark.add(popedit);
    popmark.add(popmstart);
    popmark.add(popmend);
    popmark.add(popmdefault);
    popmark.add(popmsel);
    Menusearch.add(menufind);
    Menusearch.add(menufindprev);
    Menusearch.add(menufindall);
    Menusearch.add(menureplace);
    Menusearch.add(menufindtext);
    Menusearch.add(menugoto);
    Menutools.add(menuSJ);
    Menutools.add(menuinspector);
    Menutools.add(menuchecksums);
    ScrOpt.add(MenuNAcc);
    ScrOpt.add(MenuA2X);
    ScrOpt.add(MenuA4X);
    ScrOpt.add(MenuA8X);
    ScrOpt.add(MenuA16X);
    addMenu(File);
    addMenu(Menuedit);
    addMenu(chnksel);
    addMenu(Menusearch);
    addMenu(popmark, true);
    addMenu(Menutools);
    addMenu(ScrOpt);
    addMenu(Menuabout);

    // The keys every desktop program uses. A box keeps its undo keys while it holds
    // typed input: that input is what the user means to take back. (A key merely
    // pressed in a box, Ctrl itself, already freezes the window; it is no input.)
    opn.setShortcuts({{'O', vbCtrlMask}});
    sav.setShortcuts({{'S', vbCtrlMask | vbShiftMask}});
    MenuExit.setShortcuts({{'Q', vbCtrlMask}});
    menuundo.setShortcuts({{'Z', vbCtrlMask}});
    menuredo.setShortcuts({{'Z', vbCtrlMask | vbShiftMask}, {'Y', vbCtrlMask}});
    menufind.setShortcuts({{vbKeyF3, 0}});
    menufindprev.setShortcuts({{vbKeyF3, vbShiftMask}});
    menureplace.setShortcuts({{'H', vbCtrlMask}});
    menufindall.setShortcuts({{'F', vbCtrlMask | vbShiftMask}});
    menufindtext.setShortcuts({{'F', vbCtrlMask}});
    menugoto.setShortcuts({{'G', vbCtrlMask}});
    // A box keeps Delete and Insert while the user is working in it (Window::boxKeepsKey).
    menudelete.setShortcuts({{vbKeyDelete, 0}});
    menuinsbytes.setShortcuts({{vbKeyInsert, 0}});
    menuinspector.setShortcuts({{'I', vbCtrlMask}});
    holdsTypedInput = [this](const TextBox& box) { return st.InputPending && box.userEdited(); };

    // Commands whose behaviour is not in the program yet stay visible but disabled.
    notYetAvailable_ = {};
    for (Control* c : notYetAvailable_) c->setEnabled(false);

    Load = [this] { Form_Load(); };
    Unload = [this] { Form_Unload(); };
    OLEDragDrop = [this](const std::vector<std::string>& files) { Form_OLEDragDrop(files); };

    wireApp();
    wireView();
    wireNavigation();
    wireChunk();
    wireEdit();
    wireSearch();
    wireTransfer();
    wireDialogs();
    wireSave();
    wireSplitJoin();
    wireHistory();
    wireCursor();
    wireInspector();
}

void MainWindow::fitLayoutToLength() {
    using convert::OffsetDigits;
    const std::int64_t length = st.FileLength;
    const std::int64_t last = std::max<std::int64_t>(0, length - 1);
    // Characters the designed widths hold, and what the open file needs: the offset
    // column shows the last offset in either base, the hexadecimal boxes also the
    // Chunk size (up to the length), the decimal ones the length with its dots.
    constexpr double kCharTwips = 120;
    auto extra = [](std::size_t need, std::size_t designed) {
        return kCharTwips * static_cast<double>(need > designed ? need - designed : 0);
    };
    const double grid = extra(std::max<std::size_t>(static_cast<std::size_t>(OffsetDigits(length)),
                                                    std::to_string(last).size()),
                              10);
    const double hex = extra(convert::HexOffset(length, OffsetDigits(length)).size(), 8);
    const double dec = extra(convert::DottedNumber(length).size(), 13);

    const std::initializer_list<const Control*> hexBoxes = {&HStart, &HEnd, &MHStart, &MHEnd,
                                                            &MHSize};
    const std::initializer_list<const Control*> decBoxes = {&Dstart, &Dend, &mdstart, &mdend,
                                                            &Mdsize};
    auto in = [](const Control* c, std::initializer_list<const Control*> group) {
        return std::find(group.begin(), group.end(), c) != group.end();
    };
    double gridRight = 0;
    for (const auto& [control, g] : designed_)
        if (control == &tabe) gridRight = g.left + g.width;
    for (auto& [control, g] : designed_) {
        Geometry now = g;
        if (control == &tabe || control == &Ruler) now.width += grid;
        if (g.left >= gridRight) now.left += grid;  // the scroll bar and the right column
        if (in(control, hexBoxes)) now.width += hex;
        if (in(control, decBoxes)) now.left += hex, now.width += dec;
        control->setGeometry(now);
    }
    // A window never loaded (a command-line verb opens the file) has no columns yet.
    for (Grid* g : {&tabe, &Ruler})
        if (g->cols() > 0) g->setColWidth(0, kOffsetColumnTwips + grid);
    const double wanted = kDesignWidth + grid + hex + dec;
    if (width() < wanted) setWidth(wanted);
}

}  // namespace vt
