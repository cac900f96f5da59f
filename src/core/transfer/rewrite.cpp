/*
 * Plans and carries out every change to the open file as a list of steps that build a new file,
 * which then replaces the old one. CutSteps and InsertSteps make such lists, UndoKeeper decides
 * where removed bytes are kept, and RewriteOpenFile runs the steps, commits and opens the result.
 * The steps read the open file once, front to back, through st.ReadStream, so their order and
 * counts must match its layout. The progress window's Break carries a Cancel from the copying to
 * the checks after the loop.
 */
#include "transfer/rewrite.h"

#include <new>

#include "app/app.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_replacement.h"
#include "transfer/byte_range.h"

namespace vt::transfer {

using namespace forms;

namespace {

/// The name to show for the ".new" file: the open file's name followed by ".new"
/// when that is where the content went (it may sit beside a link's target instead).
std::string AsideName(const std::string& fileName, const std::string& aside) {
    // Names alone do not settle it, so the two files are compared by identity; when either
    // identity cannot be had, the real path is shown.
    const auto expected = files::IdentityOf(fileName + ".new");
    const auto actual = files::IdentityOf(aside);
    if (expected && actual && files::SameFile(*expected, *actual)) return fileName + ".new";
    return aside;
}

}  // namespace

// Both marks are inclusive and must lie inside the file, as ChunkReady checks. For 100 bytes with
// marks 10 and 19 the steps copy 10, cut 10 and copy 80, together the whole file; a part with no
// bytes gets no step.
std::vector<RewriteStep> CutSteps(std::int64_t markStart, std::int64_t markEnd,
                                  std::int64_t length) {
    std::vector<RewriteStep> steps;
    if (markStart > 0)
        steps.push_back({RewriteStep::Kind::CopyFile, markStart, "Copying from  0 to MarkStart-1"});
    steps.push_back({RewriteStep::Kind::CutChunk, markEnd - markStart + 1,
                     "Cutting to Buffer from MarkStart to MarkEnd"});
    if (markEnd < length - 1)
        steps.push_back({RewriteStep::Kind::CopyFile, length - 1 - markEnd,
                         "Copying from MarkEnd to end of file"});
    return steps;
}

// The three words only fill the labels of InsertSteps; point is the offset the Buffer's first byte
// will have. An unknown mode gives nullopt.
std::optional<InsertPlace> InsertPlaceOf(const std::string& mode, std::int64_t markStart,
                                         std::int64_t length) {
    InsertPlace place;
    if (mode == "bms") {
        place = {markStart, "MarkStart-1", "BEFORE MarkStart", "MarkStart"};
    } else if (mode == "ams") {
        place = {markStart + 1, "MArkStart", "AFTER MarkStart", "MarkStart+1"};
    } else if (mode == "app") {
        place = {length, "End Of File", "End Of File", ""};
    } else {
        return std::nullopt;
    }
    // In an empty file there is no byte after Mark Start: every mode inserts at 0.
    place.point = std::min(place.point, length);
    return place;
}

std::vector<RewriteStep> InsertSteps(const InsertPlace& place, std::int64_t length) {
    std::vector<RewriteStep> steps;
    if (place.point > 0)
        steps.push_back(
            {RewriteStep::Kind::CopyFile, place.point, "Copying from  0 to " + place.word1});
    // The count is 0 because this step reads nothing from the open file; the bytes come from the
    // Buffer.
    steps.push_back({RewriteStep::Kind::WriteBuffer, 0, "Copying Buffer to " + place.word2});
    if (place.point < length)
        steps.push_back({RewriteStep::Kind::CopyFile, length - place.point,
                         "Copying from " + place.word3 + " to end of file"});
    return steps;
}

std::string StepCaption(const std::string& prefix, int step, int total) {
    return prefix + "Step " + convert::SpacedNumber(step) + " of " + convert::SpacedNumber(total);
}

// Without an open file it returns false with no message of its own. The test for a running
// operation comes before the one that looks at the file on disk.
bool ReadyForChunkCommand(MainWindow& f) {
    if (f.st.FileName.empty()) return false;
    if (f.app.refuseWhileBusy()) return false;
    // The grid must not go on showing bytes that are no longer on disk.
    return !f.refuseChangedFile("Nothing was changed");
}

bool ChunkReady(MainWindow& f, const std::string& verb) {
    if (!ReadyForChunkCommand(f)) return false;
    const EditorState& st = f.st;
    std::string problem;
    if (st.FileLength <= 0) {
        // verb completes this sentence only; the message about bad marks does not use it.
        problem = "The file is empty: there is no Chunk to " + verb + ".";
    } else if (st.MarkStart < 0 || st.MarkEnd < st.MarkStart || st.MarkEnd >= st.FileLength) {
        problem = "The Chunk from " + convert::DottedNumber(st.MarkStart) + " to " +
                  convert::DottedNumber(st.MarkEnd) +
                  " does not lie inside the file, which holds " +
                  convert::DottedNumber(st.FileLength) + " bytes. Mark it again.";
    }
    if (problem.empty()) return true;
    f.ui().MsgBox(problem, vbOKOnly, kTitle);
    return false;
}

// Sets up where the rewrite puts the removed bytes: nowhere, in memory or in a file of the
// history. rw gets pointers into this object, so the keeper must stay alive and in place until
// RewriteOpenFile has returned. False means that the command must not go on.
bool UndoKeeper::Prepare(MainWindow& f, Rewrite& rw, std::int64_t size, const std::string& whose,
                         const std::string& verb) {
    plan_ = f.st.UndoHistory.Plan(size);
    // rw.keep stays empty here, so after OK the removed bytes are not stored.
    if (plan_.where == history::KeepPlan::Where::Nowhere)
        return f.ui().MsgBox(whose + f.st.FileName + " cannot be kept for Undo:\r\n" + plan_.why +
                                 "\r\n" + verb + " without a way to undo it?",
                             vbOKCancel | vbQuestion, kTitle) == vbOK;
    if (plan_.where == history::KeepPlan::Where::Memory) {
        rw.keep.text = &text_;
        return true;
    }
    try {
        file_ = f.st.UndoHistory.NewFile();
    } catch (const files::FileError& e) {
        f.ui().MsgBox(rw.failed + f.st.FileName + ":\r\n" + e.what(), vbOKOnly | vbExclamation,
                      kTitle);
        return false;
    }
    rw.keep.stream = &file_->Out();
    // Finishing the kept file before the commit means that the bytes for Undo are complete before
    // the open file is replaced; a FileError from it abandons the rewrite.
    rw.beforeCommit = [this] { file_->Finish(); };
    return true;
}

// Moves the kept bytes out, so it is good for one call, after the rewrite has filled them.
history::KeptBytes UndoKeeper::Take(std::int64_t size) {
    return file_ ? history::KeptBytes(std::move(file_), size)
                 : history::KeptBytes(std::move(text_));
}

void RestartReadStream(MainWindow& f) {
    f.NSearch = true;
    try {
        f.st.ReadStream = files::ByteStream::OpenTextFile(f.st.FileName);
    } catch (const files::FileError&) {
        // The old stream stays; the next command that reads tells why.
    }
}

namespace {

/// The bytes of disk the new content takes: the data of the open file's runs it
/// copies (holes stay holes) and the Buffer.
std::int64_t allocatedBy(const Rewrite& rewrite, const EditorState& st) {
    // at is the offset in the open file where the current step begins. In a cut of bytes 10 to 19
    // from 100, data is counted in 0 to 10 and 20 to 100 (ends excluded), while the cut itself
    // only moves at forward.
    std::int64_t bytes = 0, at = 0;
    for (const RewriteStep& step : rewrite.steps) {
        if (step.kind == RewriteStep::Kind::CopyFile || step.kind == RewriteStep::Kind::Stream)
            bytes += files::DataBytesIn(st.FileName, at, at + step.count);
        if (step.kind == RewriteStep::Kind::WriteBuffer)
            bytes += static_cast<std::int64_t>(st.BufferData.size());
        if (step.kind == RewriteStep::Kind::WritePattern)
            bytes += PatternAllocates(rewrite.pattern, rewrite.patternCount);
        // Steps that read nothing must carry count 0, or the later runs would be measured at the
        // wrong offsets.
        at += step.count;
    }
    return bytes;
}

}  // namespace

// Runs in three stages: build the new file step by step, commit it, then reopen and place the
// marks. Before the commit, a failure or Cancel gives up the new file and leaves the open one as
// it was. True is returned only when the new content is also open in the editor.
bool RewriteOpenFile(MainWindow& f, const Rewrite& rewrite) {
    EditorState& st = f.st;
    Progform& pf = f.app.progform;
    UiServices& ui = f.ui();
    const std::string name = st.FileName;

    // Declared outside the try blocks so that fail can abandon it; still empty when the failure
    // came before it was made.
    std::optional<files::FileReplacement> out;
    // One message for every failure; the new file is gone before it shows.
    auto fail = [&](const std::string& why) {
        if (out) out->Abandon();
        pf.Hide();
        pf.Bar.setValue(0);
        pf.Break = false;
        RestartReadStream(f);
        ui.MsgBox(rewrite.failed + name + ":\r\n" + why, vbOKOnly | vbExclamation, kTitle);
        return false;
    };

    try {
        // A fresh stream begins at byte 0, where the first step expects it; a search may have left
        // the old one anywhere.
        st.ReadStream = files::ByteStream::OpenTextFile(name);
        f.NSearch = true;
        out.emplace(name, rewrite.newLength, st.OpenIdentity,
                    files::ReplacementOptions{.allocates = allocatedBy(rewrite, st)});
    } catch (const files::FileError& e) {
        return fail(e.what());
    }

    pf.Bar.setValue(0);
    pf.Show();
    ui.DoEvents();
    // Holds the cut bytes until the commit has succeeded and only then becomes the Buffer, so a
    // cancelled or failed cut leaves the Buffer unchanged.
    std::string chunk;
    std::string failure;
    const int total = static_cast<int>(rewrite.steps.size());
    bool streamed = false;
    try {
        for (int i = 0; i < total; ++i) {
            const RewriteStep& step = rewrite.steps[static_cast<std::size_t>(i)];
            pf.setCaption(StepCaption(rewrite.captionPrefix, i + 1, total));
            pf.Lab.setCaption(step.label);
            ui.DoEvents();
            switch (step.kind) {
                case RewriteStep::Kind::CopyFile:
                    CopyBytes(*st.ReadStream, out->Out(), step.count, pf, ui);
                    break;
                case RewriteStep::Kind::CutChunk:
                    ReadBytes(*st.ReadStream, chunk, step.count, pf, ui);
                    // After a Cancel the chunk may be incomplete, so it is not kept. This break
                    // leaves the switch only; Break itself stays set for the check after the loop.
                    if (pf.Break) break;
                    // Copied rather than moved, since the same bytes may still be needed for the
                    // Buffer.
                    if (rewrite.keep.text) *rewrite.keep.text = chunk;
                    if (rewrite.keep.stream) WriteBytes(*rewrite.keep.stream, chunk, pf, ui);
                    break;
                case RewriteStep::Kind::WriteBuffer:
                    WriteBytes(out->Out(), st.BufferData, pf, ui);
                    break;
                case RewriteStep::Kind::SkipFile:
                    SkipBytes(*st.ReadStream, step.count, pf, ui);
                    break;
                case RewriteStep::Kind::KeepFile:
                    // The run does not go into the new file. It is kept for Undo where a place was
                    // prepared and otherwise skipped, but the stream must move past it in each
                    // case.
                    if (rewrite.keep.stream)
                        CopyBytes(*st.ReadStream, *rewrite.keep.stream, step.count, pf, ui);
                    else if (rewrite.keep.text)
                        ReadBytes(*st.ReadStream, *rewrite.keep.text, step.count, pf, ui);
                    else
                        SkipBytes(*st.ReadStream, step.count, pf, ui);
                    break;
                case RewriteStep::Kind::WriteKept:
                    if (rewrite.kept.stream)
                        CopyBytes(*rewrite.kept.stream, out->Out(), rewrite.kept.count, pf, ui);
                    else if (rewrite.kept.text)
                        WriteBytes(out->Out(), *rewrite.kept.text, pf, ui);
                    break;
                case RewriteStep::Kind::WritePattern:
                    WritePattern(out->Out(), rewrite.pattern, rewrite.patternCount, pf, ui);
                    break;
                case RewriteStep::Kind::Stream:
                    rewrite.stream(*st.ReadStream, out->Out(), step.count);
                    // The length such a step writes is known only afterwards, so newLength is
                    // corrected before the commit.
                    streamed = true;
                    break;
            }
            pf.Bar.setValue(0);
        }
    } catch (const files::FileError& e) {
        failure = e.what();
    } catch (const std::bad_alloc&) {
        failure = "There is not enough memory to hold the Chunk.";
    }
    // Hidden before any of the message boxes below can appear.
    pf.Hide();
    if (f.app.ended()) return false;  // Exit was chosen meanwhile: the new file goes
    if (!failure.empty()) return fail(failure);
    // Read only now, after the steps have run. A Cancel goes to the next block instead, so that it
    // is reported as one.
    if (rewrite.unchanged && *rewrite.unchanged && !pf.Break) {
        out->Abandon();
        RestartReadStream(f);
        return false;
    }
    if (pf.Break) {
        out->Abandon();
        // Cleared before the message, so that the next operation does not begin as cancelled.
        pf.Break = false;
        ui.MsgBox(rewrite.aborted, vbOKOnly, kTitle);
        RestartReadStream(f);
        return false;
    }

    files::FileReplacement::Result result;
    try {
        // The position reached in the output is the true length of the new file.
        if (streamed) out->ExpectLength(out->Out().Position());
        if (rewrite.beforeCommit) rewrite.beforeCommit();
        result = out->Commit();
    } catch (const files::FileError& e) {
        return fail(e.what());
    }

    // The new content is on disk: from here on the editor works on it.
    if (rewrite.cutToBuffer)
        for (const RewriteStep& step : rewrite.steps)
            if (step.kind == RewriteStep::Kind::CutChunk) st.BufferData = std::move(chunk);
    // The file the editor goes on with: the old name, unless the commit had to leave the content
    // elsewhere.
    std::string path = name;
    if (result.outcome == files::FileReplacement::Outcome::RenamedAside) {
        path = AsideName(name, result.path);
        // The fallback's own words first, then why the file was not replaced.
        ui.MsgBox(rewrite.renamedAside + path + "'" + "\r\n" + result.cause, vbOKOnly, kTitle);
    } else if (result.outcome == files::FileReplacement::Outcome::KeptTemporary) {
        path = result.path;
        ui.MsgBox("The file could not be replaced, and " + name +
                      ".new exists already. The new content is kept in:\r\n" + path +
                      "\r\nVantrope goes on with that file.",
                  vbOKOnly | vbExclamation, kTitle);
    }
    // The commit is already done here, so a failure to reopen gets its own message instead of
    // fail, which would say that the change was not made.
    try {
        // The history goes on with the file it belongs to, never with another.
        if (path == name) f.keepHistoryAcrossOpen();
        f.OpenFile(path);
    } catch (const files::FileError& e) {
        ui.MsgBox(std::string("The new content is in place, but the file could not be opened "
                              "again:\r\n") +
                      e.what() + "\r\nOpen it to go on working on it.",
                  vbOKOnly | vbExclamation, kTitle);
        // False although the new content is on disk: the editor has not opened it, and Insert, for
        // one, then records no history entry.
        return false;
    }
    // Applied after OpenFile, because these offsets belong to the new content, and before the
    // window is drawn again.
    if (rewrite.placeAfter) {
        st.ShowStart = rewrite.placeAfter->showStart;
        st.MarkStart = rewrite.placeAfter->markStart;
        st.MarkEnd = rewrite.placeAfter->markEnd;
        f.SelectBytes(rewrite.placeAfter->selStart, rewrite.placeAfter->selLength);
    }
    f.RefreshShowWindow();
    return true;
}

}  // namespace vt::transfer
