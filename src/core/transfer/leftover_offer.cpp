/*
 * Settles what interrupted runs left beside the given targets. Unfinished files are removed first
 * and reported together; then one question decides for all complete ones, and the answer is
 * carried out file by file. A restore copies the kept version into a FileReplacement, so the
 * target gives way at the Commit, after the whole copy.
 */
#include "transfer/leftover_offer.h"

#include <algorithm>
#include <optional>

#include "app/app.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "files/file_replacement.h"
#include "files/file_system.h"
#include "files/leftovers.h"
#include "transfer/byte_range.h"
#include "transfer/rewrite.h"

namespace vt::transfer {

namespace {

/// Puts the leftover's content in place of its file; false when cancelled.
bool Restore(App& app, const files::Leftover& leftover) {
    Progform& pf = app.progform;
    // When a long operation is running already, it covers this copy too and no second one is
    // begun.
    std::optional<App::LongOperation> busy;
    if (!app.busy()) busy.emplace(app);
    // Both files are opened before the window shows, so a failure here leaves no window to hide.
    files::FileReplacement out(leftover.target, leftover.size);
    auto in = files::ByteStream::OpenTextFile(leftover.path);
    pf.setCaption("Restoring file " + files::NameOfPath(leftover.target));
    pf.Lab.setCaption("Restoring from " + files::NameOfPath(leftover.path));
    pf.Bar.setValue(0);
    pf.Show();
    try {
        CopyBytes(*in, out.Out(), leftover.size, pf, app.ui);
    } catch (...) {
        // Without this the window would stay up after a failed copy. The error goes on to
        // OfferLeftovers, which reports a FileError.
        pf.Hide();
        throw;
    }
    pf.Hide();
    // Closed before RemoveLeftover, as Windows can refuse to delete a file that is still open.
    in->Close();
    // The flag is cleared so that the next operation does not start out as cancelled. Returning
    // here skips the Commit and the removal, so the leftover can be offered again.
    if (pf.Break) {
        pf.Break = false;
        return false;
    }
    // The order matters: until the Commit succeeds, the leftover is what holds the complete new
    // version. If Commit throws, the removal is not reached.
    out.Commit();
    files::RemoveLeftover(leftover);
    return true;
}

}  // namespace

bool OfferLeftovers(App& app, const std::vector<std::string>& targets) {
    const std::vector<files::Leftover> found = files::FindLeftovers(targets);
    std::string removed;
    for (const files::Leftover& l : found) {
        // A file that could not be removed is left out of the notice, which tells of removed ones.
        if (!l.complete && files::RemoveLeftover(l)) removed += "\r\n" + l.path;
    }
    if (!removed.empty()) {
        app.ui.MsgBox("An earlier run of Vantrope was interrupted while it wrote a new file. The "
                      "unfinished file it left was removed; the file it was to replace was not "
                      "changed:" +
                          removed,
                      forms::vbOKOnly | forms::vbInformation, kTitle);
    }
    std::vector<files::Leftover> complete;
    for (const files::Leftover& l : found)
        if (l.complete) complete.push_back(l);
    // Once the program has ended no question is put, and the complete versions stay on disk.
    if (complete.empty() || app.ended()) return false;
    // One question for them all: a killed split may have left many parts.
    std::string question;
    if (complete.size() == 1) {
        const files::Leftover& l = complete.front();
        question = "An earlier run of Vantrope was interrupted after it had written the complete "
                   "new version of\r\n" +
                   l.target + "\r\nThat version (" + convert::DottedNumber(l.size) +
                   " bytes) is kept in\r\n" + l.path +
                   "\r\n\r\nOK restores it over the file (the file as it is now is replaced). "
                   "Cancel keeps the file as it is and removes the kept version.";
    } else {
        // Keeps the box short: of 8 files, five are named and "and 3 more" follows.
        constexpr std::size_t kNamed = 5;
        question = "An earlier run of Vantrope was interrupted after it had written the complete "
                   "new versions of " +
                   std::to_string(complete.size()) + " files:";
        for (std::size_t i = 0; i < std::min(kNamed, complete.size()); ++i)
            question += "\r\n" + complete[i].target + " (kept in " +
                        files::NameOfPath(complete[i].path) + ")";
        if (complete.size() > kNamed)
            question += "\r\nand " + std::to_string(complete.size() - kNamed) + " more";
        question += "\r\n\r\nOK restores them over the files (the files as they are now are "
                    "replaced). Cancel keeps the files as they are and removes the kept versions.";
    }
    // Any answer but OK counts as Cancel and so removes the kept versions.
    const bool restore =
        app.ui.MsgBox(question, forms::vbOKCancel | forms::vbQuestion, kTitle) == forms::vbOK;
    // Stays true once one file was restored, even if a later one fails or is cancelled.
    bool restored = false;
    std::string failed;
    for (const files::Leftover& l : complete) {
        if (!restore) {
            if (!files::RemoveLeftover(l)) failed += "\r\n" + l.path;
            continue;
        }
        // The try stands inside the loop, so a file that fails is reported and the next one still
        // gets its turn.
        try {
            if (!Restore(app, l)) break;  // cancelled: the rest stay for next time
            restored = true;
        } catch (const files::FileError& e) {
            app.ui.MsgBox(std::string(e.what()) + "\r\nThe file was not restored; the kept version "
                                                   "stays in\r\n" + l.path,
                          forms::vbOKOnly | forms::vbExclamation, kTitle);
        }
    }
    if (!failed.empty()) {
        app.ui.MsgBox("The kept versions could not be removed:" + failed,
                      forms::vbOKOnly | forms::vbExclamation, kTitle);
    }
    return restored;
}

}  // namespace vt::transfer
