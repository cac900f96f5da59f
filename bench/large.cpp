// Files of any size: opening a 4 TiB sparse file, searching a 6 GiB file, and a Cut
// of a sparse image.
//
// 1. open.huge_over_small: the time to open and draw the first window of a 4 TiB
//    sparse file over that of a 1 KB file (the median of alternating runs).
// 2. search.big.time_over_read: a 6 GiB file of random bytes with a pattern 5000
//    bytes before its end, warm in the page cache: the search over a plain read of
//    the file in search-sized blocks (the best of three each). The size in GiB may be
//    given as the first argument, 0 leaves this case out.
// 3. cut.sparse.time_over_cp: a Cut of 1 byte at offset 0 of a 16 GiB sparse file
//    holding 256 MiB of data in 64 runs, against cp --sparse=always plus sync of the
//    same file, alternating pairs; cut.sparse.blocks_over_source: the allocated
//    blocks of the result over those of the source.
// Everything lives in a fresh temporary folder, removed at the end.

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/progform.h"
#include "bench_support.h"
#include "files/background_release.h"
#include "files/byte_stream.h"
#include "forms/headless_ui.h"
#include "search/stream_search.h"

namespace {

using namespace vt::bench;
constexpr std::int64_t kMiB = 1 << 20, kGiB = kMiB << 10;

std::int64_t blocksOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return static_cast<std::int64_t>(st.st_blocks) * 512;
}

/// A sparse file of length bytes with count runs of run random bytes spread evenly;
/// false where the file system cannot hold it.
bool writeSparse(const std::string& path, std::int64_t length, int count, std::int64_t run) {
    std::ofstream(path, std::ios::binary).close();
    std::error_code ec;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(length), ec);
    if (ec) return false;
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    std::string block(static_cast<std::size_t>(run), '\0');
    std::uint64_t x = 0x2545F4914F6CDD1Dull;
    for (int k = 0; k < count; ++k) {
        for (std::size_t i = 0; i < block.size(); i += 8) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            for (int b = 0; b < 8; ++b) block[i + b] = static_cast<char>(x >> (8 * b));
        }
        out.seekp(length / count * k);
        out.write(block.data(), run);
    }
    return static_cast<bool>(out.flush());
}

/// Seconds to start a headless editor on path and draw its first window.
double openTime(const std::string& path) {
    vt::forms::HeadlessUi ui;
    vt::App app(ui);
    const auto t = Clock::now();
    app.start(path);
    const double s = seconds(t);
    return app.st.FileName.empty() ? -1 : s;
}

/// The best of three plain reads of the file in search-sized blocks.
double plainRead(const std::string& path) {
    return plainReadSeconds(path, static_cast<std::size_t>(vt::search::kSearchBlock), 3);
}

/// The best of three searches for pattern up to its planted hit at at; -1 when missed.
double searchTime(const std::string& path, std::int64_t size, const std::string& pattern,
                  std::int64_t at) {
    vt::forms::HeadlessUi ui;
    vt::Progform progress(ui);
    vt::search::StreamSearch search;
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        auto in = vt::files::ByteStream::OpenTextFile(path);
        const auto t = Clock::now();
        std::int64_t pos = search.FindInStream(*in, pattern, size, true, 0, progress, ui);
        while (pos >= 0 && pos - 1 < at)
            pos = search.FindInStream(*in, pattern, size, false, 0, progress, ui);
        const double s = seconds(t);
        if (pos - 1 != at) return -1;
        best = std::min(best, s);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const std::int64_t bigGib = argc > 1 ? std::max(0, std::atoi(argv[1])) : 6;
    std::string folderTemplate =
        (std::filesystem::temp_directory_path() / "vantrope-bench-XXXXXX").string();
    if (mkdtemp(folderTemplate.data()) == nullptr) {
        std::printf("large.error: no temporary folder\n");
        return 1;
    }
    const std::filesystem::path folder = folderTemplate;
    std::filesystem::current_path(folder);  // the editor's working folder
    int failures = 0;

    // 1. Opening.
    const std::string small = (folder / "small.bin").string();
    const std::string huge = (folder / "huge.img").string();
    writeRandomFile(small, kMiB);
    std::filesystem::resize_file(small, 1024);
    if (writeSparse(huge, std::int64_t{4} << 40, 4, 4096)) {
        std::vector<double> smallTimes, hugeTimes;
        openTime(small);  // the first start pays for loading what every start shares
        for (int pair = 0; pair < 7; ++pair) {
            smallTimes.push_back(openTime(small));
            hugeTimes.push_back(openTime(huge));
        }
        std::printf("open.small.seconds: %.4f\n", median(smallTimes));
        std::printf("open.huge.seconds: %.4f\n", median(hugeTimes));
        std::printf("open.huge_over_small: %.2f\n", median(hugeTimes) / median(smallTimes));
    } else {
        std::printf("open.error: no sparse file of 4 TiB here\n");
        ++failures;
    }
    std::filesystem::remove(huge);

    // 2. A search past 4 GiB.
    if (bigGib > 0) {
        const std::string big = (folder / "big.bin").string();
        const std::int64_t size = bigGib * kGiB;
        const std::string pattern = "VantropeBigQx";
        writeRandomFile(big, size, {{pattern, size - 5000}});
        plainRead(big);  // warm
        const double read = plainRead(big);
        const double search = searchTime(big, size, pattern, size - 5000);
        const double reread = std::min(read, plainRead(big));
        if (search < 0) {
            std::printf("search.big.error: planted hit not found\n");
            ++failures;
        } else {
            std::printf("search.big.gib: %lld\n", static_cast<long long>(bigGib));
            std::printf("search.big.time_over_read: %.2f\n", search / reread);
        }
        std::filesystem::remove(big);
    }

    // 3. A Cut of a sparse image.
    const std::string image = (folder / "image.img").string();
    const std::string copy = (folder / "copy.img").string();
    if (writeSparse(image, std::int64_t{16} << 30, 64, 4 * kMiB)) {
        sync();
        const std::int64_t sourceBlocks = blocksOf(image);
        vt::forms::HeadlessUi ui;
        vt::App app(ui);
        app.start(image);
        std::vector<double> cutTimes, cpTimes, blockRatios;
        for (int pair = 0; pair < 5; ++pair) {
            vt::files::WaitForReleases();
            sync();
            const auto c = Clock::now();
            const bool copied =
                run("cp", {"--sparse=always", QString::fromStdString(image),
                           QString::fromStdString(copy)}) &&
                run("sync", {QString::fromStdString(copy)});
            cpTimes.push_back(copied ? seconds(c) : -1);
            std::filesystem::remove(copy);
            sync();
            app.st.MarkStart = 0;
            app.st.MarkEnd = 0;  // one byte
            ui.messages.clear();
            const auto t = Clock::now();
            app.f.Cut.fireClick();
            cutTimes.push_back(seconds(t));
            if (!ui.messages.empty()) ++failures;
            blockRatios.push_back(static_cast<double>(blocksOf(image)) /
                                  static_cast<double>(sourceBlocks));
            // The next pair cuts a file of the same shape: the byte goes back in.
            app.st.MarkStart = 0;
            app.f.Paste.fireClick();
        }
        std::printf("cut.sparse.seconds: %.3f\n", median(cutTimes));
        std::printf("cut.sparse.cp_sync_seconds: %.3f\n", median(cpTimes));
        std::printf("cut.sparse.time_over_cp: %.2f\n", median(cutTimes) / median(cpTimes));
        std::printf("cut.sparse.blocks_over_source: %.3f\n",
                    *std::max_element(blockRatios.begin(), blockRatios.end()));
    } else {
        std::printf("cut.sparse.error: no sparse file of 16 GiB here\n");
        ++failures;
    }

    std::filesystem::current_path(folder.parent_path());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return failures == 0 ? 0 : 1;
}
