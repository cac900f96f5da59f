#pragma once
// Key codes as the original runtime delivers them to key-down and key-up handlers
// (Windows virtual-key codes), and the shift-state bits.

namespace vt::forms {

enum KeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKeyA = 65,
    vbKeyF1 = 112,
    vbKeyF3 = 114,
    vbKeyOemMinus = 189,
    vbKeyOemPeriod = 190,
};

enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

/// The key code of the key that types the character with this code (letters give
/// their upper-case code, digits their own, other characters a best guess).
int VirtualKeyForChar(int ansi);

}  // namespace vt::forms
