// The split and join executor.
//
// Split: the plan is checked again (the free space of the parts' folder with it); the
// open file is read once, sequentially, from its first byte through ReadStream;
// each part is written through its own file replacement and committed once it is
// complete (in batches of parts, so that one flush takes many along), so a cancel
// or a failure leaves complete parts only.
// Join: the plan is checked again; one replacement of the destination, sized for
// the sum of the sources, receives them in list order and is committed at the end,
// so a cancel or a failure leaves the destination as it was (or absent).

#include "splitjoin/executor.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/app.h"
#include "files/file_error.h"
#include "files/file_replacement.h"
#include "files/file_system.h"
#include "files/os_io.h"
#include "splitjoin/plans.h"
#include "transfer/byte_range.h"

namespace vt::splitjoin {

using namespace forms;

namespace {

constexpr const char* kTitle = "Vantrope";
// The bounds of a batch of complete parts committed together.
constexpr std::int64_t kCommitBatchBytes = std::int64_t{256} << 20;
constexpr std::size_t kCommitBatchParts = 16;

/// The plan of the recorded split, or none after telling the user why it cannot run.
std::optional<SplitPlan> recordedSplit(App& app) {
    SplitCheck check = CheckSplit(app, app.divide.BSfile, app.divide.CHsize);
    if (check.refusal.empty() && app.fsel.SplitSource &&
        !files::SameFile(*app.fsel.SplitSource, app.st.OpenIdentity)) {
        check.refusal =
            "Another file was opened since the split was chosen, so it was not split. Choose "
            "the split again for the open file:\r\n" +
            app.st.FileName;
    }
    if (check.refusal.empty()) return check.plan;
    app.ui.MsgBox(check.refusal, vbOKOnly | vbExclamation, kTitle);
    return std::nullopt;
}

}  // namespace

void RunSplit(App& app) {
    EditorState& st = app.st;
    Progform& pf = app.progform;
    app.f.Action = "";
    app.fsel.Hide();
    const std::optional<SplitPlan> planned = recordedSplit(app);
    if (!planned) return;
    const SplitPlan& plan = *planned;
    const std::int64_t length = st.FileLength;

    // Flushed once after the last part.
    const std::string folder = PartsFolder(plan);

    const App::LongOperation busy(app);
    std::string failure;
    std::int64_t complete = 0;
    try {
        st.ReadStream = files::ByteStream::OpenTextFile(st.FileName);
    } catch (const files::FileError& e) {
        failure = e.what();
    }
    app.f.NSearch = true;
    const auto step = [&](std::int64_t k) {
        pf.setCaption("Split file, step " + std::to_string(k + 1) + " of " +
                      std::to_string(plan.count));
        pf.Lab.setCaption("Creating file " + files::NameOfPath(plan.names.name(k)));
    };
    step(0);
    pf.Bar.setValue(0);
    pf.Show();
    app.ui.DoEvents();

    // Complete parts are committed in batches: their data goes to disk meanwhile, and
    // the first flush of a batch takes the rest of it along, so the others wait for
    // little. A batch is bounded in bytes and in open files.
    std::vector<std::unique_ptr<files::FileReplacement>> written;
    std::int64_t writtenBytes = 0;
    bool putFailed = false;  // a part could not be put in place: nothing more is
    const auto commitWritten = [&] {
        std::vector<std::unique_ptr<files::FileReplacement>> batch = std::move(written);
        written.clear();
        writtenBytes = 0;
        for (const std::unique_ptr<files::FileReplacement>& part : batch) {
            if (putFailed) break;  // the rest are dropped with the batch
            try {
                // The folder is flushed once, after the last part.
                const files::FileReplacement::Result put = part->Commit(false);
                if (put.outcome == files::FileReplacement::Outcome::Replaced) {
                    ++complete;
                    continue;
                }
                putFailed = true;
                failure = "The part " + part->Target() +
                          " could not be put in place; its content is in " + put.path + " instead.";
            } catch (const files::FileError& e) {
                putFailed = true;
                failure = e.what();
            }
        }
    };
    try {
        for (std::int64_t k = 0; failure.empty() && k < plan.count && !pf.Break; ++k) {
            const std::int64_t n = std::min(plan.size, length - k * plan.size);
            step(k);
            auto part = std::make_unique<files::FileReplacement>(
                plan.names.name(k), n, std::nullopt,
                files::DataBytesIn(st.FileName, k * plan.size, k * plan.size + n));
            transfer::CopyBytes(*st.ReadStream, part->Out(), n, pf, app.ui);
            pf.Bar.setValue(0);
            // A part cut short by Cancel is dropped with its replacement.
            if (part->Out().Position() < n) break;
            written.push_back(std::move(part));
            writtenBytes += n;
            if (writtenBytes >= kCommitBatchBytes || written.size() >= kCommitBatchParts)
                commitWritten();
        }
    } catch (const files::FileError& e) {
        failure = e.what();
    }
    // Parts written completely before a cancel or a failure are kept all the same.
    commitWritten();
    // The parts are on disk under their names; a folder that cannot be flushed only
    // leaves the names' durability to the system, as for any replaced file.
    if (complete > 0) files::os::SyncFolder(folder);
    pf.Hide();
    if (app.ended()) return;  // Exit was chosen meanwhile
    if (!failure.empty()) {
        app.ui.MsgBox(failure + "\r\nThe split stopped after " + std::to_string(complete) + " of " +
                          std::to_string(plan.count) + " parts.",
                      vbOKOnly | vbExclamation, kTitle);
    } else {
        // A cancel that came after the last part was written stopped nothing.
        const bool stopped = pf.Break && complete < plan.count;
        app.ui.MsgBox(stopped ? "Split aborted" : "Split successfully completed", vbOKOnly, kTitle);
    }
    pf.Break = false;
}

void RunDelSplit(App& app) {
    app.fsel.Hide();
    const std::optional<SplitPlan> plan = recordedSplit(app);
    if (!plan) return;
    for (const std::string& part : plan->earlier) {
        try {
            files::DeleteFile(part);
        } catch (const files::FileError& e) {
            app.ui.MsgBox(std::string(e.what()) +
                              "\r\nThe parts of the earlier split could not all be deleted, so "
                              "the file was not split.",
                          vbOKOnly | vbExclamation, kTitle);
            return;
        }
    }
    app.f.Action = "split";
    app.f.OK = true;
}

void RunDelJoin(App& app) {
    app.f.OK = true;
    app.f.Action = "join";
}

void RunJoin(App& app) {
    EditorState& st = app.st;
    Progform& pf = app.progform;
    app.divide.Hide();
    const std::string folder = app.fjoin.JoinFolder.empty() ? st.CurrentDir : app.fjoin.JoinFolder;
    const JoinCheck check = CheckJoin(app, folder, app.divide.BSfile, app.divide.DSfile);
    if (!check.refusal.empty()) {
        app.ui.MsgBox(check.refusal, vbOKOnly | vbExclamation, kTitle);
        return;
    }
    const JoinPlan& plan = check.plan;
    const std::string destinationName = files::NameOfPath(plan.destination);

    const App::LongOperation busy(app);
    std::string failure;
    std::optional<files::FileReplacement::Result> joined;
    try {
        files::FileReplacement out(plan.destination, plan.total, std::nullopt, plan.data);
        pf.setCaption("Joining files");
        pf.Bar.setValue(0);
        pf.Show();
        app.ui.DoEvents();
        const std::size_t n = plan.sources.size();
        for (std::size_t i = 0; i < n && !pf.Break; ++i) {
            const std::string& source = plan.sources[i];
            pf.setCaption("Joining files, step " + std::to_string(i + 1) + " of " +
                          std::to_string(n));
            pf.Lab.setCaption("Joining file " + files::NameOfPath(source) + " to " +
                              destinationName);
            app.ui.DoEvents();
            if (pf.Break) break;
            auto in = files::ByteStream::OpenTextFile(source);
            if (files::FileLengthOf(source) != plan.lengths[i]) {
                throw files::FileError("The file " + source +
                                       " changed on disk while the files were being joined.");
            }
            transfer::CopyBytes(*in, out.Out(), plan.lengths[i], pf, app.ui);
            in->Close();
            pf.Bar.setValue(0);
        }
        if (!pf.Break) joined = out.Commit();
    } catch (const files::FileError& e) {
        failure = e.what();
    }
    pf.Hide();
    if (app.ended()) return;
    if (!failure.empty()) {
        app.ui.MsgBox(failure + "\r\nThe join stopped.", vbOKOnly | vbExclamation, kTitle);
    } else if (!joined) {
        app.ui.MsgBox("Join aborted", vbOKOnly, kTitle);
    } else {
        app.f.TryOpenFile(joined->path);
        app.fjoin.Hide();
        app.f.RefreshShowWindow();
        if (joined->outcome == files::FileReplacement::Outcome::Replaced) {
            app.ui.MsgBox("Join successful", vbOKOnly, kTitle);
        } else {
            app.ui.MsgBox("Join successful, but " + plan.destination +
                              " could not be replaced; the joined file is " + joined->path,
                          vbOKOnly, kTitle);
        }
    }
    pf.Break = false;
}

}  // namespace vt::splitjoin
