/*
 * Finds the leftovers of the given targets, sorts them into unfinished, complete and foreign ones,
 * and deals with each group in its own way. Both entry points share Sorted and ForeignNotice:
 * OfferLeftovers asks in the editor and can restore, while LeftoversStopCommand only reports
 * complete versions and tells its caller to stop. A restore copies the leftover into a file
 * replacement and removes the leftover only after the commit. A mixed leftover, whose file is
 * partly overwritten, is removed by nothing but a successful restore.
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
    // A long operation is begun only when none is running; the optional holds it until the
    // function returns, or stays empty when the caller is already inside one.
    std::optional<App::LongOperation> busy;
    if (!app.busy()) busy.emplace(app);
    // The copy goes into the replacement's own output; the target gets the content at Commit
    // below, so a Cancel or a read error comes before that.
    files::FileReplacement out(leftover.target, leftover.size);
    auto in = files::ByteStream::OpenTextFile(leftover.path);
    pf.setCaption("Restoring file " + files::NameOfPath(leftover.target));
    pf.Lab.setCaption("Restoring from " + files::NameOfPath(leftover.path));
    pf.Bar.setValue(0);
    pf.Show();
    try {
        CopyBytes(*in, out.Out(), leftover.size, pf, app.ui);
    } catch (...) {
        // The progress window must be gone before OfferLeftovers catches the error and shows its
        // message.
        pf.Hide();
        throw;
    }
    pf.Hide();
    // Closed before RemoveLeftover, since Windows normally refuses to delete a file that is still
    // open.
    in->Close();
    if (pf.Break) {
        // Break is shared through the one progress window; left set, it would cancel the next
        // operation that uses it.
        pf.Break = false;
        return false;
    }
    // The order matters: until Commit has returned, the leftover may be the only whole copy. When
    // Commit throws, the removal is not reached and the version can be offered again.
    out.Commit();
    files::RemoveLeftover(leftover);
    return true;
}

}  // namespace

namespace {

/// The leftovers of targets, sorted by what is done with them.
struct Found {
    std::vector<files::Leftover> unfinished, complete, foreign;
};

Found Sorted(const std::vector<std::string>& targets) {
    Found found;
    for (const files::Leftover& l : files::FindLeftovers(targets)) {
        // Foreign is tested first, so another user's leftover lands here whether complete or not
        // and is never removed or offered.
        if (l.foreign) {
            found.foreign.push_back(l);
        } else if (l.complete) {
            found.complete.push_back(l);
        } else {
            found.unfinished.push_back(l);
        }
    }
    return found;
}

/// Removes the unfinished ones; the list of those removed, a line each.
std::string RemoveUnfinished(const std::vector<files::Leftover>& unfinished) {
    // A leftover that could not be removed is left out of the list, so the notice names only files
    // that are really gone.
    std::string removed;
    for (const files::Leftover& l : unfinished)
        if (files::RemoveLeftover(l)) removed += "\r\n" + l.path;
    return removed;
}

std::string ForeignNotice(const std::vector<files::Leftover>& foreign) {
    const bool one = foreign.size() == 1;
    std::string notice = std::string("An interrupted run of Vantrope by another user left ") +
                         (one ? "a file beside the file. It is that user's and was"
                              : "files beside the file. They are that user's and were") +
                         " not touched; that user (or an administrator) can open the file to "
                         "restore or remove " +
                         (one ? "it:" : "them:");
    for (const files::Leftover& l : foreign)
        notice +=
            "\r\n" + l.path +
            (l.complete ? " (a complete new version of " : " (an unfinished new version of ") +
            l.target + ")";
    return notice;
}

// Needs at least one entry. A single leftover gets a text of its own, with size and full path;
// several share one list, where each is shown by target and file name.
std::string Question(const std::vector<files::Leftover>& complete) {
    if (complete.size() == 1) {
        const files::Leftover& l = complete.front();
        const std::string kept =
            " (" + convert::DottedNumber(l.size) + " bytes) is kept in\r\n" + l.path;
        // For a mixed file Cancel means something else: the kept version stays, which matches the
        // test on mixed in OfferLeftovers.
        if (l.mixed) {
            return "An earlier run of Vantrope was interrupted while it copied the complete new "
                   "version of\r\n" +
                   l.target +
                   "\r\ninto the file: the file was partly overwritten, and it can only be brought "
                   "back by restoring that version. That version" +
                   kept +
                   "\r\n\r\nOK restores it over the file. Cancel leaves the file and the kept "
                   "version as they are; the kept version is offered again when the file is "
                   "next opened.";
        }
        return "An earlier run of Vantrope was interrupted after it had written the complete "
               "new version of\r\n" +
               l.target + "\r\nThat version" + kept +
               "\r\n\r\nOK restores it over the file (the file as it is now is replaced). "
               "Cancel keeps the file as it is and removes the kept version.";
    }
    constexpr std::size_t kNamed = 5;
    std::string question =
        "An earlier run of Vantrope was interrupted after it had written the "
        "complete new versions of " +
        std::to_string(complete.size()) + " files:";
    bool mixed = false;
    // The loop runs past the named ones on purpose, to learn whether any is mixed. With 7 files,
    // five are named and "and 2 more" follows, yet a mixed seventh still changes the closing
    // sentence.
    for (std::size_t i = 0; i < complete.size(); ++i) {
        mixed = mixed || complete[i].mixed;
        if (i >= kNamed) continue;
        question += "\r\n" + complete[i].target + " (" +
                    (complete[i].mixed ? "partly overwritten; " : "") + "kept in " +
                    files::NameOfPath(complete[i].path) + ")";
    }
    if (complete.size() > kNamed)
        question += "\r\nand " + std::to_string(complete.size() - kNamed) + " more";
    question +=
        "\r\n\r\nOK restores them over the files (the files as they are now are "
        "replaced). Cancel keeps the files as they are and removes the kept versions";
    question += mixed ? ", except those of the files that were partly overwritten, which can only "
                        "be brought back by restoring them: they are offered again when the "
                        "files are next opened."
                      : ".";
    return question;
}

}  // namespace

bool OfferLeftovers(App& app, const std::vector<std::string>& targets) {
    // The command line asks nothing and removes no complete version: its verbs check
    // the names they read and write with LeftoversStopCommand before they begin.
    if (app.batch) return false;
    const Found found = Sorted(targets);
    // With nothing removed the string is empty and no notice is shown.
    if (const std::string removed = RemoveUnfinished(found.unfinished); !removed.empty()) {
        app.ui.MsgBox("An earlier run of Vantrope was interrupted while it wrote a new file. The "
                      "unfinished file it left was removed; the file it was to replace was not "
                      "changed:" +
                          removed,
                      forms::vbOKOnly | forms::vbInformation, kTitle);
    }
    // The program can be ended while a message box is open, so ended() is asked again before the
    // next one.
    if (!found.foreign.empty() && !app.ended())
        app.ui.MsgBox(ForeignNotice(found.foreign), forms::vbOKOnly | forms::vbInformation, kTitle);
    const std::vector<files::Leftover>& complete = found.complete;
    if (complete.empty() || app.ended()) return false;
    // One question for them all: a killed split may have left many parts.
    const bool restore = app.ui.MsgBox(Question(complete), forms::vbOKCancel | forms::vbQuestion,
                                       kTitle) == forms::vbOK;
    // Becomes true with the first file restored and stays so, even when a later one is cancelled
    // or fails, because the caller must learn that a file on disk has changed.
    bool restored = false;
    std::string failed;
    for (const files::Leftover& l : complete) {
        if (!restore) {
            // The only whole copy of a mixed file stays until it is restored.
            if (!l.mixed && !files::RemoveLeftover(l)) failed += "\r\n" + l.path;
            continue;
        }
        // The try is inside the loop: a file that fails is reported and the next one is still
        // tried, whereas a Cancel ends the loop.
        try {
            if (!Restore(app, l)) break;  // cancelled: the rest stay for next time
            restored = true;
        } catch (const files::FileError& e) {
            app.ui.MsgBox(std::string(e.what()) + "\r\nThe file was not restored; the kept version "
                                                   "stays in\r\n" + l.path,
                          forms::vbOKOnly | forms::vbExclamation, kTitle);
        }
    }
    // Filled only after the answer Cancel, with the versions whose removal failed; they are
    // reported together.
    if (!failed.empty()) {
        app.ui.MsgBox("The kept versions could not be removed:" + failed,
                      forms::vbOKOnly | forms::vbExclamation, kTitle);
    }
    return restored;
}

bool LeftoversStopCommand(App& app, const std::vector<std::string>& targets) {
    // Unlike OfferLeftovers this asks nothing, so it can run without anyone to answer.
    const Found found = Sorted(targets);
    for (const files::Leftover& l : found.unfinished) {
        // A line is written only when the removal worked; a failed one does not stop the command.
        if (files::RemoveLeftover(l))
            app.ui.MsgBox("vantrope: removed " + l.path +
                          ", an unfinished file an interrupted run of Vantrope left; " + l.target +
                          " was not changed by it.");
    }
    if (!found.foreign.empty()) app.ui.MsgBox("vantrope: " + ForeignNotice(found.foreign));
    for (const files::Leftover& l : found.complete) {
        app.ui.MsgBox(
            "vantrope: an earlier run of Vantrope was interrupted " +
            std::string(l.mixed ? "while it copied the complete new version of " + l.target +
                                      " into it (the file was partly "
                                      "overwritten)"
                                : "after it had written the complete new version of " + l.target) +
            "; that version is kept in " + l.path +
            ". Nothing was written. Opening the file in the editor offers to restore it.");
    }
    // Only complete versions stop the command. Unfinished and foreign ones are reported, but the
    // verb may go on.
    return !found.complete.empty();
}

}  // namespace vt::transfer
