#pragma once
// Path checks on top of the file layer: existence and the path as stored on disk.
// Paths may arrive in double quotes (command line, drops); the quotes are removed.

#include <string>
#include <string_view>

namespace vt::convert {

/// True when anything exists at path (a file, a folder, or a wildcard match);
/// false for an empty path.
bool FileExists(std::string_view path);

/// path with each component after a separator in the form stored on disk; the
/// part before the first separator stays as typed. "" when path does not exist.
std::string LongPathOf(std::string_view path);

/// The folder of path in the form stored on disk, ending with the separator; the
/// working folder for a bare name, "/" for a file in the root. "" when path does
/// not exist (or the working folder cannot be read).
std::string LongFolderOf(std::string_view path);

}  // namespace vt::convert
