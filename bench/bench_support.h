#pragma once
// What the benchmarks share: a clock, the process's resident memory, a file of random
// bytes to work on, cp + sync as the baseline of commands that write a file, and
// alternating pairs of runs against a baseline.

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "files/byte_stream.h"

namespace vt::bench {

using Clock = std::chrono::steady_clock;

/// The file size in MiB the command line asks for (at least 4), else 512.
inline std::int64_t FileMib(int argc, char** argv) {
    return argc > 1 ? std::max(4, std::atoi(argv[1])) : 512;
}

/// A fresh folder under the system's temporary folder; empty when none could be made.
inline std::filesystem::path NewBenchFolder() {
    std::string folder =
        (std::filesystem::temp_directory_path() / "vantrope-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return {};
    return folder;
}

/// A fresh folder made the working folder, holding name.bin of size random bytes;
/// the folder is empty (after a message) when none could be made.
struct BenchFile {
    std::filesystem::path folder;
    std::string path;
};
inline BenchFile NewBenchFile(const std::string& name, std::int64_t size);

inline double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

/// The middle of the figures (the mean of the two middle ones for an even count).
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

/// A field of /proc/self/status ("VmRSS", "VmHWM") in MiB; -1 when unknown.
inline double statusMib(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    double kb = 0;
    while (in >> key) {
        if (key == field + ":" && in >> kb) return kb / 1024.0;
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

/// Starts a new high-water mark of the resident memory.
inline void resetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// Writes size random bytes (whole MiB) to path, with each planted pattern at its offset.
inline void writeRandomFile(const std::string& path, std::int64_t size,
                            const std::vector<std::pair<std::string, std::int64_t>>& plants = {}) {
    constexpr std::int64_t kBlock = 1 << 20;
    auto out = files::ByteStream::CreateTextFile(path);
    std::string block(static_cast<std::size_t>(kBlock), '\0');
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (std::int64_t done = 0; done < size; done += kBlock) {
        for (std::size_t i = 0; i < block.size(); i += 8) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;  // xorshift64
            for (int k = 0; k < 8; ++k) block[i + k] = static_cast<char>(x >> (8 * k));
        }
        for (const auto& [pattern, at] : plants) {
            if (at >= done && at < done + kBlock)
                block.replace(static_cast<std::size_t>(at - done), pattern.size(), pattern);
        }
        out->Write(block);
    }
    out->Close();
}

/// The best of runs plain reads of the whole file in blocks of block bytes into one
/// page-aligned buffer: the baseline of the search.
inline double plainReadSeconds(const std::string& path, std::size_t block, int runs) {
    char* buffer = static_cast<char*>(::operator new[](block, std::align_val_t{4096}));
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        auto in = files::ByteStream::OpenTextFile(path);
        const auto t = Clock::now();
        while (in->ReadInto(buffer, static_cast<std::int64_t>(block)) > 0) {
        }
        best = std::min(best, seconds(t));
    }
    ::operator delete[](buffer, std::align_val_t{4096});
    return best;
}

/// Runs program with args to its end (its output into the file output when given);
/// true when it exited with 0.
inline bool run(const QString& program, const QStringList& args, const QString& output = {}) {
    QProcess p;
    if (!output.isEmpty()) p.setStandardOutputFile(output);
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

/// Seconds for cp of source to copy followed by sync of the copy; -1 when either failed.
/// options go to cp before the names ("--reflink=never" makes it copy every byte).
inline double cpAndSync(const std::string& source, const std::string& copy,
                        const QStringList& options = {}) {
    const auto t = Clock::now();
    if (!run("cp", QStringList(options)
                       << QString::fromStdString(source) << QString::fromStdString(copy)))
        return -1;
    if (!run("sync", {QString::fromStdString(copy)})) return -1;
    return seconds(t);
}

/// The seconds of alternating pairs of runs against a baseline, and their ratios.
struct Pairs {
    std::vector<double> ours, theirs, ratios;
    int failures = 0;

    /// One line per figure: name.seconds and name.<baselineSeconds> (medians) and
    /// name.<ratio> (the median ratio), or name.error when no pair completed.
    void report(const char* name, const char* baselineSeconds, const char* ratio) const {
        if (ratios.empty()) {
            std::printf("%s.error: no pair completed\n", name);
            return;
        }
        std::printf("%s.seconds: %.3f\n", name, median(ours));
        std::printf("%s.%s: %.3f\n", name, baselineSeconds, median(theirs));
        std::printf("%s.%s: %.2f\n", name, ratio, median(ratios));
    }
};

/// count pairs of ours() and theirs(), each giving seconds or -1 for a failed run;
/// the order alternates from pair to pair, and after each run cleanUp() runs.
inline Pairs alternatePairs(
    int count, const std::function<double()>& ours, const std::function<double()>& theirs,
    const std::function<void()>& cleanUp = [] {}) {
    Pairs pairs;
    for (int pair = 0; pair < count; ++pair) {
        double a = -1, b = -1;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == (pair % 2 == 0)) {
                a = ours();
            } else {
                b = theirs();
            }
            cleanUp();
        }
        if (a < 0 || b < 0) {
            ++pairs.failures;
            continue;
        }
        pairs.ours.push_back(a);
        pairs.theirs.push_back(b);
        pairs.ratios.push_back(a / b);
    }
    return pairs;
}

inline BenchFile NewBenchFile(const std::string& name, std::int64_t size) {
    BenchFile file{NewBenchFolder(), {}};
    if (file.folder.empty()) {
        std::printf("%s.error: no temporary folder\n", name.c_str());
        return file;
    }
    file.path = (file.folder / (name + ".bin")).string();
    writeRandomFile(file.path, size);
    std::filesystem::current_path(file.folder);  // the editor's working folder
    return file;
}

}  // namespace vt::bench
