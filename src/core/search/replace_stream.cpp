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

#include "search/replace_stream.h"

#include <algorithm>

#include "files/file_error.h"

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
    std::int64_t finish() {
        flush();
        return written_;
    }

  private:
    void flush() {
        out_.Write(buffer_);
        written_ += static_cast<std::int64_t>(buffer_.size());
        buffer_.clear();
    }
    files::ByteStream& out_;
    std::string buffer_;
    std::int64_t written_ = 0;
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
    const BytePattern needle(find, caseBlind);
    const std::size_t m = find.size();
    BlockWriter writer(out);
    std::string window;
    window.reserve(static_cast<std::size_t>(kBlock) + m);
    std::int64_t windowAt = in.Position();  // the offset of window[0]
    for (std::int64_t done = 0; done < count && !progress.Break;) {
        const std::int64_t n = std::min(kBlock, count - done);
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
            if (progress.Break) return writer.finish();
        }
        const std::size_t keep =
            done == count ? window.size() : std::max(written, window.size() - std::min(window.size(), m - 1));
        writer.put(std::string_view(window).substr(written, keep - written));
        window.erase(0, keep);
        windowAt += static_cast<std::int64_t>(keep);
        advance(done, count, progress, ui);
    }
    return writer.finish();
}

std::int64_t SpliceStream(files::ByteStream& in, files::ByteStream& out, std::int64_t count,
                          std::int64_t drop,
                          const std::function<bool(std::int64_t& at, std::string& bytes)>& next,
                          Progform& progress, forms::UiServices& ui) {
    if (progress.Break || count <= 0) return 0;
    BlockWriter writer(out);
    std::string block;
    std::int64_t done = 0, reported = 0;
    // Moves the next n bytes of in to the output, a block at a time.
    auto copy = [&](std::int64_t n) {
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
    return writer.finish();
}

}  // namespace vt::search
