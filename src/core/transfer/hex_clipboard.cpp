// The Buffer is the program's own; these two commands move bytes to and from other
// programs through the system clipboard, as hex text (transfer/hex_text.h).
//
// Copy reads the Chunk through DataFile, so the search's place in ReadStream stays;
// Paste replaces the Buffer only once the whole text was read as hex pairs, and at
// least one pair was there.

#include <algorithm>
#include <new>

#include "app/app.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "transfer/byte_range.h"
#include "transfer/hex_text.h"
#include "transfer/rewrite.h"

namespace vt {

using namespace forms;

using transfer::kTitle;

void MainWindow::menucopyhex_Click() {
    if (!transfer::ChunkReady(*this, "copy")) return;
    const std::int64_t size = st.MarkEnd - st.MarkStart + 1;
    if (size > transfer::kHexTextLimit) {
        ui().MsgBox("The Chunk holds " + convert::DottedNumber(size) +
                        " bytes: Copy Chunk as Hex Text takes at most 16 MiB (" +
                        convert::DottedNumber(transfer::kHexTextLimit) +
                        " bytes).\r\nMark a smaller Chunk, or use Copy or Save Chunk.",
                    vbOKOnly, kTitle);
        return;
    }
    std::string failure;
    try {
        std::string chunk(static_cast<std::size_t>(size), '\0');
        std::int64_t got = 0;
        while (got < size) {
            const std::int64_t n = st.DataFile.ReadAt(
                st.MarkStart + got, chunk.data() + got, std::min(size - got, transfer::kTransferBlock));
            if (n <= 0) break;
            got += n;
        }
        // Bytes of a file that changed meanwhile are not the Chunk shown.
        failure = fileChangedOnDisk();
        if (failure.empty() && got < size)
            failure = "The file ended at byte " + convert::DottedNumber(st.MarkStart + got) +
                      ", before the end of the Chunk.";
        if (failure.empty()) ui().SetClipboardText(transfer::HexTextOf(chunk));
    } catch (const files::FileError& e) {
        failure = e.what();
    } catch (const std::bad_alloc&) {
        failure = "There is not enough memory for the hex text of " +
                  convert::DottedNumber(size) + " bytes.";
    }
    if (!failure.empty())
        ui().MsgBox("The Chunk was not copied from " + st.FileName + ":\r\n" + failure +
                        "\r\nThe clipboard is unchanged.",
                    vbOKOnly | vbExclamation, kTitle);
}

void MainWindow::menupastehex_Click() {
    // A running Insert writes the Buffer into the file: it must not change meanwhile.
    if (app.refuseWhileBusy()) return;
    std::string refusal;
    try {
        const std::optional<std::string> text = ui().ClipboardText();
        transfer::HexTextParse hex;
        if (!text)
            refusal = "The clipboard holds no text.";
        else
            hex = transfer::BytesOfHexText(*text);
        if (!hex.bad.empty())
            refusal = "The clipboard does not hold hex text: \"" + hex.bad +
                      "\" is not a run of hex pairs (such as 00 1F A0).";
        // An empty Buffer is never what a paste of nothing meant.
        else if (text && hex.bytes.empty())
            refusal = "The clipboard's text is empty or blank: it holds no hex pairs (such as "
                      "00 1F A0).";
        if (refusal.empty()) st.BufferData = std::move(hex.bytes);
    } catch (const std::bad_alloc&) {
        refusal = "There is not enough memory for the bytes of the clipboard's text.";
    }
    if (!refusal.empty()) {
        ui().MsgBox(refusal + "\r\nThe Buffer is unchanged.", vbOKOnly, kTitle);
        return;
    }
    if (st.FileName.empty()) return;  // the title shows the Buffer once a file is open
    RefreshShowWindow();
    setCaption(TitleLine());  // also while a box holds typed input and the grid stands still
}

}  // namespace vt
