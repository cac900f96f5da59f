// The range save.
//
// 1. Refuse before anything is written (SaveRefusal); the replacement service then
//    checks the free space and creates the new file beside the target.
// 2. Under the progress window, a stream of our own on the open file skips to the
//    first byte (Lab tells so while it seeks) and the range is copied into the new
//    file in blocks, with Cancel after each one.
// 3. Cancel abandons the new file. Otherwise the open file is checked once more, so a
//    copy of bytes another program changed meanwhile is never put in place, and the
//    new file replaces the target.

#include "transfer/save_range.h"

#include <algorithm>

#include "app/app.h"
#include "convert/convert.h"
#include "files/fail.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_system.h"
#include "transfer/byte_range.h"

namespace vt::transfer {

namespace {

SaveResult Cancelled() {
    SaveResult result;
    result.cancelled = true;
    return result;
}

/// Hides the progress window however the save ends.
struct ShownWhileSaving {
    Progform& pf;
    ~ShownWhileSaving() { pf.Hide(); }
};

}  // namespace

std::int64_t SavedLength(const EditorState& st, std::int64_t first, std::int64_t last) {
    // Marks always lie in the file; an empty file has none to save.
    const std::int64_t start = std::clamp<std::int64_t>(first, 0, st.FileLength);
    return std::max<std::int64_t>(0, std::min(last, st.FileLength - 1) - start + 1);
}

std::string SaveRefusal(const App& app, const std::string& target, std::int64_t length,
                        std::int64_t start) {
    const EditorState& st = app.st;
    if (st.FileName.empty()) return "No file is open, so there is nothing to save.";
    const std::optional<files::FileIdentity> id = files::IdentityOf(target);
    if (id && files::SameFile(*id, st.OpenIdentity)) {
        return "This is the file being edited (under this or another name), so it cannot be "
               "saved onto itself. Choose another name:\r\n" +
               target;
    }
    if (files::IsDirectory(target))
        return "Cannot save the file: " + target + ": it is a folder. Choose another name.";
    if (id && id->isDevice) {
        return "Cannot save the file: " + target +
               ": it is a device, which Vantrope opens read-only. Choose another name.";
    }
    if (id && !id->isFile) {
        return "Cannot save the file: " + target +
               ": it is not a regular file. Choose another name.";
    }
    // A copy of bytes another program changed would not be what the editor shows.
    if (std::string changed = app.f.fileChangedOnDisk(); !changed.empty()) return changed;
    try {
        files::FileReplacement::Check(target, length, std::nullopt,
                                      {.allocates = files::DataBytesIn(st.FileName, start, start + length)});
    } catch (const files::FileError& e) {
        return e.what();
    }
    return {};
}

SaveResult SaveRange(App& app, const std::string& target, std::optional<std::int64_t> first,
                     std::optional<std::int64_t> last) {
    EditorState& st = app.st;
    Progform& pf = app.progform;
    forms::UiServices& ui = app.ui;
    const std::int64_t from = first.value_or(0);
    const std::int64_t to = last.value_or(st.FileLength - 1);

    const std::int64_t start = std::clamp<std::int64_t>(from, 0, st.FileLength);
    const std::int64_t count = SavedLength(st, from, to);
    if (std::string refused = SaveRefusal(app, target, count, start); !refused.empty())
        throw files::FileError(refused);

    const App::LongOperation busy(app);
    files::FileReplacement replacement(target, count, std::nullopt,
                                       {.allocates = files::DataBytesIn(st.FileName, start, start + count)});

    pf.setCaption("Saving to file " + files::NameOfPath(target));
    pf.Lab.setCaption("Saving from " + convert::SpacedNumber(from) + " to " +
                      convert::SpacedNumber(to));
    pf.Bar.setValue(0);
    const ShownWhileSaving shown{pf};
    pf.Show();
    ui.DoEvents();
    if (pf.Break) return Cancelled();

    auto in = files::ByteStream::OpenTextFile(st.FileName);
    SkipBytesUnderLabel(*in, start, pf, ui);
    CopyBytes(*in, replacement.Out(), count, pf, ui);
    in->Close();
    if (pf.Break) return Cancelled();  // the new file goes with the replacement

    if (std::string changed = app.f.fileChangedOnDisk(); !changed.empty())
        throw files::FileError(changed);
    const files::FileReplacement::Result done = replacement.Commit();
    return {.cancelled = false, .outcome = done.outcome, .path = done.path};
}

}  // namespace vt::transfer
