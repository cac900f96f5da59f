#pragma once
// The real main window with the real progress window beside it, opened on a file of
// pattern bytes: the fixture of the tests that run long operations through the window.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/test_support.h"
#include "qt/form_host.h"
#include "qt/progform_look.h"
#include "qt/qt_test_support.h"
#include "real_main_window.h"

namespace vt::qt::test {

struct WindowWithProgress : RealMainWindow {
    std::unique_ptr<FormHost> progress;
    std::string path, original;

    WindowWithProgress() {
        progress = std::make_unique<FormHost>(app->progform);
        applyProgformLook(*progress, app->progform, host->topLevel());
    }
    ~WindowWithProgress() override { progress.reset(); }

    /// Opens a file of n pattern bytes and brings the window to the front.
    void startOn(std::int64_t n) {
        original = vt::test::patternBytes(n);
        path = vt::test::writeFile(tmp.file("data.bin"), original);
        app->start(path);
        ASSERT_TRUE(activate(host->topLevel()));
    }
};

}  // namespace vt::qt::test
