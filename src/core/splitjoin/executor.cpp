// The split and join executor.
//
// Split: the plan is checked again (the free space of the parts' folder with it, and
// that no file appeared under a part's name since the user was asked); the open file
// is read once, sequentially, from its first byte through ReadStream; each part, as
// its copy starts, is handed to a free hashing thread that reads it from the open file
// itself (from the page cache) while the copy goes on; each part is written through its own
// file replacement and finished once it is complete (in batches of parts, so that one
// flush takes many along). After the last read the open file is checked to be as it
// was; then the finished parts take their names, so a cancel or a failure leaves
// complete parts only, and a file changed meanwhile none. Once every part is in place
// the checksum list is written through a replacement too; a split that stopped
// writes none.
// Join: the plan is checked again; one replacement of the destination, sized for
// the sum of the sources, receives them in list order and is committed at the end,
// so a cancel or a failure leaves the destination as it was (or absent); a source
// whose identity (device, inode, length, modification time) is not the one checked,
// after it was read, stops it before the commit. With a
// checksum list beside the first source each source is handed to a hashing thread as
// it is copied, and one that does not match stops the join before the commit.

#include "splitjoin/executor.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/app.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_replacement.h"
#include "files/file_system.h"
#include "files/os_io.h"
#include "splitjoin/checksum_list.h"
#include "splitjoin/part_checksums.h"
#include "splitjoin/plans.h"
#include "transfer/part_hashers.h"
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
    if (check.refusal.empty()) {
        // A file that appeared under a part's name since the question is not replaced
        // unasked.
        const std::vector<std::string>& agreed = app.fsel.ConfirmedParts;
        for (const std::string& part : check.plan.existing) {
            if (std::find(agreed.begin(), agreed.end(), part) != agreed.end()) continue;
            check.refusal = "The file " + part +
                            " appeared under the name of a part since the split was chosen, so "
                            "the file was not split. Choose the split again.";
            break;
        }
    }
    if (check.refusal.empty()) return check.plan;
    app.ui.MsgBox(check.refusal, vbOKOnly | vbExclamation, kTitle);
    return std::nullopt;
}

}  // namespace

bool RunSplit(App& app) {
    EditorState& st = app.st;
    Progform& pf = app.progform;
    app.f.Action = "";
    app.fsel.Hide();
    const std::optional<SplitPlan> planned = recordedSplit(app);
    if (!planned) return false;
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

    // Complete parts are finished (flushed, and named as complete) in batches: their
    // data goes to disk meanwhile, and the first flush of a batch takes the rest of it
    // along. They take their names only at the end, once the open file is known to
    // have stayed as it was while it was read, so a file another program changed
    // meanwhile leaves no part at all. A batch is bounded in bytes and in open files.
    std::vector<std::unique_ptr<files::FileReplacement>> finished, written;
    transfer::PartHashers hashers;
    bool hashingStopped = false;  // cancelled while the last parts were hashed
    bool hashed = false;          // every part handed over was hashed
    bool allCopied = false;       // every part was copied whole
    std::int64_t writtenBytes = 0;
    bool finishFailed = false;  // a part could not be finished: nothing after it is kept
    const auto finishWritten = [&] {
        for (std::unique_ptr<files::FileReplacement>& part : written) {
            if (finishFailed) break;  // the rest are dropped with the batch
            try {
                part->Finish();
                finished.push_back(std::move(part));
            } catch (const files::FileError& e) {
                finishFailed = true;
                if (failure.empty()) failure = e.what();
            }
        }
        written.clear();
        writtenBytes = 0;
    };
    try {
        for (std::int64_t k = 0; failure.empty() && k < plan.count && !pf.Break && !hashers.failed();
             ++k) {
            const std::int64_t n = std::min(plan.size, length - k * plan.size);
            step(k);
            auto part = std::make_unique<files::FileReplacement>(
                plan.names.name(k), n, std::nullopt,
                files::ReplacementOptions{
                    .followLinks = false,
                    .allocates = files::DataBytesIn(st.FileName, k * plan.size, k * plan.size + n)});
            // Hashed beside its copy, from the same bytes of the open file.
            hashers.add(st.FileName, k * plan.size, n);
            transfer::CopyBytes(*st.ReadStream, part->Out(), n, pf, app.ui);
            pf.Bar.setValue(0);
            // A part cut short by Cancel is dropped with its replacement.
            if (part->Out().Position() < n) break;
            written.push_back(std::move(part));
            writtenBytes += n;
            if (writtenBytes >= kCommitBatchBytes || written.size() >= kCommitBatchParts)
                finishWritten();
        }
        allCopied = failure.empty() && written.size() + finished.size() ==
                                           static_cast<std::size_t>(plan.count);
    } catch (const files::FileError& e) {
        failure = e.what();
    }
    // Parts written completely before a cancel or a failure are kept all the same,
    // unless what they were read from changed. The last parts are flushed while their
    // digests are still being computed.
    const std::size_t handedOver = written.size() + finished.size();
    finishWritten();
    // The list needs every part's digest; a split that stopped writes none. (A part
    // that could not be hashed stops it too, and is reported.) A cancel that came
    // after the last part was copied stops nothing; one while the parts are hashed
    // stops the split before its list.
    if (allCopied) pf.Break = false;
    if (failure.empty() && (allCopied || (!pf.Break && hashers.failed()))) {
        pf.Lab.setCaption("Computing the checksums of the parts");
        hashingStopped = !hashers.wait(pf, app.ui);
        hashed = !hashingStopped;
    }
    std::vector<std::string> digests;
    for (std::size_t k = 0; hashed && failure.empty() && k < handedOver; ++k) {
        const transfer::PartHashers::Result r = hashers.result(k);
        if (!r.error.empty()) failure = r.error + "\r\nNo checksum list was written for the parts.";
        digests.push_back(r.digest);
    }
    if (const std::string changed = app.f.fileChangedOnDisk(); !changed.empty()) {
        finished.clear();  // removes them
        failure = changed + "\r\nIt changed while it was being split, so no part was written.";
    }
    for (const std::unique_ptr<files::FileReplacement>& part : finished) {
        try {
            // The folder is flushed once, after the last part.
            const files::FileReplacement::Result put = part->Commit(false);
            if (put.outcome == files::FileReplacement::Outcome::Replaced) {
                ++complete;
                continue;
            }
            failure = "The part " + part->Target() +
                      " could not be put in place; its content is in " + put.path + " instead.";
        } catch (const files::FileError& e) {
            failure = e.what();
        }
        break;  // the rest are removed with their replacements
    }
    finished.clear();
    const std::string list = ChecksumListPath(plan.names.name(0));
    bool listed = false;
    if (failure.empty() && complete == plan.count && hashed) {
        std::vector<std::string> parts;
        for (std::int64_t k = 0; k < plan.count; ++k) parts.push_back(plan.names.name(k));
        try {
            WriteChecksumList(list, parts, digests);
            listed = true;
        } catch (const files::FileError& e) {
            failure = std::string(e.what()) +
                      "\r\nThe parts are complete, but their checksum list was not written.";
        }
    } else if (complete > 0 && files::IdentityOf(list)) {
        // The list of an earlier split no longer describes the parts now there.
        try {
            files::DeleteFile(list);
        } catch (const files::FileError&) {
        }
    }
    // The parts are on disk under their names; a folder that cannot be flushed only
    // leaves the names' durability to the system, as for any replaced file.
    if (complete > 0) files::os::SyncFolder(folder);
    pf.Hide();
    pf.Break = false;
    if (app.ended()) return false;  // Exit was chosen meanwhile
    if (!failure.empty()) {
        app.ui.MsgBox(complete == plan.count && !listed
                          ? failure
                          : failure + "\r\nThe split stopped after " + std::to_string(complete) +
                                " of " + std::to_string(plan.count) + " parts.",
                      vbOKOnly | vbExclamation, kTitle);
    } else {
        // A cancel that came after the last part was written stopped nothing.
        const bool stopped = complete < plan.count || hashingStopped;
        app.ui.MsgBox(stopped ? "Split aborted" : "Split successfully completed", vbOKOnly, kTitle);
        return !stopped;
    }
    return false;
}

bool RunDelSplit(App& app) {
    app.fsel.Hide();
    const std::optional<SplitPlan> plan = recordedSplit(app);
    if (!plan) return false;
    for (const std::string& part : plan->earlier) {
        try {
            files::DeleteFile(part);
        } catch (const files::FileError& e) {
            app.ui.MsgBox(std::string(e.what()) +
                              "\r\nThe parts of the earlier split could not all be deleted, so "
                              "the file was not split.",
                          vbOKOnly | vbExclamation, kTitle);
            return false;
        }
    }
    app.f.Action = "split";
    app.f.OK = true;
    return true;
}

void RunDelJoin(App& app) {
    app.f.OK = true;
    app.f.Action = "join";
}

bool RunJoin(App& app) {
    EditorState& st = app.st;
    Progform& pf = app.progform;
    app.divide.Hide();
    const std::string folder = app.fjoin.JoinFolder.empty() ? st.CurrentDir : app.fjoin.JoinFolder;
    const JoinCheck check = CheckJoin(app, folder, app.divide.BSfile, app.divide.DSfile);
    if (!check.refusal.empty()) {
        app.ui.MsgBox(check.refusal, vbOKOnly | vbExclamation, kTitle);
        return false;
    }
    const JoinPlan& plan = check.plan;
    const std::string destinationName = files::NameOfPath(plan.destination);

    const App::LongOperation busy(app);
    std::string failure;
    std::optional<files::FileReplacement::Result> joined;
    const bool listed = !plan.checksumList.empty();
    try {
        std::optional<transfer::PartHashers> hashers;
        if (listed) hashers.emplace();
        std::size_t handedOver = 0;  // sources given to the hashers
        files::FileReplacement out(plan.destination, plan.total, std::nullopt,
                                   {.allocates = plan.data});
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
            const auto unchanged = [&] {
                const std::optional<files::FileIdentity> now = files::IdentityOf(source);
                if (now && files::Unchanged(plan.identities[i], *now)) return;
                throw files::FileError("The file " + source +
                                       " changed on disk while the files were being joined.");
            };
            unchanged();
            if (listed) {
                if (hashers->failed()) break;  // reported below
                hashers->add(source, 0, plan.lengths[i]);
                ++handedOver;
            }
            transfer::CopyBytes(*in, out.Out(), plan.lengths[i], pf, app.ui);
            in->Close();
            // What was read must be what was checked: another program may have
            // rewritten some bytes of it meanwhile.
            if (!pf.Break) unchanged();
            pf.Bar.setValue(0);
        }
        if (listed && !pf.Break) {
            pf.Lab.setCaption("Checking the parts against the checksum list " + plan.checksumList);
            if (hashers->wait(pf, app.ui)) {
                for (std::size_t i = 0; i < handedOver; ++i) {
                    const transfer::PartHashers::Result r = hashers->result(i);
                    if (!r.error.empty()) throw files::FileError(r.error);
                    if (r.digest != plan.digests[i])
                        throw files::FileError(MismatchMessage(plan.sources[i], plan.checksumList));
                }
                // What was hashed must be what was copied: a source rewritten after its
                // copy and before its hash would otherwise pass.
                for (std::size_t i = 0; i < n; ++i) {
                    const std::optional<files::FileIdentity> now = files::IdentityOf(plan.sources[i]);
                    if (!now || !files::Unchanged(plan.identities[i], *now))
                        throw files::FileError("The file " + plan.sources[i] +
                                               " changed on disk while the files were being joined.");
                }
            }
        }
        if (!pf.Break) joined = out.Commit();
    } catch (const files::FileError& e) {
        failure = e.what();
    }
    pf.Hide();
    pf.Break = false;
    if (app.ended()) return false;
    if (!failure.empty()) {
        app.ui.MsgBox(failure + "\r\nThe join stopped.", vbOKOnly | vbExclamation, kTitle);
    } else if (!joined) {
        app.ui.MsgBox("Join aborted", vbOKOnly, kTitle);
    } else {
        // From the command line there is no editor window to show the result in.
        if (!app.batch) {
            app.f.TryOpenFile(joined->path);
            app.fjoin.Hide();
            app.f.RefreshShowWindow();
        }
        const std::string matched =
            listed ? "\r\nAll " + std::to_string(plan.sources.size()) +
                         " parts matched the checksum list " + plan.checksumList + "."
                   : std::string();
        if (joined->outcome == files::FileReplacement::Outcome::Replaced) {
            app.ui.MsgBox("Join successful" + matched, vbOKOnly, kTitle);
        } else {
            app.ui.MsgBox("Join successful, but " + plan.destination +
                              " could not be replaced; the joined file is " + joined->path + matched,
                          vbOKOnly, kTitle);
        }
        return joined->outcome == files::FileReplacement::Outcome::Replaced;
    }
    return false;
}

}  // namespace vt::splitjoin
