// The real Open dialog under Qt: its lists read back from the widgets, used with
// the mouse and the keyboard as a user would.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <filesystem>

#include "app/app.h"
#include "core/test_support.h"
#include "qt/binding.h"
#include "qt/form_host.h"
#include "qt/loader_look.h"
#include "qt/main_window_look.h"
#include "qt/qt_test_support.h"
#include "qt/qt_ui.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;
using vt::test::patternBytes;
using vt::test::writeFile;

// Adds a second host, for the Open dialog, beside the main window's, both on the same app. A test
// can therefore act in one window and read the result in the other.
struct LoaderQt : RealMainWindow {
    std::unique_ptr<FormHost> loaderHost;

    LoaderQt() {
        // Written before any test calls start(), so that the dialog opens on the temporary folder
        // named in the last field. The file lies in that folder too and so turns up in the file
        // list.
        writeFile(tmp.file("vantrope.cfg"), "#TRUE#,4,\"" + tmp.dir() + "\"\r\n");
        loaderHost = std::make_unique<FormHost>(app->loader);
        applyLoaderLook(*loaderHost, *host);
    }
    // The host was built on app->loader, so it goes while the base fixture, and app with it, still
    // exists.
    ~LoaderQt() override { loaderHost.reset(); }

    Loader& loader() { return app->loader; }
    QWidget* dialog() { return loaderHost->topLevel(); }
    QListWidget* files() {
        return qobject_cast<QListWidget*>(loaderHost->widgetFor(loader().Flist));
    }
    QTreeWidget* folders() {
        return qobject_cast<QTreeWidget*>(loaderHost->widgetFor(loader().Dlist));
    }
    QStringList shownFiles() {
        QStringList names;
        for (int i = 0; i < files()->count(); ++i) names << files()->item(i)->text();
        return names;
    }
    /// Presses and releases a key on widget (which may lose the focus meanwhile).
    static void pressOn(QWidget* widget, int key, const QString& text) {
        // sendEvent() delivers at once and to this very widget, whatever has the focus. The
        // release therefore still arrives when the press has already hidden the dialog.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &release);
    }
    /// A click (and, when twice, a double click) at the middle of a view's row rect.
    void click(QAbstractItemView* view, QRect rect, bool twice = false) {
        // Item views take mouse events on their viewport, and visualItemRect() is in viewport
        // coordinates, so the row's centre needs no conversion.
        QWidget* port = view->viewport();
        const QPoint at = rect.center();
        sendMouse(port, QEvent::MouseButtonPress, at);
        sendMouse(port, QEvent::MouseButtonRelease, at);
        if (!twice) return;
        // Qt reports the second press of a double click as MouseButtonDblClick in place of a
        // press, so a whole double click is press, release, double click, release.
        sendMouse(port, QEvent::MouseButtonDblClick, at);
        sendMouse(port, QEvent::MouseButtonRelease, at);
    }
};

TEST_F(LoaderQt, ListsTheFolderAndADoubleClickShowsTheFileInTheMainWindow) {
    writeFile(tmp.file("a.bin"), patternBytes(1536));
    writeFile(tmp.file("b.bin"), patternBytes(10));
    app->start("");
    ASSERT_TRUE(waitFor([&] { return dialog()->isVisible(); }));
    EXPECT_EQ(dialog()->windowTitle(), "Open File");
    EXPECT_EQ(shownFiles(), (QStringList{"a.bin", "b.bin", "vantrope.cfg"}));
    // For a path ending in a slash, parent_path() drops only the slash: "/tmp/x/" gives "/tmp/x",
    // whose filename() is "x". Calling filename() directly would give an empty name.
    const QString folderName = toQString(std::filesystem::path(tmp.dir()).parent_path().filename());
    ASSERT_NE(folders()->currentItem(), nullptr);
    EXPECT_EQ(folders()->currentItem()->text(0), folderName);
    auto* drives = qobject_cast<QComboBox*>(loaderHost->widgetFor(loader().Drive1));
    ASSERT_NE(drives, nullptr);
    EXPECT_EQ(drives->currentText().toStdString(), loader().Drive1.drive());

    click(files(), files()->visualItemRect(files()->item(0)));
    settle();  // boxes are written at the coalesced flush
    EXPECT_EQ(qobject_cast<QLineEdit*>(loaderHost->widgetFor(loader().Ftext))->text(), "a.bin");
    // 1536 bytes are 1.5 times 1024.
    EXPECT_EQ(qobject_cast<QLabel*>(loaderHost->widgetFor(loader().Labsize))->text(), "1.5 KB");

    click(files(), files()->visualItemRect(files()->item(0)), true);
    // Checked without waiting: the double click must have loaded the file and hidden the dialog by
    // the time click() returns.
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(app->st.FileName, tmp.file("a.bin"));
    EXPECT_TRUE(host->topLevel()->isVisible());
    EXPECT_TRUE(host->topLevel()->windowTitle().startsWith("Vantrope | Filename: a.bin (1.5 KB)"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LoaderQt, FolderDoubleClickAndTheKeysOfTheDialog) {
    // Made before start(), so the folder is already there when the tree is first filled.
    std::filesystem::create_directory(tmp.file("sub"));
    writeFile(tmp.file("sub/inner.bin"), patternBytes(64));
    app->start("");
    ASSERT_TRUE(activate(dialog()));
    QTreeWidgetItem* sub = folders()->currentItem()->child(0);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->text(0), "sub");
    click(folders(), folders()->visualItemRect(sub), true);
    // The current folder is kept with a trailing slash.
    EXPECT_EQ(app->st.CurrentDir, tmp.file("sub") + "/");
    EXPECT_EQ(shownFiles(), QStringList{"inner.bin"});

    // Escape cancels; File, Open shows the dialog again; Enter in the name box loads.
    QWidget* name = loaderHost->widgetFor(loader().Ftext);
    name->setFocus();
    pressOn(name, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(dialog()->isVisible());
    // Closing the dialog's window hides it as Cancel does.
    host->actionFor(app->f.opn)->trigger();
    ASSERT_TRUE(activate(dialog()));
    dialog()->close();
    EXPECT_FALSE(dialog()->isVisible());
    // The form's own flag must follow the widget; closing the window directly must not leave the
    // form believing it is still shown.
    EXPECT_FALSE(loader().visible());
    EXPECT_TRUE(host->topLevel()->isVisible());
    host->actionFor(app->f.opn)->trigger();
    ASSERT_TRUE(activate(dialog()));
    // typeText() names no widget, unlike pressOn(), so the name box needs the focus first, and the
    // dialog must be active for that.
    name->setFocus();
    typeText("inner.bin");
    pressOn(name, Qt::Key_Return, "\r");
    EXPECT_FALSE(dialog()->isVisible());
    // Only the bare name was typed: the folder chosen by the earlier double click has outlasted
    // both cancels and completes the path.
    EXPECT_EQ(app->st.FileName, tmp.file("sub/inner.bin"));
}

TEST_F(LoaderQt, ResizedBelowItsMinimumItSnapsBack) {
    app->start("");
    ASSERT_TRUE(activate(dialog()));
    dialog()->resize(60, 40);
    // The form's size is corrected through events, not within resize(), so the test waits: first
    // for the form's own width, then for the client widget to match it in pixels. Control
    // positions mean nothing before both agree.
    ASSERT_TRUE(waitFor([&] { return loader().width() == Loader::kMinWidth; }));
    EXPECT_EQ(loader().height(), Loader::kMinHeight);
    ASSERT_TRUE(waitFor(
        [&] { return loaderHost->client()->width() == loaderHost->toPx(loader().scaleWidth()); }));
    const QRect client = loaderHost->client()->rect();
    for (Control* c : loader().controls()) {
        SCOPED_TRACE(c->name());
        // geometry() is relative to the parent widget, which is why it is compared with the
        // client's rect(), whose corner is at 0, 0.
        EXPECT_TRUE(client.contains(loaderHost->widgetFor(*c)->geometry()));
    }
}

}  // namespace
}  // namespace vt::qt
