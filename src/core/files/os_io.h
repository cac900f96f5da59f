#pragma once
// The system calls of the file layer, behind small functions so that one file per
// platform implements them (posix_io.cpp here). Nothing here throws: each call
// returns a Status with the cause and the system's own wording. Byte counts may
// come back short; the callers loop.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/file_system.h"

namespace vt::files::os {

using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

/// Success, or why not.
struct Status {
    FileFault fault = FileFault::None;
    std::string reason;  ///< the system's text for the failure
    bool Ok() const { return fault == FileFault::None; }
};

/// Who a file is and how it stands: device and inode (the file ID on Windows) say
/// which file it is; size, modification time and status change time say whether it
/// changed.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    /// The status change time, which no program can set back: a write that restores
    /// the modification time still moves it.
    std::int64_t ctimeNs = 0;
    std::uint32_t mode = 0;   ///< permission bits
    std::uint64_t links = 0;  ///< hard links to the file
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    bool isFile = false;  ///< a regular file (not a folder, FIFO or device)
    bool isLink = false;  ///< a symbolic link itself (IdentityOfEntry only)
    /// A block device (a disk, a partition, a loop device), known by its device number
    /// (in device; inode 0) and its size alone: what is written to it leaves no trace
    /// in its status.
    bool isDevice = false;
};

/// What a path names, links followed.
struct PathInfo {
    bool isDir = false;
    bool isFile = false;
    std::int64_t size = 0;
};

/// Opens an existing regular file or block device for reading (a device's reads are
/// then made whole blocks of it); a folder gives IsDirectory, a pipe, character
/// device or socket NotRegular (found without blocking).
Status OpenForRead(const std::string& path, Handle& handle);
/// Creates a file for writing, truncating an existing one only when overwrite.
Status OpenForWrite(const std::string& path, bool overwrite, Handle& handle);
/// Opens an existing regular file for reading and writing, refusing what OpenForRead
/// refuses and a block device too (NotRegular); ReadOnly when it can be read only.
Status OpenForUpdate(const std::string& path, Handle& handle);
/// Creates a new empty file; AlreadyExists when the name is taken.
Status CreateNewFile(const std::string& path);
/// Creates path exclusively for writing, never through a link and never opening an
/// existing entry; with like, takes its permission bits (the umask aside), otherwise
/// the usual bits for a new file. AlreadyExists when taken.
Status CreateExclusive(const std::string& path, const FileId* like, Handle& handle);
/// Gives the open file owner and group (the Attribute kind of the fault seam).
Status GiveOwner(Handle handle, std::uint32_t owner, std::uint32_t group);
/// Sets the open file's permission bits, set-user and set-group bits included.
Status SetMode(Handle handle, std::uint32_t mode);
/// True when this process may give a file it creates this owner and group.
bool MayGiveOwner(std::uint32_t owner, std::uint32_t group);
/// The user this process acts as.
std::uint32_t CurrentUser();

/// The names of the extended attributes of the file at path (ACLs included); none
/// where the file system keeps none.
Status ListAttributes(const std::string& path, std::vector<std::string>& names);
/// The value of the extended attribute name of the file at path; NotFound when unset.
Status GetAttribute(const std::string& path, const std::string& name, std::string& value);
/// Sets the extended attribute name of the open file.
Status SetAttribute(Handle handle, const std::string& name, const std::string& value);
/// Removes the extended attribute name of the open file; Ok when it was not set.
Status RemoveAttribute(Handle handle, const std::string& name);
/// Releases the handle in every case.
Status CloseHandle(Handle handle);

/// One read at the current position; got is 0 at the end of the file.
Status ReadSome(Handle handle, char* dst, std::int64_t n, std::int64_t& got);
/// One write at the current position; put may be less than n.
Status WriteSome(Handle handle, const char* src, std::int64_t n, std::int64_t& put);
/// Moves up to n bytes from the position of from to the position of to inside the
/// system, without passing them through memory; both positions advance and moved is
/// 0 at the end of from. Where the system cannot do that for these two files, or the
/// copy fails, moved is -1 and nothing moved: the caller reads and writes instead,
/// which also words a real failure precisely. Counts as a Read and a Write call of
/// the fault seam; writeSide tells which of the two an injected failure hit.
Status CopySome(Handle from, Handle to, std::int64_t n, std::int64_t& moved, bool& writeSide);
/// One read at offset, position unchanged.
Status ReadSomeAt(Handle handle, std::int64_t offset, char* dst, std::int64_t n, std::int64_t& got);
/// One write at offset, position unchanged.
Status WriteSomeAt(Handle handle, std::int64_t offset, const char* src, std::int64_t n,
                   std::int64_t& put);
/// Moves the position by delta bytes and reports the new position.
Status SeekBy(Handle handle, std::int64_t delta, std::int64_t& position);
/// Forces written data to disk.
Status SyncHandle(Handle handle);
/// Asks the system to start writing the range to disk now, without waiting for it,
/// so that a later SyncHandle has less left to wait for. A hint: it may do nothing,
/// and it reports nothing.
void StartWriteback(Handle handle, std::int64_t offset, std::int64_t length);
/// Sets the open file's length, cutting or zero-extending it.
Status TruncateHandle(Handle handle, std::int64_t length);
/// Reserves disk space for the first length bytes (a no-op where unsupported).
Status ReserveSpace(Handle handle, std::int64_t length);
/// Where the first byte of data at or after offset lies (data: not a hole), or the
/// file's length when only a hole follows. A file system that keeps no holes reports
/// offset itself: the whole file is one data run. The position is unchanged. Counts
/// as a Read of the fault seam.
Status NextData(Handle handle, std::int64_t offset, std::int64_t& at);
/// Where the first hole at or after offset begins; the end of the file counts as one,
/// so a file system that keeps no holes reports the length. The position is
/// unchanged. Counts as a Read of the fault seam.
Status NextHole(Handle handle, std::int64_t offset, std::int64_t& at);
/// Bytes of disk the file at path takes (its allocated blocks); for a sparse file
/// less than its length.
Status AllocatedBytesOf(const std::string& path, std::int64_t& bytes);
/// Who the open file is.
Status IdentityOfHandle(Handle handle, FileId& id);
/// The length of the open file.
Status LengthOfHandle(Handle handle, std::int64_t& length);

/// True when any entry exists at path, even a link that leads nowhere.
bool EntryExists(const std::string& path);
/// What path names (a block device with the size asked of it); NotFound when nothing.
Status InfoOf(const std::string& path, PathInfo& info);
/// The entries of folder except "." and "..", in no particular order.
Status ListEntries(const std::string& folder, std::vector<DirEntry>& entries);
/// Who the file at path is, links followed; NotFound when nothing is there.
Status IdentityOfPath(const std::string& path, FileId& id);
/// Who the entry at path is, a link not followed (isLink tells it is one).
Status IdentityOfEntry(const std::string& path, FileId& id);
/// Where the symbolic link at path points, as written in it.
Status LinkTarget(const std::string& path, std::string& target);
/// The longest name, in bytes, that folder's file system takes.
std::int64_t MaxNameLength(const std::string& folder);
/// The path with every link, "." and ".." resolved; NotFound when it does not exist.
Status RealPathOf(const std::string& path, std::string& real);
/// Whether the current user may create entries in folder: ReadOnly on a read-only
/// file system, AccessDenied without permission.
Status FolderWritable(const std::string& folder);
/// Whether the current user may write the existing file at path: ReadOnly on a
/// read-only file system, AccessDenied without permission.
Status FileWritable(const std::string& path);
/// Bytes the current user may still write in folder's file system.
Status FreeSpaceOf(const std::string& folder, std::int64_t& bytes);
/// Makes the entries of folder (a rename, a new file) durable.
Status SyncFolder(const std::string& folder);
/// Removes a file.
Status RemoveFile(const std::string& path);
/// The folder for the user's cache files: $XDG_CACHE_HOME when it is a whole path,
/// else .cache in the home folder.
std::string CacheHomeFolder();
/// Creates folder for this user alone (mode 0700); an existing one must be a real
/// folder (not a link) of this user, and is narrowed to 0700. AccessDenied otherwise.
Status CreatePrivateFolder(const std::string& folder);
/// Creates path exclusively (never an existing entry, never through a link) with mode
/// 0600, open for writing, and marks it in use by this process for as long as the
/// handle, or another from OpenInUse, stays open.
Status CreatePrivateFile(const std::string& path, Handle& handle);
/// Opens an existing file for reading and marks it in use by this process.
Status OpenInUse(const std::string& path, Handle& handle);
/// True when path is a regular file (not a link) of this user that no process marks
/// in use: a leftover of a process that ended without removing it.
bool IsAbandonedFile(const std::string& path);
/// Renames, refusing with AlreadyExists when to exists.
Status RenameNoReplace(const std::string& from, const std::string& to);
/// Renames over an existing to atomically, carrying over its permission bits.
Status RenameReplace(const std::string& from, const std::string& to);
/// Renames over an existing to atomically, as it is (no bits carried, folder not synced).
Status RenameOver(const std::string& from, const std::string& to);

/// The working folder, without a trailing separator unless it is the root.
Status WorkingFolder(std::string& folder);
/// Changes the working folder.
Status ChangeWorkingFolder(const std::string& folder);
/// The user's home folder.
std::string HomeFolder();

/// A hint for a large block of memory about to be filled (the Buffer): back it with
/// large pages where the system can, so that filling it takes far fewer page faults.
/// Does nothing where unsupported, and reports nothing.
void PreferLargePages(void* start, std::size_t length);

/// Once per process: a write the system refuses for a limit (the file-size limit)
/// fails with an error instead of ending the process.
void PreferErrorsToSignals();

/// The separator this platform writes.
#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif
/// True for every character this platform takes as a separator.
bool IsSeparator(char c);
/// True when names differing only in case are different entries.
bool NamesAreCaseSensitive();

}  // namespace vt::files::os
