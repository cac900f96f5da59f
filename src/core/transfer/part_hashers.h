#pragma once
// The SHA-256 of many independent runs of files (the parts of a split, the sources
// of a join, the files of a checksum list) on as many threads as the machine has
// cores: each run is handed to a free thread, which reads it itself, a block at a
// time, while the caller goes on. Memory stays at one transfer block per thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/progform.h"
#include "forms/ui_services.h"

namespace vt::transfer {

class PartHashers {
  public:
    /// Starts threads (0: one per core).
    explicit PartHashers(unsigned threads = 0);
    /// Stops the runs not yet hashed, waits for the threads.
    ~PartHashers();
    PartHashers(const PartHashers&) = delete;
    PartHashers& operator=(const PartHashers&) = delete;

    struct Result {
        /// 64 lower-case hexadecimal digits; "" when the run was not hashed.
        std::string digest;
        /// Why it could not be read (a message naming the file); "" when it was.
        std::string error;
    };

    /// Queues the digest of length bytes of the file at path from offset; returns its
    /// index among the runs added.
    std::size_t add(std::string path, std::int64_t offset, std::int64_t length);
    /// Waits for every run added, yielding to the event loop and setting the bar to the
    /// share of their bytes hashed; a Cancel (Break) stops the runs. False then.
    bool wait(Progform& progress, forms::UiServices& ui);
    /// The result of run i; complete once wait returned true.
    Result result(std::size_t i) const;
    /// True once a run added so far could not be read.
    bool failed() const;

  private:
    struct Run {
        std::string path;
        std::int64_t offset = 0, length = 0;
        Result result;
    };
    void work();
    void hash(Run& run, char* block);

    std::deque<Run> runs_;  // stable addresses as runs are added
    std::size_t next_ = 0;  // the first run no thread took yet
    std::size_t done_ = 0;
    std::int64_t totalBytes_ = 0;
    std::int64_t hashedBytes_ = 0;
    bool failed_ = false;
    bool stop_ = false;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;
};

}  // namespace vt::transfer
