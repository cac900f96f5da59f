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
//
// FindBackward works the other way: candidate starts [low, end) are read as the
// block before the bytes searched last, with their first (pattern length - 1) bytes
// carried after it, and the last hit in that window is the answer. A block wholly in
// a hole is passed with the rest of the hole (its start found by a few data queries);
// only the starts that reach out of the hole into the carried bytes are tried.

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

[[noreturn]] void failShort(const files::ByteStream& stream) {
    throw files::FileError("Cannot read file: " + stream.Path() +
                           ": the file is shorter than when it was opened; it was changed "
                           "on disk");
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
    if (got < n) failShort(stream);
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

std::int64_t StreamSearch::FindInStream(files::ByteStream& stream, const Pattern& pattern,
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
    const bool holesHoldNoHit = !pattern.mayMatchZeros();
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

void StreamSearch::StartAt(std::int64_t offset) {
    windowLength_ = 0;
    lastHit_ = 0;
    readCount_ = offset;
    dataUntil_ = offset;
}

void StreamSearch::reserve(std::size_t tail) {
    const std::size_t block = static_cast<std::size_t>(kSearchBlock);
    if (buffer_ && head_ >= tail && capacity_ >= head_ + block + tail) return;
    const std::size_t room = roundUp(std::max<std::size_t>(tail, 1));
    buffer_.reset(
        static_cast<char*>(::operator new[](room + block + room, std::align_val_t{kAlign})));
    head_ = room;
    capacity_ = room + block + room;
    windowStart_ = head_;
    windowLength_ = 0;
}

std::int64_t StreamSearch::holeStart(files::ByteStream& stream, std::int64_t known,
                                     std::int64_t end) {
    // Steps that double find a place that is not in the hole; halving closes in on
    // where the hole begins.
    std::int64_t in = known, out = -1, step = end - known;
    while (in > 0) {
        const std::int64_t x = std::max<std::int64_t>(0, in - step);
        if (stream.NextData(x) < end) {
            out = x;
            break;
        }
        in = x;
        step *= 2;
    }
    if (out < 0) return in;
    while (in - out > 1) {
        const std::int64_t mid = out + (in - out) / 2;
        (stream.NextData(mid) >= end ? in : out) = mid;
    }
    return in;
}

std::int64_t StreamSearch::FindBackward(files::ByteStream& stream, const Pattern& pattern,
                                        std::int64_t before, std::int64_t total, int comparison,
                                        Progform& progress, forms::UiServices& ui, ScanKind kind) {
    // The forward search's place is lost, whatever happens here.
    windowLength_ = 0;
    lastHit_ = 0;
    readCount_ = total;
    if (progress.Break || pattern.empty()) return -1;
    const auto m = static_cast<std::int64_t>(pattern.size());
    // Candidate starts lie in [0, end).
    std::int64_t end = std::min(before, total - m + 1);
    if (end <= 0) return -1;
    const std::int64_t first = end;
    const BytePattern needle(pattern, comparison != 0, kind);
    const bool holesHoldNoHit = !pattern.mayMatchZeros();
    const auto tailSize = static_cast<std::size_t>(m - 1);
    reserve(tailSize);
    constexpr std::size_t npos = std::string_view::npos;

    // The bytes [end, end + m - 1), read already; zeros where they lie in a hole.
    std::string tail(tailSize, '\0');
    stream.MoveTo(end);
    if (stream.ReadInto(tail.data(), m - 1) < m - 1) failShort(stream);
    while (end > 0) {
        // Blocks start at whole multiples of the block size, as the forward reads do: a
        // read from an unaligned offset copies several times slower.
        const std::int64_t low = (end - 1) / kSearchBlock * kSearchBlock;
        if (holesHoldNoHit && std::min(stream.NextData(low), total) >= end) {
            const std::int64_t hole = holeStart(stream, low, end);
            // Only starts that reach out of the hole can hit.
            const std::int64_t from = std::max(hole, end - (m - 1));
            std::string run(static_cast<std::size_t>(end - from), '\0');
            run += tail;
            const std::size_t at = needle.findLastIn(run, static_cast<std::size_t>(end - from));
            if (at != npos) return from + static_cast<std::int64_t>(at);
            std::string next(static_cast<std::size_t>(std::min(m - 1, end - hole)), '\0');
            next += tail.substr(0, tailSize - next.size());
            tail = std::move(next);
            end = hole;
        } else {
            const std::int64_t n = end - low;
            char* block = buffer_.get() + head_;
            stream.MoveTo(low);
            if (stream.ReadInto(block, n) < n) failShort(stream);
            std::memcpy(block + n, tail.data(), tailSize);
            const std::string_view window(block, static_cast<std::size_t>(n) + tailSize);
            const std::size_t at = needle.findLastIn(window, static_cast<std::size_t>(n));
            if (at != npos) return low + static_cast<std::int64_t>(at);
            tail.assign(block, tailSize);
            end = low;
        }
        progress.Bar.setValue(static_cast<float>(static_cast<double>(first - end) * 100.0 /
                                                 static_cast<double>(first)));
        ui.DoEvents();
        if (progress.Break) return -1;
    }
    return -1;
}

}  // namespace vt::search
