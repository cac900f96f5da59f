#include <QWidget>
#include <gtest/gtest.h>

TEST(QtSmoke, OffscreenWidgetShows) {
    QWidget w;
    w.show();
    EXPECT_TRUE(w.isVisible());
}
