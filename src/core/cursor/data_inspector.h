#pragma once
// The Data Inspector: a window beside the main window that reads the bytes at one
// offset as numbers, characters and times (cursor/inspector_values.h), and in edit
// mode takes a value typed into a row as the bytes to type over the shown ones.
//
// 1. Where it reads: in edit mode at the edit cursor, from the typed cells (bytes
//    past the Show Window from the file); otherwise at the first selected byte, or
//    at the Show Window's start when nothing is selected.
// 2. It follows every change: the main window calls Follow where each change ends
//    (the refresh, the edit cursor, typing and its undo). While it is hidden it reads
//    nothing; shown, it reads at most kInspectorBytes bytes from the file a change.
// 3. A value typed into a row (edit mode only) becomes bytes in the chosen order and
//    goes into the cells as typed digits do, one step of the typing undo; a value out
//    of the type's range, or bytes outside the shown window, is refused with a message
//    naming the range.

#include <cstdint>
#include <string>

#include "forms/controls.h"
#include "forms/info_table.h"
#include "forms/window.h"

namespace vt {

class App;

class DataInspector : public forms::Window {
  public:
    explicit DataInspector(App& app);

    App& app;

    forms::Label StartLabel{"StartLabel"};
    forms::Label LengthLabel{"LengthLabel"};
    forms::CheckBox BigEndian{"BigEndian", "Big endian"};
    forms::InfoTable Values{"Values"};

    /// The Tools menu's Data Inspector: shows the window, reading where it reads now.
    void ShowInspector();
    /// Reads the values again where the inspector reads now; nothing while hidden.
    void Follow();
    /// The offset the values are read at (see the overview, step 1).
    std::int64_t readOffset() const;

    void BigEndian_Click();
    void Values_ValueEntered(int row, const std::string& text);
    /// Ctrl+C copies the current row's value to the clipboard.
    void Values_KeyDown(int& KeyCode, int Shift);

  private:
    /// Edit mode is on in the main window: the values come from its typed cells.
    bool editing() const;
    /// The bytes from offset, up to kInspectorBytes of them (fewer at the end of the
    /// file, none when it cannot be read).
    std::string bytesAt(std::int64_t offset) const;
};

}  // namespace vt
