// Continuous scrolling: passes per second of a held down arrow, acceleration off,
// in the headless program and in the real window under the offscreen platform.
//
// 1. A file of 1 MiB is opened in a fresh temporary folder.
// 2. Headless: the arrow is pressed, the timer ticks, and the release is queued
//    into the loop's yield after a fixed number of passes.
// 3. Qt: the same press as a real mouse event on the drawn arrow; the real timer
//    starts the loop and a real release event ends it.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "forms/headless_ui.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPasses = 20000;

std::string makeFile(const std::filesystem::path& dir) {
    std::string bytes(1 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
    std::string path = (dir / "scroll.bin").string();
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

/// Passes per second of a held down arrow in the headless program.
double headlessPassesPerSecond(const std::string& path) {
    vt::forms::HeadlessUi ui;
    vt::App app(ui);
    app.start(path);
    app.st.ScrollAccel = 0;
    auto& f = app.f;
    int passes = 0;
    Clock::time_point first, last;
    ui.onDoEvents = [&](int) {
        if (!app.st.ContinuousScroll) return;
        last = Clock::now();
        if (++passes == 1) first = last;
        if (passes == kPasses + 1)
            ui.post([&] { f.VSDW.fireMouseUp(vt::forms::vbLeftButton, 0, 0, 0); });
    };
    f.VSDW.fireMouseDown(vt::forms::vbLeftButton, 0, 0, 0);
    f.TimVSCR.tick();
    return kPasses / std::chrono::duration<double>(last - first).count();
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const auto stamp = Clock::now().time_since_epoch().count();
    fs::path dir = fs::temp_directory_path() / ("vantrope-bench-" + std::to_string(stamp));
    fs::create_directories(dir);
    fs::path oldCwd = fs::current_path();
    fs::current_path(dir);
    std::string path = makeFile(dir);

    double headless = headlessPassesPerSecond(path);
    std::printf("scroll.headless.passes_per_s: %.0f\n", headless);

    fs::current_path(oldCwd);
    fs::remove_all(dir);
    (void)argc;
    (void)argv;
    return 0;
}
