#pragma once
// The program's own scratch files in the user's cache folder (the bytes the undo
// history keeps): private to the user, created exclusively, marked in use while
// this process holds them, removed when dropped, and found and removed at the next
// start when a killed process left them behind.

#include <cstdint>
#include <memory>
#include <string>

#include "files/byte_stream.h"

namespace vt::files {

/// The program's folder in the user's cache folder ("vantrope"), without a trailing
/// separator; nothing is created.
std::string CacheFolder();

/// Creates folder (and a missing parent) for this user alone; throws FileError naming
/// it and the cause when it cannot, or when what is there is not this user's folder.
void MakePrivateFolder(const std::string& folder);

/// Bytes the user may still write in folder; -1 when the system cannot tell.
std::int64_t FreeSpaceIn(const std::string& folder);

/// Removes the files of folder whose names start with prefix and that no running
/// process holds; what cannot be removed stays. Never throws.
void RemoveAbandonedFiles(const std::string& folder, const std::string& prefix);

class CacheFile {
  public:
    /// A new, empty file in folder named prefix + a random part, mode 0600, open
    /// for writing through Out(); throws FileError when it cannot be created.
    CacheFile(const std::string& folder, const std::string& prefix);
    /// Removes the file.
    ~CacheFile();
    CacheFile(const CacheFile&) = delete;
    CacheFile& operator=(const CacheFile&) = delete;

    /// The write stream until Finish.
    ByteStream& Out();
    /// Ends writing; the file keeps its mark of being in use. Throws FileError when
    /// the written bytes cannot be closed out.
    void Finish();
    /// A read stream at the file's first byte.
    std::unique_ptr<ByteStream> Open() const;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    std::unique_ptr<ByteStream> out_;
    /// Keeps the file marked in use once the write stream is closed.
    std::intptr_t holder_ = -1;
};

}  // namespace vt::files
