/*
 * Translates a Qt key press into the numbers the forms runtime works with. The two virtualKeyOf
 * functions identify the key, shiftBitsOf packs the modifiers, and charCodesOf gives the
 * characters typed, which may be none or several. They keep no state and do not depend on each
 * other's results, except that the event overload falls back on the one taking a key and
 * modifiers.
 */
#include "qt/key_map.h"

#include "convert/ansi.h"
#include "forms/keys.h"

namespace vt::qt {

using namespace forms;

// The order of the tests matters. Keypad keys come first because Qt gives them the same key values
// as the main keys and tells them apart only by the modifier: 7 is 96 + 7 = 103 on the keypad and
// 55 on the main row. Keypad keys not listed in the first switch, such as Enter or the arrows, go
// on to the general tests below.
int virtualKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
        switch (key) {
            case Qt::Key_Asterisk:
                return 106;
            case Qt::Key_Plus:
                return 107;
            case Qt::Key_Minus:
                return 109;
            case Qt::Key_Period:
            case Qt::Key_Comma:
                return 110;
            case Qt::Key_Slash:
                return 111;
            default:
                break;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // Qt and Windows share these codes
    // Relies on both sets of function keys being consecutive: F5 is vbKeyF1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return vbKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return vbKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vbKeyReturn;
        case Qt::Key_Shift:
            return vbKeyShift;
        case Qt::Key_Control:
            return vbKeyControl;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return vbKeyMenu;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Escape:
            return vbKeyEscape;
        case Qt::Key_Space:
            return vbKeySpace;
        case Qt::Key_PageUp:
            return vbKeyPageUp;
        case Qt::Key_PageDown:
            return vbKeyPageDown;
        case Qt::Key_End:
            return vbKeyEnd;
        case Qt::Key_Home:
            return vbKeyHome;
        case Qt::Key_Left:
            return vbKeyLeft;
        case Qt::Key_Up:
            return vbKeyUp;
        case Qt::Key_Right:
            return vbKeyRight;
        case Qt::Key_Down:
            return vbKeyDown;
        case Qt::Key_Print:
            return 44;
        case Qt::Key_Insert:
            return vbKeyInsert;
        case Qt::Key_Delete:
            return vbKeyDelete;
        case Qt::Key_Meta:
            return 91;
        case Qt::Key_Menu:
            return 93;
        case Qt::Key_NumLock:
            return 144;
        case Qt::Key_ScrollLock:
            return 145;
        // Shifted digits report the digit's key, as Windows does (US layout).
        case Qt::Key_ParenRight:
            return '0';
        case Qt::Key_Exclam:
            return '1';
        case Qt::Key_At:
            return '2';
        case Qt::Key_NumberSign:
            return '3';
        case Qt::Key_Dollar:
            return '4';
        case Qt::Key_Percent:
            return '5';
        case Qt::Key_AsciiCircum:
            return '6';
        case Qt::Key_Ampersand:
            return '7';
        // Reached only without the keypad modifier, since the keypad's asterisk has already
        // returned 106; plus, minus, comma, period and slash below are split in the same way.
        case Qt::Key_Asterisk:
            return '8';
        case Qt::Key_ParenLeft:
            return '9';
        case Qt::Key_Semicolon:
        case Qt::Key_Colon:
            return 186;
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            return 187;
        case Qt::Key_Comma:
        case Qt::Key_Less:
            return 188;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return vbKeyOemMinus;
        case Qt::Key_Period:
        case Qt::Key_Greater:
            return vbKeyOemPeriod;
        case Qt::Key_Slash:
        case Qt::Key_Question:
            return 191;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde:
            return 192;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft:
            return 219;
        case Qt::Key_Backslash:
        case Qt::Key_Bar:
            return 220;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight:
            return 221;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl:
            return 222;
        default:
            return 0;
    }
}

int virtualKeyOf(const QKeyEvent& event) {
#ifdef Q_OS_WIN
    // The native code follows the user's real keyboard layout. It is 0 for events built without
    // native data, which then take the table above.
    if (event.nativeVirtualKey() != 0) return static_cast<int>(event.nativeVirtualKey());
#endif
    return virtualKeyOf(event.key(), event.modifiers());
}

// Other modifiers, such as Meta and the keypad flag, are dropped. Shift with Ctrl gives 1 + 2 = 3.
int shiftBitsOf(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= vbShiftMask;
    if (modifiers & Qt::ControlModifier) bits |= vbCtrlMask;
    if (modifiers & Qt::AltModifier) bits |= vbAltMask;
    return bits;
}

// Enter, Escape and Backspace are answered from the key, whatever the modifiers or text, because
// the loop below drops every code under 32. Other keys are answered from the text, so one that
// types nothing gives an empty list.
std::vector<int> charCodesOf(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return {vbKeyReturn};
        case Qt::Key_Escape:
            return {vbKeyEscape};
        case Qt::Key_Backspace:
            return {vbKeyBack};
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {};
        default:
            break;
    }
    // Ctrl with a letter is a shortcut (copy, paste); Ctrl with Alt is AltGr typing.
    bool ctrl = modifiers & Qt::ControlModifier, alt = modifiers & Qt::AltModifier;
    if (ctrl && !alt) return {};
    std::vector<int> codes;
    const QByteArray utf8 = text.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::size_t pos = 0;
    while (pos < view.size()) {
        // The call has to move pos past the character it reads, as nothing else in the loop does.
        // For "é", two bytes in UTF-8, the list gets the single code 233.
        int code = convert::AnsiCodeOfUtf8Char(view, pos);
        if (code < 0) code = '?';
        // Leaves out control characters and 127, the text that the Delete key can carry.
        if (code >= 32 && code != 127) codes.push_back(code);
    }
    return codes;
}

}  // namespace vt::qt
