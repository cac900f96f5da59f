// Find/Next and Find Previous: the pattern comes from Dtext, the search runs under
// the progress window, and a hit moves the Show Window to it and colours its cells.
//
// 1. The pattern is built from Dtext; an empty box does nothing, a box with a "?"
//    that is not a whole "??" or with wildcards only is refused.
// 2. A new search (NSearch) clears the current hit and opens ReadStream again at
//    byte 0. Otherwise Find/Next goes on from the byte after the current hit's first
//    byte (in the window FindInStream kept, when that hit is the one it found), and
//    Find Previous reads backwards from just before it (from the Show Window's start
//    when there is none, from the end after it reached the start of the file).
// 3. Cancel gives "Search aborted", the end (or start) of the file "String not
//    found"; both, and any failure, make the next search start over.
// 4. A hit is shown by showHit and becomes the current hit; every refresh colours its
//    bytes while they are in view.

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

std::string MainWindow::searchLabel() const {
    return "Searching \r\nString:  " + Atext.text() + "\r\nHEX:     " + Htext.text() +
           "\r\nDecimal: " + Dtext.text();
}

bool MainWindow::refuseSearchPattern(const search::Pattern& pattern) {
    std::string why;
    if (const std::string bad = search::BadWildcardToken(Htext.text()); !bad.empty()) {
        why = "The hex bytes hold \"" + bad +
              "\", which is not a byte: a wildcard is written ?? and stands for one whole "
              "byte (41 ?? 43).";
    } else if (pattern.wildcardsOnly()) {
        why =
            "The pattern holds wildcards only, which would match everywhere: give at least "
            "one byte that is not ??.";
    }
    if (why.empty()) return false;
    ui().MsgBox(why, vbOKOnly, kTitle);
    return true;
}

void MainWindow::SEarch() {
    searchBoxes(false);
}

void MainWindow::searchBoxes(bool backward) {
    if (app.refuseWhileBusy()) return;
    st.SearchActive = true;
    Canscroll = false;
    const search::Pattern pattern = search::SearchPattern(Dtext.text());
    if (!pattern.empty() && !st.FileName.empty() && !refuseSearchPattern(pattern))
        findPattern(pattern, backward, searchLabel());
    Canscroll = true;
}

// As Find/Next's click, backward.
void MainWindow::menufindprev_Click() {
    if (!Find.enabled() || app.refuseWhileBusy()) return;
    st.InputPending = true;
    searchBoxes(true);
    st.InputPending = false;
    st.SearchActive = false;
}

bool MainWindow::showHit(std::int64_t offset, std::int64_t length) {
    if (refuseWhileEditing("the hit")) return false;
    // The refresh colours the hit's cells, and does so again wherever the window
    // moves while the hit is in it; the hit before is no longer coloured.
    hit_ = {offset, length};
    current_ = hit_;
    NSearch = false;
    streamAt_ = -1;
    previousFromEnd_.reset();
    SelectBytes(offset, length);
    st.ShowStart =
        convert::MaxOf(std::int64_t{0}, convert::MinOf(offset, st.FileLength - kShowBytes));
    // The focus stays where the search was started, so that Enter in a pattern
    // box searches on instead of applying Dstart. Shown as a search shows it: also
    // while a box holds typed input.
    const bool searching = st.SearchActive;
    st.SearchActive = true;
    RefreshShowWindow(true);
    st.SearchActive = searching;
    return true;
}

bool MainWindow::findPattern(const search::Pattern& pattern, bool backward,
                             const std::string& label, std::int64_t from) {
    // The search would move the Show Window over the bytes typed in edit mode.
    if (app.refuseWhileBusy() || refuseWhileEditing("the search")) return false;
    const App::LongOperation busy(app);
    // A search of the file on disk while the grid shows the one opened would find
    // bytes the user cannot see: the file is shown as it now is instead.
    if (refuseChangedFile("The search did not start")) {
        RefreshShowWindow();
        return false;
    }

    // Cleared before the first yield, so that a key typed into a pattern box during
    // the search still makes the next one start over.
    const bool fresh = NSearch || !st.ReadStream;
    if (fresh) {
        current_ = {};
        streamAt_ = -1;
    }
    NSearch = false;
    const int comparison = NoCase.value();
    const bool hasHit = current_.length > 0;
    if (previousFromEnd_ && !(*previousFromEnd_ == pattern)) previousFromEnd_.reset();
    // Where the hits may start: forward at start or later, backward before it.
    std::int64_t start = 0;
    bool goOn = false;
    if (from >= 0) {
        start = from;
    } else if (backward) {
        start = hasHit ? current_.offset : previousFromEnd_ ? st.FileLength : st.ShowStart;
    } else if (hasHit) {
        start = current_.offset + 1;
        goOn = streamAt_ == current_.offset && streamPattern_ == pattern &&
               streamComparison_ == comparison;
    }

    Progform& pf = app.progform;
    pf.Bar.setValue(0);
    pf.setCaption("Search data");
    pf.Lab.setCaption(label);
    pf.Show();
    ui().DoEvents();

    std::int64_t found = -1;
    std::string failure;
    try {
        if (fresh) failure = reopenReadStream();
        if (failure.empty() && backward) {
            found = streamSearch_.FindBackward(*st.ReadStream, pattern, start, st.FileLength,
                                               comparison, pf, ui());
        } else if (failure.empty()) {
            if (!goOn) {
                st.ReadStream->MoveTo(std::min(start, st.FileLength));
                streamSearch_.StartAt(start);
            }
            const std::int64_t position = streamSearch_.FindInStream(
                *st.ReadStream, pattern, st.FileLength, false, comparison, pf, ui());
            found = position < 0 ? -1 : position - 1;
        }
    } catch (const files::FileError& e) {
        failure = e.what();
    }
    // Changed while it was read (a stream that ended early is the usual sign).
    const bool changed = !pf.Break && !changeOnDisk().empty();
    pf.Hide();
    if (app.ended()) return false;  // Exit was chosen meanwhile: nothing more to show

    if (changed) {
        pf.Break = false;
        refuseChangedFile("The search was stopped");
        RefreshShowWindow();
    } else if (pf.Break || !failure.empty()) {
        pf.Break = false;
        NSearch = true;
        reopenReadStream();  // a failure here shows at the next search
        ui().MsgBox(failure.empty() ? "Search aborted" : failure, vbOKOnly, kTitle);
    } else if (found >= 0) {
        // A key typed into a pattern box meanwhile still makes the next search start over.
        const bool typedMeanwhile = NSearch;
        showHit(found, static_cast<std::int64_t>(pattern.size()));
        NSearch = typedMeanwhile;
        if (!backward && !typedMeanwhile) {
            streamAt_ = found;
            streamPattern_ = pattern;
            streamComparison_ = comparison;
        }
        Canscroll = false;
        return true;
    } else {
        NSearch = true;
        if (backward) previousFromEnd_ = pattern;
        reopenReadStream();
        ui().MsgBox("String not found", vbOKOnly, kTitle);
        st.InputPending = false;
    }
    return false;
}

}  // namespace vt
