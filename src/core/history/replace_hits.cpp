/*
 * Turns the hits of a Replace into a run of equal-sized records and reads them back in the same
 * order. HitRecorder gathers records in memory and moves to a cache file once they grow too large;
 * Finish hands over the result as KeptBytes. The old length is not stored, so HitReader must be
 * given the one used in recording.
 */
#include "history/replace_hits.h"

#include "files/file_error.h"
#include "history/history.h"

namespace vt::history {

namespace {

constexpr std::size_t kOffsetBytes = 8;
/// Bytes of records gathered before they go to the cache file in one write.
constexpr std::size_t kChunk = 1 << 20;

void appendOffset(std::string& out, std::int64_t offset) {
    const auto v = static_cast<std::uint64_t>(offset);
    for (std::size_t k = 0; k < kOffsetBytes; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}

std::int64_t offsetAt(const char* p) {
    std::uint64_t v = 0;
    // The cast to unsigned char keeps a byte such as 0xFF from being sign-extended over the higher
    // bytes.
    for (std::size_t k = 0; k < kOffsetBytes; ++k)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[k])) << (8 * k);
    return static_cast<std::int64_t>(v);
}

}  // namespace

void HitRecorder::Add(std::int64_t offset, std::string_view old) {
    appendOffset(memory_, offset);
    memory_.append(old);
    // Counts all records, spilled or not, while memory_ holds just the unwritten ones. With 4-byte
    // hits a record takes 12 bytes, so the 87,382nd, at 1,048,584 bytes, opens the file.
    size_ += static_cast<std::int64_t>(kOffsetBytes + old.size());
    ++hits_;
    // Past what an entry may keep in memory, the records go to the cache as found.
    if (file_ ? memory_.size() >= kChunk : size_ > kMemoryEntryMax) spill();
}

void HitRecorder::spill() {
    if (!file_) file_ = history_.NewFile();
    file_->Out().Write(memory_);
    memory_.clear();
}

KeptBytes HitRecorder::Finish() {
    if (!file_) return KeptBytes(std::move(memory_));
    // Writes the records still below a full chunk, which would otherwise be missing from the file.
    spill();
    file_->Finish();
    return KeptBytes(std::move(file_), size_);
}

// Holds a reference to kept, which must outlive the reader.
HitReader::HitReader(const KeptBytes& kept, std::int64_t oldLength)
    : kept_(kept), record_(kOffsetBytes + static_cast<std::size_t>(oldLength)) {
    if (kept.inFile()) stream_ = kept.openFile();
}

bool HitReader::Next(std::int64_t& offset, std::string& old) {
    const std::string* from = &kept_.memory();
    if (stream_) {
        if (chunk_.size() - at_ < record_) {
            if (read_ >= kept_.size()) return false;
            // Keeps the start of a record cut by the chunk's end: 12-byte records leave 4 bytes of
            // a 1,048,576-byte chunk, and the next read is appended to them.
            chunk_.erase(0, at_);
            at_ = 0;
            const std::string more = stream_->Read(
                std::min<std::int64_t>(static_cast<std::int64_t>(kChunk), kept_.size() - read_));
            if (more.empty())
                throw files::FileError("Cannot read file: " + kept_.path() +
                                       ": the undo history's file ends early");
            read_ += static_cast<std::int64_t>(more.size());
            chunk_ += more;
            return Next(offset, old);
        }
        from = &chunk_;
    }
    if (from->size() - at_ < record_) return false;
    offset = offsetAt(from->data() + at_);
    old.assign(*from, at_ + kOffsetBytes, record_ - kOffsetBytes);
    at_ += record_;
    return true;
}

}  // namespace vt::history
