#include "qt/qt_ui.h"

#include <gtest/gtest.h>

#include <QLocale>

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
    ASSERT_FALSE(volumes.empty());
    for (const std::string& v : volumes) EXPECT_FALSE(v.empty());
}

}  // namespace
}  // namespace vt::qt
