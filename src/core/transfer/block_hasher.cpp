// The hashing thread takes the queued blocks in the order they were added (they
// alternate between the two slots) and frees each slot once hashed; the caller
// waits only when it wants a slot back that is still queued.

#include "transfer/block_hasher.h"

#include <openssl/evp.h>

#include <new>

#include "transfer/byte_range.h"

namespace vt::transfer {

struct BlockHasher::Digest {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    Digest() {
        if (context == nullptr || EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1) {
            EVP_MD_CTX_free(context);
            throw std::bad_alloc();
        }
    }
    ~Digest() { EVP_MD_CTX_free(context); }
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;
};

BlockHasher::BlockHasher() : digest_(std::make_unique<Digest>()) {
    for (auto& block : blocks_) block = std::make_unique<char[]>(kTransferBlock);
    thread_ = std::thread([this] { work(); });
}

BlockHasher::~BlockHasher() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

char* BlockHasher::nextBlock() {
    std::unique_lock lock(mutex_);
    // A block given out but never added (its read failed) is given again, so that the
    // slots keep alternating in the order the thread hashes them.
    if (!givenOut_) current_ = 1 - current_;
    givenOut_ = true;
    changed_.wait(lock, [&] { return !queued_[current_]; });
    return blocks_[current_].get();
}

void BlockHasher::add(std::int64_t n) {
    {
        const std::lock_guard lock(mutex_);
        givenOut_ = false;
        lengths_[current_] = n;
        queued_[current_] = true;
    }
    changed_.notify_all();
}

std::string BlockHasher::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !queued_[0] && !queued_[1]; });
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // The thread is idle with nothing queued, so the context is this thread's now.
    if (EVP_DigestFinal_ex(digest_->context, bytes, &size) != 1 ||
        EVP_DigestInit_ex(digest_->context, EVP_sha256(), nullptr) != 1)
        throw std::bad_alloc();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += kHex[bytes[i] >> 4];
        hex += kHex[bytes[i] & 0xF];
    }
    return hex;
}

void BlockHasher::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || queued_[nextToHash_]; });
        if (!queued_[nextToHash_]) return;  // stopped with nothing left
        const int slot = nextToHash_;
        lock.unlock();
        EVP_DigestUpdate(digest_->context, blocks_[slot].get(),
                         static_cast<std::size_t>(lengths_[slot]));
        lock.lock();
        queued_[slot] = false;
        nextToHash_ = 1 - slot;
        changed_.notify_all();
    }
}

}  // namespace vt::transfer
