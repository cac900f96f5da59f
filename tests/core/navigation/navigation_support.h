#pragma once
// What the navigation tests share: a started App with a file, typing into a box,
// and a held press driven through the event loop's yields.

#include <functional>
#include <stdexcept>
#include <vector>

#include "convert/convert.h"
#include "core/test_support.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {

struct Navigation : AppFixture {
    /// Replaces the box's text by typing it, then presses key (Enter or Escape).
    void typeInto(forms::TextBox& box, const std::string& text, int key) {
        box.setText("");
        forms::typeText(f(), box, text);
        forms::pressKey(f(), box, key);
    }

    /// The control of the main window with this name.
    forms::Control& control(const std::string& name) {
        for (forms::Control* c : f().controls())
            if (c->name() == name) return *c;
        throw std::invalid_argument(name);
    }

    /// The box of the main window with this name.
    forms::TextBox& box(const std::string& name) {
        return dynamic_cast<forms::TextBox&>(control(name));
    }

    /// The offset shown in column 0 of the grid's first row.
    std::string topRowOffset() { return f().tabe.textMatrix(0, 0); }

    /// What a held press saw in each pass of its continuous scroll.
    struct Pass {
        std::int64_t showStart;
        std::int64_t step;  // the step the next pass uses
    };

    /// Runs press, lets TimVSCR tick, records passes of the scroll loop through the
    /// yields they make, and runs release inside the loop after `passes` passes.
    /// duringPass(n) runs in pass n (from 1) before the release is considered.
    std::vector<Pass> hold(const std::function<void()>& press, const std::function<void()>& release,
                           int passes, const std::function<void(int)>& duringPass = {}) {
        std::vector<Pass> seen;
        ui.onDoEvents = [&](int) {
            if (!st().ContinuousScroll) return;
            seen.push_back({st().ShowStart, st().ScrollStep});
            if (duringPass) duringPass(static_cast<int>(seen.size()));
            if (static_cast<int>(seen.size()) == passes) ui.post(release);
        };
        press();
        EXPECT_TRUE(f().TimVSCR.enabled());
        ui.post([this] { f().TimVSCR.tick(); });
        ui.DoEvents();
        ui.onDoEvents = nullptr;
        return seen;
    }

    /// The distance each recorded pass moved, the first one from `from`.
    static std::vector<std::int64_t> moves(const std::vector<Pass>& passes, std::int64_t from) {
        std::vector<std::int64_t> out;
        for (const Pass& p : passes) {
            out.push_back(p.showStart - from);
            from = p.showStart;
        }
        return out;
    }

    /// The values of v with repeats in a row folded into one.
    static std::vector<std::int64_t> runs(const std::vector<std::int64_t>& v) {
        std::vector<std::int64_t> out;
        for (std::int64_t x : v)
            if (out.empty() || out.back() != x) out.push_back(x);
        return out;
    }
};

}  // namespace vt::test
