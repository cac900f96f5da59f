#include "transfer/leftover_offer.h"

#include <optional>

#include "app/app.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "files/file_replacement.h"
#include "files/file_system.h"
#include "files/leftovers.h"
#include "transfer/byte_range.h"

namespace vt::transfer {

namespace {

/// Puts the leftover's content in place of its file; false when cancelled.
bool Restore(App& app, const files::Leftover& leftover) {
    Progform& pf = app.progform;
    std::optional<App::LongOperation> busy;
    if (!app.busy()) busy.emplace(app);
    files::FileReplacement out(leftover.target, leftover.size);
    auto in = files::ByteStream::OpenTextFile(leftover.path);
    pf.setCaption("Restoring file " + files::NameOfPath(leftover.target));
    pf.Lab.setCaption("Restoring from " + files::NameOfPath(leftover.path));
    pf.Bar.setValue(0);
    pf.Show();
    try {
        CopyBytes(*in, out.Out(), leftover.size, pf, app.ui);
    } catch (...) {
        pf.Hide();
        throw;
    }
    pf.Hide();
    in->Close();
    if (pf.Break) {
        pf.Break = false;
        return false;
    }
    out.Commit();
    files::RemoveLeftover(leftover);
    return true;
}

}  // namespace

bool OfferLeftovers(App& app, const std::vector<std::string>& targets) {
    const std::vector<files::Leftover> found = files::FindLeftovers(targets);
    std::string removed;
    for (const files::Leftover& l : found) {
        if (!l.complete && files::RemoveLeftover(l)) removed += "\r\n" + l.path;
    }
    if (!removed.empty()) {
        app.ui.MsgBox("An earlier run of Vantrope was interrupted while it wrote a new file. The "
                      "unfinished file it left was removed; the file it was to replace was not "
                      "changed:" +
                          removed,
                      forms::vbOKOnly | forms::vbInformation, kTitle);
    }
    bool restored = false;
    for (const files::Leftover& l : found) {
        if (!l.complete || app.ended()) continue;
        const std::string question =
            "An earlier run of Vantrope was interrupted after it had written the complete new "
            "version of\r\n" +
            l.target + "\r\nThat version (" + convert::DottedNumber(l.size) +
            " bytes) is kept in\r\n" + l.path +
            "\r\n\r\nOK restores it over the file (the file as it is now is replaced). Cancel "
            "keeps the file as it is and removes the kept version.";
        if (app.ui.MsgBox(question, forms::vbOKCancel | forms::vbQuestion, kTitle) != forms::vbOK) {
            if (!files::RemoveLeftover(l)) {
                app.ui.MsgBox("The kept version could not be removed:\r\n" + l.path,
                              forms::vbOKOnly | forms::vbExclamation, kTitle);
            }
            continue;
        }
        try {
            restored = Restore(app, l) || restored;
        } catch (const files::FileError& e) {
            app.ui.MsgBox(std::string(e.what()) + "\r\nThe file was not restored; the kept version "
                                                   "stays in\r\n" + l.path,
                          forms::vbOKOnly | forms::vbExclamation, kTitle);
        }
    }
    return restored;
}

}  // namespace vt::transfer
