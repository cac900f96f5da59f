#pragma once
// The file named on the command line. The arguments are taken as the system passed
// them, bytes and all; the path's folders are resolved on disk.

#include <string>
#include <vector>

namespace vt {

/// The path the arguments after the program's name give: none gives "", one is the
/// path as it stands, several are one path with spaces that the shell split, read
/// as a command tail (one pair of enclosing quotes removed).
std::string CommandPathOf(const std::vector<std::string>& args);

/// The file path names: made whole against startFolder (the working folder at
/// start-up, ending with the separator) when relative, its folders as the file
/// system resolves them (links followed, so ".." leaves the folder a link leads to)
/// and its names as stored on disk. "" when nothing exists there.
std::string CommandLineFile(const std::string& path, const std::string& startFolder);

}  // namespace vt
