#pragma once
// The fixture of the tests that drive the real main window: a fresh working folder,
// Qt's UI services answering every message box with OK (and recording it), the App
// and the main window's host with its look, and ways to read the widgets back.

#include <gtest/gtest.h>

#include <QBrush>
#include <QLineEdit>
#include <QTableView>
#include <QTextEdit>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "core/test_support.h"
#include "qt/form_host.h"
#include "qt/main_window_look.h"
#include "qt/qt_test_support.h"
#include "qt/qt_ui.h"

namespace vt::qt::test {

struct RealMainWindow : ::testing::Test {
    vt::test::CacheHome cacheHome;
    vt::test::TempDir tmp;
    std::string oldCwd = std::filesystem::current_path().string();
    QtUi ui;
    std::unique_ptr<App> app;
    std::unique_ptr<FormHost> host;

    RealMainWindow() {
        std::filesystem::current_path(tmp.dir());
        ui.answerer = [](std::string_view, int, std::string_view) { return forms::vbOK; };
        app = std::make_unique<App>(ui);
        host = std::make_unique<FormHost>(app->f);
        applyMainWindowLook(*host, app->f);
    }
    ~RealMainWindow() override {
        host.reset();
        app.reset();
        std::filesystem::current_path(oldCwd);
    }

    MainWindow& f() { return app->f; }
    EditorState& st() { return app->st; }
    QWidget* widget(const forms::Control& c) { return host->widgetFor(c); }
    QTableView* grid() { return qobject_cast<QTableView*>(widget(f().tabe)); }
    /// The text a box's widget shows, after the coalesced flush.
    QString textOf(const forms::Control& box) {
        host->flushPending();
        QWidget* w = widget(box);
        if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
        if (auto* rich = qobject_cast<QTextEdit*>(w)) return rich->toPlainText();
        return {};
    }
    /// A cell's text as the grid's view shows it, after the coalesced flush.
    QString cellText(int r, int c) {
        host->flushPending();
        return grid()->model()->index(r, c).data().toString();
    }
    /// A cell's background as the grid's view shows it, after the coalesced flush.
    QColor backOf(int r, int c) {
        host->flushPending();
        return grid()->model()->index(r, c).data(Qt::BackgroundRole).value<QBrush>().color();
    }
};

}  // namespace vt::qt::test
