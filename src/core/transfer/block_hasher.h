#pragma once
// SHA-256 of a stream of blocks, computed on a thread of its own so that hashing a
// block overlaps reading and writing the next one: the copy loops take a block from
// nextBlock(), fill it, write it, and hand it over with add(). Two blocks take
// turns, so memory stays at two transfer blocks whatever the length.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace vt::transfer {

class BlockHasher {
  public:
    /// Starts the hashing thread; throws std::bad_alloc when the library cannot
    /// make a digest context.
    BlockHasher();
    /// Waits for the block being hashed, then stops the thread.
    ~BlockHasher();
    BlockHasher(const BlockHasher&) = delete;
    BlockHasher& operator=(const BlockHasher&) = delete;

    /// Room for one block of kTransferBlock bytes that the caller may fill; waits
    /// while the thread still hashes what it last held.
    char* nextBlock();
    /// Hashes the first n bytes of the block nextBlock gave last, after every block
    /// added before it.
    void add(std::int64_t n);
    /// Waits for every block added, then gives the digest of all of them since the
    /// last finish as 64 lower-case hexadecimal digits and starts a new digest.
    std::string finish();

  private:
    struct Digest;
    void work();

    std::unique_ptr<Digest> digest_;
    std::unique_ptr<char[]> blocks_[2];
    std::int64_t lengths_[2] = {0, 0};
    bool queued_[2] = {false, false};
    int current_ = 1;  // the block nextBlock gave last
    bool givenOut_ = false;
    int nextToHash_ = 0;
    bool stop_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

}  // namespace vt::transfer
