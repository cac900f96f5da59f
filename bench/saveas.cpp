// Save As against cp followed by sync of the copy.
//
// 1. A file of 512 MiB (or the size in MiB given) is written to a fresh temporary
//    folder and read once, so that it is warm in the page cache for both sides.
// 2. Each pair runs Save As through the Save dialog of a headless program (the copy
//    is forced to disk and renamed into place, as the user's would be) and
//    "cp source copy" then "sync copy"; the order alternates from pair to pair, and
//    the copy is removed after each run.
// 3. The figure is the median of the pairs' ratios; the seconds are medians too.
// Peak memory is the high-water mark of the saves alone, over the idle figure.

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench_support.h"
#include "files/byte_stream.h"
#include "forms/headless_ui.h"

namespace {

using namespace vt::bench;
constexpr std::int64_t kMiB = 1 << 20;
constexpr int kPairs = 5;

/// Writes size bytes that differ from block to block, and reads them back once.
void writeSource(const std::string& path, std::int64_t size) {
    auto out = vt::files::ByteStream::CreateTextFile(path);
    std::string block(static_cast<std::size_t>(kMiB), '\0');
    for (std::int64_t done = 0; done < size; done += kMiB) {
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>((i * 131 + static_cast<std::size_t>(done / kMiB)) >> 3);
        out->Write(block);
    }
    out->Close();
    auto in = vt::files::ByteStream::OpenTextFile(path);
    while (in->ReadInto(block.data(), kMiB) > 0) {
    }
}

/// Seconds for Save As of the open file under name, through the Save dialog; -1 when
/// the copy is not complete or a message was shown. The editor is put back on source.
double saveAs(vt::App& app, vt::forms::HeadlessUi& ui, const std::string& source,
              const std::string& name, std::int64_t size) {
    ui.messages.clear();
    const auto t = Clock::now();
    app.f.sav.choose();
    app.saver.Ftext.setText(name);
    app.saver.Fsave.fireClick();
    const double s = seconds(t);
    const bool ok = ui.messages.empty() && app.st.FileLength == size && app.st.FileName != source &&
                    std::filesystem::file_size(name) == static_cast<std::uintmax_t>(size);
    app.f.TryOpenFile(source);
    return ok ? s : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const std::int64_t sizeMib = argc > 1 ? std::max(1, std::atoi(argv[1])) : 512;
    const std::int64_t size = sizeMib * kMiB;

    const auto folder =
        std::filesystem::temp_directory_path() /
        ("vantrope-bench-save-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(folder);
    const std::string oldCwd = std::filesystem::current_path().string();
    std::filesystem::current_path(folder);
    const std::string source = (folder / "source.bin").string();
    const std::string copy = (folder / "copy.bin").string();
    writeSource(source, size);

    int failures = 0;
    std::vector<double> saves, cps, ratios;
    double idleRss = 0, peakRss = 0;
    {
        vt::forms::HeadlessUi ui;
        vt::App app(ui);
        app.start(source);
        idleRss = statusMib("VmRSS");
        resetPeakRss();
        for (int pair = 0; pair < kPairs; ++pair) {
            double s = -1, c = -1;
            for (int side = 0; side < 2; ++side) {
                if ((side == 0) == (pair % 2 == 0)) {
                    s = saveAs(app, ui, source, "copy.bin", size);
                } else {
                    c = cpAndSync(source, copy);
                }
                std::filesystem::remove(copy);
            }
            if (s < 0 || c < 0) {
                ++failures;
                continue;
            }
            saves.push_back(s);
            cps.push_back(c);
            ratios.push_back(s / c);
        }
        peakRss = statusMib("VmHWM");
    }

    if (ratios.empty()) {
        std::printf("saveas.error: no pair completed\n");
    } else {
        std::printf("saveas.seconds: %.3f\n", median(saves));
        std::printf("saveas.cp_sync_seconds: %.3f\n", median(cps));
        std::printf("saveas.time_over_cp: %.2f\n", median(ratios));
        std::printf("saveas.peak_rss_over_idle_mib: %.1f\n", peakRss - idleRss);
    }

    std::filesystem::current_path(oldCwd);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return failures == 0 ? 0 : 1;
}
