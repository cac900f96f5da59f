// The real main window under Qt: the core program with QtUi, read back from the
// widgets as a user (or a screen reader) would see them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QUrl>
#include <filesystem>

#include "app/app.h"
#include "convert/convert.h"
#include "core/test_support.h"
#include "qt/binding.h"
#include "qt/form_host.h"
#include "qt/main_window_look.h"
#include "qt/qt_test_support.h"
#include "qt/qt_ui.h"
#include "real_main_window.h"
#include "state/config.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;
using vt::test::patternByte;
using vt::test::patternBytes;
using vt::test::writeFile;

struct MainWindowQt : RealMainWindow {
    /// Drops the file on the window as the desktop would.
    void drop(const std::string& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(host->topLevel(), &enter);
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(host->topLevel(), &dropped);
    }
};

TEST_F(MainWindowQt, DroppedFileIsShownInTheWidgets) {
    app->start("");
    ASSERT_TRUE(activate(host->topLevel()));
    EXPECT_EQ(host->topLevel()->windowTitle(), "Vantrope");
    drop(writeFile(tmp.file("data.bin"), patternBytes(100)));

    EXPECT_EQ(host->topLevel()->windowTitle().toStdString(), f().TitleLine());
    EXPECT_TRUE(
        host->topLevel()->windowTitle().startsWith("Vantrope | Filename: data.bin (100 Bytes)"));
    QAbstractItemModel* cells = grid()->model();
    settle();  // the boxes are written at the coalesced flush
    EXPECT_EQ(cells->index(6, 0).data().toString(), "00000060");
    EXPECT_EQ(cells->index(0, 2).data().toString().toStdString(), convert::Hex2(patternByte(1)));
    EXPECT_EQ(cells->index(6, 5).data().toString(), "");  // past the end of the file
    auto back = [&](int r, int c) {
        return cells->index(r, c).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(back(0, 1), QColor(255, 255, 0));  // Mark Start, yellow
    EXPECT_EQ(back(6, 4), QColor(255, 0, 255));  // Mark End (byte 99), magenta
    EXPECT_EQ(back(0, 2), QColor(Qt::white));
    EXPECT_EQ(back(0, 18), QColor(0, 255, 0));
    EXPECT_EQ(qobject_cast<QTableView*>(host->widgetFor(f().Ruler))
                  ->model()
                  ->index(0, 0)
                  .data()
                  .toString(),
              "Offset");
    // A screen reader reads the same cells.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid());
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->cellAt(6, 0)->text(QAccessible::Name), "00000060");

    EXPECT_EQ(textOf(f().Dstart), "0");
    EXPECT_EQ(textOf(f().Dend), "99");
    EXPECT_EQ(textOf(f().HStart), "00000000");
    EXPECT_EQ(textOf(f().HEnd), "00000063");
    EXPECT_EQ(textOf(f().MHSize), "00000064");
    const std::vector<bool> groups{true, true, false, false, true, true, false, false};
    EXPECT_EQ(shownBoldOf(*qobject_cast<QTextEdit*>(host->widgetFor(f().HEnd))), groups);
    EXPECT_EQ(QApplication::focusWidget(), host->widgetFor(f().Dstart));
}

TEST_F(MainWindowQt, HexAndDecimalAreOneGroupOfRadioButtonsForAssistiveTechnology) {
    app->start(writeFile(tmp.file("data.bin"), patternBytes(100)));
    ASSERT_TRUE(activate(host->topLevel()));
    auto access = [&](const Control& c) {
        return QAccessible::queryAccessibleInterface(widget(c));
    };
    for (const Control* c : {&f().hexop, &f().decop}) {
        EXPECT_EQ(access(*c)->role(), QAccessible::RadioButton);
        EXPECT_EQ(access(*c)->parent()->object(), host->client());
    }
    EXPECT_EQ(access(f().hexop)->text(QAccessible::Name), "Hex");
    EXPECT_TRUE(access(f().hexop)->state().checked);
    EXPECT_FALSE(access(f().decop)->state().checked);
    // Chosen through its accessible action, Decimal shows the numbers in decimal.
    QAccessibleActionInterface* choose = access(f().decop)->actionInterface();
    ASSERT_NE(choose, nullptr);
    ASSERT_TRUE(choose->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    choose->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(st().DisplayHex);
    EXPECT_EQ(cellText(0, 2).toStdString(), std::to_string(patternByte(1)));
    EXPECT_FALSE(access(f().hexop)->state().checked);
    EXPECT_TRUE(access(f().decop)->state().checked);
}

TEST_F(MainWindowQt, ReadableAtItsDefaultSize) {
    app->start(writeFile(tmp.file("big.bin"), patternBytes(10000)));
    ASSERT_TRUE(activate(host->topLevel()));
    host->flushPending();
    QTableView* view = grid();
    // Every column and row of the grid is in view: no scrolling at all.
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    const int lastCol = view->model()->columnCount() - 1;
    EXPECT_LE(view->columnViewportPosition(lastCol) + view->columnWidth(lastCol),
              view->viewport()->width());
    EXPECT_LE(view->rowViewportPosition(31) + view->rowHeight(31), view->viewport()->height());
    // Numbers and offsets are in a fixed-pitch font (every digit as wide as an i or a W).
    for (QWidget* w :
         {static_cast<QWidget*>(view), host->widgetFor(f().HStart), host->widgetFor(f().Dstart)}) {
        const QFontMetrics m(w->font());
        EXPECT_EQ(m.horizontalAdvance('i'), m.horizontalAdvance('W'));
    }
    // Every control lies inside the client area.
    const QRect client = host->client()->rect();
    for (Control* c : f().controls()) {
        if (QWidget* w = host->widgetFor(*c); w && w->parentWidget() == host->client()) {
            SCOPED_TRACE(c->name());
            EXPECT_TRUE(client.contains(w->geometry()));
        }
    }
    EXPECT_TRUE(host->timerFor(f().Timer1)->isActive());
    EXPECT_FALSE(host->timerFor(f().TimVSCR)->isActive());
}

/// True when the box's widget shows its whole text: nothing scrolled out of view
/// when the caret is at the end (a line edit) or the text wider than its viewport.
bool showsWhole(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // Painting places the text: a line edit scrolls it to keep the caret in view.
        auto caret = [line] {
            line->grab();
            return line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        };
        line->setCursorPosition(0);
        const QRect start = caret();
        line->end(false);
        const QRect end = caret();
        const int advance = QFontMetrics(line->font()).horizontalAdvance(line->text());
        return end.center().x() - start.center().x() >= advance - 1 &&
               end.center().x() < line->width();
    }
    if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        rich->grab();
        return rich->horizontalScrollBar()->maximum() == 0;
    }
    return false;
}

TEST_F(MainWindowQt, BoxesShowTheirLongestValuesWhole) {
    // The largest file of 32 bits, and one of almost 16 TiB: its end shows the largest
    // offsets and the whole file the largest Chunk; no byte of it is on disk.
    for (const std::int64_t length : {std::int64_t{2147483647}, (std::int64_t{16} << 40) - 4096}) {
        SCOPED_TRACE(length);
        const std::string big = tmp.file("big" + std::to_string(length) + ".bin");
        writeFile(big, "");
        std::error_code ec;
        std::filesystem::resize_file(big, static_cast<std::uintmax_t>(length), ec);
        if (ec) GTEST_SKIP() << "this file system cannot hold a sparse file of " << length;
        if (!app->f.visible()) {
            app->start(big);
        } else {
            f().OpenFile(big);
        }
        ASSERT_TRUE(activate(host->topLevel()));
        st().ShowStart = length - 512;
        st().MarkStart = length - 2;
        st().MarkEnd = length - 1;
        f().RefreshShowWindow();
        const std::size_t hexDigits = static_cast<std::size_t>(convert::OffsetDigits(length));
        const std::size_t decimals = convert::DottedNumber(length - 1).size();
        // The window fits a 1366 x 768 screen, frame and all.
        settle();
        EXPECT_LE(host->topLevel()->frameGeometry().width(), 1366);
        EXPECT_LE(host->topLevel()->frameGeometry().height(), 768);
        // The sizes the window opens at and the smallest it can be made.
        for (QSize size : {host->topLevel()->size(), QSize(1, 1)}) {
            host->topLevel()->resize(size);
            settle();
            SCOPED_TRACE(host->topLevel()->width());
            for (Control* box : std::initializer_list<Control*>{
                     &f().HStart, &f().HEnd, &f().Dstart, &f().Dend, &f().MHStart, &f().MHEnd,
                     &f().mdstart, &f().mdend, &f().MHSize, &f().Mdsize}) {
                SCOPED_TRACE(box->name());
                if (box == &f().MHSize) {
                    // The largest size there is: a Chunk of the whole file.
                    st().MarkStart = 0;
                    f().RefreshShowWindow();
                }
                const bool size = box == &f().MHSize || box == &f().Mdsize;
                EXPECT_EQ(textOf(*box).size(),
                          box->kind() == Kind::RichTextBox
                              ? (size ? convert::HexOffset(length, 8).size() : hexDigits)
                              : (size ? convert::DottedNumber(length).size() : decimals));
                EXPECT_TRUE(showsWhole(widget(*box)));
                // Inside the window, not cut off by its edge.
                QWidget* top = host->topLevel();
                EXPECT_TRUE(top->rect().contains(
                    QRect(widget(*box)->mapTo(top, QPoint(0, 0)), widget(*box)->size())));
            }
            // The grid's offset column shows the last offset whole in either base.
            for (const bool hex : {true, false}) {
                (hex ? f().hexop : f().decop).setValue(true);
                f().RefreshShowWindow();
                const QString last = cellText(31, 0);
                EXPECT_EQ(static_cast<std::size_t>(last.size()),
                          hex ? hexDigits : std::to_string(length - 16).size());
                const QFontMetrics m(grid()->font());
                EXPECT_LT(m.horizontalAdvance(last), grid()->columnWidth(0)) << last.toStdString();
            }
            st().MarkStart = length - 2;
            f().RefreshShowWindow();
        }
    }
}

TEST_F(MainWindowQt, ScrollOptionsMenuMovesItsCheckMark) {
    app->start("");
    host->actionFor(f().MenuA16X)->trigger();
    host->actionFor(f().MenuNAcc)->trigger();
    EXPECT_EQ(app->st.ScrollAccel, 0);
    for (MenuItem* item :
         {&f().MenuNAcc, &f().MenuA2X, &f().MenuA4X, &f().MenuA8X, &f().MenuA16X}) {
        SCOPED_TRACE(item->name());
        EXPECT_EQ(host->actionFor(*item)->isChecked(), item == &f().MenuNAcc);
    }
    EXPECT_TRUE(host->actionFor(f().sav)->isEnabled());
    EXPECT_EQ(host->actionFor(f().menuSJ)->text(), "Split&Join");  // access key J
}

TEST_F(MainWindowQt, AMenuSeparatorIsALineWithoutTextForEyesAndScreenReaders) {
    app->start("");
    QAction* separator = host->actionFor(f().chnksep);
    ASSERT_TRUE(separator->isSeparator());
    EXPECT_EQ(separator->text(), "");
    EXPECT_EQ(separator->toolTip(), "");
    QMenu* chunk = nullptr;
    for (QObject* o : separator->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) chunk = menu;
    ASSERT_NE(chunk, nullptr);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(chunk);
    ASSERT_NE(access, nullptr);
    int separators = 0;
    for (int i = 0; i < access->childCount(); ++i) {
        QAccessibleInterface* entry = access->child(i);
        if (entry->role() != QAccessible::Separator) {
            EXPECT_NE(entry->text(QAccessible::Name), "") << i;
            continue;
        }
        ++separators;
        EXPECT_EQ(entry->text(QAccessible::Name), "");
    }
    EXPECT_EQ(separators, 1);
}

TEST_F(MainWindowQt, AboutTellsWhereTheReadmeIsWhenNothingCanShowIt) {
    // xdg-open where no desktop and no viewer can show a file: it fails with status 3.
    std::filesystem::create_directory(tmp.file("bin"));
    const std::string launcher = writeFile(tmp.file("bin/xdg-open"), "#!/bin/sh\nexit 3\n");
    std::filesystem::permissions(launcher, std::filesystem::perms(0755));
    const std::string readme = writeFile(tmp.file("readme.txt"), "read me\n");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (tmp.file("bin") + ":" + oldPath).c_str(), 1);
    app->start("");
    ui.messages.clear();
    host->actionFor(f().Menuabout)->trigger();
    EXPECT_TRUE(ui.messages.empty());  // the window is not held while the launcher runs
    const bool told = waitFor([&] { return !ui.messages.empty(); }, 20000);
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(told);
    EXPECT_NE(ui.messages[0].prompt.find("\r\n" + readme), std::string::npos);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the launcher's QProcess
}

TEST_F(MainWindowQt, ClosingTheWindowSavesTheSettingsAndQuits) {
    app->start(writeFile(tmp.file("data.bin"), patternBytes(100)));
    ASSERT_TRUE(activate(host->topLevel()));
    // Settings chosen in the window are the ones saved.
    qobject_cast<QAbstractButton*>(widget(f().decop))->click();
    host->actionFor(f().MenuA2X)->trigger();
    ASSERT_FALSE(app->st.DisplayHex);
    host->topLevel()->close();
    EXPECT_TRUE(app->ended());
    EXPECT_TRUE(ui.quitCalled);
    EXPECT_FALSE(host->topLevel()->isVisible());
    EXPECT_EQ(vt::test::readFile(tmp.file(kConfigFileName)), "#FALSE#,1,\"" + tmp.dir() + "\"\r\n");
}

}  // namespace
}  // namespace vt::qt
