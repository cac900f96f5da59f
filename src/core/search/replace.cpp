// Replace and Replace All on the open file.
//
// 1. Both make the checks every change makes (a file open, no other long operation,
//    unchanged on disk, writable, not in edit mode).
// 2. Replace writes the current hit when it is a hit of the pattern: in place in one
//    write when the replacement has the hit's length, through the rewrite otherwise;
//    then the next hit after the replacement is shown. Without such a hit it finds one
//    first, so the user sees what a second Replace will write.
// 3. Replace All rewrites the file in one streaming pass; the hits' offsets and old
//    bytes go to the undo history's records as they are found; past 1,000,000 hits
//    the user is asked whether to go on. A file with no hit is left alone.
// 4. Each is one entry of the undo history.

#include "app/app.h"
#include "convert/convert.h"
#include "edit/write_in_place.h"
#include "files/file_error.h"
#include "history/replace_hits.h"
#include "search/replace_stream.h"
#include "transfer/rewrite.h"

namespace vt {

using namespace forms;

namespace {

constexpr const char* kTitle = "Vantrope";
/// Past this many hits Replace All asks before it goes on.
constexpr std::int64_t kAskAfterHits = 1000000;

/// place with its marks kept inside a file of length bytes.
ViewPlace placeWithin(const ViewPlace& place, std::int64_t length) {
    const std::int64_t last = std::max<std::int64_t>(0, length - 1);
    const std::int64_t end = std::min(place.markEnd, last);
    return {place.showStart, std::min(place.markStart, end), end};
}

/// A rewrite of Replace (caption the words before "Step"), worded as its own.
transfer::Rewrite replaceRewrite(const std::string& caption, const std::string& aborted,
                                 const std::string& failed, std::int64_t newLength) {
    transfer::Rewrite rw;
    rw.captionPrefix = caption + ", ";
    rw.aborted = aborted;
    rw.renamedAside = "The file could not be replaced; its new content is in '";
    rw.failed = failed;
    rw.cutToBuffer = false;
    rw.newLength = newLength;
    return rw;
}

}  // namespace

void MainWindow::menureplace_Click() {
    Replace& r = app.replace;
    // The first time, the pattern of the search boxes is what to find.
    if (r.FindWhat.text().empty() && !r.AsText.value()) {
        const std::string hex = convert::TrimJunk(Htext.text());
        r.FindWhat.setText(hex);
    }
    r.Show();
    r.FindWhat.SetFocus();
    r.FindWhat.select(0, static_cast<int>(r.FindWhat.text().size()));
}

bool MainWindow::readyToReplace() {
    if (refuseWhileEditing("Replace")) return false;
    return transfer::ReadyForChunkCommand(*this) && !refuseReadOnly();
}

void MainWindow::replaceCurrent(const search::Pattern& find, const std::string& with,
                                const std::string& label) {
    if (!readyToReplace()) return;
    const auto [offset, length] = currentHit();
    const int comparison = NoCase.value();
    std::string old;
    bool isHit = false;
    if (length == static_cast<std::int64_t>(find.size()) && offset + length <= st.FileLength) {
        old.resize(static_cast<std::size_t>(length));
        try {
            isHit = st.DataFile.ReadAt(offset, old.data(), length) == length &&
                    search::BytePattern(find, comparison != 0).findIn(old, 0) == 0;
        } catch (const files::FileError&) {
        }
    }
    if (!isHit) {
        findPattern(find, false, label);
        return;
    }

    const files::FileIdentity before = st.OpenIdentity;
    const std::string name = st.FileName;
    const auto newLength = st.FileLength - length + static_cast<std::int64_t>(with.size());
    history::Entry entry;
    entry.kind = history::Change::Replace;
    entry.at = offset;
    entry.length = length;
    entry.saved = with;
    entry.hits = 1;
    entry.before = {st.ShowStart, st.MarkStart, st.MarkEnd};
    history::HitRecorder records(st.UndoHistory);
    try {
        records.Add(offset, old);
        entry.kept = records.Finish();
    } catch (const files::FileError& e) {
        ui().MsgBox("The hit was not replaced in " + name + ":\r\n" + e.what(),
                    vbOKOnly | vbExclamation, kTitle);
        return;
    }

    if (static_cast<std::int64_t>(with.size()) == length) {
        // As edit mode's Save writes: in place, in one write, forced to disk.
        const std::string failure = edit::WriteInPlaceOrPutBack(st, offset, with, old);
        if (!failure.empty()) {
            if (st.UndoHistory.BelongsTo(before)) st.UndoHistory.Adopt(st.OpenIdentity);
            ui().MsgBox("The hit was not replaced in " + name + ":\r\n" + failure,
                        vbOKOnly | vbExclamation, kTitle);
            RefreshShowWindow();
            return;
        }
        entry.after = entry.before;
    } else {
        const App::LongOperation busy(app);
        app.progform.setCaption("Replace");
        std::string replacement = with;
        transfer::Rewrite rw =
            replaceRewrite("Replace", "Replace aborted", "The hit was not replaced in ", newLength);
        rw.placeAfter = placeWithin(entry.before, newLength);
        rw.kept.text = &replacement;
        using Kind = transfer::RewriteStep::Kind;
        if (offset > 0)
            rw.steps.push_back({Kind::CopyFile, offset, "Copying the bytes before the hit"});
        rw.steps.push_back({Kind::SkipFile, length, "Taking out the hit"});
        rw.steps.push_back({Kind::WriteKept, 0, "Writing the replacement"});
        if (offset + length < st.FileLength)
            rw.steps.push_back({Kind::CopyFile, st.FileLength - offset - length,
                                "Copying the bytes after the hit"});
        if (!transfer::RewriteOpenFile(*this, rw)) return;
        entry.after = *rw.placeAfter;
    }
    recordChange(std::move(entry), before, name);
    if (st.FileName != name) return;
    // The replacement shows while the next hit is looked for after it.
    RefreshShowWindow(true);
    findPattern(find, false, label, offset + static_cast<std::int64_t>(with.size()));
}

void MainWindow::replaceAll(const search::Pattern& find, const std::string& with) {
    if (!readyToReplace()) return;
    const App::LongOperation busy(app);
    Progform& pf = app.progform;
    pf.setCaption("Replace All");

    const files::FileIdentity before = st.OpenIdentity;
    const std::string name = st.FileName;
    const ViewPlace place{st.ShowStart, st.MarkStart, st.MarkEnd};
    history::HitRecorder records(st.UndoHistory);
    std::int64_t first = -1;
    bool unchanged = false;
    auto onHit = [&](std::int64_t at, std::string_view old) {
        if (first < 0) first = at;
        records.Add(at, old);
        if (records.hits() == kAskAfterHits + 1 &&
            ui().MsgBox("Replace All has found more than " + convert::DottedNumber(kAskAfterHits) +
                            " hits so far. Go on replacing?",
                        vbOKCancel | vbQuestion, kTitle) != vbOK)
            pf.Break = true;
    };

    transfer::Rewrite rw =
        replaceRewrite("Replace All", "Replace All aborted: nothing was replaced",
                       "Nothing was replaced in ", st.FileLength);
    rw.unchanged = &unchanged;
    rw.steps.push_back({transfer::RewriteStep::Kind::Stream, st.FileLength,
                        "Replacing every hit from the start of the file"});
    history::Entry entry;
    rw.stream = [&](files::ByteStream& in, files::ByteStream& out, std::int64_t count) {
        const std::int64_t written = search::ReplaceInStream(
            in, out, count, find, NoCase.value() != 0, with, onHit, pf, ui());
        unchanged = records.hits() == 0;
        return written;
    };
    rw.beforeCommit = [&] { entry.kept = records.Finish(); };
    // The new length is known once the hits are counted: the marks are placed after.
    if (!transfer::RewriteOpenFile(*this, rw)) {
        if (unchanged) ui().MsgBox("String not found: nothing was replaced", vbOKOnly, kTitle);
        return;
    }
    const std::int64_t hits = records.hits();
    const ViewPlace after = placeWithin(place, st.FileLength);
    st.ShowStart = after.showStart;
    st.MarkStart = after.markStart;
    st.MarkEnd = after.markEnd;
    RefreshShowWindow();

    entry.kind = history::Change::Replace;
    entry.all = true;
    entry.at = first;
    entry.length = static_cast<std::int64_t>(find.size());
    entry.saved = with;
    entry.hits = hits;
    entry.before = place;
    entry.after = {st.ShowStart, st.MarkStart, st.MarkEnd};
    recordChange(std::move(entry), before, name);
    ui().MsgBox(
        "Replace All replaced " + convert::DottedNumber(hits) + (hits == 1 ? " hit." : " hits."),
        vbOKOnly, kTitle);
}

}  // namespace vt
