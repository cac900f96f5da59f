// Show Window refresh throughput: N refreshes headless (the core alone) against N
// refreshes of the real main window on Qt (offscreen unless a platform is set),
// each preceded by a move of ShowStart so that every pass rewrites the cells.
//
//   refresh.headless.passes_per_s  refreshes per second of the core alone
//   refresh.qt.passes_per_s        the same with the Qt widgets (coalesced repaints)
//   refresh.qt_over_headless       time of a Qt refresh over a headless one

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "forms/headless_ui.h"
#include "qt/form_host.h"
#include "qt/main_window_look.h"
#include "qt/qt_ui.h"

namespace {

constexpr std::int64_t kFileBytes = 1 << 20;

/// Seconds for n refreshes, each at a new ShowStart.
double timeRefreshes(vt::App& app, int n) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        app.st.ShowStart = (static_cast<std::int64_t>(i) * 4099) % (kFileBytes - 512);
        app.f.RefreshShowWindow();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the figures go out: the offscreen platform's notices would mix with them.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        QByteArray bytes(kFileBytes, '\0');
        for (std::int64_t i = 0; i < kFileBytes; ++i)
            bytes[static_cast<qsizetype>(i)] = static_cast<char>((i * 7 + i / 256) & 0xFF);
        file.write(bytes);
    }
    QDir::setCurrent(dir.path());  // the configuration is read from the working folder

    vt::forms::HeadlessUi headlessUi;
    vt::App headless(headlessUi);
    headless.start(path.toStdString());
    timeRefreshes(headless, n / 10 + 1);  // warm up
    const double headlessSeconds = timeRefreshes(headless, n);

    QDir::setCurrent(dir.path());
    vt::qt::QtUi ui;
    vt::App app(ui);
    vt::qt::FormHost host(app.f);
    vt::qt::applyMainWindowLook(host, app.f);
    app.start(path.toStdString());
    QApplication::processEvents();
    timeRefreshes(app, n / 10 + 1);
    const auto start = std::chrono::steady_clock::now();
    timeRefreshes(app, n);
    host.flushPending();  // the last frame is drawn too
    QApplication::processEvents();
    const double qtSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("refresh.headless.passes_per_s: %.0f\n", n / headlessSeconds);
    std::printf("refresh.qt.passes_per_s: %.0f\n", n / qtSeconds);
    std::printf("refresh.qt_over_headless: %.2f\n", qtSeconds / headlessSeconds);
    return 0;
}
