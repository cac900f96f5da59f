#pragma once
// The command line before any window: the requests a user types in a terminal
// (--help, --version) are answered here; anything else is the file to open. The
// arguments are taken as the system passed them, bytes and all; the path's folders
// are resolved on disk.

#include <optional>
#include <string>
#include <vector>

namespace vt {

/// The arguments after the program's name, joined by single spaces: the command tail
/// that start-up takes as one path.
std::string CommandTailOf(int argc, const char* const* argv);

/// What --version prints: the name, the version and the license.
std::string VersionText();

/// The text to print and exit on when the whole tail is exactly "--help" or
/// "--version" and no file of that name is in the working folder; nothing otherwise
/// (the tail is then a file to open, even one named like an option).
std::optional<std::string> CommandLineReply(const std::string& tail);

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
