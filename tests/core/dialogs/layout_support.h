#pragma once
// A check of the anchor layout of a resizable dialog.

#include <gtest/gtest.h>

#include <vector>

#include "forms/window.h"

namespace vt::test {

/// Every control of window lies inside its inner area, with a positive size, and
/// no two overlap.
inline void expectTidy(const forms::Window& window) {
    std::vector<const forms::Control*> all(window.controls().begin(), window.controls().end());
    for (const forms::Control* c : all) {
        SCOPED_TRACE(c->name());
        const forms::Geometry& g = c->geometry();
        EXPECT_GT(g.width, 0);
        EXPECT_GT(g.height, 0);
        EXPECT_GE(g.left, 0);
        EXPECT_GE(g.top, 0);
        EXPECT_LE(g.left + g.width, window.scaleWidth());
        EXPECT_LE(g.top + g.height, window.scaleHeight());
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const forms::Geometry &a = all[i]->geometry(), &b = all[j]->geometry();
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                               a.top + a.height <= b.top || b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << all[i]->name() << " overlaps " << all[j]->name();
        }
}

}  // namespace vt::test
