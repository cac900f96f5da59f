#pragma once
// What the benchmarks share: a clock and the process's resident memory.

#include <chrono>
#include <fstream>
#include <string>

namespace vt::bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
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

}  // namespace vt::bench
