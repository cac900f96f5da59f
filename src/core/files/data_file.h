#pragma once
// The open data file: random access reads and writes at given offsets, for the
// Show Window refresh and for edit mode. The editor holds its open file for reading
// alone; edit-mode Save opens a second one for writing while it writes.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "files/os_io.h"

namespace vt::files {

/// True unless the current user may not write the existing file at path (its
/// permissions, a file system mounted read-only); a busy file counts as writable.
bool MayWrite(const std::string& path);

class DataFile {
  public:
    DataFile() = default;
    /// Closes quietly.
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    /// Moving hands the open handle over; the moved-from file is closed.
    DataFile(DataFile&& other) noexcept
        : handle_(std::exchange(other.handle_, kClosed)),
          path_(std::move(other.path_)),
          writable_(other.writable_) {}
    DataFile& operator=(DataFile&& other) noexcept {
        if (this != &other) {
            try {
                Close();
            } catch (...) {  // nothing was written through this handle that could be lost
            }
            handle_ = std::exchange(other.handle_, kClosed);
            path_ = std::move(other.path_);
            writable_ = other.writable_;
        }
        return *this;
    }

    /// Opens path for reading and writing, closing the file open before; throws
    /// FileError saying why (read-only, no permission, a folder, missing), and then
    /// the file open before stays open.
    void Open(const std::string& path);

    /// As Open, and refuses (FileError, the file open before staying open) when the
    /// file found at path is not the one known as expected: a name reused meanwhile.
    void OpenSame(const std::string& path, const os::FileId& expected);

    /// As Open, for reading only: writes through it fail.
    void OpenForReading(const std::string& path);

    /// True when the file was opened for reading and writing.
    bool Writable() const { return IsOpen() && writable_; }

    /// True between a successful Open and Close.
    bool IsOpen() const { return handle_ != kClosed; }

    /// Releases the file; throws FileError when the system reports a failure (the
    /// file is released all the same). Idempotent.
    void Close();

    /// The file's current length in bytes; 0 when no file is open.
    std::int64_t Length() const;

    /// Who the open file is on disk; throws FileError when no file is open.
    os::FileId Identity() const;

    /// Reads up to n bytes at offset into dst; returns how many (fewer at the end
    /// of the file). Throws FileError on failure or when no file is open.
    std::int64_t ReadAt(std::int64_t offset, char* dst, std::int64_t n);

    /// Writes bytes at offset; throws FileError unless all of them were written.
    void WriteAt(std::int64_t offset, std::string_view bytes);

    /// Writes the single byte b at offset; throws FileError on failure.
    void WriteByteAt(std::int64_t offset, unsigned char b);

    /// Forces what was written to disk, so that a write error the system reports
    /// only later is not lost; throws FileError when it fails.
    void Flush();

    /// The path of the open file ("" before the first Open).
    const std::string& Path() const { return path_; }

  private:
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t RequireOpen() const;
    void adopt(std::intptr_t handle, const std::string& path, bool writable);

    std::intptr_t handle_ = kClosed;
    std::string path_;
    bool writable_ = false;
};

}  // namespace vt::files
