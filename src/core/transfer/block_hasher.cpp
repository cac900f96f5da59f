// Block b (1-based) sits in slot b % kSlots. Each digest's thread takes the blocks
// in order, waiting for block b to be added; the last digest done with a block frees
// its slot for block b + kSlots, which the reader waits for only when it comes to it.

#include "transfer/block_hasher.h"

#include "transfer/byte_range.h"

namespace vt::transfer {

BlockHasher::BlockHasher(std::vector<DigestKind> kinds) {
    for (DigestKind kind : kinds) digests_.push_back(Digest::Make(kind));
    for (Slot& slot : slots_) slot.data = std::make_unique<char[]>(kTransferBlock);
    for (std::size_t d = 0; d < digests_.size(); ++d) threads_.emplace_back([this, d] { work(d); });
}

BlockHasher::~BlockHasher() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
}

char* BlockHasher::nextBlock() {
    std::unique_lock lock(mutex_);
    Slot& slot = slots_[(added_ + 1) % kSlots];
    changed_.wait(lock, [&] { return slot.pending == 0; });
    return slot.data.get();
}

void BlockHasher::add(std::int64_t n) {
    {
        const std::lock_guard lock(mutex_);
        ++added_;
        Slot& slot = slots_[added_ % kSlots];
        slot.length = n;
        slot.sequence = added_;
        slot.pending = static_cast<int>(digests_.size());
    }
    changed_.notify_all();
}

bool BlockHasher::idle() const {
    for (const Slot& slot : slots_)
        if (slot.pending != 0) return false;
    return true;
}

std::vector<std::string> BlockHasher::finishAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return idle(); });
    // Every thread waits for a block not yet added, so the digests are this thread's now.
    std::vector<std::string> values;
    for (const std::unique_ptr<Digest>& digest : digests_) values.push_back(digest->finish());
    return values;
}

void BlockHasher::work(std::size_t digest) {
    std::unique_lock lock(mutex_);
    for (std::uint64_t next = 1;; ++next) {
        Slot& slot = slots_[next % kSlots];
        changed_.wait(lock, [&] { return stop_ || slot.sequence == next; });
        if (slot.sequence != next) return;  // stopped with nothing left
        lock.unlock();
        digests_[digest]->update(slot.data.get(), static_cast<std::size_t>(slot.length));
        lock.lock();
        if (--slot.pending == 0) changed_.notify_all();
    }
}

}  // namespace vt::transfer
