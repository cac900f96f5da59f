// Find/Next: the pattern comes from Dtext, the search runs under the progress
// window, and a hit moves the Show Window to it and colours its cells.
//
// 1. The pattern is built from Dtext; an empty box does nothing.
// 2. A new search (NSearch) opens ReadStream again at byte 0; FindInStream reads on
//    from where the last hit left it otherwise.
// 3. Cancel gives "Search aborted", the end of the file "String not found"; both,
//    and any failure, make the next search start over.
// 4. A hit is remembered; every refresh colours its bytes while they are in view.

#include "app/app.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "files/file_system.h"
#include "search/pattern_notation.h"

namespace vt {

using namespace forms;

namespace {

constexpr const char* kTitle = "Vantrope";

}  // namespace

void MainWindow::Find_Click() {
    if (app.refuseWhileBusy()) return;
    st.InputPending = true;
    SEarch();
    st.InputPending = false;
    // No key-up follows a click to end the search's hold on the refresh: left set, it
    // would let the next refresh overwrite text typed or pasted into a box meanwhile.
    st.SearchActive = false;
}

std::string MainWindow::reopenReadStream() {
    try {
        st.ReadStream = files::ByteStream::OpenTextFile(st.FileName);
        return {};
    } catch (const files::FileError& e) {
        return e.what();
    }
}

void MainWindow::SEarch() {
    if (app.refuseWhileBusy()) return;
    const App::LongOperation busy(app);
    st.SearchActive = true;
    Canscroll = false;
    const std::string pattern = search::SearchPattern(Dtext.text());
    if (pattern.empty() || st.FileName.empty()) {
        Canscroll = true;
        return;
    }
    // A search of the file on disk while the grid shows the one opened would find
    // bytes the user cannot see: the file is shown as it now is instead.
    if (refuseChangedFile("The search did not start")) {
        Canscroll = true;
        RefreshShowWindow();
        return;
    }

    // Cleared before the first yield, so that a key typed into a pattern box during
    // the search still makes the next one start over.
    const bool restart = NSearch || !st.ReadStream;
    NSearch = false;

    Progform& pf = app.progform;
    pf.Bar.setValue(0);
    pf.setCaption("Search data");
    pf.Lab.setCaption("Searching \r\nString:  " + Atext.text() + "\r\nHEX:     " + Htext.text() +
                      "\r\nDecimal: " + Dtext.text());
    pf.Show();
    ui().DoEvents();

    std::int64_t position = -1;
    std::string failure;
    try {
        if (restart) failure = reopenReadStream();
        if (failure.empty()) {
            position = streamSearch_.FindInStream(*st.ReadStream, pattern, st.FileLength, restart,
                                                  NoCase.value(), pf, ui());
        }
    } catch (const files::FileError& e) {
        failure = e.what();
    }
    // Changed while it was read (a stream that ended early is the usual sign).
    const bool changed = !pf.Break && !changeOnDisk().empty();
    pf.Hide();
    if (app.ended()) return;  // Exit was chosen meanwhile: nothing more to show

    if (changed) {
        pf.Break = false;
        refuseChangedFile("The search was stopped");
        RefreshShowWindow();
    } else if (pf.Break || !failure.empty()) {
        pf.Break = false;
        NSearch = true;
        reopenReadStream();  // a failure here shows at the next search
        ui().MsgBox(failure.empty() ? "Search aborted" : failure, vbOKOnly, kTitle);
    } else if (position > -1) {
        showHit(position - 1, static_cast<std::int64_t>(pattern.size()));
        Canscroll = false;
    } else {
        NSearch = true;
        reopenReadStream();
        ui().MsgBox("String not found", vbOKOnly, kTitle);
        st.InputPending = false;
    }
    Canscroll = true;
}

void MainWindow::showHit(std::int64_t offset, std::int64_t length) {
    // The refresh colours the hit's cells, and does so again wherever the window
    // moves while the hit is in it; the hit before is no longer coloured.
    hit_ = {offset, length};
    SelectBytes(offset, length);
    st.ShowStart =
        convert::MaxOf(std::int64_t{0}, convert::MinOf(offset, st.FileLength - kShowBytes));
    // The focus stays where the search was started, so that Enter in a pattern box
    // searches on instead of applying Dstart.
    RefreshShowWindow(true);
}

}  // namespace vt
