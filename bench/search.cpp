// The search against the plain read of the same file and against grep.
//
// 1. A file of random bytes (256 MiB unless a size in MiB is given) is written to a
//    fresh temporary folder with a 4-byte and a 16-byte pattern planted near its end,
//    then read once so that it is warm in the page cache.
// 2. Baseline: plain reads of the file in 512 KiB blocks into an aligned buffer.
// 3. Each case runs FindInStream through the real stream (press after press, as
//    Find/Next does, until the planted hit) and grep -c -F on the same file.
// Every figure is the best of a few runs (the baseline is measured before and after
// the searches); the ratios compare times of this run. Peak memory is the
// high-water mark of the searches alone, reset before them.

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "app/progform.h"
#include "bench_support.h"
#include "files/byte_stream.h"
#include "forms/headless_ui.h"
#include "search/stream_search.h"

namespace {

using namespace vt::bench;
constexpr std::int64_t kMiB = 1 << 20;
constexpr int kRuns = 5;

/// Seconds for plain reads of the whole file in search-sized blocks.
double plainRead(const std::string& path) {
    return plainReadSeconds(path, static_cast<std::size_t>(vt::search::kSearchBlock), kRuns);
}

/// Seconds for the search to reach the planted hit; -1 when it was not found.
double searchTime(const std::string& path, std::int64_t size, const std::string& pattern,
                  std::int64_t plantedAt, int comparison) {
    vt::forms::HeadlessUi ui;
    vt::Progform progress(ui);
    vt::search::StreamSearch search;
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        auto in = vt::files::ByteStream::OpenTextFile(path);
        const auto t = Clock::now();
        std::int64_t pos = search.FindInStream(*in, pattern, size, true, comparison, progress, ui);
        // Random bytes may hold the pattern earlier too; go on as Find/Next would.
        while (pos >= 0 && pos - 1 < plantedAt)
            pos = search.FindInStream(*in, pattern, size, false, comparison, progress, ui);
        const double s = seconds(t);
        if (pos - 1 != plantedAt) return -1;
        best = std::min(best, s);
    }
    return best;
}

/// Seconds for grep -c -F (with -i when case is folded) over the file.
double grepTime(const std::string& path, const std::string& pattern, bool caseBlind) {
    QStringList args{"-c", "-F"};
    if (caseBlind) args << "-i";
    args << "-e" << QString::fromLatin1(pattern.data(), static_cast<int>(pattern.size()))
         << QString::fromStdString(path);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        QProcess grep;
        grep.setProcessEnvironment(env);
        const auto t = Clock::now();
        grep.start("grep", args);
        if (!grep.waitForFinished(-1) || grep.exitStatus() != QProcess::NormalExit) return -1;
        best = std::min(best, seconds(t));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const std::int64_t sizeMib = argc > 1 ? std::max(1, std::atoi(argv[1])) : 256;
    const std::int64_t size = sizeMib * kMiB;

    const auto folder = std::filesystem::temp_directory_path() /
                        ("vantrope-bench-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "search.bin").string();
    const std::pair<std::string, std::int64_t> plants[2] = {
        {"VtRq", size - 5000},
        {"VantropeSearchQx", size - 3000},
    };
    writeRandomFile(path, size, {std::begin(plants), std::end(plants)});
    plainRead(path);  // warms the page cache

    double readSeconds = plainRead(path);
    const double gb = static_cast<double>(size) / 1e9;

    struct Case {
        std::string name, pattern;
        std::int64_t at;
        int comparison;
        double searchSeconds = -1, grepSeconds = -1;
    };
    std::vector<Case> cases;
    for (const auto& [pattern, at] : plants) {
        const std::string p = pattern.size() == 4 ? "p4" : "p16";
        for (int comparison : {0, 1})
            cases.push_back(
                {"search." + p + (comparison ? ".ci" : ".cs"), pattern, at, comparison});
    }

    const double idleRss = statusMib("VmRSS");
    resetPeakRss();
    for (Case& c : cases) c.searchSeconds = searchTime(path, size, c.pattern, c.at, c.comparison);
    const double peakRss = statusMib("VmHWM");
    for (Case& c : cases) c.grepSeconds = grepTime(path, c.pattern, c.comparison != 0);
    readSeconds = std::min(readSeconds, plainRead(path));

    std::printf("read.gbps: %.2f\n", gb / readSeconds);
    int failures = 0;
    for (const Case& c : cases) {
        const char* name = c.name.c_str();
        if (c.searchSeconds < 0) {
            std::printf("%s.error: planted hit not found\n", name);
            ++failures;
            continue;
        }
        std::printf("%s.gbps: %.2f\n", name, gb / c.searchSeconds);
        std::printf("%s.time_over_read: %.2f\n", name, c.searchSeconds / readSeconds);
        if (c.grepSeconds > 0)
            std::printf("%s.time_over_grep: %.2f\n", name, c.searchSeconds / c.grepSeconds);
    }
    std::printf("search.peak_rss_mib: %.1f\n", peakRss);
    std::printf("search.peak_rss_over_idle_mib: %.1f\n", peakRss - idleRss);

    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return failures == 0 ? 0 : 1;
}
