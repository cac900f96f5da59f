#pragma once
// The configuration file: one line, three fields (display base, scroll
// acceleration, dialog folder), CR LF, in the working folder at start-up.

#include <string>

namespace vt {

struct Config {
    bool displayHex = true;
    int scrollAccel = 4;
    std::string currentDir;
};

/// The file's name inside the working folder.
inline constexpr const char* kConfigFileName = "vantrope.cfg";

/// The line as written: #TRUE#,4,"folder" and CR LF.
std::string FormatConfig(const Config& c);
/// Reads the line; every field that cannot be read keeps its value from defaults.
Config ParseConfig(const std::string& text, const Config& defaults);
/// Reads the file; defaults when it is missing or unreadable.
Config ReadConfig(const std::string& path, const Config& defaults);
/// Replaces the file with the line, through a new file, so that a failed write leaves
/// the old file as it was, or creates it exclusively; never through a link, nor over a
/// file of another user or with other hard links. Throws files::FileError when it
/// cannot (the message names the file and why).
void WriteConfig(const std::string& path, const Config& c);

}  // namespace vt
