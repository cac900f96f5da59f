// Split against GNU split followed by sync of the parts, and join against cat of
// the same parts followed by sync of the result.
//
// 1. A file of 512 MiB (or the size in MiB given) is written to a fresh temporary
//    folder and read once, so that it is warm in the page cache for both sides.
// 2. Split pairs: the program splits the open file into 64 MiB parts through its
//    windows (base name, confirmation, Timer1), each part forced to disk and renamed
//    into place; the other side runs "split -b 64M" then "sync" of its parts. The
//    order alternates from pair to pair; the parts are removed after each run.
// 3. Join pairs: the program joins the parts of a split back through its join
//    window (the first part named alone); the other side runs "cat" of the parts
//    into one file, then "sync" of it; the result is removed after each run.
// 4. Each figure is the median of its pairs' ratios. Peak memory is the high-water
//    mark of the program's own runs, over the idle figure.

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench_support.h"
#include "files/byte_stream.h"
#include "forms/headless_ui.h"

namespace {

using namespace vt::bench;
namespace fs = std::filesystem;
constexpr std::int64_t kMiB = 1 << 20;
constexpr std::int64_t kPart = 64 * kMiB;
constexpr int kPairs = 5;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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

bool run(const QString& program, const QStringList& args, const QString& output = {}) {
    QProcess p;
    if (!output.isEmpty()) p.setStandardOutputFile(output);
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QStringList filesIn(const fs::path& folder) {
    QStringList names;
    for (const auto& e : fs::directory_iterator(folder))
        names << QString::fromStdString(e.path().string());
    names.sort();
    return names;
}

void emptyFolder(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

/// Seconds for split and sync of the parts into folder; -1 when either failed.
double gnuSplit(const std::string& source, const fs::path& folder) {
    const auto t = Clock::now();
    if (!run("split", {"-b", "64M", "-d", "-a", "3", QString::fromStdString(source),
                       QString::fromStdString((folder / "part.").string())}))
        return -1;
    if (!run("sync", filesIn(folder))) return -1;
    return seconds(t);
}

/// Seconds for cat of the parts into joined and sync of it; -1 when either failed.
double catJoin(const QStringList& parts, const std::string& joined) {
    const auto t = Clock::now();
    if (!run("cat", parts, QString::fromStdString(joined))) return -1;
    if (!run("sync", {QString::fromStdString(joined)})) return -1;
    return seconds(t);
}

/// The confirmation's OK, then Timer1 until the command ran; true when message says so.
bool confirm(vt::App& app, vt::forms::HeadlessUi& ui, const std::string& message) {
    app.dialog.OKButton_Click();
    for (int i = 0; i < 3; ++i) app.f.Timer1.tick();
    return ui.messages.size() == 1 && ui.messages[0].prompt == message;
}

/// Seconds for the program's split of the open file into folder; -1 on a message.
double ourSplit(vt::App& app, vt::forms::HeadlessUi& ui, const fs::path& folder) {
    ui.messages.clear();
    app.st.CurrentDir = folder.string() + "/";
    const auto t = Clock::now();
    app.divide.CHsize = kPart;
    app.showSplitTarget();
    app.fsel.Ftext.setText("part.000");
    app.fsel.ActionB_Click();
    const bool ok = confirm(app, ui, "Split successfully completed");
    const double s = seconds(t);
    return ok ? s : -1;
}

/// Seconds for the program's join of the parts in folder into joined (there too);
/// -1 on any other message. The editor is put back on source.
double ourJoin(vt::App& app, vt::forms::HeadlessUi& ui, const fs::path& folder,
               const std::string& source) {
    ui.messages.clear();
    app.st.CurrentDir = folder.string() + "/";
    const auto t = Clock::now();
    app.showJoinSelection();
    app.fjoin.Ftext.setText("part.000");
    app.fjoin.Dest.setText("joined.bin");
    app.fjoin.ActionB_Click();
    const bool ok = confirm(app, ui, "Join successful");
    const double s = seconds(t);
    app.f.TryOpenFile(source);
    return ok ? s : -1;
}

void report(const char* name, const std::vector<double>& ours, const std::vector<double>& theirs,
            const std::vector<double>& ratios, const char* baseline) {
    if (ratios.empty()) {
        std::printf("%s.error: no pair completed\n", name);
        return;
    }
    std::printf("%s.seconds: %.3f\n", name, median(ours));
    std::printf("%s.%s_seconds: %.3f\n", name, baseline, median(theirs));
    std::printf("%s.time_over_%s: %.2f\n", name, baseline, median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const std::int64_t sizeMib = argc > 1 ? std::max(1, std::atoi(argv[1])) : 512;
    const std::int64_t size = sizeMib * kMiB;

    const fs::path folder =
        fs::temp_directory_path() /
        ("vantrope-bench-split-" + std::to_string(QCoreApplication::applicationPid()));
    const fs::path ours = folder / "ours", gnu = folder / "gnu";
    fs::create_directories(ours);
    fs::create_directories(gnu);
    const std::string oldCwd = fs::current_path().string();
    fs::current_path(folder);
    const std::string source = (folder / "source.bin").string();
    writeSource(source, size);

    int failures = 0;
    std::vector<double> splits, gnuSplits, splitRatios, joins, cats, joinRatios;
    double idleRss = 0, peakRss = 0;
    {
        vt::forms::HeadlessUi ui;
        vt::App app(ui);
        app.start(source);
        idleRss = statusMib("VmRSS");
        resetPeakRss();
        for (int pair = 0; pair < kPairs; ++pair) {
            double s = -1, g = -1;
            for (int side = 0; side < 2; ++side) {
                if ((side == 0) == (pair % 2 == 0)) {
                    emptyFolder(ours);
                    s = ourSplit(app, ui, ours);
                } else {
                    emptyFolder(gnu);
                    g = gnuSplit(source, gnu);
                }
            }
            if (s < 0 || g < 0) {
                ++failures;
                continue;
            }
            splits.push_back(s);
            gnuSplits.push_back(g);
            splitRatios.push_back(s / g);
        }
        // The last split's parts are joined back, by both sides, into the folder of
        // the other side's parts (so the program's folder holds only its parts).
        emptyFolder(gnu);
        const QStringList parts = filesIn(ours);
        const std::string joined = (ours / "joined.bin").string();
        for (int pair = 0; pair < kPairs; ++pair) {
            double j = -1, c = -1;
            for (int side = 0; side < 2; ++side) {
                if ((side == 0) == (pair % 2 == 0)) {
                    j = ourJoin(app, ui, ours, source);
                    if (j >= 0 && fs::file_size(joined) != static_cast<std::uintmax_t>(size))
                        j = -1;
                } else {
                    c = catJoin(parts, joined);
                }
                fs::remove(joined);
            }
            if (j < 0 || c < 0) {
                ++failures;
                continue;
            }
            joins.push_back(j);
            cats.push_back(c);
            joinRatios.push_back(j / c);
        }
        peakRss = statusMib("VmHWM");
    }

    report("split", splits, gnuSplits, splitRatios, "gnu_split");
    report("join", joins, cats, joinRatios, "cat");
    std::printf("splitjoin.peak_rss_over_idle_mib: %.1f\n", peakRss - idleRss);

    fs::current_path(oldCwd);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return failures == 0 ? 0 : 1;
}
