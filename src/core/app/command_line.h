#pragma once
// The command line before any window: the requests a user types in a terminal
// (--help, --version) are answered here; anything else is the file to open.

#include <optional>
#include <string>

namespace vt {

/// The arguments after the program's name, joined by single spaces: the command tail
/// that start-up takes as one path.
std::string CommandTailOf(int argc, const char* const* argv);

/// The text to print and exit on when the whole tail is exactly "--help" or
/// "--version" and no file of that name is in the working folder; nothing otherwise
/// (the tail is then a file to open, even one named like an option).
std::optional<std::string> CommandLineReply(const std::string& tail);

}  // namespace vt
