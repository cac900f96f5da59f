#pragma once
// A check of a dialog's anchor layout shared by the tests of the file dialogs.

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace vt::test
