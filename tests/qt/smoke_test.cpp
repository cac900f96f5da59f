/*
 * Checks that a plain QWidget reports itself visible once shown.
 */
#include <gtest/gtest.h>

#include <QWidget>

TEST(QtSmoke, OffscreenWidgetShows) {
    QWidget w;
    w.show();
    EXPECT_TRUE(w.isVisible());
}
