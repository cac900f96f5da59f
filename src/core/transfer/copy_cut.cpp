// Copy and Cut: the Chunk (MarkStart to MarkEnd, both included) becomes the Buffer;
// Cut also takes it out of the file.
//
// 1. Both check first: a file is open, no other long operation runs, the file is
//    as it was opened, it is not empty and the Chunk lies inside it.
// 2. Copy reads the Chunk through ReadStream under the progress window; the Buffer
//    takes it only when the whole Chunk was read, so Cancel and any failure (a read
//    error, too little memory) keep the old Buffer.
// 3. Cut writes the file without the Chunk through the shared rewrite (rewrite.h);
//    the Buffer takes the Chunk only once the new content is in place.

#include <new>

#include "app/app.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "transfer/byte_range.h"
#include "transfer/rewrite.h"

namespace vt {

using namespace forms;

using transfer::kTitle;

void MainWindow::cop_Click() {
    Copy();
}

void MainWindow::menucopy_Click() {
    Copy();
}

void MainWindow::Cut_Click() {
    CutChunk();
}

void MainWindow::menucut_Click() {
    CutChunk();
}

void MainWindow::Copy() {
    if (!transfer::ChunkReady(*this, "copy")) return;
    const App::LongOperation busy(app);
    const std::int64_t size = st.MarkEnd - st.MarkStart + 1;

    Progform& pf = app.progform;
    pf.setCaption("Seeking MarkStart");
    pf.Lab.setCaption("Wait please");
    pf.Bar.setValue(0);
    pf.Show();
    ui().DoEvents();

    std::string chunk;
    std::string failure;
    try {
        st.ReadStream = files::ByteStream::OpenTextFile(st.FileName);
        NSearch = true;
        transfer::SkipBytes(*st.ReadStream, st.MarkStart, pf, ui());
        pf.setCaption("Copy");
        pf.Lab.setCaption("Copying Chunk to Buffer");
        ui().DoEvents();
        transfer::ReadBytes(*st.ReadStream, chunk, size, pf, ui());
        // Bytes read from a file that changed meanwhile are not the Chunk shown.
        if (!pf.Break) failure = fileChangedOnDisk();
    } catch (const files::FileError& e) {
        failure = e.what();
    } catch (const std::bad_alloc&) {
        failure =
            "There is not enough memory for a Buffer of " + convert::DottedNumber(size) + " bytes.";
    }
    pf.Bar.setValue(0);
    pf.Hide();
    if (app.ended()) return;  // Exit was chosen meanwhile: nothing more to show
    transfer::RestartReadStream(*this);

    if (!failure.empty()) {
        chunk = std::string();
        ui().MsgBox("The Chunk was not copied from " + st.FileName + ":\r\n" + failure +
                        "\r\nThe Buffer is unchanged.",
                    vbOKOnly | vbExclamation, kTitle);
    } else if (pf.Break) {
        chunk = std::string();
        ui().MsgBox("Copy aborted", vbOKOnly, kTitle);
    } else {
        st.BufferData = std::move(chunk);
    }
    RefreshShowWindow();
    setCaption(TitleLine());  // also while a box holds typed input and the grid stands still
    pf.Break = false;
}

void MainWindow::CutChunk() {
    if (!transfer::ChunkReady(*this, "cut") || refuseReadOnly()) return;
    const std::int64_t size = st.MarkEnd - st.MarkStart + 1;
    transfer::Rewrite cut;
    cut.steps = transfer::CutSteps(st.MarkStart, st.MarkEnd, st.FileLength);
    cut.newLength = st.FileLength - size;
    cut.aborted = "Cut Aborted";
    cut.renamedAside =
        "There is a SYSTEM ERROR cause by windows preview!  Your file has been renamed as '";
    cut.failed = "The Chunk was not cut from ";
    // The cut bytes are kept for Undo apart from the Buffer, which the next Copy replaces.
    transfer::UndoKeeper keeper;
    if (!keeper.Prepare(*this, cut, size, "The cut bytes of ", "Cut")) return;
    const App::LongOperation busy(app);
    const std::string name = st.FileName;
    const files::FileIdentity before = st.OpenIdentity;
    history::Entry entry;
    entry.kind = history::Change::Cut;
    entry.at = st.MarkStart;
    entry.length = size;
    entry.before = {st.ShowStart, st.MarkStart, st.MarkEnd, st.SelStart, st.SelLength};
    if (!transfer::RewriteOpenFile(*this, cut)) return;
    if (!keeper.keeping()) {
        // The older entries do not fit the file without this one.
        st.UndoHistory.Clear();
        updateUndoMenu();
        return;
    }
    entry.kept = keeper.Take(size);
    entry.after = {st.ShowStart, st.MarkStart, st.MarkEnd};
    recordChange(std::move(entry), before, name);
}

}  // namespace vt
