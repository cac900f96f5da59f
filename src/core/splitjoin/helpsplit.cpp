/*
 * Builds the split and join help text and shows it in a window holding a single text box.
 * BuildHelpSJmess only returns the text; ShowHelp takes what it displays from HelpSJmess in the
 * application state, so that string has to be filled before the window is shown. A click, a double
 * click or closing hides the window, and the same object can be shown again.
 */
#include "splitjoin/helpsplit.h"

#include "app/app.h"

namespace vt {

std::string BuildHelpSJmess() {
    static const char* const lines[] = {
        "SPLIT:",
        "",
        "Choose or type the BASEFILE name of split parts",
        "using one of the formats:",
        "",
        "    - abab###abab.bab",
        "    - abab###.bab",
        "    - ###abab.bab",
        "    - abab.###",
        "",
        "Where:",
        "",
        "    'abab'  is a generic string,",
        "    'bab'   is a generic file extension,",
        "     ###    is a three digits start number.",
        "",
        "There is complete freedom on where you want to",
        "put the number, you can use every name accepted",
        "by Windows, with or without extension.",
        "If you don't specify a ### it will be appended",
        "as extension starting from '000'.",
        "",
        "",
        "JOIN:",
        "",
        "Choose the BASEFILE name as below, ONLY BASEFILE",
        "AND consecutives 'part' files will be joined.",
        "",
        "Alternatively you can do a multiple selection,",
        "files will be joined in the order you selected them.",
        "",
        "To perform multiple selection use CTRL and/or",
        "SHIFT keys, dragging mouse WON'T DO IT.",
        "Type the DESTINATION filename in the bottom box.",
    };
    std::string text;
    // Blank entries and the last line get CR LF too, so the text ends with a line break.
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

Helpsplit::Helpsplit(App& a) : Window(a.ui, "Helpsplit", "Split and Join Help"), app(a) {
    add(RichTextBox1);
    RichTextBox1.multiLine = true;
    RichTextBox1.move(0, 0, 5400, 7200);
    // The text box starts at the window's origin and the window is larger by 120 across and 690
    // down, 5520 by 7890 in all, so the whole box fits inside.
    move(0, 0, 5400 + 120, 7200 + 690);

    Click = [this] { Form_Click(); };
    RichTextBox1.Click = [this] { RichTextBox1_Click(); };
    RichTextBox1.DblClick = [this] { RichTextBox1_DblClick(); };
    // Only ever hidden: closing the window hides it.
    Unload = [this] { Hide(); };
}

void Helpsplit::ShowHelp() {
    // Set again at each showing, so a later change of HelpSJmess appears the next time.
    RichTextBox1.setText(app.f.HelpSJmess);
    setCaption("Split & Join Help");
    Show();
}

void Helpsplit::Form_Click() {
    Hide();
}

void Helpsplit::RichTextBox1_Click() {
    Hide();
}

void Helpsplit::RichTextBox1_DblClick() {
    Hide();
}

}  // namespace vt
