/*
 * Plays a user's input into a window without a display. Typed characters pass through the window's
 * key dispatch first, and only a code that comes back non-zero edits the box. A paste skips the
 * dispatch and edits directly. Caret and selection are byte offsets into the UTF-8 text.
 */
#include "forms/typing.h"

#include "convert/ansi.h"
#include "forms/keys.h"

namespace vt::forms {

namespace {

void applyToBox(TextBox& box, int ansi) {
    std::string text = box.text();
    std::size_t caret = static_cast<std::size_t>(box.selStart());
    std::size_t sel = static_cast<std::size_t>(box.selLength());
    if (ansi == vbKeyBack) {
        // With a selection, Backspace removes just that; the caret already stands at its start.
        if (sel > 0) {
            text.erase(caret, sel);
        } else if (caret > 0) {
            // Remove the whole UTF-8 character before the caret.
            std::size_t start = caret - 1;
            while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
            // For a two-byte character ending at caret 2, the loop steps back over the
            // continuation byte to 0, and both bytes go.
            text.erase(start, caret - start);
            caret = start;
        }
    } else if (ansi == vbKeyReturn) {
        if (!box.multiLine) return;
        text.replace(caret, sel, "\r\n");
        caret += 2;
    } else if (ansi == vbKeyEscape || ansi == vbKeyTab) {
        return;
    } else {
        std::string ch = convert::AnsiCharToUtf8(static_cast<unsigned char>(ansi));
        text.replace(caret, sel, ch);
        caret += ch.size();
    }
    box.editText(text);
    // The caret is set after the text because its offset counts in the edited text.
    box.select(static_cast<int>(caret), 0);
}

bool isBox(const Control& c) {
    return c.kind() == Kind::TextBox || c.kind() == Kind::RichTextBox;
}

}  // namespace

void pressChar(Window& w, Control& target, int ansi) {
    int k = w.dispatchKeyPress(&target, ansi);
    // The code is 0 when a default or cancel button took the key, and the text then stays as it
    // is. The cast relies on isBox() having checked the kind.
    if (k != 0 && isBox(target)) applyToBox(static_cast<TextBox&>(target), k);
}

void pressKey(Window& w, Control& target, int keyCode, int shift) {
    target.SetFocus();
    // As in the original runtime, swallowing the key-down does not stop the character.
    w.dispatchKeyDown(&target, keyCode, shift);
    if (keyCode == vbKeyReturn || keyCode == vbKeyEscape || keyCode == vbKeyBack ||
        keyCode == vbKeyTab)
        pressChar(w, target, keyCode);
    w.dispatchKeyUp(&target, keyCode, shift);
}

void pasteText(TextBox& box, std::string_view text) {
    std::string edited = box.text();
    const auto caret = static_cast<std::size_t>(box.selStart());
    edited.replace(caret, static_cast<std::size_t>(box.selLength()), text);
    box.editText(edited);
    box.select(static_cast<int>(caret + text.size()), 0);
}

void typeText(Window& w, TextBox& box, std::string_view text) {
    box.SetFocus();
    box.select(static_cast<int>(box.text().size()), 0);
    std::size_t pos = 0;
    while (pos < text.size()) {
        int ansi = convert::AnsiCodeOfUtf8Char(text, pos);
        // A character without an ANSI code is skipped with no key events; the loop relies on the
        // call above having advanced pos.
        if (ansi < 0) continue;
        int vk = VirtualKeyForChar(ansi);
        w.dispatchKeyDown(&box, vk, 0);
        pressChar(w, box, ansi);
        w.dispatchKeyUp(&box, vk, 0);
    }
}

}  // namespace vt::forms
