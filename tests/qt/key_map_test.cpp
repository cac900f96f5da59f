/*
 * Checks how Qt key presses are turned into the numbers the forms work with, with no window or
 * event involved. One table maps a key and its modifiers to a virtual key code, the other maps a
 * key, its modifiers and its text to the character codes a press delivers. The two answers are
 * independent: Tab and Delete have a key code but deliver no character.
 */
#include "qt/key_map.h"

#include <gtest/gtest.h>

#include "forms/keys.h"

namespace vt::qt {
namespace {

using namespace forms;

TEST(KeyMap, QtKeysBecomeVirtualKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int vk;
    };
    // The keypad modifier changes the code of a digit, but Down and Enter keep their usual codes
    // with it. A key without a code gives 0, as Key_Eacute does.
    const Case cases[] = {
        {Qt::Key_A, {}, 65},
        {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_0, {}, 48},
        {Qt::Key_7, Qt::KeypadModifier, 103},  // numeric keypad digits have their own codes
        {Qt::Key_F1, {}, 112},
        {Qt::Key_F12, {}, 123},
        {Qt::Key_Left, {}, vbKeyLeft},
        {Qt::Key_Up, {}, vbKeyUp},
        {Qt::Key_Right, {}, vbKeyRight},
        {Qt::Key_Down, Qt::KeypadModifier, vbKeyDown},
        {Qt::Key_PageUp, {}, vbKeyPageUp},
        {Qt::Key_PageDown, {}, vbKeyPageDown},
        {Qt::Key_End, {}, vbKeyEnd},
        {Qt::Key_Home, {}, vbKeyHome},
        {Qt::Key_Return, {}, vbKeyReturn},
        {Qt::Key_Enter, Qt::KeypadModifier, vbKeyReturn},
        {Qt::Key_Escape, {}, vbKeyEscape},
        {Qt::Key_Backspace, {}, vbKeyBack},
        {Qt::Key_Tab, {}, vbKeyTab},
        {Qt::Key_Backtab, Qt::ShiftModifier, vbKeyTab},
        {Qt::Key_Delete, {}, vbKeyDelete},
        {Qt::Key_Shift, Qt::ShiftModifier, vbKeyShift},
        {Qt::Key_Control, Qt::ControlModifier, vbKeyControl},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'},  // a shifted digit is the digit's key
        {Qt::Key_Period, {}, vbKeyOemPeriod},
        {Qt::Key_Underscore, Qt::ShiftModifier, vbKeyOemMinus},
        {Qt::Key_Eacute, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(virtualKeyOf(c.key, c.mods), c.vk);
    }
    // Modifiers combine as bits. The keypad modifier has no bit of its own, so it drops out.
    EXPECT_EQ(shiftBitsOf(Qt::ShiftModifier | Qt::AltModifier), vbShiftMask | vbAltMask);
    EXPECT_EQ(shiftBitsOf(Qt::ControlModifier | Qt::KeypadModifier), vbCtrlMask);
}

TEST(KeyMap, PressesDeliverWindows1252CharacterCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        std::vector<int> codes;
    };
    // An empty list means no character is delivered. Otherwise the codes come from the text, even
    // for an unknown key, and one press can give several. Control alone suppresses them, Control
    // with Alt does not, and a character outside Windows-1252 becomes '?'.
    const Case cases[] = {
        {Qt::Key_A, {}, "a", {'a'}},
        {Qt::Key_Return, {}, "\r", {13}},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", {13}},
        {Qt::Key_Escape, {}, "\x1b", {27}},
        {Qt::Key_Backspace, {}, "\b", {8}},
        {Qt::Key_Tab, {}, "\t", {}},  // Tab moves the focus
        {Qt::Key_Delete, {}, "\x7f", {}},
        {Qt::Key_Left, {}, "", {}},
        {Qt::Key_C, Qt::ControlModifier, "\x03", {}},  // shortcuts stay with the widget
        {Qt::Key_Eacute, {}, "é", {0xE9}},
        {Qt::Key_unknown, {}, "€", {0x80}},
        {Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier, "€", {0x80}},  // AltGr
        {Qt::Key_unknown, {}, "中", {'?'}},
        {Qt::Key_unknown, {}, "ab", {'a', 'b'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(charCodesOf(c.key, c.mods, c.text), c.codes);
    }
}

}  // namespace
}  // namespace vt::qt
