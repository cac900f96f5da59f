/*
 * Answers questions about paths and changes folder entries on top of the os layer, whose calls
 * report through a Status. Functions that act on the disk or the working folder pass a failed
 * Status to Fail, which raises the FileError; the questions instead fold failure into an ordinary
 * answer such as false, -1 or an empty string. WholePath resolves a path purely as text, while
 * RealFolderPath and LongNameInFolder ask the disk. The working folder belongs to the whole
 * process, so changing it alters what relative paths mean in later calls.
 */
#include "files/file_system.h"

#include <algorithm>
#include <random>
#include <string_view>

#include "files/fail.h"

namespace vt::files {

namespace {

// Bytes of the UTF-8 character that starts with lead (1 for a stray byte).
std::size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Splits s so that a wildcard can stand for one character instead of one byte. The views point
// into s, which must outlive them. A character cut off by the end of s is clamped to the bytes
// left, so i stops exactly at the size.
std::vector<std::string_view> Characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = std::min(CharLength(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Changes only A to Z. Bytes of multi-byte characters pass through, so an accented capital and its
// small letter remain different even in a case-blind comparison.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b, bool caseSensitive) {
    if (caseSensitive) return a == b;
    // The sizes are compared first because std::equal reads as many bytes from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

// "*" matches any run of characters, "?" exactly one; iterative with a single
// backtrack point, which is enough for patterns without character classes.
bool MatchesWildcard(std::string_view pattern, std::string_view name, bool caseSensitive) {
    const auto p = Characters(pattern);
    const auto n = Characters(name);
    std::size_t pi = 0, ni = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == "*") {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == "?" || SameName(p[pi], n[ni], caseSensitive))) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            // Lets the latest star take one more character and retries just after it. With "*ab"
            // on "aab", "b" fails against the second "a", so matching restarts at name position 1
            // and succeeds.
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == "*") ++pi;
    // The name is used up here; trailing stars were skipped because they match an empty run, and
    // anything else left in the pattern is a mismatch.
    return pi == p.size();
}

std::size_t LastSeparator(std::string_view path) {
    // i stays one past the byte examined, so the unsigned index ends at 0 without wrapping.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (os::IsSeparator(path[i - 1])) return i - 1;
    }
    return std::string_view::npos;
}

// An empty folder becomes the bare separator, a root, so a caller that takes "" as the working
// folder must handle it beforehand, as CreateUniqueTempFile does.
std::string WithSeparator(std::string folder) {
    if (folder.empty() || !os::IsSeparator(folder.back())) folder += os::kSeparator;
    return folder;
}

std::string FolderOrWorking(const std::string& folder) {
    return folder.empty() ? "." : folder;
}

}  // namespace

bool PathExists(const std::string& pattern) {
    if (pattern.empty()) return false;
    const std::size_t cut = LastSeparator(pattern);
    const std::string last = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    if (last.find_first_of("*?") == std::string::npos) return os::EntryExists(pattern);

    // The separator is kept so that "/x*" lists the root folder and not an empty name.
    const std::string folder = cut == std::string::npos ? "." : pattern.substr(0, cut + 1);
    std::vector<DirEntry> entries;
    if (!os::ListEntries(folder, entries).Ok()) return false;
    const bool caseSensitive = os::NamesAreCaseSensitive();
    return std::any_of(entries.begin(), entries.end(), [&](const DirEntry& e) {
        return MatchesWildcard(last, e.name, caseSensitive);
    });
}

bool IsDirectory(const std::string& path) {
    os::PathInfo info;
    return !path.empty() && os::InfoOf(path, info).Ok() && info.isDir;
}

std::int64_t FileLengthOf(const std::string& path) {
    os::PathInfo info;
    // -1 keeps a missing file or folder distinct from an empty file, whose length is 0.
    if (path.empty() || !os::InfoOf(path, info).Ok() || info.isDir) return -1;
    return info.size;
}

// Walks the range from data run to data run and adds up their lengths. For the range 0 to 100 with
// a hole from 10 to 90, it counts 10 and then 10, giving 20.
std::int64_t DataBytesIn(const std::string& path, std::int64_t from, std::int64_t to) {
    const std::int64_t all = std::max<std::int64_t>(0, to - from);
    os::Handle handle = os::kNoHandle;
    if (all == 0 || !os::OpenForRead(path, handle).Ok()) return all;
    std::int64_t data = 0;
    for (std::int64_t at = from; at < to;) {
        std::int64_t start = 0, end = 0;
        if (!os::NextData(handle, at, start).Ok()) {
            data = all;  // the holes unknown: every byte counts
            break;
        }
        if (start >= to) break;
        // With no usable end for this run, the rest of the range counts as data; this also
        // guarantees that at moves forward and the loop ends.
        if (!os::NextHole(handle, start, end).Ok() || end <= start) end = to;
        // A run may continue past the range, so its end is cut to to.
        data += std::min(end, to) - start;
        at = end;
    }
    os::CloseHandle(handle);
    return data;
}

void DeleteFile(const std::string& path) {
    if (os::Status s = os::RemoveFile(path); !s.Ok()) Fail("Cannot delete file", path, s);
}

void RenameFile(const std::string& from, const std::string& to) {
    if (os::Status s = os::RenameNoReplace(from, to); !s.Ok()) {
        Fail("Cannot rename file", from + " to " + to, s);
    }
}

void ReplaceFile(const std::string& tempPath, const std::string& target) {
    if (os::Status s = os::RenameReplace(tempPath, target); !s.Ok()) {
        Fail("Cannot replace file", target, s);
    }
}

std::string CreateUniqueTempFile(const std::string& folder) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive: the array holds 36 characters and a terminating null, 37 bytes,
    // so the last valid index is 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    const std::string prefix = folder.empty() ? std::string() : WithSeparator(folder);
    os::Status last;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "vantrope-";
        for (int i = 0; i < 8; ++i) name += kAlphabet[pick(random)];
        const std::string path = prefix + name + ".tmp";
        last = os::CreateNewFile(path);
        if (last.Ok()) return path;
        // Only a taken name is worth another draw; a different fault would meet the next name too,
        // and last keeps its reason for the error.
        if (last.fault != FileFault::AlreadyExists) break;
    }
    Fail("Cannot create a temporary file in", folder.empty() ? "." : folder, last);
}

std::vector<DirEntry> ListDirectory(const std::string& folder) {
    std::vector<DirEntry> entries;
    if (os::Status s = os::ListEntries(FolderOrWorking(folder), entries); !s.Ok()) {
        Fail("Cannot list folder", folder, s);
    }
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

std::string CurrentWorkingDir() {
    std::string folder;
    if (os::Status s = os::WorkingFolder(folder); !s.Ok()) {
        Fail("Cannot read the working folder", "", s);
    }
    return WithSeparator(folder);
}

void SetCurrentWorkingDir(const std::string& path) {
    if (os::Status s = os::ChangeWorkingFolder(path); !s.Ok()) {
        Fail("Cannot change to folder", path, s);
    }
}

std::string HomeDir() {
    return WithSeparator(os::HomeFolder());
}

char PathSeparator() {
    return os::kSeparator;
}

bool IsPathSeparator(char c) {
    return os::IsSeparator(c);
}

bool IsAbsolutePath(const std::string& path) {
    if (!path.empty() && IsPathSeparator(path.front())) return true;
#ifdef _WIN32
    if (path.size() >= 2 && path[1] == ':') return true;
#endif
    return false;
}

// Collects the components after the root on a stack, where ".." removes the latest one, then joins
// them: "/a/./b//../c" becomes "/a/c". Links are not consulted, and a trailing separator is lost
// unless it is part of the root.
std::string WholePath(const std::string& path, const std::string& base) {
    const std::string p = IsAbsolutePath(path) ? path : base + path;
    std::size_t rootEnd = 0;
#ifdef _WIN32
    if (p.size() >= 2 && p[1] == ':') rootEnd = 2;
#endif
    while (rootEnd < p.size() && IsPathSeparator(p[rootEnd])) ++rootEnd;

    std::vector<std::string> parts;
    std::string part;
    auto endPart = [&] {
        if (part == "..") {
            // With nothing left to remove, ".." is dropped, so "/../a" stays below the root as
            // "/a".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (std::size_t i = rootEnd; i < p.size(); ++i) {
        if (IsPathSeparator(p[i]))
            endPart();
        else
            part += p[i];
    }
    // The last component has no separator after it to close it.
    endPart();

    std::string out = p.substr(0, rootEnd);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += PathSeparator();
        out += parts[i];
    }
    return out;
}

std::string RealFolderPath(const std::string& path, const std::string& base) {
    const std::string whole = IsAbsolutePath(path) ? path : base + path;
    const std::size_t cut = LastSeparator(whole);
    const std::string name = cut == std::string::npos ? whole : whole.substr(cut + 1);
    std::string real;
    // These endings leave no file name to preserve, so the whole path is resolved, links included.
    if (name.empty() || name == "." || name == "..") {
        // The path names a folder itself.
        return os::RealPathOf(whole, real).Ok() ? real : std::string();
    }
    // For "/x" the text before the separator is empty, so the root itself is taken as the folder.
    const std::string folder = cut == std::string::npos ? std::string(".")
                               : cut == 0               ? whole.substr(0, 1)
                                                        : whole.substr(0, cut);
    if (!os::RealPathOf(folder, real).Ok()) return {};
    return WithSeparator(real) + name;
}

std::string LongNameInFolder(const std::string& folder, const std::string& name) {
    std::vector<DirEntry> entries;
    if (!os::ListEntries(FolderOrWorking(folder), entries).Ok()) return name;
    // Listing order is unspecified; sorting makes the case-blind choice repeatable. Asked for
    // "readme" with "README" and "Readme" present, it gives "README".
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    for (const DirEntry& e : entries) {
        if (e.name == name) return e.name;
    }
    for (const DirEntry& e : entries) {
        if (SameName(e.name, name, false)) return e.name;
    }
    return name;
}

std::string NameOfPath(const std::string& path) {
    const std::size_t cut = LastSeparator(path);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderOfPath(const std::string& path) {
    // Cutting off the name leaves the folder with its separators: "/a//b" gives "/a//", then "/a",
    // while "/b" keeps "/".
    std::string folder = path.substr(0, path.size() - NameOfPath(path).size());
    while (folder.size() > 1 && IsPathSeparator(folder.back())) folder.pop_back();
    return folder.empty() ? std::string(".") : folder;
}

}  // namespace vt::files
