#pragma once
// How the file layer words its failures: "<action>: <path>: <reason>", with plain
// reasons for the causes a user can act on and the system's text for the rest.

#include <string>

#include "files/file_error.h"
#include "files/os_io.h"

namespace vt::files {

/// The reason part of a failure message.
inline std::string Describe(const os::Status& status) {
    switch (status.fault) {
        case FileFault::NotFound:
            return "the file or folder does not exist";
        case FileFault::AccessDenied:
            // A reason of the file layer's own that says more than the system's text.
            return status.reason.rfind("permission denied", 0) == 0 ? status.reason
                                                                    : "permission denied";
        case FileFault::ReadOnly:
            return "the file is read-only";
        case FileFault::IsDirectory:
            return "it is a folder";
        case FileFault::AlreadyExists:
            return "a file of that name exists";
        case FileFault::DiskFull:
            return "the disk is full";
        case FileFault::TooLarge:
            return "the file would be larger than this system or account allows";
        case FileFault::Busy:
            return "the file is in use by the system (" + status.reason +
                   "): a program that is running, for example, cannot be written";
        case FileFault::NotRegular:
            return status.reason.empty() ? "it is not a regular file" : status.reason;
        default:
            return status.reason;
    }
}

/// Throws FileError for a failed action on path ("" when no path applies).
[[noreturn]] inline void Fail(const std::string& action, const std::string& path,
                              const os::Status& status) {
    const std::string where = path.empty() ? std::string() : path + ": ";
    throw FileError(action + ": " + where + Describe(status), status.fault);
}

}  // namespace vt::files
