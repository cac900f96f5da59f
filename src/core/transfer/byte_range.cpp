// The common block loop of the primitives: n := min(block, count - done); move n;
// done += n; Bar := done * 100 / count; yield; stop on Break or when done.

#include "transfer/byte_range.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "convert/convert.h"
#include "files/file_error.h"
#include "files/file_system.h"
#include "files/os_io.h"
#include "transfer/block_hasher.h"

namespace vt::transfer {

namespace {

[[noreturn]] void failShort(const files::ByteStream& stream) {
    if (stream.IsDevice())
        throw files::FileError("Cannot read the device " + stream.Path() +
                               ": it ends before the bytes to be read; it may have been "
                               "detached or removed");
    throw files::FileError("Cannot read file: " + stream.Path() +
                           ": the file ends before the bytes to be moved; it may have "
                           "changed on disk since it was opened");
}

bool allZero(const char* p, std::int64_t n) {
    return n > 0 && p[0] == 0 && std::memcmp(p, p + 1, static_cast<std::size_t>(n - 1)) == 0;
}

/// Sets the bar for done of count bytes and yields.
void advance(std::int64_t done, std::int64_t count, Progform& progress, forms::UiServices& ui) {
    progress.Bar.setValue(
        static_cast<float>(static_cast<double>(done) * 100.0 / static_cast<double>(count)));
    ui.DoEvents();
}

/// Runs block(n) over count bytes with the progress and cancel rules.
template <class Block>
void blockLoop(std::int64_t count, Progform& progress, forms::UiServices& ui, Block block) {
    std::int64_t done = 0;
    do {
        const std::int64_t n = std::min(kTransferBlock, count - done);
        block(done, n);
        done += n;
        advance(done, count, progress, ui);
    } while (!progress.Break && done < count);
}

}  // namespace

namespace {

/// Where the source's data and holes lie, asked of the file layer as a copy goes and
/// remembered for the run it is in. Disabled, everything is data.
class Runs {
  public:
    Runs(files::ByteStream& source, bool enabled) : source_(source), enabled_(enabled) {}

    /// The run at offset at, cut to most bytes: how long, and whether it is a hole.
    std::pair<std::int64_t, bool> at(std::int64_t at, std::int64_t most) {
        if (!enabled_) return {most, false};
        if (at >= dataEnd_) {
            const std::int64_t data = source_.NextData(at);
            if (data > at) return {std::min(data - at, most), true};
            dataEnd_ = source_.NextHole(at);
            // A source that ends early has no hole left to report; its read tells it.
            if (dataEnd_ <= at) dataEnd_ = at + most;
        }
        return {std::min(dataEnd_ - at, most), false};
    }

  private:
    files::ByteStream& source_;
    bool enabled_;
    std::int64_t dataEnd_ = 0;  // the source is known to be data up to here
};

}  // namespace

void CopyBytes(files::ByteStream& source, files::ByteStream& destination, std::int64_t count,
               Progform& progress, forms::UiServices& ui) {
    if (progress.Break || count <= 0) return;
    ui.DoEvents();
    // Holes of the source stay holes: the destination skips them instead of writing
    // zeros, so a sparse image costs its data in time and disk, not its length. Only
    // a destination written at its end can take a skip (what lies past the end reads
    // as zeros); one written over existing bytes gets every byte.
    Runs runs(source, destination.AtEndOfStream());
    const std::int64_t from = source.Position();
    bool endsInHole = false;
    // The system moves the bytes between the two files itself where it can, so they
    // never pass through memory; the block is only needed where it cannot. Bytes that
    // land at another place in a page than they came from (after a Cut or an Insert of
    // a few bytes) copy faster through one block of memory written in whole pages.
    constexpr std::int64_t kPage = 4096;
    bool inSystem = (source.Position() - destination.Position()) % kPage == 0;
    // A device keeps no holes, but a disk is mostly zeros: a whole block of them read
    // from it becomes a hole of an image written at its end, so the image of a mostly
    // empty disk is small.
    const bool zerosToHoles = source.IsDevice() && destination.AtEndOfStream();
    if (source.IsDevice()) inSystem = false;
    std::string block;
    auto throughMemory = [&](std::int64_t n) {
        if (static_cast<std::int64_t>(block.size()) < n) block.resize(static_cast<std::size_t>(n));
        if (source.ReadInto(block.data(), n) < n) failShort(source);
        if (zerosToHoles && n == kTransferBlock && allZero(block.data(), n)) {
            destination.Skip(n);
            return true;
        }
        destination.Write(std::string_view(block.data(), static_cast<std::size_t>(n)));
        return false;
    };
    for (std::int64_t done = 0; done < count && !progress.Break;) {
        // A hole is passed in one step however long it is; data goes a block at a time.
        auto [n, hole] = runs.at(from + done, count - done);
        if (!hole) n = std::min(n, kTransferBlock);
        if (hole) {
            source.Skip(n);
            destination.Skip(n);
        } else {
            // Whole pages of the destination are written much faster: the bytes up to
            // the next page (after an Insert's own, say) go first.
            const std::int64_t misaligned = destination.Position() % kPage;
            if (misaligned != 0 && n > kPage - misaligned) {
                throughMemory(kPage - misaligned);
                done += kPage - misaligned;
                continue;
            }
            std::int64_t moved = inSystem ? source.CopyInto(destination, n) : -1;
            if (moved < 0) {
                inSystem = false;
                moved = 0;
            }
            // The rest by reading and writing; this also tells a source that ended.
            if (moved < n) hole = throughMemory(n - moved);
        }
        endsInHole = hole;
        done += n;
        advance(done, count, progress, ui);
    }
    // A run that ends in a hole gives the destination its length all the same.
    if (endsInHole) destination.EndAtPosition();
}

void HashBytes(files::ByteStream& source, files::ByteStream* destination, std::int64_t count,
               BlockHasher& hasher, Progform& progress, forms::UiServices& ui) {
    if (progress.Break || count <= 0) return;
    ui.DoEvents();
    // Every byte is hashed, the zeros of a hole too; the destination keeps the holes
    // as CopyBytes does.
    Runs runs(source, destination != nullptr && destination->AtEndOfStream());
    const std::int64_t from = source.Position();
    bool endsInHole = false;
    for (std::int64_t done = 0; done < count && !progress.Break;) {
        const auto [n, hole] = runs.at(from + done, std::min(kTransferBlock, count - done));
        char* block = hasher.nextBlock();
        if (hole) {
            std::memset(block, 0, static_cast<std::size_t>(n));
            source.Skip(n);
            destination->Skip(n);
        } else {
            if (source.ReadInto(block, n) < n) failShort(source);
            if (destination) destination->Write(std::string_view(block, static_cast<std::size_t>(n)));
        }
        hasher.add(n);
        endsInHole = hole;
        done += n;
        advance(done, count, progress, ui);
    }
    if (endsInHole) destination->EndAtPosition();
}

void SkipBytes(files::ByteStream& stream, std::int64_t count, Progform& progress,
               forms::UiServices& ui) {
    if (progress.Break || count <= 0) return;
    // One seek however far: a command's time follows the bytes it moves, not where they
    // lie. A plain skip may pass the end unnoticed; the last byte skipped must exist.
    stream.Skip(count - 1);
    if (stream.AtEndOfStream()) failShort(stream);
    stream.Skip(1);
    advance(count, count, progress, ui);
}

void ReadBytes(files::ByteStream& stream, std::string& text, std::int64_t count, Progform& progress,
               forms::UiServices& ui) {
    if (progress.Break) return;
    text.clear();
    if (count <= 0) return;
    text.reserve(static_cast<std::size_t>(count));
    // Large pages: a Buffer of gigabytes fills with far fewer page faults.
    if (count >= kTransferBlock) files::os::PreferLargePages(text.data(), text.capacity());
    blockLoop(count, progress, ui, [&](std::int64_t done, std::int64_t n) {
        text.resize(static_cast<std::size_t>(done + n));
        const std::int64_t got = stream.ReadInto(text.data() + done, n);
        if (got < n) {
            text.resize(static_cast<std::size_t>(done + got));
            failShort(stream);
        }
    });
}

void WriteBytes(files::ByteStream& stream, const std::string& text, Progform& progress,
                forms::UiServices& ui) {
    const auto count = static_cast<std::int64_t>(text.size());
    if (progress.Break || count == 0) return;
    blockLoop(count, progress, ui, [&](std::int64_t done, std::int64_t n) {
        stream.Write(std::string_view(text).substr(static_cast<std::size_t>(done),
                                                   static_cast<std::size_t>(n)));
    });
}

void SkipBytesUnderLabel(files::ByteStream& stream, std::int64_t count, Progform& progress,
                         forms::UiServices& ui) {
    const std::string label = progress.Lab.caption();
    progress.Lab.setCaption(label + ", seeking start at " + convert::SpacedNumber(count));
    try {
        SkipBytes(stream, count, progress, ui);
    } catch (...) {
        progress.Lab.setCaption(label);
        throw;
    }
    progress.Lab.setCaption(label);
}

void CopyFileRange(const std::string& source, const std::string& destination, Progform& progress,
                   forms::UiServices& ui, std::int64_t start, std::optional<std::int64_t> count) {
    if (progress.Break) return;
    start = std::max<std::int64_t>(1, start);
    auto in = files::ByteStream::OpenTextFile(source);
    const std::int64_t length =
        count ? *count : std::max<std::int64_t>(0, files::FileLengthOf(source) - start + 1);
    auto out = files::ByteStream::CreateTextFile(destination, true);

    SkipBytesUnderLabel(*in, start - 1, progress, ui);
    CopyBytes(*in, *out, length, progress, ui);
    in->Close();
    out->Close();
}

}  // namespace vt::transfer
