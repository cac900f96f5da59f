/*
 * Carries bytes between callers and the operating system's file calls, one open handle per stream,
 * and keeps its own count of where that handle stands. Operations that need the file first fetch
 * the handle through one check that throws once the stream is closed, and a failed system status
 * becomes an error naming the path. Transfers repeat the system call until the request is met or
 * the file ends, then advance the count. Writes and copies also start writeback as they go, so the
 * sync in Close has less left to do.
 */
#include "files/byte_stream.h"

#include <algorithm>

#include "files/fail.h"

namespace vt::files {

namespace {

// Read grows its result in steps of this size so that asking for far more than
// the file holds does not allocate the whole request up front.
constexpr std::int64_t kReadStep = std::int64_t{16} << 20;
// Written bytes handed to the disk's writeback at a time.
constexpr std::int64_t kWritebackStep = std::int64_t{1} << 20;

}  // namespace

std::unique_ptr<ByteStream> ByteStream::OpenTextFile(const std::string& path) {
    os::Handle handle = os::kNoHandle;
    if (os::Status s = os::OpenForRead(path, handle); !s.Ok()) {
        Fail("Cannot open file for reading", path, s);
    }
    std::unique_ptr<ByteStream> stream(new ByteStream(handle, path, false));
    os::FileId id;
    // A failed identity query does not fail the open: the stream then counts as an ordinary file.
    stream->device_ = os::IdentityOfHandle(handle, id).Ok() && id.isDevice;
    return stream;
}

std::unique_ptr<ByteStream> ByteStream::CreateTextFile(const std::string& path, bool overwrite) {
    os::Handle handle = os::kNoHandle;
    if (os::Status s = os::OpenForWrite(path, overwrite, handle); !s.Ok()) {
        Fail("Cannot create file", path, s);
    }
    return std::unique_ptr<ByteStream>(new ByteStream(handle, path, true));
}

// Counting starts at 0 wherever the handle stands, so it must be at the file's first byte: MoveTo
// seeks by a difference from that count.
std::unique_ptr<ByteStream> ByteStream::Adopt(std::intptr_t handle, std::string path,
                                              bool writable) {
    return std::unique_ptr<ByteStream>(new ByteStream(handle, std::move(path), writable));
}

ByteStream::ByteStream(std::intptr_t handle, std::string path, bool writable)
    : handle_(handle), path_(std::move(path)), writable_(writable) {}

// Nothing is synced here, so a write stream dropped without Close has not been forced to disk.
// After Close the handle is already cleared and is not closed twice.
ByteStream::~ByteStream() {
    if (handle_ != os::kNoHandle) os::CloseHandle(handle_);
}

std::intptr_t ByteStream::OpenHandle(const char* action) const {
    if (handle_ == os::kNoHandle) {
        throw FileError(std::string(action) + ": " + path_ + ": the file is closed",
                        FileFault::NotOpen);
    }
    return handle_;
}

// For n = 40 MiB on a 20 MiB file, the first step reads 16 MiB, the second grows the string to 32
// MiB and gets 4 MiB, and the result is cut to 20 MiB.
std::string ByteStream::Read(std::int64_t n) {
    std::string out;
    std::int64_t filled = 0;
    while (filled < n) {
        const std::int64_t want = std::min(n - filled, kReadStep);
        const auto needed = static_cast<std::size_t>(filled + want);
        if (out.capacity() < needed) {
            // Doubling keeps a long read from copying its bytes once per step.
            out.reserve(
                std::min(static_cast<std::size_t>(n), std::max(needed, 2 * out.capacity())));
        }
        out.resize(needed);
        const std::int64_t got = ReadInto(out.data() + filled, want);
        filled += got;
        // ReadInto comes back short only at the end of the file, so another step would find
        // nothing.
        if (got < want) break;
    }
    out.resize(static_cast<std::size_t>(filled));
    return out;
}

std::int64_t ByteStream::ReadInto(char* dst, std::int64_t n) {
    const os::Handle handle = OpenHandle("Cannot read file");
    if (writable_) {
        throw FileError("Cannot read file: " + path_ + ": it is open for writing");
    }
    std::int64_t done = 0;
    while (done < n) {
        std::int64_t got = 0;
        if (os::Status s = os::ReadSome(handle, dst + done, n - done, got); !s.Ok()) {
            Fail("Cannot read file", path_, s);
        }
        if (got == 0) break;
        done += got;
    }
    position_ += done;
    return done;
}

std::int64_t ByteStream::CopyInto(ByteStream& destination, std::int64_t n) {
    const os::Handle from = OpenHandle("Cannot read file");
    const os::Handle to = destination.OpenHandle("Cannot write file");
    if (writable_ || !destination.writable_) {
        throw FileError("Cannot copy from " + path_ + " to " + destination.path_ +
                        ": the first must be open for reading, the second for writing");
    }
    std::int64_t done = 0;
    bool declined = false;
    while (done < n) {
        std::int64_t moved = 0;
        bool writeSide = false;
        if (os::Status s = os::CopySome(from, to, n - done, moved, writeSide); !s.Ok()) {
            // Both handles have already moved by the completed rounds, so both counts must follow
            // before the error leaves.
            position_ += done;
            destination.position_ += done;
            if (writeSide) Fail("Cannot write file", destination.path_, s);
            Fail("Cannot read file", path_, s);
        }
        declined = moved < 0;
        if (moved <= 0) break;
        done += moved;
    }
    position_ += done;
    destination.position_ += done;
    destination.startWriteback(to);
    // A refusal after some bytes have moved returns their count, because -1 tells the caller that
    // nothing moved and it can start over with ReadInto and Write.
    return declined && done == 0 ? -1 : done;
}

void ByteStream::Write(std::string_view data) {
    const os::Handle handle = OpenHandle("Cannot write file");
    if (!writable_) {
        throw FileError("Cannot write file: " + path_ + ": it is open for reading");
    }
    const auto size = static_cast<std::int64_t>(data.size());
    std::int64_t done = 0;
    while (done < size) {
        std::int64_t put = 0;
        if (os::Status s = os::WriteSome(handle, data.data() + done, size - done, put); !s.Ok()) {
            // Counts the part that did go out, so Position still matches the handle after a failed
            // write.
            position_ += done;
            Fail("Cannot write file", path_, s);
        }
        done += put;
    }
    position_ += done;
    startWriteback(handle);
}

void ByteStream::startWriteback(std::intptr_t handle) {
    // Every write stream is forced to disk when it closes; starting the writeback of
    // each megabyte as it is written lets the disk work while the next is made, so
    // the final sync waits for little.
    if (position_ - writebackFrom_ >= kWritebackStep) {
        // With writes of 600 KiB, the first stays below the step; the second brings the gap to
        // 1200 KiB, which is handed over whole, and the next range starts there.
        os::StartWriteback(handle, writebackFrom_, position_ - writebackFrom_);
        writebackFrom_ = position_;
    }
}

// The seek is relative: from position 100 to offset 40 it moves by -60. This holds only while
// position_ equals the handle's real place.
void ByteStream::MoveTo(std::int64_t offset) {
    const os::Handle handle = OpenHandle("Cannot move in file");
    if (offset == position_) return;
    std::int64_t position = 0;
    if (os::Status s = os::SeekBy(handle, offset - position_, position); !s.Ok()) {
        Fail("Cannot move in file", path_, s);
    }
    position_ = position;
}

void ByteStream::Skip(std::int64_t n) {
    const os::Handle handle = OpenHandle("Cannot move in file");
    if (n <= 0) return;
    std::int64_t position = 0;
    if (os::Status s = os::SeekBy(handle, n, position); !s.Ok()) {
        Fail("Cannot move in file", path_, s);
    }
    position_ = position;
}

// position_ is left as it is, so this relies on the query not moving the handle; the same goes for
// NextHole.
std::int64_t ByteStream::NextData(std::int64_t offset) {
    const os::Handle handle = OpenHandle("Cannot read file");
    std::int64_t at = 0;
    if (os::Status s = os::NextData(handle, offset, at); !s.Ok()) Fail("Cannot read file", path_, s);
    return at;
}

std::int64_t ByteStream::NextHole(std::int64_t offset) {
    const os::Handle handle = OpenHandle("Cannot read file");
    std::int64_t at = 0;
    if (os::Status s = os::NextHole(handle, offset, at); !s.Ok()) Fail("Cannot read file", path_, s);
    return at;
}

// Skipping past the end does not lengthen a file: after 4096 bytes written and 8192 skipped it
// still ends at 4096, until this sets the length to 12288.
void ByteStream::EndAtPosition() {
    const os::Handle handle = OpenHandle("Cannot write file");
    if (os::Status s = os::TruncateHandle(handle, position_); !s.Ok()) {
        Fail("Cannot write file", path_, s);
    }
}

std::int64_t ByteStream::Position() const {
    return position_;
}

bool ByteStream::AtEndOfStream() {
    const os::Handle handle = OpenHandle("Cannot read file");
    std::int64_t length = 0;
    if (os::Status s = os::LengthOfHandle(handle, length); !s.Ok()) {
        Fail("Cannot read file", path_, s);
    }
    return position_ >= length;
}

void ByteStream::Close() {
    if (handle_ == os::kNoHandle) return;
    const os::Handle handle = handle_;
    // Cleared before anything can throw, so neither a second Close nor the destructor touches the
    // released handle.
    handle_ = os::kNoHandle;
    const os::Status synced = writable_ ? os::SyncHandle(handle) : os::Status{};
    const os::Status closed = os::CloseHandle(handle);
    // Checked only after the close, so a failed sync cannot leak the handle; when both fail, the
    // sync error is the one reported.
    if (!synced.Ok()) Fail("Cannot write file to disk", path_, synced);
    if (!closed.Ok()) Fail("Cannot close file", path_, closed);
}

void ByteStream::Flush() {
    const os::Handle handle = OpenHandle("Cannot write file to disk");
    if (!writable_) return;
    if (os::Status s = os::SyncHandle(handle); !s.Ok()) Fail("Cannot write file to disk", path_, s);
}

}  // namespace vt::files
