#include "splitjoin/helpsplit.h"

#include "app/app.h"

namespace vt {

std::string BuildHelpSJmess() {
    return {};
}

Helpsplit::Helpsplit(App& a) : Window(a.ui, "Helpsplit", "Split and Join Help"), app(a) {
    add(RichTextBox1);
    RichTextBox1.multiLine = true;
    RichTextBox1.move(0, 0, 5400, 7200);
    move(0, 0, 5400 + 120, 7200 + 690);

    Click = [this] { Form_Click(); };
    RichTextBox1.Click = [this] { RichTextBox1_Click(); };
    RichTextBox1.DblClick = [this] { RichTextBox1_DblClick(); };
    // Only ever hidden: closing the window hides it.
    Unload = [this] { Hide(); };
}

void Helpsplit::ShowHelp() {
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
