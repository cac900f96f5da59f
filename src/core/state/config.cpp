#include "state/config.h"

#include <charconv>
#include <vector>

#include "files/byte_stream.h"
#include "files/fail.h"
#include "files/file_error.h"
#include "files/file_replacement.h"
#include "files/file_system.h"
#include "files/os_io.h"

namespace vt {

namespace {

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

/// Splits the record at commas outside double quotes; an unclosed quote marks the
/// last field as damaged by leaving its opening quote without a closing one.
std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"') quoted = !quoted;
        if (ch == ',' && !quoted) {
            out.emplace_back();
            continue;
        }
        out.back() += ch;
    }
    return out;
}

}  // namespace

std::string FormatConfig(const Config& c) {
    return std::string(c.displayHex ? "#TRUE#" : "#FALSE#") + "," + std::to_string(c.scrollAccel) +
           ",\"" + c.currentDir + "\"\r\n";
}

Config ParseConfig(const std::string& text, const Config& defaults) {
    Config c = defaults;
    std::string_view line = text;
    if (auto end = line.find_first_of("\r\n"); end != std::string_view::npos)
        line = line.substr(0, end);
    std::vector<std::string> f = fields(line);

    std::string base = trimmed(f[0]);
    if (base == "#TRUE#" || base == "#true#") c.displayHex = true;
    if (base == "#FALSE#" || base == "#false#") c.displayHex = false;

    if (f.size() > 1) {
        std::string accel = trimmed(f[1]);
        int v = 0;
        auto [ptr, ec] = std::from_chars(accel.data(), accel.data() + accel.size(), v);
        // The field is a signed 16-bit number; anything else keeps the default.
        if (ec == std::errc() && ptr == accel.data() + accel.size() && v >= -32768 && v <= 32767)
            c.scrollAccel = v;
    }
    if (f.size() > 2) {
        std::string dir = trimmed(f[2]);
        if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"')
            c.currentDir = dir.substr(1, dir.size() - 2);
    }
    return c;
}

Config ReadConfig(const std::string& path, const Config& defaults) {
    if (!files::PathExists(path) || files::IsDirectory(path)) return defaults;
    try {
        auto stream = files::ByteStream::OpenTextFile(path);
        // One short line is all there is; a larger file is damaged and the line still leads.
        return ParseConfig(stream->Read(64 * 1024), defaults);
    } catch (const files::FileError&) {
        return defaults;
    }
}

void WriteConfig(const std::string& path, const Config& c) {
    // The settings file is the program's own, never a file the user named: it is not
    // written through a link at its name, nor over a file of another user or one with
    // other names (a planted link of either kind in a shared folder), and a new one is
    // created exclusively, so nothing planted meanwhile is opened instead.
    const std::string line = FormatConfig(c);
    const auto size = static_cast<std::int64_t>(line.size());
    files::os::FileId entry;
    const files::os::Status s = files::os::IdentityOfEntry(path, entry);
    if (s.Ok()) {
        const char* refusal = entry.isLink ? "it is a link, and the settings are never written "
                                             "through a link"
                              : !entry.isFile ? "it is not a regular file"
                              : entry.owner != files::os::CurrentUser()
                                  ? "it belongs to another user"
                              : entry.links > 1 ? "it has other names (hard links)"
                                                : nullptr;
        if (refusal != nullptr)
            throw files::FileError("Cannot write file: " + path + ": " + refusal);
        // Through a new file renamed over the old one: a write that fails (a full disk,
        // a file-size limit) leaves the old settings as they were.
        files::FileReplacement replacement(path, size, std::nullopt, {.followLinks = false});
        replacement.Out().Write(line);
        const files::FileReplacement::Result result = replacement.Commit();
        if (result.outcome != files::FileReplacement::Outcome::Replaced) {
            throw files::FileError("Cannot replace file: " + path + ": the settings were saved in " +
                                       result.path + " instead",
                                   files::FileFault::AccessDenied);
        }
        return;
    }
    if (s.fault != files::FileFault::NotFound) files::Fail("Cannot write file", path, s);
    files::os::Handle handle = files::os::kNoHandle;
    if (files::os::Status created = files::os::CreateExclusive(path, nullptr, handle);
        !created.Ok())
        files::Fail("Cannot write file", path, created);
    try {
        auto out = files::ByteStream::Adopt(handle, path, true);
        out->Write(line);
        out->Close();
    } catch (const files::FileError&) {
        files::os::RemoveFile(path);  // ours, and incomplete
        throw;
    }
}

}  // namespace vt
