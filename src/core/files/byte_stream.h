#pragma once
// A sequential file stream that carries bytes as chars: every byte value passes
// unchanged, no line-end translation, no buffering of its own. Blocks go straight
// to the system in one call each (repeated only for short counts), so a 1 MiB
// block costs one system call, not thousands.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vt::files {

class ByteStream {
  public:
    /// A read stream at the first byte of an existing file; throws FileError
    /// (missing, a folder, no permission). Never creates the file.
    static std::unique_ptr<ByteStream> OpenTextFile(const std::string& path);

    /// A write stream on an empty file: created, or truncated when it exists and
    /// overwrite is true; throws FileError otherwise or when it cannot be created.
    static std::unique_ptr<ByteStream> CreateTextFile(const std::string& path,
                                                      bool overwrite = true);

    /// Takes over an open handle of the file layer (closed with the stream).
    static std::unique_ptr<ByteStream> Adopt(std::intptr_t handle, std::string path, bool writable);

    /// Closes quietly; call Close first to learn of a failure.
    ~ByteStream();
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    /// The next n bytes, fewer when the file ends first ("" for n <= 0); throws
    /// FileError on a read error.
    std::string Read(std::int64_t n);

    /// Reads up to n bytes into dst; returns how many, 0 at the end of the file.
    std::int64_t ReadInto(char* dst, std::int64_t n);

    /// Moves up to n bytes from this read stream to the end of the write stream
    /// destination inside the system, without passing them through memory; returns
    /// how many (fewer at the end of the file), or -1 when nothing moved because the
    /// system cannot do that for these two files (ReadInto and Write then serve).
    /// Throws FileError naming the file that failed.
    std::int64_t CopyInto(ByteStream& destination, std::int64_t n);

    /// Appends every byte of data; throws FileError on any failure, a full disk
    /// included, so a short write is never silent.
    void Write(std::string_view data);

    /// Moves the position n bytes forward without reading; it may pass the end
    /// (a later Read then gives nothing). n <= 0 does nothing.
    void Skip(std::int64_t n);
    /// Moves a read stream's position to offset, back or forth, without reading.
    void MoveTo(std::int64_t offset);

    /// The file's holes, for copies that keep them (offsets from the file's start):
    /// where the next data at or after offset lies (the length when only a hole
    /// follows), and where the next hole does (the end of the file counts as one). A
    /// file system without holes reports the whole file as one data run. Throw
    /// FileError naming the file.
    std::int64_t NextData(std::int64_t offset);
    std::int64_t NextHole(std::int64_t offset);

    /// Makes a write stream's file end at the position, so that bytes skipped at its
    /// end (a hole of the source) count in its length. Throws FileError.
    void EndAtPosition();

    /// Bytes read, skipped or written since the stream was opened.
    std::int64_t Position() const;

    /// True when the position is at or past the file's current length.
    bool AtEndOfStream();

    /// Releases the file; a write stream is first forced to disk. Throws
    /// FileError when that fails (the file is released all the same). Idempotent.
    void Close();

    /// Forces what was written to disk (nothing to do for a read stream).
    void Flush();

    /// The path the stream was opened with.
    const std::string& Path() const { return path_; }

    /// True for a read stream on a block device (its reads are made whole blocks of it).
    bool IsDevice() const { return device_; }

  private:
    ByteStream(std::intptr_t handle, std::string path, bool writable);
    std::intptr_t OpenHandle(const char* action) const;
    /// Hands the bytes written since the last call to the disk's writeback, a
    /// megabyte or more at a time.
    void startWriteback(std::intptr_t handle);

    std::intptr_t handle_;
    std::string path_;
    bool writable_;
    bool device_ = false;
    std::int64_t position_ = 0;
    /// Where the writes not yet handed to the disk's writeback start.
    std::int64_t writebackFrom_ = 0;
};

}  // namespace vt::files
