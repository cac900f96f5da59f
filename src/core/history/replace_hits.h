#pragma once
// What a Replace keeps for its undo: hit by hit, the hit's offset before the change
// (8 bytes, little-endian) and the bytes it held. Recorded as the hits are found, in
// memory while small and then in a cache file of the history; read back in order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/cache_file.h"
#include "history/kept_bytes.h"

namespace vt::history {

class History;

/// Collects the records of a Replace's hits.
class HitRecorder {
  public:
    explicit HitRecorder(const History& history) : history_(history) {}
    /// Records one hit; throws FileError when the cache file cannot take it.
    void Add(std::int64_t offset, std::string_view old);
    std::int64_t hits() const { return hits_; }
    /// Ends recording (finishing the cache file); throws FileError.
    KeptBytes Finish();

  private:
    void spill();
    const History& history_;
    std::string memory_;
    std::unique_ptr<files::CacheFile> file_;
    std::int64_t size_ = 0, hits_ = 0;
};

/// Reads the records of kept, whose hits each held oldLength bytes.
class HitReader {
  public:
    /// Throws FileError when the cache file cannot be opened.
    HitReader(const KeptBytes& kept, std::int64_t oldLength);
    /// The next record; false after the last. Throws FileError.
    bool Next(std::int64_t& offset, std::string& old);

  private:
    const KeptBytes& kept_;
    std::size_t record_;
    std::unique_ptr<files::ByteStream> stream_;
    std::string chunk_;
    std::size_t at_ = 0;
    std::int64_t read_ = 0;
};

}  // namespace vt::history
