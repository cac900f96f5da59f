#pragma once
// The one exception of the file layer. Its message is written for the user and
// names the file, so a handler can show it in a message box as it is.

#include <stdexcept>
#include <string>

namespace vt::files {

/// Why a file operation failed, for callers that react to the cause.
enum class FileFault {
    None,
    NotFound,
    AccessDenied,
    ReadOnly,
    IsDirectory,
    NotRegular,  ///< a device, a pipe or a socket: not a file the editor can work on
    AlreadyExists,
    DiskFull,
    TooLarge,  ///< past the largest file this system or account allows
    Busy,      ///< a running program's file, or one the system holds
    NotOpen,
    Other,
};

class FileError : public std::runtime_error {
  public:
    /// message is complete and user-facing ("Cannot open file for reading: x: ...").
    explicit FileError(const std::string& message, FileFault fault = FileFault::Other)
        : std::runtime_error(message), fault_(fault) {}

    /// The cause, Other when the system gave no more specific one.
    FileFault Fault() const { return fault_; }

  private:
    FileFault fault_;
};

}  // namespace vt::files
