/*
 * Keeps scratch files in a folder private to the user and deletes each one with its CacheFile
 * object. The folder must exist before a CacheFile is made in it, which MakePrivateFolder sees to.
 * Bytes go in through Out, Finish ends the writing, and Open then gives independent read streams.
 */
#include "files/cache_file.h"

#include "files/fail.h"
#include "files/file_system.h"
#include "files/os_io.h"
#include "files/temporary_names.h"

namespace vt::files {

std::string CacheFolder() {
    std::string base = os::CacheHomeFolder();
    if (base.empty() || !os::IsSeparator(base.back())) base += os::kSeparator;
    return base + "vantrope";
}

// Just one missing parent level is made. The write test at the end lets an unusable folder show up
// here rather than at the first file.
void MakePrivateFolder(const std::string& folder) {
    const std::string parent = FolderOfPath(folder);
    os::PathInfo info;
    // A missing cache home is made as the user's own too.
    if (!os::InfoOf(parent, info).Ok()) {
        if (os::Status s = os::CreatePrivateFolder(parent); !s.Ok())
            Fail("Cannot create the folder", parent, s);
    }
    if (os::Status s = os::CreatePrivateFolder(folder); !s.Ok())
        Fail("Cannot use the folder", folder, s);
    if (os::Status s = os::FolderWritable(folder); !s.Ok())
        Fail("Cannot create a file in", folder, s);
}

std::int64_t FreeSpaceIn(const std::string& folder) {
    std::int64_t bytes = -1;
    if (!os::FreeSpaceOf(folder, bytes).Ok()) return -1;
    return bytes;
}

void RemoveAbandonedFiles(const std::string& folder, const std::string& prefix) {
    std::vector<DirEntry> entries;
    if (!os::ListEntries(folder, entries).Ok()) return;
    for (const DirEntry& e : entries) {
        // rfind with start 0 can match only at the front of the name, so a prefix found further in
        // does not count.
        if (e.isDir || e.name.rfind(prefix, 0) != 0) continue;
        const std::string path = folder + os::kSeparator + e.name;
        if (os::IsAbandonedFile(path)) os::RemoveFile(path);
    }
}

// Only a name already taken is worth another token, up to 100 tries; other failures end the loop
// at once.
CacheFile::CacheFile(const std::string& folder, const std::string& prefix) {
    os::Status last;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = folder + os::kSeparator + prefix + NewTemporaryToken(prefix);
        os::Handle handle = os::kNoHandle;
        last = os::CreatePrivateFile(path, handle);
        if (last.Ok()) {
            path_ = path;
            out_ = ByteStream::Adopt(handle, path, true);
            return;
        }
        if (last.fault != FileFault::AlreadyExists) break;
    }
    Fail("Cannot create a file in", folder, last);
}

CacheFile::~CacheFile() {
    // The stream closes first, and the holder's handle goes last, so a finished file stays marked
    // until it is removed.
    out_.reset();
    os::RemoveFile(path_);
    if (holder_ != os::kNoHandle) os::CloseHandle(holder_);
}

// Must not be called after Finish, which leaves out_ empty.
ByteStream& CacheFile::Out() {
    return *out_;
}

void CacheFile::Finish() {
    if (!out_) return;
    // Marked in use by a second handle before the first lets go, so the mark never lapses.
    if (holder_ == os::kNoHandle) {
        if (os::Status s = os::OpenInUse(path_, holder_); !s.Ok())
            Fail("Cannot open file for reading", path_, s);
    }
    // Moved out first, so the stream is gone even if Close throws, and a repeated Finish does
    // nothing.
    std::unique_ptr<ByteStream> out = std::move(out_);
    out->Close();
}

std::unique_ptr<ByteStream> CacheFile::Open() const {
    return ByteStream::OpenTextFile(path_);
}

}  // namespace vt::files
