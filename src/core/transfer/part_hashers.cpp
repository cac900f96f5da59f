// Each thread takes the first run not taken, opens its file for reading, reads the
// run in transfer blocks at their offsets and hashes them, adding each block to the
// bytes hashed; a stop (the destructor, a Cancel) ends a run between two blocks.

#include "transfer/part_hashers.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "files/data_file.h"
#include "files/file_error.h"
#include "transfer/byte_range.h"
#include "transfer/digests.h"

namespace vt::transfer {

PartHashers::PartHashers(unsigned threads) {
    // hardware_concurrency may return 0 when the number is unknown; max then still gives one
    // thread.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // The threads start at once and sleep in work() until a run is added. threads_ is the last
    // member declared, so the mutex, the condition and the counters exist before a thread uses
    // them.
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

PartHashers::~PartHashers() {
    {
        // Set under the lock, so that a thread between testing its condition and falling asleep
        // cannot miss the wake-up.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::size_t PartHashers::add(std::string path, std::int64_t offset, std::int64_t length) {
    std::size_t index;
    {
        const std::lock_guard lock(mutex_);
        index = runs_.size();
        runs_.push_back({std::move(path), offset, length, {}});
        totalBytes_ += length;
    }
    // wait() sleeps on the same condition as the threads, so waking just one could wake the wrong
    // one.
    changed_.notify_all();
    return index;
}

bool PartHashers::wait(Progform& progress, forms::UiServices& ui) {
    for (;;) {
        std::int64_t hashed, total;
        {
            std::unique_lock lock(mutex_);
            // The 40 ms limit brings the loop round to the bar and DoEvents even while no run
            // finishes; without it a Cancel would go unnoticed.
            changed_.wait_for(lock, std::chrono::milliseconds(40),
                              [&] { return done_ == runs_.size(); });
            if (done_ == runs_.size()) return true;
            // Copied out so that the bar and DoEvents run without the lock and the threads can go
            // on.
            hashed = hashedBytes_;
            total = totalBytes_;
        }
        progress.Bar.setValue(static_cast<float>(
            total > 0 ? static_cast<double>(hashed) * 100.0 / static_cast<double>(total) : 0.0));
        ui.DoEvents();
        if (progress.Break) {
            {
                // stop_ is never reset: after a Cancel the threads end, and runs added later are
                // not hashed. Break stays set for the caller.
                const std::lock_guard lock(mutex_);
                stop_ = true;
            }
            changed_.notify_all();
            return false;
        }
    }
}

PartHashers::Result PartHashers::result(std::size_t i) const {
    const std::lock_guard lock(mutex_);
    return runs_[i].result;
}

bool PartHashers::failed() const {
    const std::lock_guard lock(mutex_);
    return failed_;
}

void PartHashers::work() {
    std::unique_ptr<char[]> block;  // made for the first run this thread takes
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || next_ < runs_.size(); });
        if (stop_) return;
        // A deque keeps references valid when add() appends, so the run can be used with the lock
        // released. Advancing next_ under the lock gives each run to one thread.
        Run& run = runs_[next_++];
        lock.unlock();
        if (!block) block.reset(new char[kTransferBlock]);
        hash(run, block.get());
        lock.lock();
        // A run counts as done whether it was hashed, failed or was stopped; otherwise wait()
        // would never see all of them done.
        if (!run.result.error.empty()) failed_ = true;
        ++done_;
        changed_.notify_all();
    }
}

void PartHashers::hash(Run& run, char* block) {
    try {
        const std::unique_ptr<Digest> digest = Digest::Make(DigestKind::Sha256);
        files::DataFile file;
        file.OpenForReading(run.path);
        for (std::int64_t done = 0; done < run.length;) {
            {
                const std::lock_guard lock(mutex_);
                // Leaves both digest and error empty, which marks a run that was not hashed.
                if (stop_) return;
            }
            const std::int64_t n = std::min(kTransferBlock, run.length - done);
            // n never goes past the end of the run, so a shorter read means that the file itself
            // is too short.
            if (file.ReadAt(run.offset + done, block, n) < n)
                throw files::FileError("Cannot read file: " + run.path +
                                       ": the file ends before the bytes to be checked; it may "
                                       "have changed on disk since it was opened");
            digest->update(block, static_cast<std::size_t>(n));
            done += n;
            const std::lock_guard lock(mutex_);
            hashedBytes_ += n;
        }
        run.result.digest = digest->finish();
    } catch (const files::FileError& e) {
        run.result.error = e.what();
    } catch (const std::bad_alloc&) {
        run.result.error = "There is not enough memory to compute the checksum of " + run.path;
    }
}

}  // namespace vt::transfer
