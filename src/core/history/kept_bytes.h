#pragma once
// The bytes a history entry keeps: in memory while they are small, otherwise in a
// cache file of their own, removed with them.

#include <cstdint>
#include <memory>
#include <string>

#include "files/cache_file.h"

namespace vt::history {

class KeptBytes {
  public:
    KeptBytes() = default;
    explicit KeptBytes(std::string bytes) : memory_(std::move(bytes)), size_(Size(memory_)) {}
    /// The size bytes written to file (finished).
    KeptBytes(std::unique_ptr<files::CacheFile> file, std::int64_t size)
        : file_(std::move(file)), size_(size) {}

    std::int64_t size() const { return size_; }
    bool inFile() const { return file_ != nullptr; }
    /// Bytes held in memory (empty for bytes in a file).
    const std::string& memory() const { return memory_; }
    /// Reads the bytes of the file from the first; throws FileError.
    std::unique_ptr<files::ByteStream> openFile() const { return file_->Open(); }
    /// The cache file's path, "" for bytes in memory.
    std::string path() const { return file_ ? file_->Path() : std::string(); }

  private:
    static std::int64_t Size(const std::string& s) { return static_cast<std::int64_t>(s.size()); }
    std::string memory_;
    std::unique_ptr<files::CacheFile> file_;
    std::int64_t size_ = 0;
};

}  // namespace vt::history
