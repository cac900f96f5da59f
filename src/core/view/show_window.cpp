// The Show Window refresh: reads the 512 bytes at ShowStart straight from the open
// file and brings the grid, its heading, the title line and the twelve position and
// mark boxes up to date.
//
// 1. Nothing is drawn while a box holds typed input (unless a search moves the window).
// 2. The scroll loop steps, bounds and draws one pass (more while a press is held).
// 3. Title line, heading row and boxes are rewritten; the focus returns to Dstart.
// 4. Highlights: every drawing colours exactly the current marks and the last hit
//    where they lie in the window; cells coloured for an earlier one turn normal.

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
           ")  Bytes = " + DottedNumber(st.FileLength) + " , " + hexOffset(st.FileLength) +
           " --  Buffer: " + DottedNumber(bufferSize) + " , " + hexOffset(bufferSize);
}

std::string MainWindow::hexOffset(std::int64_t v) const {
    return convert::HexOffset(v, convert::OffsetDigits(st.FileLength));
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
                           st.DisplayHex ? hexOffset(rowOffset) : std::to_string(rowOffset));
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

    paintHighlights();
}

void MainWindow::paintHighlights() {
    // The colour each shown byte wants: the marks, Mark End over Mark Start when they
    // are one byte, and the hit over both. Bytes past the end of the file have none.
    constexpr Colour kNone = 0xFFFFFFFF;  // outside the 24 bits of a colour
    std::array<Colour, kShowBytes> want;
    want.fill(kNone);
    const std::int64_t start = st.ShowStart;
    const std::int64_t end = start + std::clamp<std::int64_t>(st.FileLength - start, 0, kShowBytes);
    auto paint = [&](std::int64_t from, std::int64_t to, Colour colour) {
        for (std::int64_t o = std::max(from, start); o < std::min(to, end); ++o)
            want[static_cast<std::size_t>(o - start)] = colour;
    };
    paint(st.MarkStart, st.MarkStart + 1, kYellow);
    paint(st.MarkEnd, st.MarkEnd + 1, kMagenta);
    paint(hit_.offset, hit_.offset + hit_.length, kCyan);

    // A cell is set only when its colour differs: a scroll repaints every pass.
    auto setPair = [this](int rel, Colour number, Colour character) {
        const int r = rel / 16, c = rel % 16 + 1;
        if (tabe.cellBack(r, c) != number) cellcol(r, c, number);
        if (tabe.cellBack(r, c + 16) != character) cellcol(r, c + 16, character);
    };
    // Whatever was coloured for an earlier drawing, and is not wanted now, turns
    // normal: no old mark or hit is left behind on the grid.
    for (int rel : highlighted_)
        if (want[static_cast<std::size_t>(rel)] == kNone) setPair(rel, kWhite, kGreen);
    highlighted_.clear();
    for (int rel = 0; rel < kShowBytes; ++rel) {
        const Colour colour = want[static_cast<std::size_t>(rel)];
        if (colour == kNone) continue;
        setPair(rel, colour, colour);
        highlighted_.push_back(rel);
    }
}

void MainWindow::RefreshShowWindow(bool keepFocus) {
    using namespace convert;
    if (st.InputPending && !st.SearchActive) {
        app.inspector.Follow();  // the selection may have moved all the same
        return;
    }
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
        // An empty file has no Chunk to measure.
        const std::int64_t size = st.FileLength > 0 ? st.MarkEnd - st.MarkStart + 1 : 0;
        mdstart.setText(DottedNumber(st.MarkStart));
        mdend.setText(DottedNumber(st.MarkEnd));
        Mdsize.setText(DottedNumber(size));
        MHStart.setText(hexOffset(st.MarkStart));
        ColorDigitGroups(MHStart, 2, true);
        MHEnd.setText(hexOffset(st.MarkEnd));
        ColorDigitGroups(MHEnd, 2, true);
        MHSize.setText(hexOffset(size));
        ColorDigitGroups(MHSize, 2, true);
        Canscroll = true;
        tabe.setVisible(true);
        Ruler.setVisible(true);
        if (!keepFocus && Dstart.enabled()) Dstart.SetFocus();
        st.LastDrawnStart = st.ShowStart;
        ui().DoEvents();
        reportDrawFaults();
    }
    if (!keepFocus && Dstart.enabled()) Dstart.SetFocus();
    app.inspector.Follow();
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
