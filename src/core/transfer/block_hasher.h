#pragma once
// Digests of a stream of blocks, each digest on a thread of its own, so that hashing
// overlaps reading the next blocks and the digests run side by side: the reader
// takes a block from nextBlock(), fills it, and hands it over with add(); every
// digest's thread hashes every block in order. A few blocks take turns, so memory
// stays at kSlots transfer blocks whatever the length.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "transfer/digests.h"

namespace vt::transfer {

class BlockHasher {
  public:
    /// Starts one thread per kind; throws std::bad_alloc when the library cannot
    /// make a digest.
    explicit BlockHasher(std::vector<DigestKind> kinds = {DigestKind::Sha256});
    /// Waits for the blocks being hashed, then stops the threads.
    ~BlockHasher();
    BlockHasher(const BlockHasher&) = delete;
    BlockHasher& operator=(const BlockHasher&) = delete;

    /// Blocks that take turns between the reader and the digests.
    static constexpr int kSlots = 4;

    /// Room for one block of kTransferBlock bytes that the caller may fill; waits
    /// while a digest still hashes what it last held. Asked again before add, it
    /// gives the same block.
    char* nextBlock();
    /// Hashes the first n bytes of the block nextBlock gave last, after every block
    /// added before it.
    void add(std::int64_t n);
    /// Waits for every block added, then gives the values of all of them since the
    /// last finish, one per kind in the order given, and starts new digests.
    std::vector<std::string> finishAll();
    /// finishAll's first value.
    std::string finish() { return finishAll().front(); }

  private:
    struct Slot {
        std::unique_ptr<char[]> data;
        std::int64_t length = 0;
        std::uint64_t sequence = 0;  // which block it holds (1-based); 0: none yet
        int pending = 0;             // digests that still have to hash it
    };
    void work(std::size_t digest);
    bool idle() const;

    std::vector<std::unique_ptr<Digest>> digests_;
    Slot slots_[kSlots];
    std::uint64_t added_ = 0;  // blocks added so far
    bool stop_ = false;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;
};

}  // namespace vt::transfer
