// Find All: the search of Find/Next run from the file's first byte to its end.
//
// 1. The pattern comes from Dtext, as Find/Next takes it; an engine of its own reads
//    a stream of its own, so Find/Next's place in the file stays where it was.
// 2. Each hit the engine reports becomes a row at once (its offset, and the bytes a
//    row shows read from the open file); the count is written a few times a second.
// 3. The run ends at the end of the file, at the hundred-thousandth hit, on Cancel
//    (the rows stay) or on a failure (the rows stay, the message says why).
// 4. A row shown later goes through the main window's showHit, once the open file
//    is still the one searched.

#include "search/find_all.h"

#include <algorithm>
#include <chrono>

#include "app/app.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "forms/keys.h"
#include "search/pattern_notation.h"
#include "search/stream_search.h"

namespace vt {

using namespace forms;

namespace {

constexpr const char* kTitle = "Find All";
constexpr std::chrono::milliseconds kCountEvery{250};
// The pattern is named in the window up to this many of its bytes.
constexpr std::size_t kNamedBytes = 24;

std::string hitsText(std::size_t n) {
    return convert::DottedNumber(static_cast<std::int64_t>(n)) + (n == 1 ? " hit" : " hits");
}

/// "41 42 43" for the bytes 41 42 43: the hex notation without its last space.
std::string hexBytes(const search::Pattern& bytes) {
    std::string hex = search::HexNotation(bytes);
    if (!hex.empty()) hex.pop_back();
    return hex;
}

}  // namespace

FindAll::FindAll(App& a) : Window(a.ui, "FindAll", kTitle), app(a) {
    add(Pattern);
    add(Count);
    add(Hits);
    add(CloseButton);
    Hits.setColumns({{"Offset (hex)", 1560, Align::Right},
                     {"Offset (decimal)", 1920, Align::Right},
                     {"Bytes from the hit (hex)", 5400, Align::Left}});
    Hits.CellText = [this](int row, int col) { return cellText(row, col); };
    Hits.RowActivate = [this](int row) { showRow(row); };
    Hits.KeyPress = [this](int& k) {
        if (k == vbKeyReturn && Hits.currentRow() >= 0) {
            k = 0;
            showRow(Hits.currentRow());
        }
    };
    Hits.setToolTipText("Double-click a hit, or press Enter on it, to show it in the main window");
    CloseButton.isCancel = true;  // Escape closes
    CloseButton.Click = [this] { Hide(); };
    Unload = [this] { Hide(); };  // the title bar's close button, as Close
    move(0, 0, 9600, 6600 + 690);
    Resize = [this] { layout(); };
    layout();
}

void FindAll::layout() {
    constexpr double kGap = 120, kLine = 280, kButtonW = 1200, kButtonH = 375;
    const double w = std::max(3000.0, scaleWidth()), h = std::max(2400.0, scaleHeight());
    Pattern.move(kGap, kGap, w - 2 * kGap, kLine);
    Count.move(kGap, kGap + kLine + 60, w - 2 * kGap, kLine);
    const double top = kGap + 2 * kLine + 180;
    const double buttonTop = h - kGap - kButtonH;
    Hits.move(kGap, top, w - 2 * kGap, buttonTop - kGap - top);
    CloseButton.move(w - kGap - kButtonW, buttonTop, kButtonW, kButtonH);
}

std::string FindAll::cellText(int row, int col) const {
    const Hit& hit = hits_[static_cast<std::size_t>(row)];
    switch (col) {
        case 0:
            return convert::HexOffset(hit.offset, convert::OffsetDigits(fileLength_));
        case 1:
            return std::to_string(hit.offset);
        default: {
            const auto n = static_cast<std::size_t>(
                std::clamp<std::int64_t>(fileLength_ - hit.offset, 0, kRowBytes));
            return hexBytes(std::string_view(reinterpret_cast<const char*>(hit.bytes.data()), n));
        }
    }
}

void FindAll::addHit(std::int64_t offset) {
    Hit hit{offset, {}};
    app.st.DataFile.ReadAt(offset, reinterpret_cast<char*>(hit.bytes.data()), kRowBytes);
    hits_.push_back(hit);
    Hits.setRowCount(static_cast<int>(hits_.size()));
}

void FindAll::Run() {
    MainWindow& f = app.f;
    EditorState& st = app.st;
    if (app.refuseWhileBusy() || f.refuseWhileEditing(kTitle)) return;
    if (st.FileName.empty()) return;
    const search::Pattern pattern = search::SearchPattern(f.Dtext.text());
    if (pattern.empty()) {
        ui().MsgBox(
            "Type the bytes to find into one of the search boxes first (as text, in "
            "hex or in decimal), then choose Find All.",
            vbOKOnly, kTitle);
        return;
    }
    if (f.refuseSearchPattern(pattern)) return;
    // The rows must describe the bytes the user sees.
    if (f.refuseChangedFile("The search did not start")) {
        f.RefreshShowWindow();
        return;
    }
    const App::LongOperation busy(app);

    hits_.clear();
    Hits.clearRows();
    patternLength_ = static_cast<std::int64_t>(pattern.size());
    fileLength_ = st.FileLength;
    fileName_ = st.FileName;
    identity_ = st.OpenIdentity;
    Pattern.setCaption("Hits of " +
                       hexBytes(search::Pattern(
                           pattern.bytes.substr(0, kNamedBytes),
                           pattern.mask.substr(0, std::min(pattern.mask.size(), kNamedBytes)))) +
                       (pattern.size() > kNamedBytes ? " ..." : "") +
                       (f.NoCase.value() ? " (letters of either case)" : ""));
    Count.setCaption("Searching...");
    Show();

    Progform& pf = app.progform;
    pf.Bar.setValue(0);
    pf.setCaption(kTitle);
    pf.Lab.setCaption("Searching for every hit\r\nString:  " + f.Atext.text() +
                      "\r\nHEX:     " + f.Htext.text() + "\r\nDecimal: " + f.Dtext.text());
    pf.Show();
    ui().DoEvents();

    bool capped = false;
    std::string failure;
    try {
        const auto stream = files::ByteStream::OpenTextFile(st.FileName);
        search::StreamSearch engine;
        // The count is rewritten a few times a second: a label laid out again for every
        // block would cost the search a third of its time.
        auto countShown = std::chrono::steady_clock::now();
        for (bool restart = true;; restart = false) {
            const std::int64_t position = engine.FindInStream(*stream, pattern, fileLength_,
                                                              restart, f.NoCase.value(), pf, ui());
            if (pf.Break || position < 0) break;
            addHit(position - 1);
            if (static_cast<int>(hits_.size()) >= kMaxHits) {
                capped = true;
                break;
            }
            if (const auto now = std::chrono::steady_clock::now(); now - countShown > kCountEvery) {
                countShown = now;
                Count.setCaption("Searching... " + hitsText(hits_.size()) + " so far");
            }
        }
    } catch (const files::FileError& e) {
        failure = e.what();
    }
    const bool changed = !pf.Break && !f.fileChangedOnDisk().empty();
    const bool cancelled = pf.Break;
    pf.Break = false;
    pf.Hide();
    if (app.ended()) return;

    if (changed) {
        hits_.clear();
        Hits.clearRows();
        Count.setCaption("The file changed on disk while it was searched: nothing is listed.");
        f.refuseChangedFile("The search was stopped");
        f.RefreshShowWindow();
        return;
    }
    // The list comes to the front again: hiding the progress window handed the
    // activation to the main window.
    Show();
    if (!hits_.empty()) Hits.setCurrentRow(0);
    Hits.SetFocus();
    if (capped) {
        Count.setCaption("The first " + hitsText(hits_.size()) +
                         " are listed; the search stopped there.");
    } else if (cancelled) {
        Count.setCaption(hitsText(hits_.size()) + " found before the search was cancelled.");
        ui().MsgBox("Find All aborted: the list keeps the hits found before Cancel.", vbOKOnly,
                    kTitle);
    } else if (!failure.empty()) {
        Count.setCaption(hitsText(hits_.size()) + " found before the search failed.");
        ui().MsgBox(failure, vbOKOnly, kTitle);
    } else {
        Count.setCaption(hits_.empty() ? std::string("No hit: the pattern is not in the file.")
                                       : hitsText(hits_.size()));
    }
}

void FindAll::showRow(int row) {
    if (row < 0 || row >= static_cast<int>(hits_.size())) return;
    MainWindow& f = app.f;
    EditorState& st = app.st;
    if (f.refuseWhileEditing("the hit")) return;
    if (st.FileName != fileName_ || st.FileLength != fileLength_ ||
        !files::SameFile(identity_, st.OpenIdentity)) {
        ui().MsgBox(
            "The list is of the file as it was when Find All ran; the file open now is "
            "another one or has changed since. Choose Find All again for a new list.",
            vbOKOnly, kTitle);
        return;
    }
    Hits.setCurrentRow(row);
    // As Find/Next's button does: the refresh draws, and rewrites every box.
    st.InputPending = false;
    f.showHit(hits_[static_cast<std::size_t>(row)].offset, patternLength_);
}

}  // namespace vt
