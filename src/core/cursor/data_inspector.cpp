/*
 * Shows the bytes at one offset decoded as a table of typed values, and encodes a value typed into
 * a row back into bytes. Follow is the central path: it takes the offset from readOffset, the
 * bytes from bytesAt and fills the table with the decoded rows. Whether edit mode is on decides
 * both the offset and the source of the bytes, so the two must agree on editing(). Typed values go
 * to the main window's cells, not to the file.
 */
#include "cursor/data_inspector.h"

#include <algorithm>
#include <vector>

#include "app/app.h"
#include "cursor/inspector_values.h"
#include "edit/edit_cells.h"
#include "files/file_error.h"
#include "forms/keys.h"

namespace vt {

using namespace forms;
using cursor::InspectorRow;
using cursor::kInspectorBytes;

DataInspector::DataInspector(App& a) : Window(a.ui, "DataInspector", "Data Inspector"), app(a) {
    struct Placement {
        Control* control;
        double left, top, width, height;
        const char* tip;
    };
    const Placement design[] = {
        {&StartLabel, 120, 120, 5160, 285,
         "Where the values are read: the first selected byte, "
         "the Show Window's start, or the edit cursor"},
        {&LengthLabel, 120, 420, 5160, 285, "How many bytes are selected"},
        {&BigEndian, 120, 750, 2600, 300,
         "Read the values with the most significant byte first; unticked, the least "
         "significant byte comes first"},
        {&Values, 120, 1110, 5160, 5640,
         "The bytes read as each type. Ctrl+C copies the value of the current row; in edit "
         "mode type a value into a row and press Enter to type over the bytes"},
    };
    for (const Placement& p : design) {
        add(*p.control);
        p.control->move(p.left, p.top, p.width, p.height);
        p.control->setToolTipText(p.tip);
    }
    // The height builds on the bottom edge of Values, 1110 + 5640, so a change to its placement
    // above has to be repeated here.
    move(0, 0, 5400 + 120, 1110 + 5640 + 120 + 690);

    Values.setHeadings({"Type", "Value"});
    const auto& names = cursor::InspectorRowNames();
    Values.setNames(std::vector<std::string>(names.begin(), names.end()));

    BigEndian.Click = [this] { BigEndian_Click(); };
    Values.ValueEntered = [this](int row, const std::string& text) {
        Values_ValueEntered(row, text);
    };
    Values.KeyDown = [this](int& key, int shift) { Values_KeyDown(key, shift); };
    // Only ever hidden: closing the window hides it.
    Unload = [this] { Hide(); };
}

// Show has to come first, since Follow returns at once while the window is not visible.
void DataInspector::ShowInspector() {
    Show();
    Follow();
}

// Depends on the caption of the edit button as well as on InputPending; renaming "Save" there
// would turn edit mode off for the inspector.
bool DataInspector::editing() const {
    return app.st.InputPending && app.f.edit.caption() == "Save";
}

std::int64_t DataInspector::readOffset() const {
    const EditorState& st = app.st;
    if (editing()) {
        const Grid& tabe = app.f.tabe;
        // With ShowStart 512, grid row 2 and byte column 5 the offset is 512 + 32 + 5 = 549. The
        // clamp keeps a row outside the 32 data rows from moving the offset out of the window.
        return st.ShowStart + 16 * std::clamp(tabe.row(), 0, 31) + edit::ByteColumn(tabe.col());
    }
    return st.SelLength > 0 ? st.SelStart : st.ShowStart;
}

std::string DataInspector::bytesAt(std::int64_t offset) const {
    EditorState& st = app.st;
    // Fewer bytes near the end of the file; an offset at or past the end gives 0, not a negative
    // count.
    const std::int64_t n = std::clamp<std::int64_t>(st.FileLength - offset, 0,
                                                    static_cast<std::int64_t>(kInspectorBytes));
    // In edit mode the shown bytes are what the cells hold, typed or not; only those
    // past the Show Window come from the file.
    std::string bytes;
    std::int64_t fromCells = 0;
    if (editing()) {
        // When 8 bytes are wanted and the offset lies 4 before the end of the Show Window, 4 come
        // from the cells and the other 4 from the file.
        fromCells = std::clamp<std::int64_t>(st.ShowStart + kShowBytes - offset, 0, n);
        for (std::int64_t i = 0; i < fromCells; ++i) {
            const std::int64_t pos = offset + i - st.ShowStart;
            // Byte columns start at 1 in the grid: pos 35 is row 2, column 4.
            const int r = static_cast<int>(pos / 16), c = static_cast<int>(pos % 16) + 1;
            bytes += static_cast<char>(edit::CellByte(app.f.tabe.textMatrix(r, c), st.DisplayHex));
        }
    }
    if (fromCells < n && st.DataFile.IsOpen()) {
        std::string rest(static_cast<std::size_t>(n - fromCells), '\0');
        std::int64_t got = 0;
        try {
            got = st.DataFile.ReadAt(offset + fromCells, rest.data(), n - fromCells);
        } catch (const files::FileError&) {
            // The refresh reports a file it cannot read; here those values stay empty.
        }
        // Only the bytes really read are appended, so the zeros that fill the buffer never pass
        // for file data; after a failed read got is still 0.
        bytes += rest.substr(0, static_cast<std::size_t>(got));
    }
    return bytes;
}

void DataInspector::Follow() {
    if (!visible()) return;
    const EditorState& st = app.st;
    const bool open = !st.FileName.empty();
    Values.setEditable(open && editing());
    if (!open) {
        StartLabel.setCaption("Start:");
        LengthLabel.setCaption("Length:");
        Values.setValues({});
        return;
    }
    const std::int64_t offset = readOffset();
    // The selection plays no part in edit mode, so its length is shown as 0 there.
    const std::int64_t length = editing() ? 0 : std::max<std::int64_t>(0, st.SelLength);
    auto both = [this](std::int64_t v) {
        return app.f.hexOffset(v) + " (" + std::to_string(v) + ")";
    };
    StartLabel.setCaption("Start: " + both(offset));
    LengthLabel.setCaption("Length: " + both(length));
    const auto rows = cursor::DecodeRows(bytesAt(offset), BigEndian.value() == 1);
    Values.setValues(std::vector<std::string>(rows.begin(), rows.end()));
}

void DataInspector::BigEndian_Click() {
    Follow();
}

void DataInspector::Values_ValueEntered(int row, const std::string& text) {
    if (!editing()) return;
    // row serves as the enum value and as the index of the name, so InspectorRow and
    // InspectorRowNames must keep the same order.
    const auto type = static_cast<InspectorRow>(row);
    const std::string name(cursor::InspectorRowNames()[static_cast<std::size_t>(row)]);
    const cursor::Encoded value = cursor::EncodeRow(type, text, BigEndian.value() == 1);
    if (!value.error.empty()) {
        ui().MsgBox(value.error + " No byte was changed.", vbOKOnly | vbExclamation,
                    "Data Inspector");
        // Fills the rows again from the unchanged bytes, so the refused text does not stand as if
        // it were a value.
        Follow();
        return;
    }
    // Edit mode types over the shown bytes of the file, and only those.
    const EditorState& st = app.st;
    MainWindow& f = app.f;
    const std::int64_t offset = readOffset();
    const auto n = static_cast<std::int64_t>(value.bytes.size());
    // One past the last byte that can be typed over. In a file of 100 bytes shown from 0, a 4-byte
    // value at 98 would end at 102 and is refused as a whole, not cut short.
    const std::int64_t shownEnd = std::min(st.FileLength, st.ShowStart + kShowBytes);
    if (offset + n > shownEnd) {
        ui().MsgBox(name + " needs the " + std::to_string(n) + " bytes from " +
                        f.hexOffset(offset) + " to " + f.hexOffset(offset + n - 1) +
                        ", but edit mode can type over only the shown bytes, " +
                        f.hexOffset(st.ShowStart) + " to " + f.hexOffset(shownEnd - 1) +
                        ". No byte was changed.",
                    vbOKOnly | vbExclamation, "Data Inspector");
        Follow();
        return;
    }
    // The cells are addressed from the start of the Show Window, not of the file; the check above
    // keeps this difference below kShowBytes.
    f.typeBytesIntoCells(static_cast<int>(offset - st.ShowStart), value.bytes);
}

void DataInspector::Values_KeyDown(int& KeyCode, int Shift) {
    // Shift is compared as a whole, so Ctrl+Shift+C is left alone.
    if (KeyCode != 'C' || Shift != vbCtrlMask) return;
    // KeyCode is a reference: the 0 goes back to the caller, even when the row has no value to
    // copy.
    KeyCode = 0;
    const int r = Values.currentRow();
    if (r >= 0 && !Values.value(r).empty()) ui().SetClipboardText(Values.value(r));
}

}  // namespace vt
