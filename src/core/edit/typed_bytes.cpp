// Bytes typed over the shown cells in one go (a value typed into the Data
// Inspector): the cells change as if their digits had been typed, so Save writes
// them, Cancel drops them, and the typing undo takes them back in one step.

#include "app/app.h"
#include "convert/ansi.h"
#include "convert/convert.h"
#include "edit/edit_cells.h"

namespace vt {

using namespace forms;

void MainWindow::typeBytesIntoCells(int pos, std::string_view bytes) {
    const history::GridPicture picture = history::GridPicture::Of(tabe);
    const history::CursorState before = cursorState();
    const int cursorPos = 16 * tabe.row() + edit::ByteColumn(tabe.col());
    // CanDo is clear: colouring moves the current cell without the cursor handler.
    CanDo = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int at = pos + static_cast<int>(i);
        const int r = at / 16, c = at % 16 + 1;
        const auto b = static_cast<unsigned char>(bytes[i]);
        tabe.setTextMatrix(r, c, st.DisplayHex ? convert::Hex2(b) : std::to_string(b));
        tabe.setTextMatrix(r, c + 16, convert::AnsiCharToUtf8(b));
        if (at == cursorPos) {
            CHanged = true;  // red once the cursor leaves it, as a typed cell
        } else {
            cellcol(r, c, kRed);
            cellcol(r, c + 16, kRed);
        }
    }
    // A digit typed into the cursor's cell before is overwritten: its byte is complete.
    KCount = 0;
    CanDo = true;
    typing_.Record(picture, tabe, before, cursorState());
    updateUndoMenu();
    app.inspector.Follow();
}

}  // namespace vt
