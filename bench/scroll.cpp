// Continuous scrolling: passes per second of a held down arrow, acceleration off,
// in the headless program and in the real window under the offscreen platform.
//
// 1. A file of 1 MiB is opened in a fresh temporary folder.
// 2. Headless: the arrow is pressed, the timer ticks, and the release is queued
//    into the loop's yield after a fixed number of passes.
// 3. Qt: the same press as a real mouse event on the drawn arrow; the real timer
//    starts the loop and a real release event ends it.
// 4. The ratio is the real window's cost of a pass over the headless one's.

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "forms/headless_ui.h"
#include "qt/form_host.h"
#include "qt/main_window_look.h"
#include "qt/qt_ui.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPasses = 10000;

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

/// Passes per second of a held down arrow in the real window: a real press on the
/// drawn arrow, the real timer, and a real release delivered in the loop's yield.
double qtPassesPerSecond(const std::string& path) {
    vt::qt::QtUi ui;
    vt::App app(ui);
    vt::qt::FormHost host(app.f);
    vt::qt::applyMainWindowLook(host, app.f);
    app.start(path);
    app.st.ScrollAccel = 0;
    QWidget* top = host.topLevel();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QApplication::processEvents();

    QWidget* arrow = host.widgetFor(app.f.VSDW);
    const QPointF at = QPointF(arrow->rect().center());
    auto mouse = [&](QEvent::Type type, Qt::MouseButtons held) {
        return new QMouseEvent(type, at, arrow->mapToGlobal(at), Qt::LeftButton, held,
                               Qt::NoModifier);
    };
    int passes = 0;
    Clock::time_point first, last;
    // Every pass moves the thumb, so its geometry marks the passes.
    const int observer = app.f.VSB.observe([&](vt::forms::Prop p) {
        if (p != vt::forms::Prop::Geometry || !app.st.ContinuousScroll) return;
        last = Clock::now();
        if (++passes == 1) first = last;
        if (passes == kPasses + 1)
            QCoreApplication::postEvent(arrow, mouse(QEvent::MouseButtonRelease, Qt::NoButton));
    });
    QCoreApplication::postEvent(arrow, mouse(QEvent::MouseButtonPress, Qt::LeftButton));
    QElapsedTimer clock;
    clock.start();
    while ((passes <= kPasses || app.st.ContinuousScroll) && clock.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    app.f.VSB.unobserve(observer);
    if (passes <= kPasses) return 0;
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

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // The better of three runs of each, as other work on the machine only slows them.
    double headless = 0, real = 0;
    for (int run = 0; run < 3; ++run) {
        headless = std::max(headless, headlessPassesPerSecond(path));
        real = std::max(real, qtPassesPerSecond(path));
    }
    std::printf("scroll.headless.passes_per_s: %.0f\n", headless);
    std::printf("scroll.qt.passes_per_s: %.0f\n", real);
    std::printf("scroll.qt_over_headless: %.2f\n", real > 0 ? headless / real : 0.0);

    fs::current_path(oldCwd);
    fs::remove_all(dir);
    return 0;
}
