/*
 * Checks that identifyApplication() gives the application its version, its desktop file name and a
 * window icon available at 48, 128 and 256 pixels square.
 */
#include "qt/installation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>

#include "app/build_info.h"

namespace vt::qt::test {
namespace {

TEST(Installation, TheApplicationCarriesItsVersionDesktopEntryAndBuiltInIcon) {
    identifyApplication();
    EXPECT_EQ(QApplication::applicationVersion(), kVersion);
    EXPECT_EQ(QApplication::desktopFileName(), kDesktopId);
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (int size : {48, 128, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

}  // namespace
}  // namespace vt::qt::test
