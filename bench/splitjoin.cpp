// Split against GNU split followed by sync of the parts, and join against cat of
// the same parts followed by sync of the result. The program's split writes the
// parts' SHA-256 list and its join checks them against it, so both are also set
// against the same tools with sha256sum: split, then sha256sum of the parts into a
// list, then sync; sha256sum -c of that list, then cat, then sync.
//
// 1. A file of 512 MiB of random bytes (or the size in MiB given) is written to a
//    fresh temporary folder, so that it is warm in the page cache for both sides.
// 2. Split pairs: the program splits the open file into 64 MiB parts through its
//    windows (base name, confirmation, Timer1), each part forced to disk and renamed
//    into place; the other side runs "split -b 64M" then "sync" of its parts. The
//    order alternates from pair to pair; each run starts in an empty folder.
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

/// Seconds for split, sha256sum of the parts into a list beside them and sync of
/// the parts and the list; -1 when any failed.
double gnuSplitAndSum(const std::string& source, const fs::path& folder) {
    const auto t = Clock::now();
    if (!run("split", {"-b", "64M", "-d", "-a", "3", QString::fromStdString(source),
                       QString::fromStdString((folder / "part.").string())}))
        return -1;
    const QString list = QString::fromStdString((folder / "list.sha256").string());
    const QStringList parts = filesIn(folder);
    if (!run("sha256sum", parts, list)) return -1;
    if (!run("sync", QStringList(parts) << list)) return -1;
    return seconds(t);
}

/// Seconds for sha256sum -c of list, cat of the parts into joined and sync of it;
/// -1 when any failed.
double sumAndCatJoin(const QString& list, const QStringList& parts, const std::string& joined) {
    const auto t = Clock::now();
    if (!run("sha256sum", {"-c", "--quiet", list})) return -1;
    if (!run("cat", parts, QString::fromStdString(joined))) return -1;
    if (!run("sync", {QString::fromStdString(joined)})) return -1;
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
               const std::string& source, std::int64_t parts) {
    ui.messages.clear();
    app.st.CurrentDir = folder.string() + "/";
    const auto t = Clock::now();
    app.showJoinSelection();
    app.fjoin.Ftext.setText("part.000");
    app.fjoin.Dest.setText("joined.bin");
    app.fjoin.ActionB_Click();
    const bool ok = confirm(app, ui,
                            "Join successful\r\nAll " + std::to_string(parts) +
                                " parts matched the checksum list " + (folder / "part.000.sha256").string() + ".");
    const double s = seconds(t);
    app.f.TryOpenFile(source);
    return ok ? s : -1;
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
    writeRandomFile(source, size);  // and warm in the page cache

    Pairs splits, joins, listedSplits, verifiedJoins;
    double idleRss = 0, peakRss = 0;
    {
        vt::forms::HeadlessUi ui;
        vt::App app(ui);
        app.start(source);
        idleRss = statusMib("VmRSS");
        resetPeakRss();
        const auto ourSplitRun = [&] {
            emptyFolder(ours);
            return ourSplit(app, ui, ours);
        };
        const auto baseline = [&](double (*tools)(const std::string&, const fs::path&)) {
            return [&, tools] {
                emptyFolder(gnu);
                return tools(source, gnu);
            };
        };
        splits = alternatePairs(kPairs, ourSplitRun, baseline(gnuSplit));
        listedSplits = alternatePairs(kPairs, ourSplitRun, baseline(gnuSplitAndSum));
        // The last split's parts are joined back by both sides, into their folder.
        emptyFolder(gnu);
        QStringList parts = filesIn(ours);
        parts.removeAll(QString::fromStdString((ours / "part.000.sha256").string()));
        // The tools' own list of the same parts, by whole paths, outside their folder.
        const QString list = QString::fromStdString((folder / "baseline.sha256").string());
        if (!run("sha256sum", parts, list)) ++verifiedJoins.failures;
        const std::string joined = (ours / "joined.bin").string();
        const auto ourVerifiedJoin = [&] {
            const double s = ourJoin(app, ui, ours, source, parts.size());
            return s >= 0 && fs::file_size(joined) == static_cast<std::uintmax_t>(size) ? s : -1;
        };
        const auto removeJoined = [&] { fs::remove(joined); };
        joins = alternatePairs(
            kPairs, ourVerifiedJoin, [&] { return catJoin(parts, joined); }, removeJoined);
        verifiedJoins = alternatePairs(
            kPairs, ourVerifiedJoin, [&] { return sumAndCatJoin(list, parts, joined); },
            removeJoined);
        peakRss = statusMib("VmHWM");
    }

    splits.report("split", "gnu_split_seconds", "time_over_gnu_split");
    joins.report("join", "cat_seconds", "time_over_cat");
    listedSplits.report("split.listed", "split_sha256sum_seconds", "time_over_split_sha256sum");
    verifiedJoins.report("join.verified", "sha256sum_cat_seconds", "time_over_sha256sum_cat");
    std::printf("splitjoin.peak_rss_over_idle_mib: %.1f\n", peakRss - idleRss);

    fs::current_path(oldCwd);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return splits.failures + joins.failures + listedSplits.failures + verifiedJoins.failures == 0
               ? 0
               : 1;
}
