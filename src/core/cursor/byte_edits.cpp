// Delete, Insert Bytes and Fill: the edits at the selection.
//
// 1. Each checks first: a file open, no other long operation, not in edit mode, the
//    file as it was opened and writable, the selection inside it (Insert Bytes needs
//    none: it inserts at the Show Window's start then).
// 2. Delete and Insert Bytes rewrite the file through the shared rewrite (rewrite.h)
//    in up to three steps: the bytes before, the change, the bytes after. A Fill does
//    the same, except that a fill of at most a Show Window's bytes inside the window
//    shown is written in place in one write, as edit mode's Save writes.
// 3. The bytes a Delete or a Fill removes are kept for Undo (in memory or a cache
//    file, as the history plans); Insert Bytes and Fill keep their pattern for Redo.
// 4. Afterwards the Show Window stays where it was (bounded by the new length), the
//    marks stay where they still fit, and the selection is empty after a Delete,
//    the inserted bytes after an Insert Bytes and the filled ones after a Fill.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "convert/convert.h"
#include "cursor/selection.h"
#include "edit/write_in_place.h"
#include "files/file_error.h"
#include "transfer/byte_range.h"
#include "transfer/rewrite.h"

namespace vt {

using namespace forms;
using transfer::kTitle;
using transfer::RewriteStep;

namespace {

std::string Bytes(std::int64_t n) {
    return convert::DottedNumber(n) + (n == 1 ? " byte" : " bytes");
}

/// A rewrite of the command named command ("Delete"): its progress captions, its
/// messages after Cancel and failures (failed goes before the file's name).
transfer::Rewrite RewriteFor(const std::string& command, const std::string& failed) {
    transfer::Rewrite rw;
    rw.captionPrefix = command + ", ";
    rw.aborted = command + " aborted";
    rw.renamedAside = "The file could not be replaced; its new content is in '";
    rw.failed = failed;
    rw.cutToBuffer = false;
    return rw;
}

/// The rewrite of a file of length bytes that changes the range from at: the bytes
/// before it, middle, the bytes after the passed ones.
void AddAround(transfer::Rewrite& rw, std::int64_t at, std::int64_t passed, std::int64_t length,
               std::vector<RewriteStep> middle) {
    if (at > 0)
        rw.steps.push_back({RewriteStep::Kind::CopyFile, at,
                            "Copying the bytes before " + convert::DottedNumber(at)});
    for (RewriteStep& step : middle) rw.steps.push_back(std::move(step));
    if (at + passed < length)
        rw.steps.push_back({RewriteStep::Kind::CopyFile, length - at - passed,
                            "Copying the bytes from " + convert::DottedNumber(at + passed) +
                                " to the end of the file"});
}

/// Runs rw and records entry for Undo, with the bytes keeper kept (when it kept none,
/// the history is cleared: its older entries do not fit the file without this one).
void RewriteAndRecord(MainWindow& f, const transfer::Rewrite& rw, history::Entry entry,
                      transfer::UndoKeeper* keeper) {
    const std::string name = f.st.FileName;
    const files::FileIdentity before = f.st.OpenIdentity;
    {
        const App::LongOperation busy(f.app);
        if (!transfer::RewriteOpenFile(f, rw)) return;
    }
    if (keeper && !keeper->keeping()) {
        f.st.UndoHistory.Clear();
        f.updateUndoMenu();
        return;
    }
    if (keeper) entry.kept = keeper->Take(entry.length);
    f.recordChange(std::move(entry), before, name);
}

}  // namespace

void MainWindow::DeleteSelection() {
    if (!transfer::ReadyForChunkCommand(*this) || refuseWhileEditing("Delete Selection") ||
        refuseReadOnly() || !selectionReadyFor("delete"))
        return;
    const cursor::Range sel = cursor::Bounded({st.SelStart, st.SelLength}, st.FileLength);
    transfer::Rewrite rw = RewriteFor("Delete", "The selection was not deleted from ");
    rw.newLength = st.FileLength - sel.length;
    transfer::UndoKeeper keeper;
    if (!keeper.Prepare(*this, rw, sel.length, "The deleted bytes of ", "Delete")) return;
    AddAround(
        rw, sel.start, sel.length, st.FileLength,
        {{keeper.keeping() ? RewriteStep::Kind::KeepFile : RewriteStep::Kind::SkipFile, sel.length,
          "Deleting " + Bytes(sel.length) + " at " + convert::DottedNumber(sel.start)}});

    history::Entry entry;
    entry.kind = history::Change::Delete;
    entry.at = sel.start;
    entry.length = sel.length;
    entry.before = {st.ShowStart, st.MarkStart, st.MarkEnd, sel.start, sel.length};
    entry.after = cursor::PlaceAfterChange(entry.before, rw.newLength, {});
    rw.placeAfter = entry.after;
    RewriteAndRecord(*this, rw, std::move(entry), &keeper);
}

void MainWindow::InsertBytes(std::int64_t count, const std::string& pattern) {
    if (!transfer::ReadyForChunkCommand(*this) || refuseWhileEditing("Insert Bytes") ||
        refuseReadOnly() || count <= 0 || pattern.empty())
        return;
    if (count > kMaxFileLength - st.FileLength) {
        ui().MsgBox("The bytes cannot be inserted: the file would hold more than " +
                        convert::DottedNumber(kMaxFileLength) +
                        " bytes, the largest size Vantrope can open.",
                    vbOKOnly, kTitle);
        return;
    }
    const cursor::Range sel = cursor::Bounded({st.SelStart, st.SelLength}, st.FileLength);
    const std::int64_t at =
        sel.length > 0 ? sel.start : std::clamp<std::int64_t>(st.ShowStart, 0, st.FileLength);
    transfer::Rewrite rw = RewriteFor("Insert Bytes", "The bytes were not inserted into ");
    rw.newLength = st.FileLength + count;
    rw.pattern = pattern;
    rw.patternCount = count;
    AddAround(rw, at, 0, st.FileLength,
              {{RewriteStep::Kind::WritePattern, 0,
                "Inserting " + Bytes(count) + " at " + convert::DottedNumber(at)}});

    history::Entry entry;
    entry.kind = history::Change::InsertBytes;
    entry.at = at;
    entry.length = count;
    entry.pattern = pattern;
    entry.before = {st.ShowStart, st.MarkStart, st.MarkEnd, sel.start, sel.length};
    entry.after = cursor::PlaceAfterChange(entry.before, rw.newLength, {at, count});
    rw.placeAfter = entry.after;
    RewriteAndRecord(*this, rw, std::move(entry), nullptr);
}

void MainWindow::FillSelection(const std::string& pattern) {
    if (!transfer::ReadyForChunkCommand(*this) || refuseWhileEditing("Fill Selection") ||
        refuseReadOnly() || !selectionReadyFor("fill") || pattern.empty())
        return;
    const cursor::Range sel = cursor::Bounded({st.SelStart, st.SelLength}, st.FileLength);
    history::Entry entry;
    entry.kind = history::Change::Fill;
    entry.at = sel.start;
    entry.length = sel.length;
    entry.pattern = pattern;
    entry.before = {st.ShowStart, st.MarkStart, st.MarkEnd, sel.start, sel.length};
    entry.after = cursor::PlaceAfterChange(entry.before, st.FileLength, sel);
    const std::string name = st.FileName;
    const files::FileIdentity before = st.OpenIdentity;

    const bool shown =
        sel.start >= st.LastDrawnStart && sel.start + sel.length <= st.LastDrawnStart + kShowBytes;
    if (shown) {
        // A few bytes on the screen: one write in place, as edit mode's Save does.
        std::string was(static_cast<std::size_t>(sel.length), '\0');
        std::string failure;
        try {
            if (st.DataFile.ReadAt(sel.start, was.data(), sel.length) < sel.length)
                failure = "The file ends before the selection; it may have changed on disk.";
        } catch (const files::FileError& e) {
            failure = e.what();
        }
        std::string bytes;
        while (static_cast<std::int64_t>(bytes.size()) < sel.length) bytes += pattern;
        bytes.resize(static_cast<std::size_t>(sel.length));
        if (failure.empty()) failure = edit::WriteInPlaceOrPutBack(st, sel.start, bytes, was);
        if (!failure.empty()) {
            ui().MsgBox("The selection was not filled in " + name + ":\r\n" + failure,
                        vbOKOnly | vbExclamation, kTitle);
            // The history follows the file, whose bytes are as they were.
            if (st.UndoHistory.BelongsTo(before)) st.UndoHistory.Adopt(st.OpenIdentity);
            RefreshShowWindow();
            return;
        }
        hit_ = {};  // its bytes may have been filled over
        entry.kept = history::KeptBytes(std::move(was));
        entry.saved = std::move(bytes);
        recordChange(std::move(entry), before, name);
        RefreshShowWindow();
        return;
    }

    transfer::Rewrite rw = RewriteFor("Fill", "The selection was not filled in ");
    rw.newLength = st.FileLength;
    rw.pattern = pattern;
    rw.patternCount = sel.length;
    rw.placeAfter = entry.after;
    transfer::UndoKeeper keeper;
    if (!keeper.Prepare(*this, rw, sel.length, "The bytes filled over in ", "Fill")) return;
    AddAround(rw, sel.start, sel.length, st.FileLength,
              {{keeper.keeping() ? RewriteStep::Kind::KeepFile : RewriteStep::Kind::SkipFile,
                sel.length, "Reading the " + Bytes(sel.length) + " to fill"},
               {RewriteStep::Kind::WritePattern, 0,
                "Filling " + Bytes(sel.length) + " at " + convert::DottedNumber(sel.start)}});
    RewriteAndRecord(*this, rw, std::move(entry), &keeper);
}

}  // namespace vt
