// The real Save dialog under Qt: shown from the menus, used with the keyboard and
// the mouse as a user would.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>

#include "app/app.h"
#include "core/test_support.h"
#include "qt/form_host.h"
#include "qt/qt_test_support.h"
#include "qt/saver_look.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace vt::qt::test;
using vt::test::patternBytes;
using vt::test::readFile;
using vt::test::writeFile;

// The fixture gives the Save dialog its own host, with the main window as owner, and opens a file
// of 2000 bytes. Each test triggers a menu action, works the dialog through its widgets and then
// compares the file on disk, the editor's state and the recorded message boxes. Saving a chunk
// leaves the open file as it was, while saving the whole file makes the new name the current one.
struct SaverQt : RealMainWindow {
    std::unique_ptr<FormHost> saverHost;

    SaverQt() {
        saverHost = std::make_unique<FormHost>(app->saver);
        applySaverLook(*saverHost, host->topLevel());
        app->start(writeFile(tmp.file("data.bin"), patternBytes(2000)));
    }
    // The dialog's host has to go before the base destructor takes down the main host, whose
    // window is the dialog's parent, and the App that owns the saver.
    ~SaverQt() override { saverHost.reset(); }

    Saver& saver() { return app->saver; }
    QWidget* dialog() { return saverHost->topLevel(); }
    QListWidget* files() { return qobject_cast<QListWidget*>(saverHost->widgetFor(saver().Flist)); }
};

TEST_F(SaverQt, ChunkSavedUnderATypedName) {
    // Both marks are inclusive: 16 to 31 is 16 bytes, which is the substr(16, 16) expected on
    // disk.
    st().MarkStart = 16;
    st().MarkEnd = 31;
    host->actionFor(f().sachnk2)->trigger();
    ASSERT_TRUE(activate(dialog()));
    EXPECT_EQ(dialog()->windowTitle(), "Save Chunk from  16 to  31");
    EXPECT_EQ(dialog()->parentWidget(), host->topLevel());

    // The name box has the focus from the first show, so the name can be typed at once.
    QWidget* name = saverHost->widgetFor(saver().Ftext);
    ASSERT_TRUE(waitFor([&] { return name->hasFocus(); }));
    typeText("chunk.bin");
    typeKey(Qt::Key_Return, "\r");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(readFile(tmp.file("chunk.bin")), patternBytes(2000).substr(16, 16));
    EXPECT_EQ(st().FileName, tmp.file("data.bin"));
    EXPECT_EQ(st().MarkStart, 16);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SaverQt, ADoubleClickOnAnExistingFileAsksItsQuestion) {
    writeFile(tmp.file("old.bin"), "old");
    host->actionFor(f().sav)->trigger();
    ASSERT_TRUE(activate(dialog()));
    EXPECT_EQ(dialog()->windowTitle(), "Save File as..");
    const QList<QListWidgetItem*> found = files()->findItems("old.bin", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // visualItemRect() is in viewport coordinates, so the events go to the viewport and not to the
    // list itself.
    const QPoint at = files()->visualItemRect(found[0]).center();
    QWidget* port = files()->viewport();
    sendMouse(port, QEvent::MouseButtonPress, at);
    sendMouse(port, QEvent::MouseButtonRelease, at);
    // Qt reports the second press of a double click as MouseButtonDblClick, so the sequence has no
    // second plain press.
    sendMouse(port, QEvent::MouseButtonDblClick, at);
    sendMouse(port, QEvent::MouseButtonRelease, at);

    ASSERT_EQ(ui.messages.size(), 1u);  // answered OK by the fixture
    EXPECT_EQ(ui.messages[0].prompt, "File old.bin exist, do you want to overwrite");
    // The three old bytes are replaced by the whole open file, not merged with it.
    EXPECT_EQ(readFile(tmp.file("old.bin")), patternBytes(2000));
    EXPECT_EQ(st().FileName, tmp.file("old.bin"));
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(host->topLevel()->windowTitle().startsWith("Vantrope | Filename: old.bin"));
}

}  // namespace
}  // namespace vt::qt
