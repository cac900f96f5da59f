// Making a file the open file, files dropped on the main window, and how the editor
// keeps to the file on disk: a file changed by another program is noticed before
// any command writes it and then shown as it now is; a file that may only be read
// is shown and never written.

#include "app/app.h"
#include "convert/convert.h"
#include "convert/paths.h"
#include "files/background_release.h"
#include "files/file_error.h"
#include "files/file_system.h"
#include "navigation/position.h"
#include "transfer/leftover_offer.h"

namespace vt {

namespace {

constexpr const char* kReadOnlyMessage =
    "The file is read-only: it can be viewed, but not changed.";

}  // namespace

void MainWindow::OpenFile(const std::string& path) {
    const bool keepHistory = std::exchange(keepHistory_, false);
    // Open the new file completely before letting go of the old one, so that a file
    // that cannot be opened leaves the open file open and shown.
    // Read only while viewing: a program being viewed can still run, and nothing
    // counts as a write to the file. Edit-mode Save opens it for writing itself.
    files::DataFile file;
    file.OpenForReading(path);
    const files::FileIdentity identity = file.Identity();
    // A device is never written, whoever may write it.
    const bool readOnly = identity.isDevice || !files::MayWrite(path);
    const std::int64_t length = file.Length();
    // Only a length past 2^63 - 1 cannot be held; the system reports one as negative.
    if (length < 0)
        throw files::FileError(
            "The file is larger than 9223372036854775807 bytes, the largest size "
            "Vantrope can open:\r\n" +
            path);
    auto stream = files::ByteStream::OpenTextFile(path);

    NSearch = true;
    // The history of the old file never applies to this one.
    if (!keepHistory) st.UndoHistory.Clear();
    st.FileName = path;
    st.FileLength = length;
    st.OpenIdentity = identity;
    st.ReadOnly = readOnly;
    // The stream always follows the file, so no later read can come from the old one.
    // The old handles close apart: the last one of a replaced file frees its blocks.
    files::ReleaseInBackground(std::exchange(st.DataFile, std::move(file)),
                               std::exchange(st.ReadStream, std::move(stream)));
    // Text typed for the old file is not applied to this one, and its hit is not here:
    // the refresh that follows must show the new file whatever was pending.
    st.InputPending = false;
    hit_ = {};

    // An empty file gets positions, marks and a thumb of its own too, so that the
    // window shows it rather than what was left of the previous file.
    st.ShowStart = 0;
    st.MarkStart = 0;
    st.MarkEnd = std::max<std::int64_t>(0, length - 1);
    fitLayoutToLength();
    fitThumbToFile();
    updateUndoMenu();
    if (length > 0) setVisible(true);
}

void MainWindow::fitThumbToFile() {
    const navigation::Thumb thumb = navigation::ThumbFor(st.FileLength, VSBack.scaleHeight());
    VSMax = thumb.travel;
    DScroll = thumb.perByte;
    st.ScrollStep = 0;
    VSB.move(0, 0, VSBack.scaleWidth(), thumb.height);
}

std::string MainWindow::changeOnDisk() const {
    const std::optional<files::FileIdentity> now = files::IdentityOf(st.FileName);
    if (!now) return "The file can no longer be found on disk";
    if (files::Unchanged(st.OpenIdentity, *now)) return {};
    if (files::OnlyStatusChanged(st.OpenIdentity, *now)) {
        // Its permissions made it read-only meanwhile: the commands' read-only check
        // says so in its words.
        if (now->mode != st.OpenIdentity.mode && !st.ReadOnly && !files::MayWrite(st.FileName))
            return {};
        return files::kStatusChanged;
    }
    std::string what = "The file was changed on disk since it was opened";
    if (!files::SameFile(st.OpenIdentity, *now)) {
        what += " (another file now has its name)";
    } else if (now->size != st.FileLength) {
        what += ": it now holds " + convert::DottedNumber(now->size) + " bytes instead of " +
                convert::DottedNumber(st.FileLength);
    }
    return what;
}

std::string MainWindow::fileChangedOnDisk() const {
    const std::string change = changeOnDisk();
    if (change.empty()) return {};
    return change + ". Open it again to work on it:\r\n" + st.FileName;
}

bool MainWindow::refuseChangedFile(const std::string& refused) {
    const std::string change = changeOnDisk();
    if (change.empty()) return false;
    const bool shown = showFileAsItNowIs();
    ui().MsgBox(change + ". " + refused +
                    (shown ? "; the file is shown as it now is:\r\n" : ":\r\n") + st.FileName,
                forms::vbOKOnly, "Vantrope");
    return true;
}

bool MainWindow::refuseReadOnly() {
    if (st.FileName.empty()) return false;
    if (!st.ReadOnly && !files::MayWrite(st.FileName)) {
        // Made read-only since it was opened (its permissions, a remount): the file is
        // no longer the user's to change.
        const std::optional<files::FileIdentity> now = files::IdentityOf(st.FileName);
        if (now && files::SameFile(*now, st.OpenIdentity)) {
            st.ReadOnly = true;
            setCaption(TitleLine());
        }
    }
    if (!st.ReadOnly) return false;
    ui().MsgBox(st.OpenIdentity.isDevice
                    ? "The device " + st.FileName +
                          " is opened read-only: it can be viewed, but not changed."
                    : std::string(kReadOnlyMessage) + "\r\n" + st.FileName,
                forms::vbOKOnly, "Vantrope");
    return true;
}

bool MainWindow::showFileAsItNowIs() {
    const std::int64_t showStart = st.ShowStart, markStart = st.MarkStart, markEnd = st.MarkEnd;
    bool reopened = true;
    try {
        OpenFile(st.FileName);
    } catch (const files::FileError&) {
        // Gone, or no longer a file: the open file stays, as long as it now is.
        reopened = false;
        NSearch = true;
        try {
            st.FileLength = std::max<std::int64_t>(0, st.DataFile.Length());
        } catch (const files::FileError&) {
        }
        if (st.FileLength > 0) fitThumbToFile();
    }
    // The refresh bounds the Show Window; the marks keep inside the file and ordered.
    st.ShowStart = showStart;
    st.MarkEnd = std::clamp<std::int64_t>(markEnd, std::min<std::int64_t>(1, st.FileLength - 1),
                                          std::max<std::int64_t>(0, st.FileLength - 1));
    st.MarkStart =
        std::clamp<std::int64_t>(markStart, 0, std::max<std::int64_t>(0, st.MarkEnd - 1));
    return reopened;
}

bool MainWindow::TryOpenFile(const std::string& path) {
    try {
        OpenFile(path);
        // A run killed while it rewrote this file may have left its work beside it.
        if (transfer::OfferLeftovers(app, {st.FileName})) OpenFile(st.FileName);
        return true;
    } catch (const files::FileError& e) {
        ui().MsgBox(e.what(), forms::vbOKOnly | forms::vbExclamation, "Vantrope");
        return false;
    }
}

void MainWindow::Form_OLEDragDrop(const std::vector<std::string>& files) {
    if (app.refuseWhileBusy()) return;
    const std::string& first = files.front();
    if (!TryOpenFile(first)) return;
    // The dialogs keep their folder for a device: its own (/dev) holds no files to save.
    std::string folder = st.OpenIdentity.isDevice ? std::string() : convert::LongFolderOf(first);
    if (!folder.empty()) st.CurrentDir = folder;
    RefreshShowWindow();
}

}  // namespace vt
