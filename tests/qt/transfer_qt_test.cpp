// Copy, Cut and Insert in the real windows: the Chunk typed into the real mark boxes,
// the real buttons and menu entries, the file on disk and the title line read back,
// and Cancel pressed in the real progress window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "app/app.h"
#include "core/test_support.h"
#include "qt/form_host.h"
#include "qt/progform_look.h"
#include "qt/qt_test_support.h"
#include "real_main_window.h"
#include "window_with_progress.h"
#include "transfer/byte_range.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;
using vt::test::patternBytes;
using vt::test::readFile;
using vt::test::writeFile;

struct TransferQt : WindowWithProgress {
    void click(const Control& button) {
        auto* b = qobject_cast<QAbstractButton*>(host->widgetFor(button));
        ASSERT_TRUE(b->isEnabled()) << button.name();
        b->click();
    }
    /// Types value into the real decimal mark box and presses Enter, as a user would.
    void typeMark(TextBox& box, const QString& value) {
        host->flushPending();
        auto* line = qobject_cast<QLineEdit*>(host->widgetFor(box));
        line->setFocus();
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == line; }));
        line->selectAll();
        typeText(value);
        typeKey(Qt::Key_Return);
    }
    std::string title() { return host->topLevel()->windowTitle().toStdString(); }
    std::vector<std::string> prompts() {
        std::vector<std::string> p;
        for (const auto& m : ui.messages) p.push_back(m.prompt);
        return p;
    }
};

TEST_F(TransferQt, CopyCutAndInsertChangeTheFileAndTheTitleLine) {
    startOn(10000);
    typeMark(f().mdstart, "100");
    typeMark(f().mdend, "199");
    ASSERT_EQ(app->st.MarkStart, 100);
    ASSERT_EQ(app->st.MarkEnd, 199);

    click(f().cop);
    EXPECT_TRUE(readFile(path) == original);
    EXPECT_NE(title().find(" --  Buffer: 100 , 00000064"), std::string::npos) << title();

    click(f().Cut);
    std::string model = original.substr(0, 100) + original.substr(200);
    EXPECT_TRUE(readFile(path) == model);
    EXPECT_NE(title().find("Bytes = 9.900 , 000026AC --  Buffer: 100 , 00000064"),
              std::string::npos)
        << title();

    typeMark(f().mdstart, "5000");
    click(f().Paste);
    model.insert(5000, original.substr(100, 100));
    EXPECT_TRUE(readFile(path) == model);
    EXPECT_NE(title().find("Bytes = 10.000 , 00002710"), std::string::npos) << title();

    // The Chunk menu's entries.
    QAction* append = host->actionFor(f().menuappend);
    ASSERT_TRUE(append->isEnabled());
    append->trigger();
    model += original.substr(100, 100);
    EXPECT_TRUE(readFile(path) == model);
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Insert Successful", "Insert Successful"}));
    EXPECT_EQ(title(), f().TitleLine());
}

TEST_F(TransferQt, CancelInTheRealProgressWindowLeavesTheFileAsItWas) {
    startOn(8 * transfer::kTransferBlock);
    typeMark(f().mdstart, "10");
    typeMark(f().mdend, "20");
    auto* dialog = progress->topLevel();
    auto* bar = qobject_cast<QProgressBar*>(progress->widgetFor(app->progform.Bar));
    auto* cancel = qobject_cast<QPushButton*>(progress->widgetFor(app->progform.Cancel));
    ASSERT_TRUE(bar && cancel);
    QString caption;
    // Runs in the Cut's yields, as the user's click would.
    QObject scope;
    atEveryYield(scope, [&] {
        if (!dialog->isVisible() || bar->value() <= 0) return false;
        caption = dialog->windowTitle();
        cancel->click();
        return true;
    });
    click(f().Cut);

    EXPECT_EQ(prompts(), std::vector<std::string>{"Cut Aborted"});
    EXPECT_TRUE(caption.startsWith("Step ")) << caption.toStdString();
    EXPECT_TRUE(readFile(path) == original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.dir()), {}), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(app->st.MarkStart, 10);
    EXPECT_EQ(app->st.MarkEnd, 20);
    EXPECT_EQ(title(), f().TitleLine());
}

TEST_F(TransferQt, KeysTheSystemStillSendsToTheHiddenProgressWindowReachTheMainWindow) {
    startOn(4096);
    typeMark(f().mdstart, "10");
    typeMark(f().mdend, "20");
    click(f().cop);
    ASSERT_FALSE(progress->topLevel()->isVisible());
    auto* box = qobject_cast<QLineEdit*>(host->widgetFor(f().mdstart));
    box->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == box; }));
    box->selectAll();
    // Where the window system moved the focus without telling Qt, the keys still
    // arrive at the hidden window's focused button.
    QWidget* cancel = progress->widgetFor(app->progform.Cancel);
    for (auto [key, text] : {std::pair{Qt::Key_5, QStringLiteral("5")},
                             std::pair{Qt::Key_Return, QStringLiteral("\r")}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(cancel, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(cancel, &release);
    }
    EXPECT_FALSE(app->progform.Break);
    EXPECT_EQ(app->st.MarkStart, 5);
    // The next command runs: nothing cancelled it.
    ui.messages.clear();
    click(f().Paste);
    EXPECT_EQ(prompts(), std::vector<std::string>{"Insert Successful"});
}

}  // namespace
}  // namespace vt::qt
