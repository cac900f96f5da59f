#pragma once
// Keyboard shortcuts of menu items, as plain data: a virtual-key code and the shift
// bits of forms/keys.h. The Qt layer shows them beside the entries and makes them work.

#include <string>

namespace vt::forms {

struct Shortcut {
    int keyCode = 0;
    /// vbShiftMask, vbCtrlMask and vbAltMask combined.
    int shift = 0;
    bool operator==(const Shortcut&) const = default;
};

/// The usual spelling: "Ctrl+Shift+S", "F3", "Alt+Home" (modifiers in the order
/// Ctrl, Alt, Shift). Qt reads it back as a portable key sequence.
std::string ShortcutText(const Shortcut& key);

/// Keys a focused text box needs whatever the window binds to them: copy, paste, cut
/// and select all (with their Insert and Delete forms).
bool IsTextBoxEditingKey(const Shortcut& key);
/// The box's own undo and redo keys (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y): the box keeps them
/// only while it holds typed input not yet applied.
bool IsTextBoxUndoKey(const Shortcut& key);
/// Delete and Insert without modifiers: a box keeps them while the user works in it.
bool IsTextBoxCaretKey(const Shortcut& key);

}  // namespace vt::forms
