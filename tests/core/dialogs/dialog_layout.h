#pragma once
// A check of a dialog's anchor layout shared by the tests of the file dialogs.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dialogs/file_dialog.h"
#include "forms/window.h"

namespace vt::test {

/// Every control lies inside the inner area, with a positive size, and no two
/// overlap.
inline void expectTidy(const forms::Window& w) {
    std::vector<const forms::Control*> all(w.controls().begin(), w.controls().end());
    for (const forms::Control* c : all) {
        SCOPED_TRACE(c->name());
        const forms::Geometry& g = c->geometry();
        EXPECT_GT(g.width, 0);
        EXPECT_GT(g.height, 0);
        EXPECT_GE(g.left, 0);
        EXPECT_GE(g.top, 0);
        EXPECT_LE(g.left + g.width, w.scaleWidth());
        EXPECT_LE(g.top + g.height, w.scaleHeight());
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const forms::Geometry &a = all[i]->geometry(), &b = all[j]->geometry();
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                               a.top + a.height <= b.top || b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << all[i]->name() << " overlaps " << all[j]->name();
        }
}

/// The resize rule of a file dialog whose buttons stand right of its lists, button
/// the topmost: below its minimum it snaps back, at any size the controls are tidy,
/// the button keeps to the right edge, the name box to the bottom, the folder list
/// takes 35 per cent and the file list the rest; a minimised window is not laid out.
inline void expectListLayout(FileDialog& d, const forms::Control& button,
                             const std::function<void()>& resize) {
    d.move(0, 0, 1000, 1000);
    resize();
    EXPECT_EQ(d.width(), FileDialog::kMinWidth);
    EXPECT_EQ(d.height(), FileDialog::kMinHeight);
    expectTidy(d);

    d.move(0, 0, 20000, 15000);
    resize();
    expectTidy(d);
    const double gx = 60 * d.scaleWidth() / d.width(), gy = 60 * d.scaleHeight() / d.height();
    EXPECT_DOUBLE_EQ(button.left() + button.width(), d.scaleWidth() - gx);
    EXPECT_DOUBLE_EQ(d.Drive1.left() + d.Drive1.width(), button.left() - gx);
    EXPECT_DOUBLE_EQ(d.Ftext.top() + d.Ftext.height(), d.scaleHeight() - gy);
    EXPECT_DOUBLE_EQ(d.Dlist.width(), 0.35 * d.scaleWidth());
    EXPECT_DOUBLE_EQ(d.Flist.left() + d.Flist.width(), button.left() - gx);
    EXPECT_DOUBLE_EQ(d.Flist.top() + d.Flist.height(), d.Ftext.top() - gy);

    const forms::Geometry before = d.Flist.geometry();
    d.setWindowState(forms::WindowState::Minimized);
    d.move(0, 0, 100, 100);
    resize();
    EXPECT_EQ(d.width(), 100);
    EXPECT_EQ(d.Flist.geometry(), before);
}

}  // namespace vt::test
