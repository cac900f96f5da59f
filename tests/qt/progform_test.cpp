// The search in the real windows: the pattern typed into the real boxes, the
// progress window as a modeless dialog above the main window, its real Cancel
// button, and the hit's cells in the real grid.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <filesystem>
#include <functional>

#include "app/app.h"
#include "core/test_support.h"
#include "qt/form_host.h"
#include "qt/main_window_look.h"
#include "qt/progform_look.h"
#include "qt/qt_test_support.h"
#include "qt/qt_ui.h"
#include "real_main_window.h"
#include "search/stream_search.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;
using search::kSearchBlock;
using vt::test::writeFile;

struct SearchQt : RealMainWindow {
    std::unique_ptr<FormHost> progress;

    SearchQt() {
        progress = std::make_unique<FormHost>(app->progform);
        applyProgformLook(*progress, app->progform, host->topLevel());
    }
    ~SearchQt() override { progress.reset(); }

    /// Starts on a file of '.' with WXYZ at each offset, the main window active.
    void startOn(std::int64_t size, std::initializer_list<std::int64_t> hits) {
        std::string bytes(static_cast<std::size_t>(size), '.');
        for (std::int64_t at : hits) bytes.replace(static_cast<std::size_t>(at), 4, "WXYZ");
        app->start(writeFile(tmp.file("data.bin"), bytes));
        ASSERT_TRUE(activate(host->topLevel()));
    }
    /// Types into the real widget of box, as the keyboard would.
    void typeInto(Control& box, const QString& text) {
        host->widgetFor(box)->setFocus();
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == host->widgetFor(box); }));
        typeText(text);
    }
    /// Enter on the focused box; the release goes to the widget that got the press.
    void pressEnter() {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(target, &release);
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> p;
        for (const auto& m : ui.messages) p.push_back(m.prompt);
        return p;
    }
};

TEST_F(SearchQt, EnterAndFindNextShowEachHitInTheGrid) {
    startOn(2 * kSearchBlock, {0x25, kSearchBlock - 2});
    typeInto(f().Atext, "WXYZ");
    EXPECT_EQ(qobject_cast<QLineEdit*>(host->widgetFor(f().Htext))->text(), "57 58 59 5A ");
    pressEnter();

    // The Show Window starts at the hit: its bytes are the first four of row 0.
    EXPECT_EQ(app->st.ShowStart, 0x25);
    const QColor cyan(0, 255, 255);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(backOf(0, 1 + c), cyan);
        EXPECT_EQ(backOf(0, 17 + c), cyan);
    }
    EXPECT_NE(backOf(0, 5), cyan);
    // The main window has the keys again.
    EXPECT_TRUE(waitFor([&] { return host->topLevel()->isActiveWindow(); }));

    auto* find = qobject_cast<QPushButton*>(host->widgetFor(f().Find));
    find->click();
    EXPECT_EQ(app->st.ShowStart, kSearchBlock - 2);
    EXPECT_EQ(backOf(0, 1), cyan);
    EXPECT_EQ(backOf(0, 4), cyan);
    find->click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"String not found"});
}

TEST_F(SearchQt, ProgressWindowIsModelessAndItsCancelStopsTheSearch) {
    startOn(8 * kSearchBlock, {8 * kSearchBlock - 10});
    auto* dialog = progress->topLevel();
    auto* bar = qobject_cast<QProgressBar*>(progress->widgetFor(app->progform.Bar));
    auto* cancel = qobject_cast<QPushButton*>(progress->widgetFor(app->progform.Cancel));
    auto* lab = qobject_cast<QLabel*>(progress->widgetFor(app->progform.Lab));
    ASSERT_TRUE(bar && cancel && lab);

    bool sawModal = false, mainDisabled = false;
    QString title, label;
    int barValue = 0;
    // Runs in the search's yields, as the user's clicks would.
    QObject scope;
    atEveryYield(scope, [&] {
        if (!dialog->isVisible()) return false;
        sawModal = sawModal || QApplication::activeModalWidget() != nullptr;
        mainDisabled = mainDisabled || !host->topLevel()->isEnabled();
        title = dialog->windowTitle();
        label = lab->text();
        if (bar->value() == 0) return false;
        barValue = bar->value();
        cancel->click();
        return true;
    });
    typeInto(f().Atext, "WXYZ");
    qobject_cast<QPushButton*>(host->widgetFor(f().Find))->click();

    EXPECT_EQ(dialog->parentWidget(), host->topLevel());
    EXPECT_FALSE(sawModal);
    EXPECT_FALSE(mainDisabled);
    EXPECT_EQ(title, "Search data");
    EXPECT_EQ(label.toStdString(),
              "Searching \r\nString:  WXYZ\r\nHEX:     57 58 59 5A \r\nDecimal:  87  88  89  90 ");
    EXPECT_GT(barValue, 0);
    EXPECT_LT(barValue, 1000);
    EXPECT_EQ(prompts(), std::vector<std::string>{"Search aborted"});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(app->progform.Break);
}

TEST_F(SearchQt, ClosingTheProgressWindowCancelsAndExitDuringASearchIsSafe) {
    startOn(8 * kSearchBlock, {8 * kSearchBlock - 10});
    typeInto(f().Atext, "WXYZ");
    QObject scope;
    atEveryYield(scope, [&] {
        if (!progress->topLevel()->isVisible()) return false;
        progress->topLevel()->close();
        return true;
    });
    pressEnter();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Search aborted"});

    // Exit while the search yields: it stops, nothing more is shown, nothing breaks.
    ui.messages.clear();
    atEveryYield(scope, [&] {
        if (!progress->topLevel()->isVisible()) return false;
        host->topLevel()->close();
        return true;
    });
    qobject_cast<QPushButton*>(host->widgetFor(f().Find))->click();
    EXPECT_TRUE(app->ended());
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vt::qt
