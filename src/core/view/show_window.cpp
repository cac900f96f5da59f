// The Show Window refresh: reads the 512 bytes at ShowStart straight from the open
// file and brings the grid, its heading, the title line and the twelve position and
// mark boxes up to date.
//
// 1. Nothing is drawn while a box holds typed input (unless a search moves the window).
// 2. The scroll loop steps, bounds and draws one pass (more while a press is held).
// 3. Title line, heading row and boxes are rewritten; the focus returns to Dstart.

#include <array>
#include <utility>

#include "app/app.h"
#include "convert/ansi.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "files/file_system.h"

namespace vt {

using namespace forms;

namespace {

/// Cell texts of every byte value, made once: the refresh writes 1024 cells a pass.
struct ByteTexts {
    std::array<std::string, 256> hex, dec, chr;
    ByteTexts() {
        for (int b = 0; b < 256; ++b) {
            hex[b] = convert::Hex2(b);
            dec[b] = std::to_string(b);
            chr[b] = convert::AnsiCharToUtf8(static_cast<unsigned char>(b));
        }
    }
};

const ByteTexts& byteTexts() {
    static const ByteTexts texts;
    return texts;
}

}  // namespace

void MainWindow::wireView() {
    hexop.Click = [this] { hexop_Click(); };
    decop.Click = [this] { decop_Click(); };
}

void MainWindow::hexop_Click() {
    if (!hexop.isShown()) return;
    st.DisplayHex = true;
    RefreshShowWindow();
}

void MainWindow::decop_Click() {
    if (!decop.isShown()) return;
    st.DisplayHex = false;
    RefreshShowWindow();
}

void MainWindow::cellcol(int row, int col, Colour colour) {
    int oldCol = tabe.col(), oldRow = tabe.row();
    tabe.setCol(col);
    tabe.setRow(row);
    tabe.setCellBackColor(colour);
    tabe.setCol(oldCol);
    tabe.setRow(oldRow);
}

void MainWindow::ColorDigitGroups(RichTextBox& box, int g, bool bold) {
    int r = static_cast<int>(box.text().size());
    bool weight = false;  // the rightmost group is normal
    while (r >= 1) {
        int start = std::max(0, r - g);
        box.select(start, r - start);
        box.setSelBold(weight);
        weight = weight ? false : bold;
        r -= g;
    }
    box.select(0, 0);
}

std::string MainWindow::TitleLine() const {
    using namespace convert;
    auto bufferSize = static_cast<std::int64_t>(st.BufferData.size());
    // A file that may only be read says so beside its name.
    return "Vantrope | Filename: " + files::NameOfPath(st.FileName) +
           (st.ReadOnly ? " [read-only]" : "") + " (" +
           SizeText(st.FileLength, ui().DecimalSeparator()) +
           ")  Bytes = " + DottedNumber(st.FileLength) + " , " + Hex8(st.FileLength) +
           " --  Buffer: " + DottedNumber(bufferSize) + " , " + Hex8(bufferSize);
}

void MainWindow::DrawPass() {
    const ByteTexts& texts = byteTexts();
    const std::int64_t start = st.ShowStart;
    const std::int64_t available = std::clamp<std::int64_t>(st.FileLength - start, 0, kShowBytes);
    char bytes[kShowBytes];
    std::int64_t got = 0;
    if (available > 0 && st.DataFile.IsOpen()) {
        try {
            got = st.DataFile.ReadAt(start, bytes, available);
            // Fewer bytes than the file held when opened: another program cut it.
            if (got < available) drawCameUpShort_ = true;
        } catch (const files::FileError& e) {
            got = 0;
            drawFailure_ = e.what();
        }
        if (drawCameUpShort_ || !drawFailure_.empty()) st.ContinuousScroll = false;
    }
    const int lastRow = static_cast<int>(std::min<std::int64_t>(31, (st.FileLength - start) / 16));
    for (int r = 0; r < 32; ++r) {
        if (r > lastRow) {
            for (int c = 0; c < 33; ++c) tabe.setTextMatrix(r, c, "");
            continue;
        }
        std::int64_t rowOffset = start + 16 * r;
        tabe.setTextMatrix(r, 0,
                           st.DisplayHex ? convert::Hex8(rowOffset) : std::to_string(rowOffset));
        for (int c = 0; c < 16; ++c) {
            std::int64_t i = 16 * r + c;
            if (start + i < st.FileLength && i < got) {
                auto b = static_cast<unsigned char>(bytes[i]);
                tabe.setTextMatrix(r, c + 1, st.DisplayHex ? texts.hex[b] : texts.dec[b]);
                tabe.setTextMatrix(r, c + 17, texts.chr[b]);
            } else {
                tabe.setTextMatrix(r, c + 1, "");
                tabe.setTextMatrix(r, c + 17, "");
            }
        }
    }

    // Move the mark highlights: clear where the marks lay in the last drawing, then
    // paint where they lie now (Mark End over Mark Start when they are one byte).
    auto paint = [this](std::int64_t mark, std::int64_t base, Colour number, Colour character) {
        if (mark < base || mark > base + kShowBytes - 1) return;
        int rel = static_cast<int>(mark - base);
        cellcol(rel / 16, rel % 16 + 1, number);
        cellcol(rel / 16, rel % 16 + 17, character);
    };
    paint(st.MarkStart, st.LastDrawnStart, kWhite, kGreen);
    paint(st.MarkEnd, st.LastDrawnStart, kWhite, kGreen);
    paint(st.MarkStart, st.ShowStart, kYellow, kYellow);
    paint(st.MarkEnd, st.ShowStart, kMagenta, kMagenta);
}

void MainWindow::RefreshShowWindow() {
    using namespace convert;
    if (st.InputPending && !st.SearchActive) return;
    if (!st.FileName.empty()) {
        tabe.setVisible(false);
        Ruler.setVisible(false);
        Canscroll = false;
        ScrollLoop();
        tabe.setVisible(false);
        Ruler.setVisible(false);
        setCaption(TitleLine());
        for (int k = 1; k <= 32; ++k) {
            int v = (k - 1) % 16;
            Ruler.setTextMatrix(0, k, st.DisplayHex ? Hex2(v).substr(1) : std::to_string(v));
        }
        writePositionBoxes();
        std::int64_t size = st.MarkEnd - st.MarkStart + 1;
        mdstart.setText(DottedNumber(st.MarkStart));
        mdend.setText(DottedNumber(st.MarkEnd));
        Mdsize.setText(DottedNumber(size));
        MHStart.setText(Hex8(st.MarkStart));
        ColorDigitGroups(MHStart, 2, true);
        MHEnd.setText(Hex8(st.MarkEnd));
        ColorDigitGroups(MHEnd, 2, true);
        MHSize.setText(Hex8(size));
        ColorDigitGroups(MHSize, 2, true);
        Canscroll = true;
        tabe.setVisible(true);
        Ruler.setVisible(true);
        if (Dstart.enabled()) Dstart.SetFocus();
        st.LastDrawnStart = st.ShowStart;
        ui().DoEvents();
        reportDrawFaults();
    }
    if (Dstart.enabled()) Dstart.SetFocus();
}

void MainWindow::reportDrawFaults() {
    if (std::string failure = std::exchange(drawFailure_, {}); !failure.empty()) {
        drawCameUpShort_ = false;
        ui().MsgBox(failure, vbOKOnly | vbExclamation, "Vantrope");
        return;
    }
    if (!std::exchange(drawCameUpShort_, false)) return;
    // The blank cells would pass for the file's bytes: say so, and draw the file again
    // at the length it has now.
    std::string change = changeOnDisk();
    if (change.empty()) change = "The file was changed on disk since it was opened";
    showFileAsItNowIs();
    ui().MsgBox(change + ". It is shown as it now is:\r\n" + st.FileName, vbOKOnly, "Vantrope");
    RefreshShowWindow();
}

}  // namespace vt
