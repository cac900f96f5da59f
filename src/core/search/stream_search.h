#pragma once
// The search's block reader: finds a pattern in a stream without loading the file,
// and keeps its place between calls so that the next call continues after the
// last hit (overlapping hits included).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/progform.h"
#include "files/byte_stream.h"
#include "forms/ui_services.h"
#include "search/byte_search.h"

namespace vt::search {

/// Bytes read from the stream per block of the search.
inline constexpr std::int64_t kSearchBlock = 524288;

class StreamSearch {
  public:
    StreamSearch();
    ~StreamSearch();
    StreamSearch(const StreamSearch&) = delete;
    StreamSearch& operator=(const StreamSearch&) = delete;

    /// The 1-based file position of the next hit of pattern, or -1 when the rest of
    /// the file holds none. restart starts over with an empty window at the
    /// stream's position (the caller has put it at byte 0); otherwise the search goes
    /// on after the last hit. total is the file's length; comparison 1 folds the
    /// page's letters, 0 compares exactly. Reads blocks of kSearchBlock bytes,
    /// setting Bar and yielding once after each; stops once Break is set (the result
    /// is then meaningless). Throws FileError when the stream fails or ends before
    /// total bytes; the place is then lost and the next call must restart.
    /// The pattern's wildcards match any byte.
    std::int64_t FindInStream(files::ByteStream& stream, const Pattern& pattern, std::int64_t total,
                              bool restart, int comparison, Progform& progress,
                              forms::UiServices& ui, ScanKind kind = ScanKind::Auto);

    /// The next call of FindInStream that does not restart searches from offset on
    /// (a hit there included); the caller has put the stream there.
    void StartAt(std::int64_t offset);

    /// The 0-based offset of the last hit of pattern that starts before before, or -1
    /// when there is none (or on Break). Reads the file backwards in blocks of
    /// kSearchBlock bytes, moving stream as it goes, with Bar and one yield after
    /// each; holes are passed as FindInStream passes them. Throws FileError as it
    /// does. Afterwards FindInStream must restart or StartAt somewhere.
    std::int64_t FindBackward(files::ByteStream& stream, const Pattern& pattern,
                              std::int64_t before, std::int64_t total, int comparison,
                              Progform& progress, forms::UiServices& ui,
                              ScanKind kind = ScanKind::Auto);

    /// Bytes of memory the window holds (tail room and one block).
    std::size_t capacity() const { return capacity_; }

  private:
    /// window := its last tail bytes followed by the next n bytes of stream.
    void readBlock(files::ByteStream& stream, std::int64_t n, std::size_t tail);
    /// The buffer holds a block with tail bytes of room before and after it.
    void reserve(std::size_t tail);
    /// The lowest x >= 0 such that [x, end) holds no data, given that [known, end)
    /// holds none.
    static std::int64_t holeStart(files::ByteStream& stream, std::int64_t known, std::int64_t end);

    struct AlignedFree {
        void operator()(char* p) const;
    };
    // The block is read to buffer_ + head_, an aligned place; the carried tail is
    // copied just before it, so the window is one run without moving the block.
    std::unique_ptr<char, AlignedFree> buffer_;
    std::size_t capacity_ = 0;
    std::size_t head_ = 0;
    std::size_t windowStart_ = 0;
    std::size_t windowLength_ = 0;
    /// 1-based index in the window of the last hit; 0 when the window has no more.
    std::int64_t lastHit_ = 0;
    /// Bytes read since the restart; the window ends at this file position.
    std::int64_t readCount_ = 0;
    /// The stream is known to hold data up to here; a hole starts there.
    std::int64_t dataUntil_ = 0;
    /// Passes the hole at the window's end in one step when no hit can lie in it;
    /// tail is what the window carries of the wanted bytes before the next block.
    void skipHole(files::ByteStream& stream, std::int64_t total, std::size_t tail,
                  std::size_t wanted);
};

}  // namespace vt::search
