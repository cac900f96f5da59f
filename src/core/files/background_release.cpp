#include "files/background_release.h"

#include <atomic>
#include <thread>

namespace vt::files {

namespace {

std::atomic<int> pending{0};

}  // namespace

void ReleaseInBackground(DataFile file, std::unique_ptr<ByteStream> stream) {
    if (!file.IsOpen() && !stream) return;
    pending.fetch_add(1);
    try {
        std::thread([file = std::move(file), stream = std::move(stream)]() mutable {
            stream.reset();
            try {
                file.Close();
            } catch (...) {  // a read-only handle or a finished write: nothing is lost
            }
            if (pending.fetch_sub(1) == 1) pending.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the handles close here instead (the lambda went away).
        if (pending.fetch_sub(1) == 1) pending.notify_all();
    }
}

void WaitForReleases() {
    for (int n = pending.load(); n != 0; n = pending.load()) pending.wait(n);
}

}  // namespace vt::files
