// The Checksums window in the real program: chosen from the Tools menu, a range
// picked with its option buttons, Compute under the real progress window, the values
// in read-only boxes, and Copy onto the system clipboard.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "qt/checksums_look.h"
#include "transfer/digests.h"
#include "window_with_progress.h"

namespace vt::qt {
namespace {

using namespace vt::qt::test;

// Shows the checksum form in real widgets and compares its values with digests taken directly from
// the bytes in memory. The fixture adds a host for the form to the inherited app and main window.
// The test sets the marks, opens the form through its menu action, then computes over the whole
// file and again over the marks.
struct ChecksumsQt : WindowWithProgress {
    std::unique_ptr<FormHost> window;
    ChecksumsQt() {
        window = std::make_unique<FormHost>(app->checksums);
        applyChecksumsLook(*window, app->checksums, host->topLevel());
    }
    ~ChecksumsQt() override { window.reset(); }
    template <class W>
    W* in(const forms::Control& c) {
        // Pending updates go out first, so the widget is read in its current state; a widget of
        // another class than W gives null.
        window->flushPending();
        return qobject_cast<W*>(window->widgetFor(c));
    }
};

TEST_F(ChecksumsQt, ToolsChecksumsComputesTheChosenRangeAndCopiesAValue) {
    startOn(3 << 20);
    st().MarkStart = 10;
    // Both marks are inclusive: 10 to 19 is 19 - 10 + 1 = 10 bytes.
    st().MarkEnd = 19;
    f().RefreshShowWindow();
    host->actionFor(f().menuchecksums)->trigger();
    ASSERT_TRUE(window->topLevel()->isVisible());
    Checksums& c = app->checksums;
    auto* chunk = in<QAbstractButton>(c.ChunkRange);
    auto* whole = in<QAbstractButton>(c.FileRange);
    ASSERT_TRUE(chunk && whole);
    EXPECT_TRUE(chunk->isChecked());
    EXPECT_EQ(whole->text(), "Whole file");
    whole->click();
    in<QAbstractButton>(c.Compute)->click();

    const auto sha = transfer::Digest::Make(transfer::DigestKind::Sha512);
    sha->update(original.data(), original.size());
    auto* box = in<QLineEdit>(c.Sha512);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text().toStdString(), sha->finish());
    EXPECT_TRUE(box->isReadOnly());
    auto* copy = in<QAbstractButton>(c.CopySha512);
    ASSERT_TRUE(copy && copy->isEnabled());
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), box->text());

    chunk->click();
    in<QAbstractButton>(c.Compute)->click();
    const auto md5 = transfer::Digest::Make(transfer::DigestKind::Md5);
    // Starts at the first marked byte and takes 10, so a dropped end mark would change the digest.
    md5->update(original.data() + 10, 10);
    EXPECT_EQ(in<QLineEdit>(c.Md5)->text().toStdString(), md5->finish());
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vt::qt
