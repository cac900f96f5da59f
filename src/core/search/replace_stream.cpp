// ReplaceInStream, block by block:
//
// 1. window := the bytes carried from the last block (fewer than the pattern's
//    length, none of them written yet) followed by the next block.
// 2. Hits are found from the first unwritten byte on; the bytes before each and the
//    replacement go to the output, and the search goes on after the hit.
// 3. The last (pattern length - 1) bytes not yet written are carried, since a hit
//    may start there and end in the next block; the rest is written. At the end of
//    the run nothing is carried.
// The output is gathered and written a block or more at a time, so a replacement of
// another length never makes the writes small or unaligned.
// Holes stay holes: a pattern with a byte other than 0 has no hit that reaches more
// than (pattern length - 1) bytes into a hole, so the inside of a long hole is
// passed in both files without reading it (the bytes at its edges are read as data).

#include "search/replace_stream.h"

#include <algorithm>

#include "files/file_error.h"
#include "transfer/byte_range.h"

namespace vt::search {

namespace {

constexpr std::int64_t kBlock = 1 << 20;

/// Output gathered into whole blocks.
class BlockWriter {
  public:
    explicit BlockWriter(files::ByteStream& out) : out_(out) { buffer_.reserve(2 * kBlock); }
    void put(std::string_view bytes) {
        buffer_.append(bytes);
        if (static_cast<std::int64_t>(buffer_.size()) >= kBlock) flush();
    }
    void finish() { flush(); }
    /// Passes n bytes of the output as a hole (the output is written at its end).
    void skip(std::int64_t n) {
        flush();
        out_.Skip(n);
    }
    void flush() {
        out_.Write(buffer_);
        buffer_.clear();
    }

  private:
    files::ByteStream& out_;
    std::string buffer_;
};

/// The inside of the holes of in that a copy may pass, found as the copy goes.
class HolePlan {
  public:
    /// margin: the bytes at each edge of a hole that are read all the same; a hole
    /// ending at end needs no margin there. Disabled, nothing is passed.
    HolePlan(files::ByteStream& in, std::int64_t end, std::int64_t margin, bool enabled)
        : in_(in), end_(end), margin_(margin), enabled_(enabled) {}

    /// The next stretch to pass at or after at: where it starts (end when there is
    /// none) and how long it is.
    std::pair<std::int64_t, std::int64_t> next(std::int64_t at) {
        if (!enabled_) return {end_, 0};
        if (at < validUntil_) return {from_, to_ - from_};
        for (std::int64_t h = std::min(in_.NextHole(at), end_); h < end_;) {
            const std::int64_t data = std::min(in_.NextData(h), end_);
            from_ = h + margin_;
            to_ = data == end_ ? end_ : data - margin_;
            if (to_ - from_ >= kBlock) {
                validUntil_ = to_;
                return {from_, to_ - from_};
            }
            if (data >= end_) break;
            h = std::min(in_.NextHole(data), end_);
        }
        from_ = to_ = validUntil_ = end_;
        return {end_, 0};
    }

  private:
    files::ByteStream& in_;
    std::int64_t end_, margin_;
    bool enabled_;
    std::int64_t from_ = 0, to_ = 0, validUntil_ = 0;
};

void advance(std::int64_t done, std::int64_t count, Progform& progress, forms::UiServices& ui) {
    progress.Bar.setValue(
        static_cast<float>(static_cast<double>(done) * 100.0 / static_cast<double>(count)));
    ui.DoEvents();
}

[[noreturn]] void failShort(const files::ByteStream& in) {
    throw files::FileError("Cannot read file: " + in.Path() +
                           ": the file ends before the bytes to be moved; it may have "
                           "changed on disk since it was opened");
}

}  // namespace

std::int64_t ReplaceInStream(files::ByteStream& in, files::ByteStream& out, std::int64_t count,
                             const Pattern& find, bool caseBlind, std::string_view with,
                             const std::function<void(std::int64_t, std::string_view)>& onHit,
                             Progform& progress, forms::UiServices& ui) {
    if (progress.Break || count <= 0) return 0;
    const std::int64_t outStart = out.Position();
    const BytePattern needle(find, caseBlind);
    const std::size_t m = find.size();
    BlockWriter writer(out);
    std::string window;
    window.reserve(static_cast<std::size_t>(kBlock) + m);
    const std::int64_t start = in.Position();
    std::int64_t windowAt = start;  // the offset of window[0]
    HolePlan holes(in, start + count, static_cast<std::int64_t>(m), !find.mayMatchZeros());
    bool endsInHole = false;
    for (std::int64_t done = 0; done < count && !progress.Break;) {
        const auto [skipAt, skipLength] = holes.next(start + done);
        if (skipAt == start + done) {
            // No hit reaches into the stretch: what the window holds goes out as it is.
            writer.put(window);
            window.clear();
            writer.skip(skipLength);
            in.Skip(skipLength);
            done += skipLength;
            windowAt = start + done;
            endsInHole = true;
            advance(done, count, progress, ui);
            continue;
        }
        endsInHole = false;
        const std::int64_t n = std::min({kBlock, count - done, skipAt - (start + done)});
        const std::size_t carried = window.size();
        window.resize(carried + static_cast<std::size_t>(n));
        if (in.ReadInto(window.data() + carried, n) < n) failShort(in);
        done += n;
        std::size_t written = 0;
        for (std::size_t at = needle.findIn(window, 0); at != std::string::npos;
             at = needle.findIn(window, written)) {
            writer.put(std::string_view(window).substr(written, at - written));
            writer.put(with);
            onHit(windowAt + static_cast<std::int64_t>(at), std::string_view(window).substr(at, m));
            written = at + m;
            if (progress.Break) {
                writer.finish();
                return out.Position() - outStart;
            }
        }
        const std::size_t keep =
            done == count ? window.size()
                          : std::max(written, window.size() - std::min(window.size(), m - 1));
        writer.put(std::string_view(window).substr(written, keep - written));
        window.erase(0, keep);
        windowAt += static_cast<std::int64_t>(keep);
        advance(done, count, progress, ui);
    }
    writer.finish();
    // A run that ends in a hole gives the new file its length all the same.
    if (endsInHole) out.EndAtPosition();
    return out.Position() - outStart;
}

std::int64_t SpliceStream(files::ByteStream& in, files::ByteStream& out, std::int64_t count,
                          std::int64_t drop,
                          const std::function<bool(std::int64_t& at, std::string& bytes)>& next,
                          Progform& progress, forms::UiServices& ui) {
    if (progress.Break || count <= 0) return 0;
    const std::int64_t outStart = out.Position();
    BlockWriter writer(out);
    std::string block;
    std::int64_t done = 0, reported = 0;
    // Moves the next n bytes of in to the output, a block at a time; a long run as a
    // copy does it, keeping its holes.
    auto copy = [&](std::int64_t n) {
        if (n >= 4 * kBlock) {
            writer.flush();
            transfer::CopyBytes(in, out, n, progress, ui);
            done += n;
            reported = done;
            return;
        }
        while (n > 0 && !progress.Break) {
            const std::int64_t k = std::min(kBlock, n);
            block.resize(static_cast<std::size_t>(k));
            if (in.ReadInto(block.data(), k) < k) failShort(in);
            writer.put(block);
            done += k;
            n -= k;
            if (done - reported >= kBlock) {
                reported = done;
                advance(done, count, progress, ui);
            }
        }
    };
    std::int64_t at = 0;
    std::string bytes;
    while (!progress.Break && next(at, bytes)) {
        if (at < done || at + drop > count)
            throw files::FileError("Cannot write file: " + out.Path() +
                                   ": the undo history does not fit the file");
        copy(at - done);
        if (progress.Break) break;
        in.Skip(drop);
        done += drop;
        writer.put(bytes);
    }
    copy(count - done);
    writer.finish();
    return out.Position() - outStart;
}

}  // namespace vt::search
