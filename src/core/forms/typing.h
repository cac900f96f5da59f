#pragma once
// Headless input: what a user's keys do to a box, for tests and benchmarks. The
// keys go through the window's routing (key preview, default buttons) and, when no
// handler swallowed them, edit the box's text the way a text box would.

#include <string_view>

#include "forms/window.h"

namespace vt::forms {

/// Types UTF-8 text into the box character by character (key down, press, up).
void typeText(Window& w, TextBox& box, std::string_view text);
/// Presses and releases one key on the control; Enter, Escape, Backspace and Tab
/// also deliver their character.
void pressKey(Window& w, Control& target, int keyCode, int shift = 0);
/// Puts UTF-8 text over the box's selection as a paste does: the box's text changes
/// (raising Edited) and no key reaches any handler.
void pasteText(TextBox& box, std::string_view text);
/// Delivers one character (key press only) to the control, editing a box's text.
void pressChar(Window& w, Control& target, int ansi);

}  // namespace vt::forms
