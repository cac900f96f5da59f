#pragma once
// File system helpers: existence (with wildcards), lengths, delete, rename and
// replace, temporary files, folder listings, the working folder and names as
// stored on disk. Failures that the caller must report throw FileError.

#include <cstdint>
#include <string>
#include <vector>

namespace vt::files {

/// True when an entry (file, folder, hidden or not) exists at pattern; "*" and "?"
/// in its last component match the names in that folder. Folder components are
/// taken literally. Empty gives false.
bool PathExists(const std::string& pattern);

/// True when path names a folder (following links).
bool IsDirectory(const std::string& path);

/// The length of the file at path; -1 when there is no such file (a folder has
/// no length either).
std::int64_t FileLengthOf(const std::string& path);

/// Bytes of data (not holes) of the file at path from offset from up to to, that is
/// what a copy of that range that keeps holes writes; to - from where the file
/// cannot be asked (its holes unknown). The free-space checks count these.
std::int64_t DataBytesIn(const std::string& path, std::int64_t from, std::int64_t to);

/// Removes the file; throws FileError when it cannot.
void DeleteFile(const std::string& path);

/// Renames from to to; throws FileError when it cannot, also when to exists.
void RenameFile(const std::string& from, const std::string& to);

/// Puts tempPath in the place of target in one atomic step (target keeps its
/// permission bits); throws FileError when it cannot, leaving target untouched.
void ReplaceFile(const std::string& tempPath, const std::string& target);

/// Creates a new empty file with a unique name in folder ("" is the working
/// folder) and returns its path; throws FileError when it cannot.
std::string CreateUniqueTempFile(const std::string& folder);

/// One entry of a folder listing; size is 0 for folders.
struct DirEntry {
    std::string name;
    bool isDir;
    std::int64_t size;
};

/// The entries of folder ("" is the working folder), sorted by name, without "."
/// and ".."; throws FileError when the folder cannot be listed.
std::vector<DirEntry> ListDirectory(const std::string& folder);

/// The working folder, ending with the separator; throws FileError when the
/// system cannot tell it.
std::string CurrentWorkingDir();

/// Makes path the working folder; throws FileError when it cannot.
void SetCurrentWorkingDir(const std::string& path);

/// The user's home folder, ending with the separator.
std::string HomeDir();

/// The platform's path separator.
char PathSeparator();

/// True for every character the platform takes as a separator ("/" here).
bool IsPathSeparator(char c);

/// True when path starts at a root (or, on Windows, names a drive), so that it does
/// not depend on the working folder.
bool IsAbsolutePath(const std::string& path);

/// path made whole against base (a folder ending with the separator) when it is
/// relative, with "." and ".." components and doubled separators resolved by name.
std::string WholePath(const std::string& path, const std::string& base);

/// path made whole against base (a folder ending with the separator) when it is
/// relative, its folder part as the file system resolves it: links followed, so ".."
/// leaves the folder a link leads to, not the link's name. The last name stays as
/// given (a link to a file keeps its own name). "" when the folder does not exist.
std::string RealFolderPath(const std::string& path, const std::string& base);

/// The name of the entry called name in folder as stored on disk: an exact match,
/// else the first case-blind (ASCII) match, else name itself.
std::string LongNameInFolder(const std::string& folder, const std::string& name);

/// The part of path after its last separator (all of it when there is none).
std::string NameOfPath(const std::string& path);

/// The folder part of path, without a trailing separator unless it is a root; "."
/// when path has no folder part.
std::string FolderOfPath(const std::string& path);

}  // namespace vt::files
