#pragma once
// The window "Replace": the bytes to find and the bytes to put in their place, in hex
// ("??" in the first stands for any one byte) or, with Text ticked, as text in the
// Windows-1252 page as the text pattern box reads it. Finding follows the main
// window's Not Sensitive box, as Find/Next does.

#include <string>

#include "forms/controls.h"
#include "forms/window.h"
#include "search/byte_search.h"

namespace vt {

class App;

class Replace : public forms::Window {
  public:
    explicit Replace(App& app);

    App& app;

    forms::Label Label1{"Label1", "Find what:"};
    forms::TextBox FindWhat{"FindWhat"};
    forms::Label Label2{"Label2", "Replace with:"};
    forms::TextBox ReplaceWith{"ReplaceWith"};
    forms::CheckBox AsText{"AsText", "Text"};
    forms::Label Hint{"Hint",
                      "Hex bytes separated by spaces (41 42 43); in Find what ?? stands for any "
                      "one byte (41 ?? 43)."};
    forms::CommandButton FindNext{"FindNext", "Find Next"};
    forms::CommandButton ReplaceOne{"ReplaceOne", "Replace"};
    forms::CommandButton ReplaceAll{"ReplaceAll", "Replace All"};
    forms::CommandButton CloseButton{"CloseButton", "Close"};

    void FindNext_Click();
    void ReplaceOne_Click();
    void ReplaceAll_Click();
    void CloseButton_Click();
    /// Text ticked or not: both boxes are rewritten in the other notation where they read.
    void AsText_Click();

    /// The two boxes as patterns; false, after a message naming what could not be
    /// read, when a box holds a bad token, Find what is empty or wildcards only.
    bool readBoxes(search::Pattern& find, std::string& with);

  private:
    /// The notation the boxes were last written in (Text ticked).
    bool shownAsText_ = false;
    /// The progress window's text for a search of find.
    std::string label() const;
};

}  // namespace vt
