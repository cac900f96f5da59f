#pragma once
// Qt keys as the forms runtime wants them: Windows virtual-key codes, the shift
// bits, and the character codes (Windows-1252) a key press delivers.

#include <QKeyEvent>
#include <vector>

namespace vt::qt {

/// The virtual-key code of a Qt key (US layout for punctuation), or 0 when it has none.
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
/// The virtual-key code of the event (the native one on Windows).
int virtualKeyOf(const QKeyEvent& event);
/// Shift 1, Ctrl 2, Alt 4, combined.
int shiftBitsOf(Qt::KeyboardModifiers modifiers);
/// The character codes a press delivers to key-press handlers: Enter 13, Escape 27,
/// Backspace 8, each printable character as its Windows-1252 code ('?' outside the
/// page); none for Tab (it moves the focus) or for Ctrl shortcuts.
std::vector<int> charCodesOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace vt::qt
