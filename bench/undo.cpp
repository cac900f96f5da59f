// The undo of a Cut against the Cut itself, and its memory.
//
// 1. A file of random bytes (512 MiB unless a size in MiB is given) is written to a
//    fresh temporary folder (the cache folder inside it) and opened in a headless
//    editor.
// 2. One pair untimed (the first Cut reads a file written otherwise), then seven: a Cut
//    of the first byte, then the undo of that Cut, which puts it back and makes the file
//    whole for the next pair. All dirty data is written out and the replaced file's
//    blocks freed before each timed step.
// 3. The peak resident memory of each undo above the memory just before it.
// Ratios are of medians measured in this run. The folder is removed at the end.

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench_support.h"
#include "files/background_release.h"
#include "forms/headless_ui.h"

namespace {

using namespace vt::bench;
constexpr std::int64_t kMiB = 1 << 20;
constexpr int kPairs = 7;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const std::int64_t sizeMib = FileMib(argc, argv);
    const std::int64_t size = sizeMib * kMiB;
    const BenchFile file = NewBenchFile("undo", size);
    const std::filesystem::path& folder = file.folder;
    const std::string& path = file.path;
    if (folder.empty()) return 1;
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);

    vt::forms::HeadlessUi ui;
    vt::App app(ui);
    app.start(path);
    vt::EditorState& st = app.st;

    std::vector<double> cutTimes, undoTimes, peaks;
    int failures = 0;
    for (int pair = -1; pair < kPairs; ++pair) {
        vt::files::WaitForReleases();
        sync();
        st.MarkStart = 0;
        st.MarkEnd = 0;
        ui.messages.clear();
        auto t = Clock::now();
        app.f.Cut.fireClick();
        if (pair >= 0) cutTimes.push_back(seconds(t));
        if (!ui.messages.empty() || st.FileLength != size - 1) ++failures;

        vt::files::WaitForReleases();
        sync();
        const double idle = statusMib("VmRSS");
        resetPeakRss();
        t = Clock::now();
        app.f.menuundo.choose();
        if (pair >= 0) undoTimes.push_back(seconds(t));
        if (pair >= 0) peaks.push_back(statusMib("VmHWM") - idle);
        if (!ui.messages.empty() || st.FileLength != size) ++failures;
    }

    std::printf("undo.file_mib: %lld\n", static_cast<long long>(sizeMib));
    std::printf("undo.cut.seconds: %.3f\n", median(cutTimes));
    std::printf("undo.seconds: %.3f\n", median(undoTimes));
    std::printf("undo.cut.time_over_cut: %.2f\n", median(undoTimes) / median(cutTimes));
    std::printf("undo.peak_rss_over_idle_mib: %.1f\n", *std::max_element(peaks.begin(), peaks.end()));
    if (failures > 0) std::printf("undo.error: %d runs went wrong\n", failures);

    std::filesystem::current_path(folder.parent_path());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return failures == 0 ? 0 : 1;
}
