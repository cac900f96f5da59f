#pragma once
// Another program that changes a file and puts its modification time back, as
// `rsync -t --inplace`, `cp -p` or `touch -r` do.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace vt::testing {

/// Runs change on path, then sets its modification time back to what it was; again
/// (a few milliseconds later) until the status change time has moved, which it may not
/// within one tick of the system's clock.
inline void ChangeKeepingTime(const std::string& path, const std::function<void()>& change) {
    struct stat before {};
    if (stat(path.c_str(), &before) != 0) return;
    for (int tries = 0; tries < 500; ++tries) {
        change();
        const timespec times[2] = {before.st_atim, before.st_mtim};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
        struct stat now {};
        if (stat(path.c_str(), &now) != 0) return;
        if (now.st_ctim.tv_sec != before.st_ctim.tv_sec ||
            now.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
            return;
        usleep(2000);
    }
}

/// Writes bytes over path at offset, in place, keeping its modification time.
inline void WriteKeepingTime(const std::string& path, long offset, const std::string& bytes) {
    ChangeKeepingTime(path, [&] {
        const int fd = open(path.c_str(), O_WRONLY);
        if (fd < 0) return;
        if (pwrite(fd, bytes.data(), bytes.size(), offset) < 0) {
        }
        close(fd);
    });
}

}  // namespace vt::testing
