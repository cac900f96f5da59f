// Insert: the Buffer goes into the open file before Mark Start ("bms"), after it
// ("ams") or at the end ("app"), through the shared rewrite (rewrite.h). The Buffer
// stays as it is and can be inserted again.

#include "app/app.h"
#include "convert/convert.h"
#include "transfer/rewrite.h"

namespace vt {

using namespace forms;

using transfer::kTitle;

void MainWindow::Paste_Click() {
    Insert("bms");
}

void MainWindow::menupasteBMS_Click() {
    Insert("bms");
}

void MainWindow::menupasteAMS_Click() {
    Insert("ams");
}

void MainWindow::menuappend_Click() {
    Insert("app");
}

// Checks come first, then the steps are planned, RewriteOpenFile runs them, and the history gets
// an entry only after it returned true. With 100 bytes in the file, 5 in the Buffer and Mark Start
// 10, "ams" gives point 11: copy 11 bytes, write 5, copy 89, new length 105.
void MainWindow::Insert(const std::string& mode) {
    if (!transfer::ReadyForChunkCommand(*this) || refuseReadOnly()) return;
    const std::optional<transfer::InsertPlace> place =
        transfer::InsertPlaceOf(mode, st.MarkStart, st.FileLength);
    if (!place) return;
    // Appending does not use Mark Start, and an empty file has no byte it could lie on, so both
    // pass this check.
    if (mode != "app" && st.FileLength > 0 && (st.MarkStart < 0 || st.MarkStart >= st.FileLength)) {
        ui().MsgBox("Mark Start (" + convert::DottedNumber(st.MarkStart) +
                        ") does not lie inside the file, which holds " +
                        convert::DottedNumber(st.FileLength) + " bytes. Mark it again.",
                    vbOKOnly, kTitle);
        return;
    }
    // Compared by subtraction, so the sum is not formed before it is known to fit.
    if (static_cast<std::int64_t>(st.BufferData.size()) > kMaxFileLength - st.FileLength) {
        // The editor could not open the result (nor count its bytes).
        ui().MsgBox("The Buffer cannot be inserted: the file would hold more than " +
                        convert::DottedNumber(kMaxFileLength) +
                        " bytes, the largest size Vantrope can open.",
                    vbOKOnly, kTitle);
        return;
    }
    const App::LongOperation busy(app);

    Progform& pf = app.progform;
    pf.setCaption("Insert Buffer");
    pf.Show();

    transfer::Rewrite insert;
    insert.captionPrefix = "Insert Buffer, ";
    insert.steps = transfer::InsertSteps(*place, st.FileLength);
    insert.newLength = st.FileLength + static_cast<std::int64_t>(st.BufferData.size());
    insert.aborted = "Insert aborted";
    insert.renamedAside =
        "There is a SYSTEM ERROR caused by windows preview!  Your file has been renamed as '";
    insert.failed = "The Buffer was not inserted into ";
    // Name, identity and marks are taken now because RewriteOpenFile reopens the file, possibly
    // under another path, and changes st.
    const std::string name = st.FileName;
    const files::FileIdentity before = st.OpenIdentity;
    history::Entry entry;
    entry.kind = history::Change::Insert;
    entry.at = place->point;
    entry.length = static_cast<std::int64_t>(st.BufferData.size());
    entry.before = {st.ShowStart, st.MarkStart, st.MarkEnd, st.SelStart, st.SelLength};
    // False covers a Cancel, a failure and a file that could not be reopened; none of them gets a
    // history entry.
    if (!transfer::RewriteOpenFile(*this, insert)) return;
    // Read from st only now, so these are the positions after the reopen.
    entry.after = {st.ShowStart, st.MarkStart, st.MarkEnd};
    recordChange(std::move(entry), before, name);
    ui().MsgBox("Insert Successful", vbOKOnly, kTitle);
}

}  // namespace vt
