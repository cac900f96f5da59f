// A Copy far into a file against the same Copy near its start: the time of a command
// follows the bytes it moves, not the offset they lie at.
//
// 1. A sparse file of 4 TiB is made in a fresh temporary folder, with 64 KiB of random
//    bytes at its start and 64 KiB at its end, and opened in a headless editor.
// 2. Pairs, alternating, 21 of them: a Copy of the 64 KiB at the end, a Copy of the 64
//    KiB at the start (the old Buffer released first, untimed).
// 3. The ratio of the medians. The folder is removed at the end.

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "bench_support.h"
#include "forms/headless_ui.h"

namespace {

using namespace vt::bench;
constexpr std::int64_t kLength = std::int64_t{4} << 40;
constexpr std::int64_t kRun = 64 * 1024;
constexpr int kPairs = 21;

/// Makes path a sparse file of kLength bytes with random runs of kRun bytes at its
/// start and its end; false when the file system cannot hold it.
bool makeSparse(const std::string& path) {
    const int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    if (fd < 0) return false;
    bool ok = ftruncate(fd, kLength) == 0;
    std::string block(static_cast<std::size_t>(kRun), '\0');
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (const std::int64_t at : {std::int64_t{0}, kLength - kRun}) {
        for (std::size_t i = 0; i < block.size(); i += 8) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;  // xorshift64
            for (int k = 0; k < 8; ++k) block[i + k] = static_cast<char>(x >> (8 * k));
        }
        ok = ok && pwrite(fd, block.data(), block.size(), at) == kRun;
    }
    ok = close(fd) == 0 && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const std::filesystem::path folder = NewBenchFolder();
    if (folder.empty()) {
        std::printf("copy.error: no temporary folder\n");
        return 1;
    }
    const std::string path = (folder / "sparse.img").string();
    const auto removeFolder = [&] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    };
    if (!makeSparse(path)) {
        std::printf("copy.error: this file system cannot hold a sparse file of 4 TiB\n");
        removeFolder();
        return 1;
    }
    std::filesystem::current_path(folder);

    vt::forms::HeadlessUi ui;
    vt::App app(ui);
    app.start(path);
    vt::EditorState& st = app.st;
    const auto copyAt = [&](std::int64_t from) {
        st.BufferData = std::string();
        st.MarkStart = from;
        st.MarkEnd = from + kRun - 1;
        ui.messages.clear();
        const auto t = Clock::now();
        app.f.cop.fireClick();
        const double s = seconds(t);
        return ui.messages.empty() && static_cast<std::int64_t>(st.BufferData.size()) == kRun ? s
                                                                                              : -1;
    };
    const Pairs pairs = alternatePairs(
        kPairs, [&] { return copyAt(kLength - kRun); }, [&] { return copyAt(0); });

    if (pairs.ratios.empty()) {
        std::printf("copy.error: no pair completed\n");
    } else {
        std::printf("copy.far.seconds: %.6f\n", median(pairs.ours));
        std::printf("copy.near.seconds: %.6f\n", median(pairs.theirs));
        std::printf("copy.far_over_near: %.2f\n", median(pairs.ours) / median(pairs.theirs));
    }
    if (pairs.failures > 0) std::printf("copy.error: %d pairs went wrong\n", pairs.failures);

    std::filesystem::current_path(folder.parent_path());
    removeFolder();
    return pairs.failures == 0 ? 0 : 1;
}
