// Hashing on every core, and reading a block device.
//
// 1. A file of 1 GiB of random bytes (or the size in MiB given) is written to a fresh
//    temporary folder and read once, so that it is warm in the page cache.
// 2. checksum.all: the Checksums window's read of the whole file (all five digests,
//    each on its own thread) over sha256sum of it; pairs alternate, both warm.
// 3. verify: the program splits the file into as many parts as the machine has cores
//    (four at least) with their list; its --verify of the list (the parts hashed on
//    every core) over sha256sum -c of the same list; pairs alternate, both warm.
// 4. device.read_over_file: where a loop device of the file can be made (root and
//    losetup), a search for an absent pattern through the device over the same search
//    through the file; the best of a few runs each, both warm. Printed only there.

#include <QCoreApplication>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/app.h"
#include "app/batch.h"
#include "app/console_ui.h"
#include "bench_support.h"
#include "forms/headless_ui.h"
#include "search/stream_search.h"
#include "splitjoin/verify.h"
#include "transfer/range_checksums.h"

namespace {

using namespace vt::bench;
constexpr int kPairs = 3;

/// Seconds for the five digests of the whole of path; -1 when it failed.
double ourChecksums(const std::string& path, std::int64_t size) {
    vt::forms::HeadlessUi ui;
    vt::Progform progress(ui);
    const auto t = Clock::now();
    try {
        if (!vt::transfer::RangeChecksums(path, 0, size, progress, ui)) return -1;
    } catch (const std::exception&) {
        return -1;
    }
    return seconds(t);
}

double timed(const QString& program, const QStringList& args) {
    const auto t = Clock::now();
    return run(program, args, "/dev/null") ? seconds(t) : -1;
}

/// Seconds for the program's verify of list; -1 unless every part matched.
double ourVerify(const std::string& list) {
    vt::forms::HeadlessUi ui;
    vt::App app(ui);
    app.batch = true;
    const auto t = Clock::now();
    const bool matched = vt::splitjoin::RunVerify(app, list);
    return matched ? seconds(t) : -1;
}

/// The best of runs searches for a pattern the file does not hold, to its end.
double absentSearch(const std::string& path, std::int64_t size) {
    vt::forms::HeadlessUi ui;
    vt::Progform progress(ui);
    vt::search::StreamSearch search;
    const std::string pattern = "\x01\x02\x03\x04\x05\x06\x07\x08 absent pattern";
    double best = 1e9;
    for (int run = 0; run < 4; ++run) {
        try {
            auto in = vt::files::ByteStream::OpenTextFile(path);
            const auto t = Clock::now();
            const std::int64_t pos = search.FindInStream(*in, pattern, size, true, 0, progress, ui);
            if (pos > 0) return -1;
            best = std::min(best, seconds(t));
        } catch (const std::exception&) {
            return -1;
        }
    }
    return best;
}

int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const std::int64_t size = (argc > 1 ? std::max(4, std::atoi(argv[1])) : 1024) * (std::int64_t{1} << 20);
    const BenchFile file = NewBenchFile("hashing", size);
    if (file.folder.empty()) return 1;
    const QString path = QString::fromStdString(file.path);
    run("cat", {path}, "/dev/null");  // warm

    const Pairs sums = alternatePairs(
        kPairs, [&] { return ourChecksums(file.path, size); },
        [&] { return timed("sha256sum", {path}); });

    // At least as many parts as cores, of whole MiB.
    const std::int64_t parts = std::max(4u, std::thread::hardware_concurrency());
    const std::int64_t partMib = std::max<std::int64_t>(1, size / parts >> 20);
    int failures = 0;
    {
        vt::ConsoleUi console(stderr, false);
        if (vt::RunBatch(*vt::BatchCommandOf({"--split", file.path, std::to_string(partMib) + "M"}),
                         console) != 0)
            ++failures;
    }
    const std::string list = file.path + ".000.sha256";
    const QString qlist = QString::fromStdString(list);
    const Pairs verifies = alternatePairs(
        kPairs, [&] { return ourVerify(list); },
        [&] { return timed("sha256sum", {"-c", "--quiet", qlist}); });

    sums.report("checksum.all", "sha256sum_seconds", "time_over_sha256sum");
    verifies.report("verify", "sha256sum_seconds", "time_over_sha256sum");

    // A loop device of the same file, where one can be made.
    const std::string out = (file.folder / "loop").string();
    if (geteuid() == 0 &&
        shell("losetup --find --show --read-only '" + file.path + "' > '" + out + "' 2>/dev/null") == 0) {
        std::string device;
        if (auto in = vt::files::ByteStream::OpenTextFile(out)) device = in->Read(256);
        while (!device.empty() && device.back() == '\n') device.pop_back();
        if (device.rfind("/dev/loop", 0) == 0) {
            run("cat", {QString::fromStdString(device)}, "/dev/null");  // warm
            const double throughFile = absentSearch(file.path, size);
            const double throughDevice = absentSearch(device, size);
            if (throughFile > 0 && throughDevice > 0) {
                std::printf("device.read.seconds: %.3f\n", throughDevice);
                std::printf("device.read.file_seconds: %.3f\n", throughFile);
                std::printf("device.read_over_file: %.2f\n", throughDevice / throughFile);
            } else {
                std::printf("device.read.error: the search failed\n");
                ++failures;
            }
            shell("losetup -d " + device);
        }
    }

    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(file.folder, ec);
    return sums.failures + verifies.failures + failures == 0 ? 0 : 1;
}
