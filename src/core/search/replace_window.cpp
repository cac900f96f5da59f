#include "search/replace_window.h"

#include "app/app.h"
#include "convert/ansi.h"
#include "convert/strict_hex.h"
#include "search/pattern_notation.h"

namespace vt {

using namespace forms;

Replace::Replace(App& a) : Window(a.ui, "Replace", "Replace"), app(a) {
    struct Placement {
        Control* control;
        double left, top, width, height;
        const char* tip;
    };
    const Placement design[] = {
        {&Label1, 120, 180, 1500, 280, ""},
        {&FindWhat, 1680, 150, 4200, 300, "The bytes to find, in hex (?? for any one byte)"},
        {&Label2, 120, 570, 1500, 280, ""},
        {&ReplaceWith, 1680, 540, 4200, 300, "The bytes to put in place of each hit, in hex"},
        {&AsText, 1680, 930, 2400, 280, "Type both boxes as text instead of hex bytes"},
        {&Hint, 120, 1290, 5760, 500, ""},
        {&FindNext, 6060, 150, 1500, 360, "Find the next hit and show it"},
        {&ReplaceOne, 6060, 570, 1500, 360, "Replace the hit shown, then show the next one"},
        {&ReplaceAll, 6060, 990, 1500, 360, "Replace every hit from the start of the file"},
        {&CloseButton, 6060, 1410, 1500, 360, "Close this window"},
    };
    for (const Placement& p : design) {
        add(*p.control);
        p.control->move(p.left, p.top, p.width, p.height);
        p.control->setToolTipText(p.tip);
    }
    move(0, 0, 7800, 1950 + 690);
    FindNext.isDefault = true;
    CloseButton.isCancel = true;

    FindNext.Click = [this] { FindNext_Click(); };
    ReplaceOne.Click = [this] { ReplaceOne_Click(); };
    ReplaceAll.Click = [this] { ReplaceAll_Click(); };
    CloseButton.Click = [this] { CloseButton_Click(); };
    AsText.Click = [this] { AsText_Click(); };
    // Only ever hidden: what was typed is there the next time.
    Unload = [this] { Hide(); };
}

namespace {

/// The bytes of a box in hex; "" with why set when it cannot be read.
bool readHexBox(const std::string& text, bool allowWildcards, const std::string& which,
                search::Pattern& out, std::string& why) {
    const convert::StrictHex read = convert::ReadStrictHex(text, allowWildcards);
    if (!read.ok) {
        why = which + " holds \"" + read.badToken + "\", which is not two hex digits" +
              (allowWildcards ? " or ??" : "") + ": write each byte as two hex digits" +
              (allowWildcards ? ", and any one byte as ??." : ".");
        return false;
    }
    out = search::Pattern(read.bytes, read.mask);
    return true;
}

}  // namespace

bool Replace::readBoxes(search::Pattern& find, std::string& with) {
    std::string why;
    search::Pattern replacement;
    if (AsText.value()) {
        find = search::Pattern(convert::Utf8ToAnsi(FindWhat.text()));
        replacement = search::Pattern(convert::Utf8ToAnsi(ReplaceWith.text()));
    } else if (readHexBox(FindWhat.text(), true, "Find what", find, why)) {
        readHexBox(ReplaceWith.text(), false, "Replace with", replacement, why);
    }
    if (why.empty() && find.empty()) why = "Find what is empty: type the bytes to find.";
    if (why.empty() && find.wildcardsOnly())
        why =
            "Find what holds wildcards only, which would match everywhere: give at least one "
            "byte that is not ??.";
    if (!why.empty()) {
        ui().MsgBox(why, vbOKOnly, "Vantrope");
        return false;
    }
    with = replacement.bytes;
    return true;
}

std::string Replace::label() const {
    return "Searching \r\n" + std::string(AsText.value() ? "String:  " : "HEX:     ") +
           FindWhat.text();
}

void Replace::FindNext_Click() {
    search::Pattern find;
    std::string with;
    if (app.f.st.FileName.empty() || !readBoxes(find, with)) return;
    app.f.findPattern(find, false, label());
}

void Replace::ReplaceOne_Click() {
    search::Pattern find;
    std::string with;
    if (app.f.st.FileName.empty() || !readBoxes(find, with)) return;
    app.f.replaceCurrent(find, with, label());
}

void Replace::ReplaceAll_Click() {
    search::Pattern find;
    std::string with;
    if (app.f.st.FileName.empty() || !readBoxes(find, with)) return;
    app.f.replaceAll(find, with);
}

void Replace::CloseButton_Click() {
    Hide();
}

void Replace::AsText_Click() {
    const bool text = AsText.value() != 0;
    if (text == shownAsText_) return;
    shownAsText_ = text;
    for (TextBox* box : {&FindWhat, &ReplaceWith}) {
        if (text) {
            // Wildcards have no text form: such a box stays as it was typed.
            const convert::StrictHex read = convert::ReadStrictHex(box->text(), box == &FindWhat);
            if (read.ok && read.mask.find('\0') == std::string::npos)
                box->setText(convert::AnsiToUtf8(read.bytes));
        } else {
            box->setText(search::HexNotation(convert::Utf8ToAnsi(box->text())));
        }
    }
    Hint.setCaption(text ? "Text in the Windows-1252 page, each character one byte; untick Text "
                           "to type hex bytes, where ?? stands for any one byte."
                         : "Hex bytes separated by spaces (41 42 43); in Find what ?? stands for "
                           "any one byte (41 ?? 43).");
}

}  // namespace vt
