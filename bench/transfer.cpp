// Cut, Insert and Copy on a large file against cp + sync and a plain read.
//
// 1. A file of random bytes (512 MiB unless a size in MiB is given) is written to a
//    fresh temporary folder and opened in a headless editor.
// 2. Pairs, alternating, at least five of each: cp of the file followed by sync of the
//    copy, then a Cut of 1 MiB from the middle; cp + sync again, then an Insert of that
//    Buffer back into the middle, which makes the file whole for the next pair. All
//    dirty data is written out before each timed step, so none is left to the next.
// 3. Pairs of a plain read(2) of a 256 MiB range into a fresh buffer of that size, and a
//    Copy of the same range as the Chunk (the old Buffer released first, untimed).
// 4. The peak resident memory of each Cut above the memory just before it.
// Ratios are of medians measured in this run. The folder is removed at the end.

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench_support.h"
#include "files/background_release.h"
#include "forms/headless_ui.h"

namespace {

using namespace vt::bench;
constexpr std::int64_t kMiB = 1 << 20;
constexpr int kPairs = 5;

/// Seconds for reading count bytes from offset into a fresh buffer of that size.
double plainRead(const std::string& path, std::int64_t offset, std::int64_t count) {
    const auto t = Clock::now();
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return -1;
    std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(count)]);
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t r =
            pread(fd, buffer.get() + done, static_cast<std::size_t>(std::min(kMiB, count - done)),
                  static_cast<off_t>(offset + done));
        if (r <= 0) break;
        done += r;
    }
    close(fd);
    const double s = seconds(t);
    return done == count ? s : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const std::int64_t sizeMib = FileMib(argc, argv);
    const std::int64_t size = sizeMib * kMiB;
    const BenchFile file = NewBenchFile("transfer", size);
    const std::filesystem::path& folder = file.folder;
    const std::string& path = file.path;
    if (folder.empty()) return 1;
    const std::string copy = (folder / "copy.bin").string();

    vt::forms::HeadlessUi ui;
    vt::App app(ui);
    app.start(path);
    vt::EditorState& st = app.st;
    const std::int64_t middle = size / 2;

    std::vector<double> cpTimes, cutTimes, insertTimes, readTimes, copyTimes, peaks;
    int failures = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        vt::files::WaitForReleases();  // the old file's blocks are freed apart
        sync();
        cpTimes.push_back(cpAndSync(path, copy));
        std::filesystem::remove(copy);
        sync();
        st.MarkStart = middle;
        st.MarkEnd = middle + kMiB - 1;
        ui.messages.clear();
        const double idle = statusMib("VmRSS");
        resetPeakRss();
        auto t = Clock::now();
        app.f.Cut.fireClick();
        cutTimes.push_back(seconds(t));
        peaks.push_back(statusMib("VmHWM") - idle);
        if (!ui.messages.empty() || st.FileLength != size - kMiB) ++failures;

        vt::files::WaitForReleases();
        sync();
        cpTimes.push_back(cpAndSync(path, copy));
        std::filesystem::remove(copy);
        sync();
        st.MarkStart = middle;
        ui.messages.clear();
        t = Clock::now();
        app.f.Paste.fireClick();
        insertTimes.push_back(seconds(t));
        if (ui.messages.size() != 1 || st.FileLength != size) ++failures;
    }

    vt::files::WaitForReleases();
    const std::int64_t chunk = std::min(256 * kMiB, size / 2);
    const std::int64_t from = (size - chunk) / 2;
    for (int pair = 0; pair < kPairs; ++pair) {
        readTimes.push_back(plainRead(path, from, chunk));
        st.BufferData = std::string();
        st.MarkStart = from;
        st.MarkEnd = from + chunk - 1;
        ui.messages.clear();
        const auto t = Clock::now();
        app.f.cop.fireClick();
        copyTimes.push_back(seconds(t));
        if (!ui.messages.empty() || static_cast<std::int64_t>(st.BufferData.size()) != chunk)
            ++failures;
    }
    if (std::find(cpTimes.begin(), cpTimes.end(), -1.0) != cpTimes.end() ||
        std::find(readTimes.begin(), readTimes.end(), -1.0) != readTimes.end())
        ++failures;

    const double cp = median(cpTimes);
    std::printf("transfer.file_mib: %lld\n", static_cast<long long>(sizeMib));
    std::printf("cp_sync.seconds: %.3f\n", cp);
    std::printf("cut.seconds: %.3f\n", median(cutTimes));
    std::printf("cut.time_over_cp: %.2f\n", median(cutTimes) / cp);
    std::printf("insert.seconds: %.3f\n", median(insertTimes));
    std::printf("insert.time_over_cp: %.2f\n", median(insertTimes) / cp);
    std::printf("read.seconds: %.3f\n", median(readTimes));
    std::printf("copy.seconds: %.3f\n", median(copyTimes));
    std::printf("copy.time_over_read: %.2f\n", median(copyTimes) / median(readTimes));
    std::printf("cut.peak_rss_over_idle_mib: %.1f\n",
                *std::max_element(peaks.begin(), peaks.end()));
    if (failures > 0) std::printf("transfer.error: %d runs went wrong\n", failures);

    st.BufferData = std::string();
    std::filesystem::current_path(folder.parent_path());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return failures == 0 ? 0 : 1;
}
