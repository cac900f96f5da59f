#pragma once
// The split planner `Divide` ("Split and join tool"): plans how the open file is
// cut into parts, by a part size (typed in decimal or hexadecimal, dragged on the
// slider, or taken from the presets) or by a number of parts (typed or stepped).
// Every change becomes one plan, CHsize and LAstsize, shown in all boxes and in
// the graph. It also carries the values that the split and join windows and the
// executor hand to each other (CHsize, BSfile, DSfile). It never touches a file.

#include <cstdint>
#include <string>

#include "forms/combo_box.h"
#include "forms/controls.h"
#include "forms/range_controls.h"
#include "forms/shape.h"
#include "forms/window.h"
#include "state/editor_state.h"

namespace vt {

class App;

class Divide : public forms::Window {
  public:
    explicit Divide(App& app);

    App& app;
    EditorState& st;

    forms::Label Label1{"Label1", "Part Size"};
    forms::Label Label2{"Label2", "Decimal"};
    forms::Label Label3{"Label3", "Hex"};
    forms::Label Label4{"Label4", "Last - remainder"};
    forms::Label Label5{"Label5", "N. of parts"};
    forms::TextBox DChsize{"DChsize"};
    forms::TextBox HCHsize{"HCHsize"};
    forms::TextBox Dlast{"Dlast"};
    forms::TextBox Hlast{"Hlast"};
    forms::TextBox NChunk{"NChunk"};
    forms::UpDown UDCh{"UDCh"};
    forms::ComboBox Preset{"Preset", "Some presets sizes"};
    forms::Slider Sly{"Sly"};
    forms::Shape graph{"graph"};
    forms::CommandButton Split{"Split", "Split"};
    forms::CommandButton Join{"Join", "Join"};
    forms::CommandButton Cancel{"Cancel", "Cancel"};

    /// The smallest outer size the window keeps, in twips.
    static constexpr double kMinWidth = 8670;
    static constexpr double kMinHeight = 3930;

    // Public values, kept while the program runs.
    /// The planned part size in bytes (whole bytes; 0 until a plan exists).
    std::int64_t CHsize = 0;
    /// The size of the last part when the division has a remainder, else 0.
    std::int64_t LAstsize = 0;
    /// Set: the next change of a size box is copied into the other one.
    bool chhex = false;
    /// Bytes per slider step.
    std::int64_t conv = 1;
    /// The slider's maximum in slider steps.
    std::int64_t slymax = 0;
    /// For a split, the full path of the base name; for a join, the quoted list of files.
    std::string BSfile;
    /// The full path of the join destination.
    std::string DSfile;

    /// Prepares the planner for the open file: the plan becomes the Chunk's length.
    void init();
    /// Bounds the plan and shows it in every box, the slider, the up-down control,
    /// the graph and the caption. Without a non-empty file only the caption changes.
    void Agggraph();

    void DChsize_Change();
    void HCHsize_Change();
    void Dlast_Change();
    void DChsize_KeyDown(int& KeyCode, int Shift);
    void DChsize_KeyPress(int& KeyAscii);
    void HCHsize_KeyPress(int& KeyAscii);
    void NChunk_KeyPress(int& KeyAscii);
    /// Up and Down click the up-down beside the box.
    void NChunk_KeyDown(int& KeyCode, int Shift);
    void UDCh_DownClick();
    void UDCh_UpClick();
    void Sly_Scroll();
    void Sly_KeyUp(int& KeyCode, int Shift);
    void Sly_MouseUp(int Button, int Shift, double X, double Y);
    void Preset_Click();
    void Form_Activate();
    void Form_Resize();
    void Split_Click();
    void Join_Click();
    /// Hides the planner; the plan and the public values stay.
    void Cancel_Click();

    /// Start-up duty of the main window: the presets with their sizes as item data.
    void FillPresets();
    /// What the Open command does to a loaded planner: hides it and puts its boxes,
    /// graph, caption and plan back as designed, so that it starts afresh.
    void unloadAfresh();

  private:
    /// The slider or a key on it let go: its position becomes the part size.
    void sliderReleased();
    /// The boxes, graph, caption and plan as designed.
    void showDesign();
    /// size raised to 1 byte and cut to the file length (0 without a file).
    std::int64_t boundedSize(std::int64_t size) const;
    /// bytes in slider steps, rounded.
    std::int64_t sliderSteps(std::int64_t bytes) const;
};

}  // namespace vt
