// Making a file the open file, and files dropped on the main window.

#include "app/app.h"
#include "convert/convert.h"
#include "convert/paths.h"
#include "files/background_release.h"
#include "files/file_error.h"
#include "files/file_system.h"

namespace vt {

void MainWindow::OpenFile(const std::string& path) {
    // Open the new file completely before letting go of the old one, so that a file
    // that cannot be opened leaves the open file open and shown.
    files::DataFile file;
    file.Open(path);
    const std::int64_t length = file.Length();
    if (length > kMaxFileLength)
        throw files::FileError(
            "The file is larger than 2147483647 bytes, the largest size "
            "Vantrope can open:\r\n" +
            path);
    auto stream = files::ByteStream::OpenTextFile(path);
    const files::FileIdentity identity = file.Identity();

    NSearch = true;
    st.FileName = path;
    st.FileLength = length;
    st.OpenIdentity = identity;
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
    const double h = VSBack.scaleHeight();
    const double share = length > 0 ? h * 512.0 / static_cast<double>(length) : h;
    const double thumb = std::max(200.0, std::min(h, share));
    VSMax = h - thumb;
    DScroll = std::max(0.1, VSMax) / std::max(0.1, static_cast<double>(length - kShowBytes));
    st.ScrollStep = 0;
    VSB.move(0, 0, VSBack.scaleWidth(), thumb);
    if (length > 0) setVisible(true);
}

std::string MainWindow::fileChangedOnDisk() const {
    const std::optional<files::FileIdentity> now = files::IdentityOf(st.FileName);
    if (!now) return "The file can no longer be found on disk:\r\n" + st.FileName;
    if (files::Unchanged(st.OpenIdentity, *now)) return {};
    std::string what = "The file was changed on disk since it was opened";
    if (!files::SameFile(st.OpenIdentity, *now)) {
        what += " (another file now has its name)";
    } else if (now->size != st.FileLength) {
        what += ": it now holds " + convert::DottedNumber(now->size) + " bytes instead of " +
                convert::DottedNumber(st.FileLength);
    }
    return what + ". Open it again to work on it:\r\n" + st.FileName;
}

bool MainWindow::TryOpenFile(const std::string& path) {
    try {
        OpenFile(path);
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
    std::string folder = convert::LongFolderOf(first);
    if (!folder.empty()) st.CurrentDir = folder;
    RefreshShowWindow();
}

}  // namespace vt
