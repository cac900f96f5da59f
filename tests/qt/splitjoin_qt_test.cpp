// Split and join in the real windows: the planner's Split and Join, the base name
// and the click order typed and clicked in the real widgets, the confirmation's
// real OK, and Timer1's real ticks running the commands.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <random>

#include "app/app.h"
#include "core/test_support.h"
#include "qt/binding.h"
#include "qt/dialog_look.h"
#include "qt/divide_look.h"
#include "qt/fjoin_look.h"
#include "qt/form_host.h"
#include "qt/fsel_look.h"
#include "qt/progform_look.h"
#include "qt/qt_test_support.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;
using vt::test::readFile;
using vt::test::writeFile;

// The test splits a random file into parts and joins them back, going from the planner to the
// split or join window, then through the confirmation to the timer that runs the command. The
// fixture hosts each of these windows with the main window as owner, and its helpers click, type
// and select in the widgets and read them back. Pending core changes are flushed before text or
// selection is read. The join depends on the split before it, since it works on the files that
// step wrote.
struct SplitJoinQt : RealMainWindow {
    std::unique_ptr<FormHost> progress, divide, dialog, fsel, fjoin;

    SplitJoinQt() {
        // The base class has already made the temporary folder the current one, and the file has
        // to be there before the test calls start().
        writeFile(tmp.file("vantrope.cfg"), "#TRUE#,4,\"" + tmp.dir() + "\"\r\n");
        QWidget* owner = host->topLevel();
        progress = std::make_unique<FormHost>(app->progform);
        applyProgformLook(*progress, app->progform, owner);
        divide = std::make_unique<FormHost>(app->divide);
        applyDivideLook(*divide, app->divide, owner);
        dialog = std::make_unique<FormHost>(app->dialog);
        applyDialogLook(*dialog, app->dialog, owner);
        fsel = std::make_unique<FormHost>(app->fsel);
        applyFselLook(*fsel, app->fsel, owner);
        fjoin = std::make_unique<FormHost>(app->fjoin);
        applyFjoinLook(*fjoin, app->fjoin, owner);
    }
    ~SplitJoinQt() override {
        // The hosts go in the reverse order of their making, and before the base destructor
        // removes the main window that owns them and the App whose forms they show.
        fjoin.reset();
        fsel.reset();
        dialog.reset();
        divide.reset();
        progress.reset();
    }

    static void press(FormHost& on, const Control& button) {
        auto* b = qobject_cast<QPushButton*>(on.widgetFor(button));
        ASSERT_NE(b, nullptr);
        // click() on a QPushButton works on a hidden button too, so visibility is checked here to
        // keep to what a user could do.
        ASSERT_TRUE(b->isVisible());
        b->click();
    }
    /// Replaces the text of a real line edit as typed keys would.
    static void typeInto(FormHost& on, const Control& box, const QString& text) {
        on.flushPending();  // the box shows what the core holds before it is selected
        auto* line = qobject_cast<QLineEdit*>(on.widgetFor(box));
        ASSERT_NE(line, nullptr);
        line->setFocus();
        // The typed keys go to the focus, so typing before it has arrived could put them in
        // another box.
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == line; }));
        // With everything selected, the first typed character replaces the old text.
        line->selectAll();
        typeText(text);
    }
    // This hides the base class's textOf(), which reads the main window's boxes, so calls here
    // name the host they mean.
    static QString textOf(FormHost& on, const Control& box) {
        on.flushPending();
        return qobject_cast<QLineEdit*>(on.widgetFor(box))->text();
    }
    QListWidget* joinList() {
        return qobject_cast<QListWidget*>(fjoin->widgetFor(app->fjoin.Flist));
    }
    /// A click with the mouse on the row of name in the join window's file list.
    void clickJoinFile(const QString& name, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QListWidget* view = joinList();
        const QList<QListWidgetItem*> found = view->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // The rectangle is in viewport coordinates, which is why the viewport receives the events.
        const QPoint at = view->visualItemRect(found[0]).center();
        sendMouse(view->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, mods);
        sendMouse(view->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, mods);
    }
    QStringList selectedInView() {
        fjoin->flushPending();
        QStringList names;
        for (QListWidgetItem* item : joinList()->selectedItems()) names << item->text();
        // Sorted because selectedItems() promises no useful order. The order of the clicks is
        // checked through the text in Ftext instead.
        names.sort();
        return names;
    }
    /// OK in the real confirmation window, then the real Timer1 until message says.
    void confirmUntil(const std::string& message) {
        ASSERT_TRUE(waitFor([&] { return dialog->topLevel()->isVisible(); }));
        press(*dialog, app->dialog.OKButton);
        // The command runs from timer ticks while this waits. Messages are not cleared between
        // commands, so only the last one is compared, and on failure it is printed.
        ASSERT_TRUE(waitFor(
            [&] { return !ui.messages.empty() && ui.messages.back().prompt == message; }, 10000))
            << (ui.messages.empty() ? std::string("no message") : ui.messages.back().prompt);
    }
};

TEST_F(SplitJoinQt, SplitFromThePlannerThenJoinTheRealSelectionBack) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 gen(2026);
    // Three full parts of 1048576 bytes and a rest of 4321: the split must give four parts, the
    // last one short.
    std::string bytes(3 * 1048576 + 4321, '\0');
    for (char& c : bytes) c = static_cast<char>(gen() & 0xFF);
    app->start(writeFile(tmp.file("movie.iso"), bytes));
    ASSERT_TRUE(activate(host->topLevel()));

    // The plan: parts of 1 MiB typed into the planner, then its Split.
    host->actionFor(f().menuSJ)->trigger();
    ASSERT_TRUE(waitFor([&] { return divide->topLevel()->isVisible(); }));
    ASSERT_TRUE(activate(divide->topLevel()));
    typeInto(*divide, app->divide.DChsize, "1048576");
    typeKey(Qt::Key_Return, "\r");
    // Return applies the typed size; the number of parts is then rounded up, 3150049 / 1048576
    // giving 4.
    ASSERT_EQ(app->divide.CHsize, 1048576);
    EXPECT_EQ(textOf(*divide, app->divide.NChunk), "4");
    press(*divide, app->divide.Split);
    ASSERT_TRUE(waitFor([&] { return fsel->topLevel()->isVisible(); }));
    EXPECT_EQ(fsel->topLevel()->windowTitle().toStdString(),
              "Split file: " + tmp.file("movie.iso") + " in chunks of 1048576 Bytes");
    typeInto(*fsel, app->fsel.Ftext, "movie.000");
    press(*fsel, app->fsel.ActionB);
    EXPECT_EQ(app->dialog.Warning.caption(), "Split current file ?");
    confirmUntil("Split successfully completed");
    EXPECT_FALSE(fsel->topLevel()->isVisible());
    EXPECT_FALSE(progress->topLevel()->isVisible());
    for (int k = 0; k < 4; ++k) {
        const std::string part = tmp.file("movie.00" + std::to_string(k));
        // substr() stops at the end of the string, so for k = 3 it yields the 4321 bytes of the
        // short last part.
        EXPECT_EQ(readFile(part), bytes.substr(static_cast<std::size_t>(k) * 1048576, 1048576));
    }

    // The planner's Join; the click order of real clicks, then the first part alone.
    ASSERT_TRUE(divide->topLevel()->isVisible());
    press(*divide, app->divide.Join);
    ASSERT_TRUE(waitFor([&] { return fjoin->topLevel()->isVisible(); }));
    ASSERT_TRUE(activate(fjoin->topLevel()));
    // The parts are clicked out of name order on purpose: Ftext must keep the order of the clicks,
    // while the view shows only which rows are selected.
    clickJoinFile("movie.002");
    clickJoinFile("movie.000", Qt::ControlModifier);
    clickJoinFile("movie.001", Qt::ControlModifier);
    EXPECT_EQ(textOf(*fjoin, app->fjoin.Ftext), R"("movie.002" "movie.000" "movie.001" )");
    EXPECT_EQ(selectedInView(), (QStringList{"movie.000", "movie.001", "movie.002"}));
    // A second Ctrl+click takes the file out again and leaves the order of the others unchanged.
    clickJoinFile("movie.001", Qt::ControlModifier);
    EXPECT_EQ(textOf(*fjoin, app->fjoin.Ftext), R"("movie.002" "movie.000" )");
    EXPECT_EQ(selectedInView(), (QStringList{"movie.000", "movie.002"}));
    // The checksum list sits between the first two parts in the list.
    clickJoinFile("movie.001");
    // The range runs from the row of the last plain click, movie.001, to this one, and Ftext lists
    // it in row order.
    clickJoinFile("movie.003", Qt::ShiftModifier);
    EXPECT_EQ(textOf(*fjoin, app->fjoin.Ftext), R"("movie.001" "movie.002" "movie.003" )");
    clickJoinFile("movie.001");
    EXPECT_EQ(selectedInView(), QStringList{"movie.001"});
    // Keys select as clicks do: Shift+Down extends the range, Down alone restarts it.
    ASSERT_EQ(QApplication::focusWidget(), joinList());
    typeKey(Qt::Key_Down, {}, Qt::ShiftModifier);
    EXPECT_EQ(selectedInView(), (QStringList{"movie.001", "movie.002"}));
    EXPECT_EQ(textOf(*fjoin, app->fjoin.Ftext), R"("movie.001" "movie.002" )");
    // Up without Shift drops the range that Shift+Down had made, and the click then leaves
    // movie.000 as the only selection.
    typeKey(Qt::Key_Up);
    clickJoinFile("movie.000");
    EXPECT_EQ(selectedInView(), QStringList{"movie.000"});
    EXPECT_EQ(textOf(*fjoin, app->fjoin.Ftext), R"("movie.000" )");

    typeInto(*fjoin, app->fjoin.Dest, "joined.iso");
    press(*fjoin, app->fjoin.ActionB);
    EXPECT_EQ(app->dialog.Warning.caption(), "Join files as " + tmp.file("joined.iso") + " ? ");
    // Only movie.000 was selected, yet the message must count 4 parts and the result must equal
    // the whole original: the join finds the following parts itself.
    confirmUntil("Join successful\r\nAll 4 parts matched the checksum list " +
                 tmp.file("movie.000.sha256") + ".");
    EXPECT_EQ(readFile(tmp.file("joined.iso")), bytes);
    EXPECT_FALSE(fjoin->topLevel()->isVisible());
    EXPECT_FALSE(divide->topLevel()->isVisible());
    EXPECT_EQ(st().FileName, tmp.file("joined.iso"));
    EXPECT_TRUE(host->topLevel()->windowTitle().startsWith("Vantrope | Filename: joined.iso"));
    // Two digits, padded with a zero and in capitals, as the grid shows a byte: 10 becomes "0A".
    // Taking an unsigned char keeps bytes above 127 from turning negative.
    const auto hex = [](unsigned char b) {
        return QString("%1").arg(b, 2, 16, QChar('0')).toUpper();
    };
    EXPECT_EQ(cellText(0, 1), hex(static_cast<unsigned char>(bytes[0])));
    // Byte columns start at 1 and a row holds 16 bytes, so row 31, column 16 is byte 31 * 16 + 15
    // = 511.
    EXPECT_EQ(cellText(31, 16), hex(static_cast<unsigned char>(bytes[511])));
}

}  // namespace
}  // namespace vt::qt
