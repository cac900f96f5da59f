#include "qt/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QStorageInfo>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "qt/qt_test_support.h"

namespace vt::qt {
namespace {

using namespace forms;

TEST(QtUi, AnswererRepliesAndEveryMessageIsRecorded) {
    QtUi ui;
    ui.answerer = [](std::string_view prompt, int style, std::string_view) {
        return prompt == "Sure?" && (style & 7) == vbOKCancel ? vbCancel : vbOK;
    };
    EXPECT_EQ(ui.MsgBox("Sure?", vbOKCancel | vbQuestion, "Vantrope"), vbCancel);
    EXPECT_EQ(ui.MsgBox("Done"), vbOK);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].style, vbOKCancel | vbQuestion);
    EXPECT_EQ(ui.messages[0].title, "Vantrope");
    EXPECT_EQ(ui.messages[1].prompt, "Done");
}

TEST(QtUi, AMessageBoxIsWideEnoughForItsTitleAndAPathLine) {
    const QString path = QStringLiteral("/home/user/projects/firmware/images/backup.bin");
    for (const QString& prompt :
         {QStringLiteral("Copy aborted"), "Cannot write file:\r\n" + path}) {
        const auto box = QtUi::messageBox(prompt.toStdString(), vbOKOnly, "Vantrope");
        box->show();
        const QFontMetrics metrics(box->font());
        // Room for the title beside the window manager's buttons.
        EXPECT_GT(box->width(), metrics.horizontalAdvance(QStringLiteral("Vantrope")) + 120)
            << prompt.toStdString();
        if (prompt.contains(path)) {
            EXPECT_GT(box->width(), metrics.horizontalAdvance(path));
        }
        box->hide();
    }
}

TEST(QtUi, DecimalSeparatorComesFromTheLocaleWhenItIsOneByte) {
    QtUi ui;
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ui.DecimalSeparator(), ',');
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ui.DecimalSeparator(), '.');
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));  // U+066B, not one byte
    EXPECT_EQ(ui.DecimalSeparator(), '.');
    QLocale::setDefault(old);
}

TEST(QtUi, VolumesAreRootsOfMountedFileSystems) {
    QtUi ui;
    const std::vector<std::string> volumes = ui.Volumes();
    // The root is mounted on every system this runs on; every volume is a whole path
    // to a folder that is the top of its file system.
    EXPECT_NE(std::find(volumes.begin(), volumes.end(), "/"), volumes.end());
    for (const std::string& v : volumes) {
        SCOPED_TRACE(v);
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v.front(), '/');
        EXPECT_TRUE(std::filesystem::is_directory(v));
        const QStorageInfo info(QString::fromStdString(v));
        EXPECT_EQ(info.rootPath().toStdString(), v);
    }
}

TEST(QtUi, EveryYieldRunsPostedEventsAndTimersStillFire) {
    QtUi ui;
    QObject target;
    int calls = 0;
    // Yields in quick succession, as in a held scroll: each runs what was posted.
    for (int i = 0; i < 3; ++i) {
        QMetaObject::invokeMethod(
            &target, [&] { ++calls; }, Qt::QueuedConnection);
        ui.DoEvents();
        EXPECT_EQ(calls, i + 1);
    }
    // The system's queue (here a timer) is still served while the yields go on.
    bool fired = false;
    QTimer::singleShot(0, &target, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    while (!fired && clock.elapsed() < 1000) ui.DoEvents();
    EXPECT_TRUE(fired);
}

TEST(QtUi, AWatchedProgramIsNotWaitedForAndItsEndIsReportedFromTheEventLoop) {
    struct Case {
        std::string program;
        std::vector<std::string> args;
        bool succeeds;
    };
    const Case cases[] = {
        {"true", {}, true},
        {"false", {}, false},
        {"sh", {"-c", "exit 3"}, false},
        {"sh", {"-c", "kill -9 $$"}, false},  // ended by a signal
        {"/nonexistent/viewer", {}, false},
    };
    QtUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + (c.args.empty() ? "" : " " + c.args.back()));
        std::optional<bool> ended;
        const bool started = ui.StartProgram(c.program, c.args, [&](bool ok) { ended = ok; });
        // Not waited for: the end is only ever seen from the event loop.
        EXPECT_FALSE(ended);
        if (!started) {
            // Told at once instead, and then never again.
            EXPECT_FALSE(c.succeeds);
            test::settle(100);
            EXPECT_FALSE(ended);
            continue;
        }
        ASSERT_TRUE(test::waitFor([&] { return ended.has_value(); }, 20000));
        EXPECT_EQ(*ended, c.succeeds);
    }
    // The watched processes delete themselves once they are done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace vt::qt
