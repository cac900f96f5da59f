// Undo and Redo: the Edit menu's two entries (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y).
//
// 1. In edit mode they step through the keys typed since edit mode began: the cells
//    a key changed, and the cursor, go back to where they were (or forward again).
// 2. Otherwise they take the newest change in effect back from the file (or make
//    the one undone last again), after the checks every change makes: a file open,
//    no other long operation, the file still as the history last left it (else the
//    history is cleared and the user told), the file writable.
// 3. A Cut or Delete undone and an Insert redone put their bytes back through the
//    insert rewrite; an Insert undone and a Cut or Delete redone take the range out
//    through the cut rewrite (an Insert undone keeps the bytes for its redo); Insert
//    Bytes and Fill redone write their pattern again. A Fill undone writes the kept
//    bytes over its range. A Save undone or redone, and a Fill of a few bytes, write
//    in place as Save does. Cancel and failures leave the file and the history as
//    they were. The Buffer is never touched.

#include "app/app.h"
#include "convert/convert.h"
#include "edit/write_in_place.h"
#include "files/file_error.h"
#include "transfer/rewrite.h"

namespace vt {

using namespace forms;
using history::Change;
using history::Entry;
using history::KeepPlan;
using transfer::RewriteStep;

void MainWindow::wireHistory() {
    menuundo.Click = [this] { menuundo_Click(); };
    menuredo.Click = [this] { menuredo_Click(); };
}

void MainWindow::menuundo_Click() {
    Undo();
}

void MainWindow::menuredo_Click() {
    Redo();
}

void MainWindow::Undo() {
    undoOrRedo(true);
}

void MainWindow::Redo() {
    undoOrRedo(false);
}

void MainWindow::updateUndoMenu() {
    const bool editMode = st.InputPending && edit.caption() == "Save";
    if (editMode) {
        menuundo.setCaption(typing_.canUndo() ? "Undo typing" : "Undo");
        menuredo.setCaption(typing_.canRedo() ? "Redo typing" : "Redo");
        menuundo.setEnabled(typing_.canUndo());
        menuredo.setEnabled(typing_.canRedo());
        return;
    }
    const history::History& h = st.UndoHistory;
    const bool open = !st.FileName.empty();
    menuundo.setCaption(open ? h.undoCaption() : "Undo");
    menuredo.setCaption(open ? h.redoCaption() : "Redo");
    menuundo.setEnabled(open && h.canUndo());
    menuredo.setEnabled(open && h.canRedo());
}

void MainWindow::recordChange(Entry entry, const files::FileIdentity& before,
                              const std::string& fileName) {
    // The content went elsewhere (".new"), or the editor is on another file now.
    if (st.FileName != fileName) return;
    if (entry.length == 0) {
        // No byte changed, but the file was written: the history follows it.
        if (st.UndoHistory.BelongsTo(before)) st.UndoHistory.Adopt(st.OpenIdentity);
        return;
    }
    st.UndoHistory.Push(std::move(entry), before, st.OpenIdentity);
    updateUndoMenu();
}

// ---- Edit mode: one typed key at a time ----

history::CursorState MainWindow::cursorState() const {
    return {tabe.row(), tabe.col(), RowP, ColP, RowN, ColN, KCount, CHanged};
}

void MainWindow::typeIntoGrid(int& KeyAscii) {
    const bool editing = st.InputPending && tabe.enabled();
    if (!editing) {
        tabe_KeyPress(KeyAscii);
        return;
    }
    const history::GridPicture picture = history::GridPicture::Of(tabe);
    const history::CursorState before = cursorState();
    tabe_KeyPress(KeyAscii);
    typing_.Record(picture, tabe, before, cursorState());
    updateUndoMenu();
    app.inspector.Follow();
}

void MainWindow::showTypingStep(const history::Typing::Step& step, bool before) {
    CanDo = false;
    for (const history::Typing::Cell& c : step.cells) {
        tabe.setTextMatrix(c.row, c.col, before ? c.textBefore : c.textAfter);
        cellcol(c.row, c.col, before ? c.backBefore : c.backAfter);
    }
    const history::CursorState& s = before ? step.before : step.after;
    // CanDo is clear: the move runs no cursor handler beyond its KCount reset.
    tabe.setRowCol(s.row, s.col);
    RowP = s.rowP;
    ColP = s.colP;
    RowN = s.rowN;
    ColN = s.colN;
    KCount = s.kCount;
    CHanged = s.changed;
    CanDo = true;
    tabe.setVisible(true);
    tabe.SetFocus();
    app.inspector.Follow();
}

// ---- Changes on disk ----

void MainWindow::undoOrRedo(bool undo) {
    if (st.InputPending && edit.caption() == "Save") {
        if (undo && typing_.canUndo()) showTypingStep(typing_.Undo(), true);
        if (!undo && typing_.canRedo()) showTypingStep(typing_.Redo(), false);
        updateUndoMenu();
        return;
    }
    history::History& h = st.UndoHistory;
    if (st.FileName.empty() || (undo ? !h.canUndo() : !h.canRedo())) return;
    if (app.refuseWhileBusy()) return;
    const std::string verb = undo ? "undone" : "redone";
    const std::string change = changeOnDisk();
    if (!change.empty() || !h.BelongsTo(st.OpenIdentity)) {
        h.Clear();
        const bool shown = !change.empty() && showFileAsItNowIs();
        ui().MsgBox((change.empty() ? std::string("The file is no longer as its undo history left it")
                                    : change) +
                        ". Nothing was " + verb +
                        ", and the undo history of the file was cleared" +
                        (shown ? "; the file is shown as it now is:\r\n" : ":\r\n") + st.FileName,
                    vbOKOnly, "Vantrope");
        RefreshShowWindow();
        updateUndoMenu();
        return;
    }
    if (refuseReadOnly()) return;

    bool done;
    {
        const App::LongOperation busy(app);
        Entry& entry = undo ? h.nextUndo() : h.nextRedo();
        // A Fill written in place keeps what it wrote, and goes back the same way.
        const bool inPlace =
            entry.kind == Change::Save ||
            (entry.kind == Change::Fill &&
             static_cast<std::int64_t>(entry.saved.size()) == entry.length);
        done = inPlace                         ? writeSavedEntry(entry, undo)
               : entry.kind == Change::Replace ? replaceEntry(entry, undo)
                                               : rewriteEntry(entry, undo);
    }
    // Another file came up instead (the content went aside): its history is empty.
    if (done && !h.empty()) {
        if (undo)
            h.Undone(st.OpenIdentity);
        else
            h.Redone(st.OpenIdentity);
    }
    updateUndoMenu();
}

bool MainWindow::rewriteEntry(Entry& entry, bool undo) {
    history::History& h = st.UndoHistory;
    const std::int64_t length = st.FileLength;
    // Undoing a Cut or Delete, or redoing an Insert, puts bytes in; the others take
    // them out, but a Fill, undone or redone, writes over its own range.
    const bool takesOut = entry.kind == Change::Cut || entry.kind == Change::Delete;
    const bool overwrites = entry.kind == Change::Fill;
    const bool putsIn = !overwrites && takesOut == undo;
    // Redoing Insert Bytes or a Fill writes the pattern; the rest write kept bytes.
    const bool writesPattern =
        !undo && (entry.kind == Change::InsertBytes || entry.kind == Change::Fill);
    const bool writesKept = (putsIn || overwrites) && !writesPattern;
    const std::string kind = history::NameOf(entry.kind);
    const std::string verb = undo ? "Undo" : "Redo";
    const std::int64_t after = entry.at + (putsIn ? 0 : entry.length);
    if (entry.at < 0 || after > length || (writesKept && entry.kept.size() != entry.length) ||
        (writesPattern && entry.pattern.empty())) {
        h.Clear();
        ui().MsgBox("The " + kind + " cannot be " + (undo ? "undone" : "redone") +
                        ": the file no longer fits it. The undo history was cleared.",
                    vbOKOnly, "Vantrope");
        return false;
    }

    transfer::Rewrite rw;
    rw.captionPrefix = verb + " " + kind + ", ";
    rw.aborted = verb + " aborted";
    rw.renamedAside = "The file could not be replaced; its new content is in '";
    rw.failed = "The " + kind + " was not " + (undo ? "undone" : "redone") + " in ";
    rw.cutToBuffer = false;
    rw.placeAfter = undo ? entry.before : entry.after;
    if (entry.at > 0)
        rw.steps.push_back({RewriteStep::Kind::CopyFile, entry.at,
                            "Copying the bytes before " + convert::DottedNumber(entry.at)});

    std::unique_ptr<files::ByteStream> source;
    std::unique_ptr<files::CacheFile> keepFile;
    std::string keepText;
    bool keeping = false, withoutRedo = false;
    if (overwrites) {
        rw.newLength = length;
        rw.steps.push_back({RewriteStep::Kind::SkipFile, entry.length,
                            "Passing over " + convert::DottedNumber(entry.length) +
                                " bytes at " + convert::DottedNumber(entry.at)});
    }
    if (writesPattern) {
        if (putsIn) rw.newLength = length + entry.length;
        rw.pattern = entry.pattern;
        rw.patternCount = entry.length;
        rw.steps.push_back({RewriteStep::Kind::WritePattern, 0,
                            "Writing again " + convert::DottedNumber(entry.length) + " bytes"});
    } else if (writesKept) {
        if (putsIn) rw.newLength = length + entry.length;
        rw.steps.push_back({RewriteStep::Kind::WriteKept, 0,
                            (undo ? "Putting back " : "Inserting again ") +
                                convert::DottedNumber(entry.length) + " bytes"});
        try {
            if (entry.kept.inFile()) {
                source = entry.kept.openFile();
                rw.kept.stream = source.get();
                rw.kept.count = entry.length;
            }
        } catch (const files::FileError& e) {
            ui().MsgBox(rw.failed + st.FileName + ":\r\n" + e.what(), vbOKOnly | vbExclamation,
                        "Vantrope");
            return false;
        }
        if (!source) rw.kept.text = const_cast<std::string*>(&entry.kept.memory());
    } else if (!overwrites) {
        rw.newLength = length - entry.length;
        // An Insert's bytes are kept when it is undone, for its redo.
        keeping = entry.kind == Change::Insert && entry.kept.size() != entry.length;
        if (keeping) {
            const KeepPlan plan = h.Plan(entry.length);
            if (plan.where == KeepPlan::Where::Nowhere) {
                if (ui().MsgBox("The inserted bytes of " + st.FileName +
                                    " cannot be kept for Redo:\r\n" + plan.why +
                                    "\r\nUndo the Insert without a way to redo it?",
                                vbOKCancel | vbQuestion, "Vantrope") != vbOK)
                    return false;
                keeping = false;
                withoutRedo = true;
            } else if (plan.where == KeepPlan::Where::File) {
                try {
                    keepFile = h.NewFile();
                } catch (const files::FileError& e) {
                    ui().MsgBox(rw.failed + st.FileName + ":\r\n" + e.what(),
                                vbOKOnly | vbExclamation, "Vantrope");
                    return false;
                }
                rw.keep.stream = &keepFile->Out();
                rw.beforeCommit = [&keepFile] { keepFile->Finish(); };
            } else {
                rw.keep.text = &keepText;
            }
        }
        rw.steps.push_back({keeping ? RewriteStep::Kind::KeepFile : RewriteStep::Kind::SkipFile,
                            entry.length, "Taking out " + convert::DottedNumber(entry.length) +
                                              " bytes at " + convert::DottedNumber(entry.at)});
    }
    if (after < length)
        rw.steps.push_back({RewriteStep::Kind::CopyFile, length - after,
                            "Copying the bytes from " + convert::DottedNumber(after) +
                                " to the end of the file"});

    const std::string name = st.FileName;
    if (!transfer::RewriteOpenFile(*this, rw)) return false;
    if (st.FileName != name || h.empty()) return true;  // entry went with the history
    if (keeping)
        entry.kept = keepFile ? history::KeptBytes(std::move(keepFile), entry.length)
                              : history::KeptBytes(std::move(keepText));
    if (withoutRedo) {
        h.Undone(st.OpenIdentity);
        h.DropRedo();
        updateUndoMenu();
        return false;  // recorded here already
    }
    return true;
}

bool MainWindow::writeSavedEntry(Entry& entry, bool undo) {
    return writeEntryInPlace(entry, entry.at, undo ? entry.kept.memory() : entry.saved,
                             undo ? entry.saved : entry.kept.memory(), undo);
}

bool MainWindow::writeEntryInPlace(const Entry& entry, std::int64_t at, const std::string& bytes,
                                   const std::string& was, bool undo) {
    const std::string kind = NameOf(entry.kind);
    if (at < 0 || at + static_cast<std::int64_t>(bytes.size()) > st.FileLength ||
        bytes.size() != was.size()) {
        st.UndoHistory.Clear();
        ui().MsgBox("The " + kind + " cannot be " + (undo ? "undone" : "redone") +
                        ": the file no longer fits it. The undo history was cleared.",
                    vbOKOnly, "Vantrope");
        return false;
    }
    // Written but not forced to disk, the file goes back to what it held, so that it and
    // the history agree.
    const std::string failure = edit::WriteInPlaceOrPutBack(st, at, bytes, was);
    if (!failure.empty()) {
        ui().MsgBox("The " + kind + " was not " + (undo ? "undone" : "redone") + " in " +
                        st.FileName + ":\r\n" + failure,
                    vbOKOnly | vbExclamation, "Vantrope");
        // The identity moved with the writes put back; the history stays with the file.
        st.UndoHistory.Adopt(st.OpenIdentity);
        RefreshShowWindow();
        return false;
    }
    const ViewPlace& place = undo ? entry.before : entry.after;
    hit_ = {};
    st.ShowStart = place.showStart;
    st.MarkStart = place.markStart;
    st.MarkEnd = place.markEnd;
    SelectBytes(place.selStart, place.selLength);
    RefreshShowWindow();
    return true;
}

}  // namespace vt
