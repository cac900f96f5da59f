// FindInStream, one call:
//
// 1. With Break set, return at once. On restart the window is emptied.
// 2. While the window holds no further hit and bytes remain: window := the last
//    (pattern length - 1) bytes of the window followed by the next block; Bar and
//    one yield.
// 3. Look for the pattern from the byte after the last hit; stop at a hit, on
//    Break, or at the end of the file.
// A hit never lies wholly in the carried tail (it is one byte too short), so no hit
// is reported twice, and one spanning two blocks is whole in the later window.
// A pattern with a byte other than zero has no hit inside a hole (all zeros): once
// the carried tail lies in a hole too, the rest of the hole is passed in one step,
// and the tail (zeros) stands for the bytes just before the next data (those it
// lacks at the file's start are read).

#include "search/stream_search.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "files/file_error.h"

namespace vt::search {

namespace {

// The read's destination is page aligned: a read into an unaligned place costs
// several times more.
constexpr std::size_t kAlign = 4096;

std::size_t roundUp(std::size_t n) {
    return (n + kAlign - 1) / kAlign * kAlign;
}

}  // namespace

void StreamSearch::AlignedFree::operator()(char* p) const {
    ::operator delete[](p, std::align_val_t{kAlign});
}

StreamSearch::StreamSearch() = default;
StreamSearch::~StreamSearch() = default;

void StreamSearch::readBlock(files::ByteStream& stream, std::int64_t n, std::size_t tail) {
    const char* tailAt = buffer_ ? buffer_.get() + windowStart_ + windowLength_ - tail : nullptr;
    if (!buffer_ || tail > head_) {
        const std::size_t head = roundUp(std::max<std::size_t>(tail, 1));
        const std::size_t capacity = head + static_cast<std::size_t>(kSearchBlock);
        std::unique_ptr<char, AlignedFree> fresh(
            static_cast<char*>(::operator new[](capacity, std::align_val_t{kAlign})));
        if (tail > 0) std::memcpy(fresh.get() + head - tail, tailAt, tail);
        buffer_ = std::move(fresh);
        head_ = head;
        capacity_ = capacity;
    } else if (tail > 0) {
        std::memmove(buffer_.get() + head_ - tail, tailAt, tail);
    }
    windowStart_ = head_ - tail;
    windowLength_ = tail;
    const std::int64_t got = stream.ReadInto(buffer_.get() + head_, n);
    if (got < n) {
        throw files::FileError("Cannot read file: " + stream.Path() +
                               ": the file is shorter than when it was opened; it was changed "
                               "on disk");
    }
    windowLength_ += static_cast<std::size_t>(n);
    readCount_ += n;
}

void StreamSearch::skipHole(files::ByteStream& stream, std::int64_t total, std::size_t tail,
                            std::size_t wanted) {
    const std::int64_t at = readCount_;
    if (at < dataUntil_) return;
    const std::int64_t data = std::min(stream.NextData(at), total);
    if (data <= at) {
        dataUntil_ = stream.NextHole(at);
        return;
    }
    // The hole began at dataUntil_ at the latest; the tail must lie wholly in it.
    if (at - static_cast<std::int64_t>(tail) < dataUntil_) return;
    // A window shorter than the tail wanted (at the file's start) carries too few of
    // the zeros before the data: the missing ones are read from the hole.
    const std::int64_t to = data - static_cast<std::int64_t>(wanted - tail);
    if (to <= at) return;
    stream.Skip(to - at);
    readCount_ = to;
    dataUntil_ = data;
    // The window keeps only its tail, too short for a hit: nothing found is found again.
    windowStart_ += windowLength_ - tail;
    windowLength_ = tail;
}

std::int64_t StreamSearch::FindInStream(files::ByteStream& stream, std::string_view pattern,
                                        std::int64_t total, bool restart, int comparison,
                                        Progform& progress, forms::UiServices& ui, ScanKind kind) {
    if (progress.Break) return -1;
    if (restart) {
        windowLength_ = 0;
        lastHit_ = 0;
        readCount_ = 0;
        dataUntil_ = 0;
    }
    if (pattern.empty()) return -1;
    const bool holesHoldNoHit = pattern.find_first_not_of('\0') != std::string_view::npos;
    const BytePattern needle(pattern, comparison != 0, kind);
    const std::size_t tailWanted = pattern.size() - 1;
    try {
        for (;;) {
            if (lastHit_ == 0 && readCount_ < total && holesHoldNoHit)
                skipHole(stream, total, std::min(tailWanted, windowLength_), tailWanted);
            if (lastHit_ == 0 && readCount_ < total) {
                const std::int64_t n = std::min(kSearchBlock, total - readCount_);
                readBlock(stream, n, std::min(tailWanted, windowLength_));
                progress.Bar.setValue(static_cast<float>(static_cast<double>(readCount_) * 100.0 /
                                                         static_cast<double>(total)));
                ui.DoEvents();
            }
            const std::string_view window(buffer_ ? buffer_.get() + windowStart_ : nullptr,
                                          windowLength_);
            const std::size_t at = needle.findIn(window, static_cast<std::size_t>(lastHit_));
            lastHit_ = at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
            if (lastHit_ > 0 || progress.Break || readCount_ >= total) break;
        }
    } catch (...) {
        // The window no longer describes the stream: nothing more is found until a restart.
        windowLength_ = 0;
        lastHit_ = 0;
        readCount_ = total;
        throw;
    }
    if (lastHit_ == 0) return -1;
    return readCount_ - static_cast<std::int64_t>(windowLength_) + lastHit_;
}

}  // namespace vt::search
