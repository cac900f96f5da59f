// Find All against a Find/Next of a pattern that is not in the file, and the memory
// of a full list.
//
// 1. A file of random bytes (1 GiB unless a size in MiB is given) is written to a
//    fresh temporary folder with 10,000 hits of one pattern and 100,001 of another
//    planted evenly, then opened in the real windows (offscreen), read once and
//    searched once for all hits of the first.
// 2. Find All of the second pattern, which stops at the 100,000th hit: the peak
//    resident memory above the memory just before it.
// 3. One untimed pair, then alternating pairs: Find All of the first pattern (its
//    list shown as it fills), and Find/Next of an absent pattern of the same length,
//    which reads the whole file through the same engine.
// Ratios are of medians measured in this run. The folder is removed at the end.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "bench_support.h"
#include "qt/find_all_look.h"
#include "qt/form_host.h"
#include "qt/main_window_look.h"
#include "qt/progform_look.h"
#include "qt/qt_ui.h"

namespace {

using namespace vt::bench;
constexpr std::int64_t kMiB = 1 << 20;
constexpr int kPairs = 7;
constexpr int kHits = 10000;
constexpr int kCapHits = vt::FindAll::kMaxHits + 1;
const std::string kPattern = "VtFindAl", kCapPattern = "VtCapHit", kAbsent = "VtAbsent";

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    const std::int64_t sizeMib = argc > 1 ? std::max(64, std::atoi(argv[1])) : 1024;
    const std::int64_t size = sizeMib * kMiB;

    const std::filesystem::path folder = NewBenchFolder();
    if (folder.empty()) {
        std::printf("search.all.error: no temporary folder\n");
        return 1;
    }
    const std::string path = (folder / "find_all.bin").string();
    std::vector<std::pair<std::string, std::int64_t>> plants;
    // On offsets 0 and 8 after a multiple of 16, so that no two plants overlap.
    for (int i = 0; i < kHits; ++i) plants.emplace_back(kPattern, size / kHits * i / 16 * 16);
    for (int i = 0; i < kCapHits; ++i)
        plants.emplace_back(kCapPattern, size / kCapHits * i / 16 * 16 + 8);
    writeRandomFile(path, size, plants);
    std::filesystem::current_path(folder);
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);

    vt::qt::QtUi ui;
    ui.answerer = [](std::string_view, int, std::string_view) { return vt::forms::vbOK; };
    vt::App app(ui);
    vt::qt::FormHost host(app.f);
    vt::qt::applyMainWindowLook(host, app.f);
    vt::qt::FormHost progress(app.progform);
    vt::qt::applyProgformLook(progress, app.progform, host.topLevel());
    vt::qt::FormHost list(app.findAll);
    vt::qt::applyFindAllLook(list, app.findAll, host.topLevel());
    app.start(path);
    app.f.NoCase.setValue(0);
    QApplication::processEvents();

    int failures = 0;
    auto findAll = [&](const std::string& pattern, std::size_t want) {
        app.f.Atext.editText(pattern);
        ui.messages.clear();
        const auto t = Clock::now();
        app.findAll.Run();
        list.flushPending();  // the list as the user sees it
        const double s = seconds(t);
        if (app.findAll.hits().size() != want || !ui.messages.empty()) {
            std::fprintf(stderr, "Find All of %s: %zu hits, %zu messages\n", pattern.c_str(),
                         app.findAll.hits().size(), ui.messages.size());
            ++failures;
        }
        return s;
    };
    auto findNextAbsent = [&] {
        app.f.Atext.editText(kAbsent);
        ui.messages.clear();
        const auto t = Clock::now();
        app.f.Find.fireClick();
        const double s = seconds(t);
        if (ui.messages.size() != 1 || ui.messages[0].prompt != "String not found") ++failures;
        return s;
    };

    findNextAbsent();  // warms the page cache and the windows up
    findAll(kPattern, kHits);
    const double idle = statusMib("VmRSS");
    resetPeakRss();
    findAll(kCapPattern, vt::FindAll::kMaxHits);
    QApplication::processEvents();
    const double peak = statusMib("VmHWM") - idle;

    alternatePairs(
        1, [&] { return findAll(kPattern, kHits); }, findNextAbsent);
    const Pairs pairs = alternatePairs(
        kPairs, [&] { return findAll(kPattern, kHits); }, findNextAbsent);

    std::printf("search.all.file_mib: %lld\n", static_cast<long long>(sizeMib));
    pairs.report("search.all", "next_absent_seconds", "time_over_next");
    std::printf("search.all.memory_100k_hits_mib: %.1f\n", peak);
    if (failures > 0) std::printf("search.all.error: %d runs went wrong\n", failures);

    std::error_code ec;
    std::filesystem::current_path(folder.parent_path(), ec);
    std::filesystem::remove_all(folder, ec);
    return failures == 0 ? 0 : 1;
}
