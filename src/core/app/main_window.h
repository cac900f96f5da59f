#pragma once
// The main window `f`: the grid and its heading, the scroll bar, the position,
// mark and search boxes, the editor buttons and the menus. Its handlers are
// defined in the folders of the subsystems they belong to; each subsystem wires
// its own handlers from its wire function, called by the constructor.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/window.h"
#include "history/history.h"
#include "history/typing.h"
#include "search/stream_search.h"
#include "state/editor_state.h"

namespace vt {

class App;

class MainWindow : public forms::Window {
  public:
    explicit MainWindow(App& app);

    App& app;
    EditorState& st;

    // Data view.
    forms::Grid tabe{"tabe"};
    forms::Grid Ruler{"Ruler"};
    // The scroll bar of our own making.
    forms::PictureBox VSUP{"VSUP"};
    forms::PictureBox VSDW{"VSDW"};
    forms::PictureBox VSBack{"VSBack"};
    forms::Image VSB{"VSB"};
    forms::Timer TimVSCR{"TimVSCR", 500, false};
    forms::Timer Timer1{"Timer1", 100, true};
    // Show Window position.
    forms::Label Label3{"Label3", "Show Window"};
    forms::Label Label1{"Label1", "Start"};
    forms::Label Label2{"Label2", "End"};
    forms::RichTextBox HStart{"HStart"};
    forms::RichTextBox HEnd{"HEnd"};
    forms::TextBox Dstart{"Dstart"};
    forms::TextBox Dend{"Dend"};
    forms::CommandButton Gstart{"Gstart", "Goto Start"};
    forms::CommandButton Gend{"Gend", "Goto End"};
    forms::OptionButton hexop{"hexop", "Hex"};
    forms::OptionButton decop{"decop", "Decimal"};
    // Chunk selection.
    forms::Label Label5{"Label5", "Chunk selection"};
    forms::Label Label9{"Label9", "Mark Start"};
    forms::Label Label8{"Label8", "Mark End"};
    forms::Label Label10{"Label10", "Size"};
    forms::RichTextBox MHStart{"MHStart"};
    forms::RichTextBox MHEnd{"MHEnd"};
    forms::RichTextBox MHSize{"MHSize"};
    forms::TextBox mdstart{"mdstart"};
    forms::TextBox mdend{"mdend"};
    forms::TextBox Mdsize{"Mdsize"};
    // Editor.
    forms::Label Label4{"Label4", "Editor"};
    forms::CommandButton edit{"edit", "Edit"};
    forms::CommandButton Cancel{"Cancel", "Cancel"};
    forms::CommandButton cop{"cop", "Copy"};
    forms::CommandButton Cut{"Cut", "Cut"};
    forms::CommandButton Paste{"Paste", "Insert to MS"};
    // Search.
    forms::Label posi{"posi", "Search tools"};
    forms::TextBox Atext{"Atext"};
    forms::TextBox Htext{"Htext"};
    forms::TextBox Dtext{"Dtext"};
    forms::CheckBox NoCase{"NoCase", "Not Sensitive"};
    forms::CommandButton Find{"Find", "Find/Next"};
    // Menus.
    forms::MenuItem File{"File", "File"};
    forms::MenuItem opn{"opn", "Open"};
    forms::MenuItem sav{"sav", "Save As"};
    forms::MenuItem sachnk{"sachnk", "Save Chunk"};
    forms::MenuItem MenuExit{"MenuExit", "Exit"};
    forms::MenuItem Menuedit{"Menuedit", "Edit"};
    forms::MenuItem menuundo{"menuundo", "Undo"};
    forms::MenuItem menuredo{"menuredo", "Redo"};
    forms::MenuItem editsep{"editsep", "-"};
    forms::MenuItem menudelete{"menudelete", "Delete Selection"};
    forms::MenuItem menuinsbytes{"menuinsbytes", "Insert Bytes..."};
    forms::MenuItem menufill{"menufill", "Fill Selection..."};
    forms::MenuItem chnksel{"chnksel", "Chunk"};
    forms::MenuItem menucut{"menucut", "Cut"};
    forms::MenuItem menucopy{"menucopy", "Copy"};
    forms::MenuItem menupasteBMS{"menupasteBMS", "Insert Before Mark Start"};
    forms::MenuItem menupasteAMS{"menupasteAMS", "Insert after Mark Start"};
    forms::MenuItem menuappend{"menuappend", "Append"};
    forms::MenuItem sachnk2{"sachnk2", "Save Chunk"};
    forms::MenuItem chnksep{"chnksep", "-"};
    forms::MenuItem menucopyhex{"menucopyhex", "Copy Chunk as Hex Text"};
    forms::MenuItem menupastehex{"menupastehex", "Paste Hex Text into Buffer"};
    forms::MenuItem popmark{"popmark", "pop"};
    forms::MenuItem popedit{"popedit", "Edit"};
    forms::MenuItem popmstart{"popmstart", "Mark Start"};
    forms::MenuItem popmend{"popmend", "Mark End"};
    forms::MenuItem popmdefault{"popmdefault", "Default Mark"};
    forms::MenuItem popmsel{"popmsel", "Mark Selection as Chunk"};
    forms::MenuItem Menusearch{"Menusearch", "Search"};
    forms::MenuItem menufind{"menufind", "Find/Next"};
    forms::MenuItem menufindprev{"menufindprev", "Find Previous"};
    forms::MenuItem menureplace{"menureplace", "Replace"};
    forms::MenuItem menufindall{"menufindall", "Find All"};
    forms::MenuItem menufindtext{"menufindtext", "Find Text"};
    forms::MenuItem menugoto{"menugoto", "Go to Offset"};
    forms::MenuItem Menutools{"Menutools", "Tools"};
    forms::MenuItem menuSJ{"menuSJ", "Split&Join"};
    forms::MenuItem menuinspector{"menuinspector", "Data Inspector"};
    forms::MenuItem menuchecksums{"menuchecksums", "Checksums..."};
    forms::MenuItem ScrOpt{"ScrOpt", "Scroll Options"};
    forms::MenuItem MenuNAcc{"MenuNAcc", "Not Accelerated"};
    forms::MenuItem MenuA2X{"MenuA2X", "Acelerated up to 2X"};
    forms::MenuItem MenuA4X{"MenuA4X", "Accelerated up to 4X"};
    forms::MenuItem MenuA8X{"MenuA8X", "Accelerated up to 8X"};
    forms::MenuItem MenuA16X{"MenuA16X", "Accelerated up to 16X"};
    forms::MenuItem Menuabout{"Menuabout", "About"};

    /// The designed width of the window and of the grid's offset column, in twips.
    static constexpr double kDesignWidth = 17920, kOffsetColumnTwips = 1240;

    // Public variables other windows read and write.
    int RowP = 0, ColP = 1, RowN = 0, ColN = 1;
    bool CanDo = true;
    int KCount = 0;
    bool CHanged = false;
    bool Canscroll = true;
    double DScroll = 1;
    double VSMax = 0;
    int MScol = 1, MSrow = 0;
    bool NSearch = true;
    bool OK = false;
    std::string Action;
    std::string HelpSJmess;

    // Data view (view/).
    /// Brings the window up to date with the editor state; runs the scroll loop.
    /// The keyboard focus then goes to Dstart, unless keepFocus.
    void RefreshShowWindow(bool keepFocus = false);
    /// Colours one cell of tabe without moving its current cell.
    void cellcol(int row, int col, forms::Colour colour);
    /// Alternates bold and normal groups of g characters from the right end.
    void ColorDigitGroups(forms::RichTextBox& box, int g, bool bold);
    /// Makes path the open file, held for reading alone (ReadOnly tells whether the user
    /// may write it); throws files::FileError and keeps the old file
    /// open when the new one cannot be opened (missing, a folder, not a regular file).
    void OpenFile(const std::string& path);
    /// Empty when the open file is still on disk as it was opened (the same file, its
    /// length and modification time unchanged); otherwise the message that says so.
    /// Every command that writes or rewrites the open file checks this first.
    std::string fileChangedOnDisk() const;
    /// The same check, acted on: when the open file changed on disk, shows it as it now
    /// is (showFileAsItNowIs), tells the user that it changed and that refused (what
    /// the command did not do, "No byte was written"), and returns true.
    bool refuseChangedFile(const std::string& refused = "The command was not carried out");
    /// When the open file may only be read (opened so, or made read-only since), tells
    /// the user "The file is read-only: it can be viewed, but not changed." and returns
    /// true. Every command that would write the open file calls this first.
    bool refuseReadOnly();
    /// Opens the file under FileName again after another program changed it, keeping
    /// the Show Window and the marks where they still fit; the caller refreshes. When it
    /// cannot be opened the open file stays, measured again; false then.
    bool showFileAsItNowIs();
    /// OpenFile with a message box on failure; true when the file is now open.
    bool TryOpenFile(const std::string& path);
    void Form_OLEDragDrop(const std::vector<std::string>& files);
    void hexop_Click();
    void decop_Click();
    /// The title line for the open file.
    std::string TitleLine() const;
    /// v in hexadecimal with as many digits as every offset of the open file takes.
    std::string hexOffset(std::int64_t v) const;
    /// Widens the offset column and the position and Chunk boxes (and the window when
    /// it is narrower) so that the largest value of the open file fits; a file of up to
    /// 4 GiB gets the designed layout.
    void fitLayoutToLength();
    /// Draws the 512 bytes from ShowStart and their highlights (marks, search hit).
    void DrawPass();

    // Start-up and shut-down (app/).
    void Form_Load();
    void Form_Unload();
    void MenuExit_Click();
    void Menuabout_Click();

    // Navigation (navigation/): position boxes, scroll bar, keyboard and mouse.
    /// The scroll loop: the step-bound-draw passes of the refresh.
    void ScrollLoop();
    void HStart_KeyDown(int& KeyCode, int Shift);
    void HStart_KeyPress(int& KeyAscii);
    void HEnd_KeyDown(int& KeyCode, int Shift);
    void HEnd_KeyPress(int& KeyAscii);
    void Dstart_KeyPress(int& KeyAscii);
    void Dend_KeyPress(int& KeyAscii);
    void Gstart_Click();
    void Gend_Click();
    /// What Enter in Dstart does once it has a start (bounded to the file): the thumb
    /// and the Show Window go there, typed input pending in any box is dropped.
    void showFrom(std::int64_t start);
    void VSUP_MouseDown(int Button, int Shift, double X, double Y);
    void VSUP_MouseUp(int Button, int Shift, double X, double Y);
    void VSDW_MouseDown(int Button, int Shift, double X, double Y);
    void VSDW_MouseUp(int Button, int Shift, double X, double Y);
    void VSBack_MouseDown(int Button, int Shift, double X, double Y);
    void VSBack_MouseUp(int Button, int Shift, double X, double Y);
    void VSBack_DblClick();
    void VSB_MouseDown(int Button, int Shift, double X, double Y);
    void VSB_MouseMove(int Button, int Shift, double X, double Y);
    void VSB_MouseUp(int Button, int Shift, double X, double Y);
    void TimVSCR_Timer();
    void MenuNAcc_Click();
    void MenuA2X_Click();
    void MenuA4X_Click();
    void MenuA8X_Click();
    void MenuA16X_Click();
    /// Start-up duty of the Scroll Options menu: checks the item of ScrollAccel.
    void ApplyScrollAccelMenu();
    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_KeyUp(int& KeyCode, int Shift);
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void Form_DblClick();
    /// The wheel over the grid or the scroll bar: three rows a notch, bounded like the arrows.
    void Form_MouseWheel(int Notches, int Shift);

  private:
    /// Where the constructor placed each control, for fitLayoutToLength.
    std::vector<std::pair<forms::Control*, forms::Geometry>> designed_;
    /// The change fileChangedOnDisk reports, as one sentence without the path; "" when none.
    std::string changeOnDisk() const;
    /// Sets the scroll thumb's size and travel for FileLength, thumb at the top.
    void fitThumbToFile();
    /// Set by a pass that read fewer bytes than the file should hold (cut by another
    /// program), or the read failure it met; the refresh reports them once drawn.
    bool drawCameUpShort_ = false;
    std::string drawFailure_;
    /// Reports what the passes of a refresh noted, once, after the window is drawn.
    void reportDrawFaults();
    /// The thumb's top for a window starting at start, in whole track units.
    double thumbTopFor(std::int64_t start) const;
    /// Writes the four position boxes from ShowStart, as the refresh does.
    void writePositionBoxes();
    /// Gives the cells of the marks and of the hit their colours, and the cells
    /// coloured for an earlier drawing their normal ones back.
    void paintHighlights();
    /// Positions in the Show Window of the bytes whose cells paintHighlights coloured.
    std::vector<int> highlighted_;
    /// The bytes of the last hit, coloured whenever they lie in the Show Window;
    /// length 0 when there is none (a new file, or bytes saved over in edit mode).
    struct Hit {
        std::int64_t offset = 0, length = 0;
    };
    Hit hit_;
    /// Enter or Escape in a decimal position box; rule turns its value into a start.
    void decimalBoxKeyPress(int& KeyAscii, forms::TextBox& box,
                            std::int64_t (*rule)(std::int64_t, std::int64_t));
    /// Where the last press on the track was, for the second press of a double click.
    double trackPressX_ = 0, trackPressY_ = 0;
    /// The thumb drag: the pointer's offset below the thumb's top when it began.
    double thumbGrab_ = 0;
    bool thumbDragging_ = false;
    /// A navigation key went down since the last key-up: its release redraws.
    bool navigationKeyDown_ = false;
    /// The navigation key went down in a box: the redraw leaves the focus there, so
    /// what the user types next still lands in that box.
    bool navigationFromBox_ = false;

  public:
    // Chunk marks (chunk/).
    void MHStart_KeyDown(int& KeyCode, int Shift);
    void MHStart_KeyPress(int& KeyAscii);
    void MHEnd_KeyDown(int& KeyCode, int Shift);
    void MHEnd_KeyPress(int& KeyAscii);
    void MHSize_KeyDown(int& KeyCode, int Shift);
    void MHSize_KeyPress(int& KeyAscii);
    void mdstart_KeyPress(int& KeyAscii);
    void mdend_KeyPress(int& KeyAscii);
    void Mdsize_KeyPress(int& KeyAscii);
    void popmstart_Click();
    void popmend_Click();
    void popmdefault_Click();

    // Edit mode (edit/).
    void EnterEdit();
    /// While edit mode is on, tells the user that command waits for its Save or Cancel
    /// and returns true.
    bool refuseWhileEditing(const std::string& command);
    void tabe_RowColChange();
    void tabe_KeyPress(int& KeyAscii);
    void edit_Click();
    void Cancel_Click();
    void popedit_Click();
    /// Types bytes over the shown cells from window position pos (0 to 511, the run
    /// inside the window and the file), as typed digits do: one step of the typing
    /// undo; the pairs turn red, the cursor pair when the cursor leaves it.
    void typeBytesIntoCells(int pos, std::string_view bytes);
    /// Disables every control of the window (menus included) but those named exception.
    void DisableControls(forms::Window& window, const std::string& exception = {});
    void EnableControls(forms::Window& window, const std::string& exception = {});

    // Search (search/).
    void SEarch();
    void Atext_KeyPress(int& KeyAscii);
    void Htext_KeyPress(int& KeyAscii);
    void Dtext_KeyPress(int& KeyAscii);
    /// The user changed a pattern box's text: the other two follow it.
    void Atext_Edited();
    void Htext_Edited();
    void Dtext_Edited();
    void Find_Click();
    /// The Search menu: Find/Next as the button; Find All lists every hit in its
    /// window; Find Text puts the focus in Atext with its text selected; Go to Offset
    /// opens its window.
    void menufind_Click();
    void menufindall_Click();
    void menufindtext_Click();
    void menugoto_Click();
    /// The last hit of the pattern boxes' pattern that starts before the current hit
    /// (before the Show Window's start when there is none; at the end of the file
    /// after the start of the file was reached).
    void menufindprev_Click();
    /// Shows the Replace window.
    void menureplace_Click();
    /// Makes the length bytes from offset the current hit and shows them as a found
    /// hit: the Show Window moves to them and their cells are coloured. Find/Next then
    /// goes on from the byte after its first byte, Find Previous from before it. Every
    /// hit shown (Find/Next, Find Previous, a Find All row, Replace) goes through here. While
    /// edit mode is on nothing moves (the typed bytes stay) and the user is told; false.
    bool showHit(std::int64_t offset, std::int64_t length);
    /// The current hit's offset and length; length 0 when there is none (a new
    /// pattern, a new file, a rewrite of the file, a search that found nothing).
    std::pair<std::int64_t, std::int64_t> currentHit() const {
        return NSearch ? std::pair<std::int64_t, std::int64_t>{0, 0}
                       : std::pair{current_.offset, current_.length};
    }
    /// Searches the open file for pattern under the progress window (label is Lab's
    /// text) and shows the hit found: forward from the byte after the current hit's
    /// first byte (from the file's start when there is none), or backward as Find
    /// Previous. from, when given, is where a forward search begins instead. The
    /// caller checked the pattern; "String not found" and the other outcomes are told
    /// here. True when a hit is shown.
    bool findPattern(const search::Pattern& pattern, bool backward, const std::string& label,
                     std::int64_t from = -1);
    /// The Progform text of a search of the pattern boxes.
    std::string searchLabel() const;
    /// Refuses, with a message, a pattern of the boxes a search cannot take (a "?"
    /// in Htext that is not a whole "??", wildcards only); true then.
    bool refuseSearchPattern(const search::Pattern& pattern);
    /// Replace: writes with over the current hit when it is a hit of find (in place,
    /// in one write, when both have one length; through the rewrite otherwise), then
    /// shows the next hit after it; without such a hit, finds the next one first.
    void replaceCurrent(const search::Pattern& find, const std::string& with,
                        const std::string& label);
    /// Replace All: every hit of find from the file's start, left to right without
    /// overlaps, becomes with, in one pass through the rewrite; says how many.
    void replaceAll(const search::Pattern& find, const std::string& with);

    // Chunk transfer (transfer/).
    void cop_Click();
    void Cut_Click();
    void Paste_Click();
    void menucopy_Click();
    void menucut_Click();
    void menupasteBMS_Click();
    void menupasteAMS_Click();
    void menuappend_Click();
    /// The system clipboard: the Chunk (up to 16 MiB) goes on it as hex text, and hex
    /// text from it becomes the Buffer; a refusal says why and changes nothing.
    void menucopyhex_Click();
    void menupastehex_Click();
    /// Tools, Checksums...: shows the Checksums window.
    void menuchecksums_Click();
    /// The Chunk becomes the Buffer; Cancel and failures keep the old Buffer.
    void Copy();
    /// The Chunk becomes the Buffer and leaves the file, which is rewritten.
    void CutChunk();
    /// Writes the Buffer into the file before Mark Start ("bms"), after it ("ams") or
    /// at its end ("app"); the file is rewritten.
    void Insert(const std::string& mode);

    // Undo and redo (history/).
    void menuundo_Click();
    void menuredo_Click();
    /// In edit mode steps back one typed key; otherwise takes the newest change still
    /// in effect back from the file, under the progress window like the change itself.
    void Undo();
    /// Makes the change (or the typed key) undone last once more.
    void Redo();
    /// Gives the Undo and Redo entries their captions and enabled states.
    void updateUndoMenu();
    /// The next OpenFile reopens the open file after a rewrite of our own: its
    /// history stays (any other opening clears it).
    void keepHistoryAcrossOpen() { keepHistory_ = true; }
    /// A change reached the disk: Entry-making commands call this with the identity
    /// the file had before. Nothing happens when the editor left that file meanwhile.
    void recordChange(history::Entry entry, const files::FileIdentity& before,
                      const std::string& fileName);

    // The selection and the edits at it (cursor/).
    /// Selects length bytes from start (cut to the file; 0 clears) and draws the
    /// overlay over the grid as last drawn. Every way of selecting calls this.
    void SelectBytes(std::int64_t start, std::int64_t length);
    /// The selection's overlay over the grid showing the window from windowStart
    /// (none in edit mode).
    void paintSelection(std::int64_t windowStart);
    /// A left press, a drag and a release over the window: select the byte of the
    /// cell (Shift extends from the anchor), clear on the background outside the cells.
    void selectionPress(int Shift, double X, double Y);
    void selectionDrag(int Button, double X, double Y);
    void selectionRelease();
    void Form_MouseMove(int Button, int Shift, double X, double Y);
    void Form_MouseUp(int Button, int Shift, double X, double Y);
    void menudelete_Click();
    void menuinsbytes_Click();
    void menufill_Click();
    /// Mark Start at the first selected byte, then Mark End at the last.
    void popmsel_Click();
    /// Takes the selected bytes out of the file (rewritten), with undo.
    void DeleteSelection();
    /// Inserts count bytes of pattern repeated before the first selected byte (or at
    /// the Show Window's start); they become the selection. With undo.
    void InsertBytes(std::int64_t count, const std::string& pattern);
    /// Overwrites the selection with pattern repeated, with undo.
    void FillSelection(const std::string& pattern);

    // File dialogs (dialogs/).
    void opn_Click();
    /// Start-up without a file: shows the Open dialog as the first window.
    void LoaderStartupDuty();
    /// Unloads the split planner Divide, so that it starts afresh for the next file.
    void closeSplitPlanner();

    // Save As and Save Chunk (transfer/).
    /// Shows the Save dialog for the whole file; nothing while no file is open.
    void sav_Click();
    /// Shows the Save dialog for the Chunk, from the File menu (sachnk) and the Chunk
    /// menu (sachnk2); nothing while no file is open.
    void sachnk_Click();

    // The Data Inspector (cursor/).
    /// Shows the Data Inspector beside the main window.
    void menuinspector_Click();

    // Split and join (splitjoin/).
    /// Opens the split planner for the open file.
    void menuSJ_Click();
    /// Every 100 ms: runs the split or join command confirmed since the last tick.
    void Timer1_Timer();
    /// Start-up duty of the split and join windows: the presets and HelpSJmess.
    void SplitJoinStartupDuty();

  protected:
    // Each subsystem wires the handlers it defines.
    void wireView();
    void wireApp();
    void wireNavigation();
    void wireChunk();
    void wireEdit();
    void wireSearch();
    void wireTransfer();
    void wireDialogs();
    void wireSave();
    void wireSplitJoin();
    void wireHistory();
    void wireCursor();
    void wireInspector();

  private:
    // Search (search/).
    /// Where the search stands in ReadStream between two Find/Next presses.
    search::StreamSearch streamSearch_;
    /// Opens ReadStream again at byte 0; on failure keeps the old one and returns why.
    std::string reopenReadStream();
    /// The current hit (valid while NSearch is clear; length 0 when there is none).
    Hit current_;
    /// The forward search in ReadStream stands at its hit at this offset, of this
    /// pattern and comparison, so the next one may go on in its window; -1 otherwise.
    std::int64_t streamAt_ = -1;
    search::Pattern streamPattern_;
    int streamComparison_ = 0;
    /// Find Previous of this pattern reached the start of the file: its next search
    /// starts at the end.
    std::optional<search::Pattern> previousFromEnd_;
    /// Find/Next (or Find Previous) of the pattern boxes' pattern.
    void searchBoxes(bool backward);

    // Undo and redo (history/).
    bool keepHistory_ = false;
    /// The keys typed in the current edit mode, for its undo.
    history::Typing typing_;
    /// A key typed into the grid in edit mode, recorded for undo.
    void typeIntoGrid(int& KeyAscii);
    /// Puts the grid as one typed step had it (before or after the key).
    void showTypingStep(const history::Typing::Step& step, bool before);
    /// Undo or redo of the entry a change left: true when it reached the disk.
    bool rewriteEntry(history::Entry& entry, bool undo);
    bool writeSavedEntry(history::Entry& entry, bool undo);
    /// The checks of Replace and Replace All, told when one fails.
    bool readyToReplace();
    /// Writes bytes at at in place for the undo (redo) of entry; was is what they
    /// replace there, put back when the write fails half way.
    bool writeEntryInPlace(const history::Entry& entry, std::int64_t at, const std::string& bytes,
                           const std::string& was, bool undo);
    /// Undo or redo of a Replace: its hits get their old bytes back, or the new ones.
    bool replaceEntry(history::Entry& entry, bool undo);
    void undoOrRedo(bool undo);
    history::CursorState cursorState() const;

    // The selection (cursor/).
    /// The byte a Shift+click or a drag extends the selection from.
    std::int64_t selAnchor_ = 0;
    /// A left press on a cell went down and has not come up: moves extend.
    bool selDragging_ = false;
    /// The selection, or a message saying what to do, for command ("delete").
    bool selectionReadyFor(const std::string& command);

    /// Controls whose commands are not available yet; enabling the window skips them.
    std::vector<forms::Control*> notYetAvailable_;
};

}  // namespace vt
