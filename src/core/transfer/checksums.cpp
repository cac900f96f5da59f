// The Checksums window.
//
// 1. The range options and the value rows are tables: the layout, the clearing and
//    the copying go over them, so a range is one entry and one button.
// 2. Compute checks the open file is as it was opened, reads the range once under the
//    progress window (transfer::RangeChecksums) and checks the file again before the
//    values are shown, so they always describe the bytes on screen.

#include "transfer/checksums.h"

#include "app/app.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "files/file_system.h"
#include "transfer/range_checksums.h"

namespace vt {

using namespace forms;

namespace {
constexpr const char* kTitle = "Vantrope";
constexpr double kMargin = 240, kRowHeight = 480, kBoxLeft = 1320, kBoxWidth = 16200;
}  // namespace

Checksums::Checksums(App& a) : Window(a.ui, "Checksums", "Checksums"), app(a) {
    // The range functions read app.st when Compute runs, not now, so they follow marks set and
    // files opened after the window was built. The first entry is the default in ShowChecksums and
    // Compute_Click.
    ranges_ = {
        {&ChunkRange,
         [this] {
             // MarkStart and MarkEnd are both included, hence the + 1: marks 10 and 19 give 10
             // bytes. An empty file needs its own case, as equal marks would still give a length
             // of 1.
             const EditorState& st = app.st;
             return Range{st.MarkStart, st.FileLength == 0 ? 0 : st.MarkEnd - st.MarkStart + 1};
         }},
        {&FileRange, [this] { return Range{0, app.st.FileLength}; }},
    };
    // Compute_Click pairs row i with value i of the result, so this order must match the order of
    // the digests in RangeChecksums.
    rows_ = {{&Crc32Label, &Crc32, &CopyCrc32},
             {&Md5Label, &Md5, &CopyMd5},
             {&Sha1Label, &Sha1, &CopySha1},
             {&Sha256Label, &Sha256, &CopySha256},
             {&Sha512Label, &Sha512, &CopySha512}};

    double x = kMargin;
    for (RangeOption& option : ranges_) {
        add(*option.button);
        option.button->move(x, kMargin, 1800, 315);
        x += 1920;
    }
    add(Compute);
    Compute.move(x, kMargin - 30, 1215, 375);
    Compute.isDefault = true;
    Compute.setToolTipText("Compute the five checksums of the chosen bytes in one read");
    Compute.Click = [this] { Compute_Click(); };
    add(Over);
    Over.move(kMargin, 780, kBoxLeft + kBoxWidth + 960 - kMargin, 315);
    double y = 1260;
    for (ValueRow& row : rows_) {
        add(*row.label);
        add(*row.box);
        add(*row.copy);
        row.label->move(kMargin, y + 30, kBoxLeft - kMargin - 60, 285);
        row.box->move(kBoxLeft, y, kBoxWidth, 315);
        row.box->locked = true;
        row.copy->move(kBoxLeft + kBoxWidth + 120, y - 15, 840, 345);
        row.copy->setToolTipText("Put the " + row.label->caption() + " value on the clipboard");
        row.copy->setEnabled(false);
        // The handler outlives this loop. It holds a reference to the TextBox member itself, which
        // lives as long as the window, and not to the loop's row.
        TextBox& box = *row.box;
        row.copy->Click = [this, &box] { copyValue(box); };
        y += kRowHeight;
    }
    // Five rows take y from 1260 to 3660, so the height is 3660 + 240 + 690 = 4590; another row in
    // the table makes the window taller by kRowHeight.
    move(0, 0, kBoxLeft + kBoxWidth + 960 + kMargin, y + kMargin + 690);
}

void Checksums::ShowChecksums() {
    // A choice made earlier is kept; the first range is set only when no button is.
    bool chosen = false;
    for (const RangeOption& option : ranges_) chosen = chosen || option.button->value();
    if (!chosen) ranges_.front().button->setValue(true);
    Show();
}

void Checksums::clearValues() {
    for (ValueRow& row : rows_) {
        row.box->setText("");
        row.copy->setEnabled(false);
    }
    Over.setCaption("");
}

void Checksums::copyValue(const TextBox& box) {
    // An empty box leaves the clipboard as it was.
    if (!box.text().empty()) app.ui.SetClipboardText(box.text());
}

void Checksums::Compute_Click() {
    if (app.refuseWhileBusy()) return;
    EditorState& st = app.st;
    if (st.FileName.empty()) {
        app.ui.MsgBox("No file is open: open a file to compute its checksums.", vbOKOnly, kTitle);
        return;
    }
    const RangeOption* chosen = &ranges_.front();
    for (const RangeOption& option : ranges_)
        if (option.button->value()) chosen = &option;
    // The old values go before the checks and the read, so no return below leaves them standing
    // beside a newly chosen range.
    clearValues();
    if (app.f.refuseChangedFile("No checksum was computed")) {
        app.f.RefreshShowWindow();
        return;
    }
    // Taken once, before the first DoEvents: the caption and the read then use the same numbers
    // even if the marks move while events run.
    const Range range = chosen->range();
    const std::string name = files::NameOfPath(st.FileName);
    // The last offset is included: start 100 and length 50 give "Bytes 100 to 149 (50 bytes)".
    // Length 0 has wording of its own, since its last offset would lie before its first.
    const std::string what =
        range.length == 0
            ? "No bytes of " + name
            : "Bytes " + convert::DottedNumber(range.start) + " to " +
                  convert::DottedNumber(range.start + range.length - 1) + " (" +
                  convert::DottedNumber(range.length) + (range.length == 1 ? " byte" : " bytes") +
                  ") of " + name;

    Progform& pf = app.progform;
    std::optional<std::vector<std::string>> values;
    std::string failure;
    {
        // This block ends the LongOperation before a message box or the values are shown. Catching
        // FileError inside it lets a failed read reach pf.Hide() too.
        const App::LongOperation busy(app);
        pf.setCaption("Computing checksums");
        pf.Lab.setCaption(what);
        pf.Bar.setValue(0);
        pf.Show();
        app.ui.DoEvents();
        try {
            values = transfer::RangeChecksums(st.FileName, range.start, range.length, pf, app.ui);
        } catch (const files::FileError& e) {
            failure = e.what();
        }
        pf.Hide();
    }
    // Break is read before it is cleared. Left set, it would make the next command's transfer
    // primitives return without doing anything.
    const bool stopped = pf.Break;
    pf.Break = false;
    if (app.ended()) return;
    // A failure is told before a cancel, so a read that failed after Cancel was pressed still
    // gives its reason.
    if (!failure.empty()) {
        app.ui.MsgBox(failure + "\r\nNo checksum was computed.", vbOKOnly | vbExclamation, kTitle);
        return;
    }
    if (stopped || !values) {
        app.ui.MsgBox("Checksums aborted", vbOKOnly, kTitle);
        return;
    }
    // Bytes another program wrote meanwhile would give values of neither version.
    if (app.f.refuseChangedFile("No checksum is shown")) {
        app.f.RefreshShowWindow();
        return;
    }
    // Only here, after both file checks and a full read, do the Copy buttons become usable.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].box->setText((*values)[i]);
        rows_[i].copy->setEnabled(true);
    }
    Over.setCaption(what);
}

}  // namespace vt
