/*
 * Does positioned reads and writes through one system handle, keeping no buffer and no file
 * position of its own. The opening methods obtain the new handle first and only then give it to
 * adopt, which releases the old one, so a failed open leaves the object as it was. Transfers,
 * Flush and Identity get the handle from RequireOpen, and failed calls go to Fail, which throws,
 * so the code after a status check runs only on success.
 */
#include "files/data_file.h"

#include "files/fail.h"
#include "files/file_error.h"
#include "files/file_identity.h"

namespace vt::files {

bool MayWrite(const std::string& path) {
    const os::Status s = os::FileWritable(path);
    // Faults other than these two, NotFound included, still give true, so true does not promise
    // that a later open succeeds.
    return s.Ok() || (s.fault != FileFault::AccessDenied && s.fault != FileFault::ReadOnly);
}

DataFile::~DataFile() {
    if (handle_ != kClosed) os::CloseHandle(handle_);
}

void DataFile::Open(const std::string& path) {
    os::Handle handle = os::kNoHandle;
    if (os::Status s = os::OpenForUpdate(path, handle); !s.Ok()) {
        Fail("Cannot open file for reading and writing", path, s);
    }
    adopt(handle, path, true);
}

void DataFile::OpenSame(const std::string& path, const os::FileId& expected) {
    // Identity is asked of the opened handle rather than of the path, so the file checked is the
    // one kept. On a mismatch the destructor of other closes it and this object is untouched.
    DataFile other;
    other.Open(path);
    if (!SameFile(other.Identity(), expected))
        throw FileError("Another file now has the name " + path);
    *this = std::move(other);
}

void DataFile::OpenForReading(const std::string& path) {
    os::Handle handle = os::kNoHandle;
    if (os::Status s = os::OpenForRead(path, handle); !s.Ok()) {
        Fail("Cannot open file for reading", path, s);
    }
    adopt(handle, path, false);
}

void DataFile::adopt(std::intptr_t handle, const std::string& path, bool writable) {
    if (handle_ != kClosed) os::CloseHandle(handle_);  // nothing buffered to lose
    handle_ = handle;
    path_ = path;
    writable_ = writable;
}

void DataFile::Close() {
    if (handle_ == kClosed) return;
    const os::Handle handle = handle_;
    // Marked closed before the call, so that when Fail throws, neither the destructor nor a second
    // Close releases the same handle again. path_ stays, for the messages.
    handle_ = kClosed;
    if (os::Status s = os::CloseHandle(handle); !s.Ok()) Fail("Cannot close file", path_, s);
}

std::intptr_t DataFile::RequireOpen() const {
    if (handle_ == kClosed) {
        throw FileError("No file is open" + (path_.empty() ? "" : ": " + path_),
                        FileFault::NotOpen);
    }
    return handle_;
}

os::FileId DataFile::Identity() const {
    os::FileId id;
    if (os::Status st = os::IdentityOfHandle(RequireOpen(), id); !st.Ok()) {
        Fail("Cannot examine file", path_, st);
    }
    return id;
}

std::int64_t DataFile::Length() const {
    if (handle_ == kClosed) return 0;
    std::int64_t length = 0;
    if (os::Status s = os::LengthOfHandle(handle_, length); !s.Ok()) {
        Fail("Cannot read the length of file", path_, s);
    }
    return length;
}

std::int64_t DataFile::ReadAt(std::int64_t offset, char* dst, std::int64_t n) {
    const os::Handle handle = RequireOpen();
    std::int64_t done = 0;
    // One call may deliver less than asked, so only a count of 0 ends the file. With n = 100 and
    // 70 bytes left, the calls may give 50, 20 and 0, and the result is 70.
    while (done < n) {
        std::int64_t got = 0;
        if (os::Status s = os::ReadSomeAt(handle, offset + done, dst + done, n - done, got);
            !s.Ok()) {
            Fail("Cannot read file", path_, s);
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

void DataFile::WriteAt(std::int64_t offset, std::string_view bytes) {
    const os::Handle handle = RequireOpen();
    if (!writable_) Fail("Cannot write file", path_, {FileFault::ReadOnly, ""});
    const auto size = static_cast<std::int64_t>(bytes.size());
    std::int64_t done = 0;
    // Continues after a partial write from the first byte not yet written. Empty input makes no
    // system call, but the checks above still apply.
    while (done < size) {
        std::int64_t put = 0;
        if (os::Status s =
                os::WriteSomeAt(handle, offset + done, bytes.data() + done, size - done, put);
            !s.Ok()) {
            Fail("Cannot write file", path_, s);
        }
        done += put;
    }
}

void DataFile::Flush() {
    if (os::Status s = os::SyncHandle(RequireOpen()); !s.Ok()) {
        Fail("Cannot write file to disk", path_, s);
    }
}

void DataFile::WriteByteAt(std::int64_t offset, unsigned char b) {
    const char c = static_cast<char>(b);
    WriteAt(offset, std::string_view(&c, 1));
}

}  // namespace vt::files
