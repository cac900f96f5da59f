#include "forms/shortcut.h"

#include "forms/keys.h"

namespace vt::forms {

namespace {

std::string keyName(int vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, char(vk));
    // Covers 24 function keys, codes 112 to 135: code 114 gives 114 - 112 + 1, hence F3.
    if (vk >= vbKeyF1 && vk < vbKeyF1 + 24) {
        std::string name(1, 'F');
        name += std::to_string(vk - vbKeyF1 + 1);
        return name;
    }
    switch (vk) {
        case vbKeyBack:
            return "Backspace";
        case vbKeyTab:
            return "Tab";
        case vbKeyReturn:
            return "Return";
        case vbKeyEscape:
            return "Esc";
        case vbKeySpace:
            return "Space";
        case vbKeyPageUp:
            return "PgUp";
        case vbKeyPageDown:
            return "PgDown";
        case vbKeyEnd:
            return "End";
        case vbKeyHome:
            return "Home";
        case vbKeyLeft:
            return "Left";
        case vbKeyUp:
            return "Up";
        case vbKeyRight:
            return "Right";
        case vbKeyDown:
            return "Down";
        case vbKeyInsert:
            return "Ins";
        case vbKeyDelete:
            return "Del";
        default:
            // A key without a name yields an empty string, so ShortcutText() then ends with its
            // modifiers, as in "Ctrl+".
            return {};
    }
}

}  // namespace

std::string ShortcutText(const Shortcut& key) {
    std::string text;
    if (key.shift & vbCtrlMask) text += "Ctrl+";
    if (key.shift & vbAltMask) text += "Alt+";
    if (key.shift & vbShiftMask) text += "Shift+";
    text += keyName(key.keyCode);
    return text;
}

bool IsTextBoxEditingKey(const Shortcut& key) {
    // The whole shift value is compared, not single bits, so Ctrl+C matches but Ctrl+Shift+C does
    // not.
    switch (key.shift) {
        case vbCtrlMask:
            return key.keyCode == 'C' || key.keyCode == 'V' || key.keyCode == 'X' ||
                   key.keyCode == 'A' || key.keyCode == vbKeyInsert;
        case vbShiftMask:
            return key.keyCode == vbKeyInsert || key.keyCode == vbKeyDelete;
        default:
            return false;
    }
}

bool IsTextBoxUndoKey(const Shortcut& key) {
    // The shift value must match exactly here too: Ctrl+Shift+Z needs 2 | 1 = 3, and Ctrl+Shift+Y
    // is not claimed.
    return (key.shift == vbCtrlMask && (key.keyCode == 'Z' || key.keyCode == 'Y')) ||
           (key.shift == (vbCtrlMask | vbShiftMask) && key.keyCode == 'Z');
}

bool IsTextBoxCaretKey(const Shortcut& key) {
    return key.shift == 0 && (key.keyCode == vbKeyDelete || key.keyCode == vbKeyInsert);
}

}  // namespace vt::forms
