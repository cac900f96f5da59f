// The POSIX implementation of os_io.h. Every system call of the file layer is in
// this file; a Windows twin implements the same functions.
#ifndef _WIN32

#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64  // 64-bit off_t also on 32-bit systems
#endif

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <sys/types.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/fs.h>  // BLKGETSIZE64, BLKSSZGET
#include <sys/ioctl.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "files/fault_injection.h"
#include "files/os_io.h"

namespace vt::files::os {

namespace {

// Folds errno values into the few kinds a caller can act on. ENOTDIR counts as not found, because
// nothing can exist below a plain file. Whatever is not listed becomes Other, and the message that
// Fail adds still carries the detail.
FileFault FaultOf(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return FileFault::NotFound;
        case EACCES:
        case EPERM:
            return FileFault::AccessDenied;
        case EROFS:
            return FileFault::ReadOnly;
        case EISDIR:
            return FileFault::IsDirectory;
        case EEXIST:
            return FileFault::AlreadyExists;
        case ENOSPC:
        case EDQUOT:
            return FileFault::DiskFull;
        case EFBIG:
            return FileFault::TooLarge;
        case ETXTBSY:
        case EBUSY:
            return FileFault::Busy;
        default:
            return FileFault::Other;
    }
}

Status Fail(int err) {
    return {FaultOf(err), std::generic_category().message(err)};
}
// The given fault overrides what FaultOf would pick, while the text still comes from err.
// OpenForUpdate turns EACCES into ReadOnly this way, where FaultOf would say AccessDenied.
Status Fail(FileFault fault, int err) {
    return {fault, std::generic_category().message(err)};
}
// Reads errno, so it has to run before any other call that may change it. Where another system
// call must come first, errno is saved and passed to Fail.
Status LastError() {
    return Fail(errno);
}

int Fd(Handle handle) {
    return static_cast<int>(handle);
}

// Keeps a single call within what ssize_t and the kernel take at once.
std::size_t CallSize(std::int64_t n) {
    constexpr std::int64_t kMaxCall = 1 << 30;
    // A request for 3 GiB goes out as 1 GiB, so callers must expect short counts and loop. n must
    // not be negative, as the cast would turn it into a huge size.
    return static_cast<std::size_t>(n < kMaxCall ? n : kMaxCall);
}

// A block device (a disk, a partition, a loop device), or a file a test makes pass
// for one. It is read only, in whole blocks of it, and measured by asking the device.
std::int64_t PretendedBlock(const struct stat& st) {
    return S_ISREG(st.st_mode) ? faults::PretendedBlockSize(st.st_dev, st.st_ino) : 0;
}
bool IsBlockDevice(const struct stat& st) {
    return S_ISBLK(st.st_mode) || PretendedBlock(st) > 0;
}

// The editor works on regular files, and reads block devices: a folder, and above all
// a pipe, a character device or a device to be written (which would block the open or
// the reads, or read as an endless or empty file), is refused with a message that
// says what it is.
Status RequireRegular(const struct stat& st, bool deviceAllowed = false) {
    if (IsBlockDevice(st)) {
        if (deviceAllowed) return {};
        return {FileFault::NotRegular, "it is a device, not a regular file"};
    }
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
    const char* kind = S_ISFIFO(st.st_mode)                         ? "it is a pipe (FIFO)"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "it is a device"
                       : S_ISSOCK(st.st_mode)                       ? "it is a socket"
                                                                    : "it is a special file";
    return {FileFault::NotRegular, std::string(kind) + ", not a regular file"};
}

// The open devices: their reads are made whole blocks at block boundaries, which a
// device may require (one opened for direct access does, as do the disks of other
// systems); reads of the rest of the file layer pass unchanged.
struct OpenDevice {
    std::int64_t blockSize = 512;
    bool pretended = false;
};
std::mutex devicesMutex;
std::unordered_map<int, OpenDevice> openDevices;
std::atomic<int> openDeviceCount{0};

std::int64_t DeviceBlockSize(int fd, const struct stat& st) {
    if (const std::int64_t pretended = PretendedBlock(st)) return pretended;
#ifdef BLKSSZGET
    int n = 0;
    if (ioctl(fd, BLKSSZGET, &n) == 0 && n > 0) return n;
#else
    (void)fd;
#endif
    return 512;
}

void RememberDevice(int fd, const struct stat& st) {
    const std::lock_guard lock(devicesMutex);
    openDevices[fd] = {DeviceBlockSize(fd, st), PretendedBlock(st) > 0};
    openDeviceCount = static_cast<int>(openDevices.size());
}

void ForgetDevice(int fd) {
    if (openDeviceCount.load(std::memory_order_relaxed) == 0) return;
    const std::lock_guard lock(devicesMutex);
    openDevices.erase(fd);
    openDeviceCount = static_cast<int>(openDevices.size());
}

/// The device open as fd, if it is one.
bool DeviceOf(int fd, OpenDevice& device) {
    if (openDeviceCount.load(std::memory_order_relaxed) == 0) return false;
    const std::lock_guard lock(devicesMutex);
    const auto it = openDevices.find(fd);
    if (it == openDevices.end()) return false;
    device = it->second;
    return true;
}

/// The length of a device: asked of it, since its status says 0.
Status DeviceSize(int fd, const struct stat& st, std::int64_t& size) {
    if (!S_ISBLK(st.st_mode)) {
        size = st.st_size;
        return {};
    }
#ifdef BLKGETSIZE64
    std::uint64_t bytes = 0;
    if (ioctl(fd, BLKGETSIZE64, &bytes) != 0) return LastError();
    size = static_cast<std::int64_t>(bytes);
#else
    const off_t position = lseek(fd, 0, SEEK_CUR);
    const off_t end = lseek(fd, 0, SEEK_END);
    if (end < 0 || lseek(fd, position, SEEK_SET) < 0) return LastError();
    size = end;
#endif
    return {};
}

/// One pread; a pretended device refuses what a real one opened for direct access would.
Status PreadOnce(int fd, std::int64_t offset, char* dst, std::int64_t n, std::int64_t& got,
                 const OpenDevice* device = nullptr) {
    if (device != nullptr && device->pretended &&
        (offset % device->blockSize != 0 || n % device->blockSize != 0))
        return Fail(EINVAL);
    ssize_t r;
    do {
        r = pread(fd, dst, CallSize(n), static_cast<off_t>(offset));
    } while (r < 0 && errno == EINTR);
    if (r < 0) return LastError();
    got = r;
    return {};
}

/// Reads up to n bytes at offset of a device in whole blocks of it: straight into dst
/// where offset and the count allow, through a block-aligned buffer for the first or
/// last part of a block; got may be short, as for any read.
Status ReadDeviceAt(int fd, const OpenDevice& device, std::int64_t offset, char* dst,
                    std::int64_t n, std::int64_t& got) {
    const std::int64_t b = device.blockSize;
    const std::int64_t head = offset % b;
    got = 0;
    if (n <= 0) return {};
    if (head == 0 && n >= b) {
        const std::int64_t whole = std::min<std::int64_t>(n, 1 << 30) / b * b;
        return PreadOnce(fd, offset, dst, whole, got, &device);
    }
    constexpr std::int64_t kBounce = std::int64_t{1} << 20;
    const std::int64_t span = std::min(kBounce, (head + n + b - 1) / b * b);
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    const std::unique_ptr<char, Free> bounce(
        static_cast<char*>(std::aligned_alloc(static_cast<std::size_t>(std::max<std::int64_t>(b, 4096)),
                                              static_cast<std::size_t>(span))));
    if (!bounce) return Fail(ENOMEM);
    std::int64_t r = 0;
    if (Status s = PreadOnce(fd, offset - head, bounce.get(), span, r, &device); !s.Ok()) return s;
    if (r > head) {
        got = std::min(n, r - head);
        std::memcpy(dst, bounce.get() + head, static_cast<std::size_t>(got));
    }
    return {};
}

// Opens path for access (O_RDONLY or O_RDWR) when it is a regular file. The kind is
// checked before the open, which would wait for a writer on a pipe, and again on the
// open file; O_NONBLOCK keeps the open from waiting should the entry change between
// the two. openError is open(2)'s errno when the open itself failed, else 0.
Status OpenRegular(const std::string& path, int access, Handle& handle, int& openError) {
    openError = 0;
    // A device is opened for reading alone.
    const bool deviceAllowed = access == O_RDONLY;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return LastError();
    if (Status s = RequireRegular(st, deviceAllowed); !s.Ok()) return s;
    int fd;
    do {
        fd = open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        openError = errno;
        return Fail(openError);
    }
    Status s = fstat(fd, &st) == 0 ? RequireRegular(st, deviceAllowed) : LastError();
    if (s.Ok()) {
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) s = LastError();
    }
    if (!s.Ok()) {
        close(fd);
        return s;
    }
    if (IsBlockDevice(st)) RememberDevice(fd, st);
    handle = fd;
    return {};
}

using faults::Call;
using faults::Intercept;

// Asks the fault injection first and returns its error from the enclosing function, before the
// system call is made. It therefore fits only functions that return a Status; the do/while lets it
// stand as one statement.
#define VT_INTERCEPT(kind)                                       \
    do {                                                         \
        if (Status injected = Intercept(kind); !injected.Ok()) { \
            return injected;                                     \
        }                                                        \
    } while (false)

void FillId(const struct stat& st, FileId& id) {
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = st.st_size;
    id.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    id.mode = st.st_mode & 07777;
    id.links = st.st_nlink;
    id.owner = st.st_uid;
    id.group = st.st_gid;
    id.isFile = S_ISREG(st.st_mode);
    id.isDevice = IsBlockDevice(st);
    if (id.isDevice) {
        // Known by its device number and its size (the callers measure it); the times
        // of its node say nothing of what was written to it.
        id.isFile = false;
        id.mtimeNs = 0;
        if (S_ISBLK(st.st_mode)) {
            id.device = static_cast<std::uint64_t>(st.st_rdev);
            id.inode = 0;
        }
    }
}

/// FillId for the open fd, a device measured.
Status FillIdOfHandle(int fd, const struct stat& st, FileId& id) {
    FillId(st, id);
    if (id.isDevice) return DeviceSize(fd, st, id.size);
    return {};
}

/// FillId for a path, a device measured (0 when it may not be opened to be).
void FillIdOfPath(const std::string& path, const struct stat& st, FileId& id) {
    FillId(st, id);
    if (!id.isDevice || !S_ISBLK(st.st_mode)) return;
    id.size = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat now {};
    if (fstat(fd, &now) != 0 || now.st_rdev != st.st_rdev || !DeviceSize(fd, now, id.size).Ok())
        id.size = 0;
    close(fd);
}

// Works on the text alone: "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives "." for the
// working folder.
std::string FolderOf(const std::string& path) {
    const auto cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

}  // namespace

Status OpenForRead(const std::string& path, Handle& handle) {
    VT_INTERCEPT(Call::Open);
    int openError = 0;
    return OpenRegular(path, O_RDONLY, handle, openError);
}

Status OpenForWrite(const std::string& path, bool overwrite, Handle& handle) {
    VT_INTERCEPT(Call::Create);
    // With overwrite, existing content is gone as soon as the open succeeds. Without it, O_EXCL
    // makes an existing entry fail with EEXIST, which arrives as AlreadyExists.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
    int fd;
    do {
        fd = open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastError();
    handle = fd;
    return {};
}

Status OpenForUpdate(const std::string& path, Handle& handle) {
    VT_INTERCEPT(Call::Open);
    int err = 0;
    // err stays 0 when the file was missing or refused for its kind, so only a failure of open
    // itself can be turned into ReadOnly below. AT_EACCESS makes that test use the effective ids,
    // as open does.
    Status s = OpenRegular(path, O_RDWR, handle, err);
    // Tell a file that can still be read apart from one that is locked away.
    if ((err == EACCES || err == EPERM || err == EROFS) &&
        faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0)
        return Fail(FileFault::ReadOnly, err);
    return s;
}

// Leaves an empty, closed file and fails if the name is already taken, as overwrite is false.
Status CreateNewFile(const std::string& path) {
    Handle handle = kNoHandle;
    if (Status s = OpenForWrite(path, false, handle); !s.Ok()) return s;
    return CloseHandle(handle);
}

Status CreateExclusive(const std::string& path, const FileId* like, Handle& handle) {
    VT_INTERCEPT(Call::Create);
    const mode_t mode = like != nullptr ? static_cast<mode_t>(like->mode) : 0666;
    int fd;
    do {
        // O_EXCL refuses any existing entry, even a dangling link, so what is written goes into a
        // file this call has made. Without like, the mode is 0666 less the umask.
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastError();
    // The umask must not narrow the bits of the file being replaced.
    if (like != nullptr) fchmod(fd, mode);
    handle = fd;
    return {};
}

// A change of owner can clear the setuid and setgid bits, so a caller that wants to keep them must
// call SetMode after this.
Status GiveOwner(Handle handle, std::uint32_t owner, std::uint32_t group) {
    VT_INTERCEPT(Call::Attribute);
    if (fchown(Fd(handle), owner, group) != 0) return LastError();
    return {};
}

Status SetMode(Handle handle, std::uint32_t mode) {
    VT_INTERCEPT(Call::Attribute);
    if (fchmod(Fd(handle), static_cast<mode_t>(mode)) != 0) return LastError();
    return {};
}

// Foretells whether GiveOwner would be allowed, without touching a file: root may give any owner,
// others only themselves with a group they belong to.
bool MayGiveOwner(std::uint32_t owner, std::uint32_t group) {
    if (geteuid() == 0) return true;
    if (owner != geteuid()) return false;
    if (group == getegid()) return true;
    // A size of 0 only asks for the count. The effective group was tested above because the list
    // need not contain it.
    const int n = getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(n));
    const int got = getgroups(n, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == group) return true;
    return false;
}

std::uint32_t CurrentUser() {
    return geteuid();
}

Status ListAttributes(const std::string& path, std::vector<std::string>& names) {
    VT_INTERCEPT(Call::Attribute);
    names.clear();
    for (;;) {
        // First asks for the size, then fetches. The list can grow between the two calls, which
        // shows as ERANGE and starts the loop again.
        const ssize_t size = listxattr(path.c_str(), nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) return {};  // a file system without them
            return LastError();
        }
        std::string buf(static_cast<std::size_t>(size), '\0');
        // An empty list must skip the second call: with a buffer size of 0 it would only report
        // the size again.
        const ssize_t got = size == 0 ? 0 : listxattr(path.c_str(), buf.data(), buf.size());
        if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
        if (got < 0) return LastError();
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            // The names lie end to end, each closed by a NUL. For "user.a" and "user.b" the buffer
            // holds 14 bytes and at moves from 0 to 7 to 14.
            const std::string name(buf.c_str() + at);
            if (!name.empty()) names.push_back(name);
            at += name.size() + 1;
        }
        return {};
    }
}

Status GetAttribute(const std::string& path, const std::string& name, std::string& value) {
    VT_INTERCEPT(Call::Attribute);
    for (;;) {
        const ssize_t size = getxattr(path.c_str(), name.c_str(), nullptr, 0);
        // ENODATA means that the file has no such attribute; as NotFound it can be told from a
        // real failure, which FaultOf would otherwise lump into Other.
        if (size < 0) return errno == ENODATA ? Fail(FileFault::NotFound, errno) : LastError();
        value.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got =
            size == 0 ? 0 : getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return LastError();
        // The value may have shrunk since its size was asked, so the length actually read counts.
        // Values may hold NUL bytes and are not treated as C strings.
        value.resize(static_cast<std::size_t>(got));
        return {};
    }
}

Status SetAttribute(Handle handle, const std::string& name, const std::string& value) {
    VT_INTERCEPT(Call::Attribute);
    // Flags of 0 create the attribute or replace an existing one.
    if (fsetxattr(Fd(handle), name.c_str(), value.data(), value.size(), 0) != 0)
        return LastError();
    return {};
}

// Succeeds when the attribute is already absent or the file system has none, since the wanted
// state then holds.
Status RemoveAttribute(Handle handle, const std::string& name) {
    VT_INTERCEPT(Call::Attribute);
    if (fremovexattr(Fd(handle), name.c_str()) != 0 && errno != ENODATA && errno != ENOTSUP)
        return LastError();
    return {};
}

Status CloseHandle(Handle handle) {
    ForgetDevice(Fd(handle));
    // No retry on EINTR: the descriptor is released either way on Linux.
    if (close(Fd(handle)) != 0 && errno != EINTR) return LastError();
    return {};
}

Status ReadSome(Handle handle, char* dst, std::int64_t n, std::int64_t& got) {
    VT_INTERCEPT(Call::Read);
    if (OpenDevice device; DeviceOf(Fd(handle), device)) {
        const off_t position = lseek(Fd(handle), 0, SEEK_CUR);
        if (position < 0) return LastError();
        if (Status s = ReadDeviceAt(Fd(handle), device, position, dst, n, got); !s.Ok()) return s;
        if (lseek(Fd(handle), position + static_cast<off_t>(got), SEEK_SET) < 0) return LastError();
        return {};
    }
    ssize_t r;
    do {
        r = read(Fd(handle), dst, CallSize(n));
    } while (r < 0 && errno == EINTR);
    if (r < 0) return LastError();
    got = r;
    return {};
}

// put may be less than n, and the caller goes on from src + put. n must be above 0, since a
// zero-length write returns 0 and would be reported as DiskFull.
Status WriteSome(Handle handle, const char* src, std::int64_t n, std::int64_t& put) {
    VT_INTERCEPT(Call::Write);
    ssize_t r;
    do {
        r = write(Fd(handle), src, CallSize(n));
    } while (r < 0 && errno == EINTR);
    if (r < 0) return LastError();
    if (r == 0) return Fail(ENOSPC);  // no progress: the device takes no more
    put = r;
    return {};
}

Status CopySome(Handle from, Handle to, std::int64_t n, std::int64_t& moved, bool& writeSide) {
    writeSide = false;
    VT_INTERCEPT(Call::Read);
    writeSide = true;
    VT_INTERCEPT(Call::Write);
    writeSide = false;
    moved = -1;
    // A device is read in whole blocks of it, which only the reads make sure of.
    if (OpenDevice device; DeviceOf(Fd(from), device)) return {};
#ifdef __linux__
    ssize_t r;
    do {
        r = copy_file_range(Fd(from), nullptr, Fd(to), nullptr, CallSize(n), 0);
    } while (r < 0 && errno == EINTR);
    if (r >= 0) moved = r;
#else
    (void)from, (void)to, (void)n;
#endif
    return {};
}

Status ReadSomeAt(Handle handle, std::int64_t offset, char* dst, std::int64_t n,
                  std::int64_t& got) {
    VT_INTERCEPT(Call::Read);
    if (OpenDevice device; DeviceOf(Fd(handle), device))
        return ReadDeviceAt(Fd(handle), device, offset, dst, n, got);
    return PreadOnce(Fd(handle), offset, dst, n, got);
}

Status WriteSomeAt(Handle handle, std::int64_t offset, const char* src, std::int64_t n,
                   std::int64_t& put) {
    VT_INTERCEPT(Call::Write);
    ssize_t r;
    do {
        r = pwrite(Fd(handle), src, CallSize(n), static_cast<off_t>(offset));
    } while (r < 0 && errno == EINTR);
    if (r < 0) return LastError();
    if (r == 0) return Fail(ENOSPC);
    put = r;
    return {};
}

// A delta of 0 moves nothing and just reports the position.
Status SeekBy(Handle handle, std::int64_t delta, std::int64_t& position) {
    const off_t r = lseek(Fd(handle), static_cast<off_t>(delta), SEEK_CUR);
    if (r < 0) return LastError();
    position = r;
    return {};
}

Status SyncHandle(Handle handle) {
    VT_INTERCEPT(Call::Flush);
    int r;
    do {
        r = fsync(Fd(handle));
    } while (r != 0 && errno == EINTR);
    // Pipes and some special files cannot be synced; nothing is lost there.
    if (r != 0 && errno != EINVAL && errno != EROFS) return LastError();
    return {};
}

// Only starts the writing of changed pages in the range and ignores the result. It makes nothing
// durable; SyncHandle is still needed for that. A length of 0 reaches to the end of the file.
void StartWriteback(Handle handle, std::int64_t offset, std::int64_t length) {
#ifdef __linux__
    sync_file_range(Fd(handle), static_cast<off_t>(offset), static_cast<off_t>(length),
                    SYNC_FILE_RANGE_WRITE);
#else
    (void)handle, (void)offset, (void)length;
#endif
}

// The position of the handle does not move. After a cut, a write from an old position beyond the
// new end would leave a hole, so the caller has to seek first.
Status TruncateHandle(Handle handle, std::int64_t length) {
    VT_INTERCEPT(Call::Write);
    int r;
    do {
        r = ftruncate(Fd(handle), static_cast<off_t>(length));
    } while (r != 0 && errno == EINTR);
    if (r != 0) return LastError();
    return {};
}

Status ReserveSpace(Handle handle, std::int64_t length) {
    VT_INTERCEPT(Call::Write);
    // fallocate rejects a length of 0, while having nothing to reserve is a success here.
    if (length <= 0) return {};
#ifdef __linux__
    // Keeps the size: the space is reserved, the content and length stay as they are.
    int r;
    do {
        // A full disk shows here as ENOSPC, before the content is written.
        r = fallocate(Fd(handle), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length));
    } while (r != 0 && errno == EINTR);
    // File systems without allocation support still take the writes that follow.
    if (r != 0 && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) return LastError();
#endif
    return {};
}

namespace {

/// lseek with SEEK_DATA or SEEK_HOLE from offset, the position kept: at is where it
/// lands, or the length when nothing of that kind follows (ENXIO).
Status SeekRun(Handle handle, std::int64_t offset, int whence, std::int64_t& at) {
    VT_INTERCEPT(Call::Read);
    const int fd = Fd(handle);
    struct stat st {};
    if (fstat(fd, &st) != 0) return LastError();
    std::int64_t length = st.st_size;
    if (Status s = DeviceSize(fd, st, length); !s.Ok()) return s;
    if (offset >= length) {
        at = length;
        return {};
    }
    // A device keeps no holes: all of it is data.
    if (IsBlockDevice(st)) {
        at = whence == SEEK_HOLE ? length : offset;
        return {};
    }
#if defined(SEEK_DATA) && defined(SEEK_HOLE)
    const off_t position = lseek(fd, 0, SEEK_CUR);
    if (position < 0) return LastError();
    const off_t r = lseek(fd, static_cast<off_t>(offset), whence);
    const int err = errno;
    if (lseek(fd, position, SEEK_SET) < 0) return LastError();
    if (r >= 0) {
        at = std::min<std::int64_t>(r, length);
        return {};
    }
    if (err == ENXIO) {
        at = length;
        return {};
    }
    // A file system that keeps no holes (EINVAL, ENOTSUP): all of it is data.
    if (err != EINVAL && err != ENOTSUP && err != EOPNOTSUPP) return Fail(err);
#endif
    at = whence == SEEK_HOLE ? length : offset;
    return {};
}

}  // namespace

// Used in turn with NextHole, this walks a sparse file. With 4096 bytes of data and then a hole up
// to length 8192, NextData from 0 gives 0, NextHole gives 4096, and NextData from there gives
// 8192, the end.
Status NextData(Handle handle, std::int64_t offset, std::int64_t& at) {
    return SeekRun(handle, offset, SEEK_DATA, at);
}

Status NextHole(Handle handle, std::int64_t offset, std::int64_t& at) {
    return SeekRun(handle, offset, SEEK_HOLE, at);
}

// Counts the blocks on disk, not the length: a sparse file gives less, and one with space from
// ReserveSpace may give more.
Status AllocatedBytesOf(const std::string& path, std::int64_t& bytes) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return LastError();
    bytes = static_cast<std::int64_t>(st.st_blocks) * 512;  // st_blocks counts 512-byte units
    return {};
}

Status IdentityOfHandle(Handle handle, FileId& id) {
    struct stat st {};
    if (fstat(Fd(handle), &st) != 0) return LastError();
    return FillIdOfHandle(Fd(handle), st, id);
}

Status LengthOfHandle(Handle handle, std::int64_t& length) {
    struct stat st {};
    if (fstat(Fd(handle), &st) != 0) return LastError();
    return DeviceSize(Fd(handle), st, length);
}

bool EntryExists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link counts as existing and its name as taken.
    return lstat(path.c_str(), &st) == 0;
}

namespace {

/// InfoOf, a block device measured only when measureDevice (a listing of /dev must
/// not open every disk it names).
Status InfoOfPath(const std::string& path, PathInfo& info, bool measureDevice) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return LastError();
    info.isDir = S_ISDIR(st.st_mode);
    info.isFile = S_ISREG(st.st_mode);
    info.size = info.isDir ? 0 : st.st_size;
    if (measureDevice && S_ISBLK(st.st_mode)) {
        FileId id;
        FillIdOfPath(path, st, id);
        info.size = id.size;
    }
    return {};
}

}  // namespace

Status InfoOf(const std::string& path, PathInfo& info) {
    return InfoOfPath(path, info, true);
}

Status ListEntries(const std::string& folder, std::vector<DirEntry>& entries) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return LastError();
    const std::string prefix = folder.back() == '/' ? folder : folder + '/';
    Status result;
    for (;;) {
        errno = 0;
        const dirent* e = readdir(dir);
        if (e == nullptr) {
            if (errno != 0) result = LastError();
            break;
        }
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        PathInfo info;
        InfoOfPath(prefix + name, info, false);  // a dangling link lists as an empty file
        entries.push_back({name, info.isDir, info.size});
    }
    closedir(dir);
    return result;
}

Status IdentityOfPath(const std::string& path, FileId& id) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return LastError();
    FillIdOfPath(path, st, id);
    return {};
}

Status IdentityOfEntry(const std::string& path, FileId& id) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return LastError();
    FillIdOfPath(path, st, id);
    id.isLink = S_ISLNK(st.st_mode);
    return {};
}

Status LinkTarget(const std::string& path, std::string& target) {
    std::string buf(256, '\0');
    for (;;) {
        const ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0) return LastError();
        // readlink cuts a long target without an error, so a result that fills the buffer may be
        // incomplete. At 256 bytes the buffer doubles to 512 and the call is repeated.
        if (static_cast<std::size_t>(n) < buf.size()) {
            target.assign(buf.data(), static_cast<std::size_t>(n));
            return {};
        }
        buf.resize(buf.size() * 2);
    }
}

std::int64_t MaxNameLength(const std::string& folder) {
    // pathconf gives -1 both on failure and when there is no limit; 255 serves in either case.
    const long n = pathconf(folder.c_str(), _PC_NAME_MAX);
    return n > 0 ? n : 255;
}

Status RealPathOf(const std::string& path, std::string& real) {
    // With a null buffer realpath allocates the result, which must be freed here. The path has to
    // exist.
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return LastError();
    real = resolved;
    std::free(resolved);
    return {};
}

Status FolderWritable(const std::string& folder) {
    // Creating, renaming or deleting entries needs search permission on the folder as well as
    // write permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return LastError();
    return {};
}

Status FileWritable(const std::string& path) {
    if (access(path.c_str(), W_OK) != 0) return LastError();
    return {};
}

Status FreeSpaceOf(const std::string& folder, std::int64_t& bytes) {
    // A limit of 0 or more stands in for the real figure; a negative one means that none is set.
    if (const std::int64_t limit = faults::FreeSpaceLimit(); limit >= 0) {
        bytes = limit;
        return {};
    }
    struct statvfs vfs {};
    if (statvfs(folder.c_str(), &vfs) != 0) return LastError();
    // f_bavail counts the blocks open to ordinary users, without those reserved for root, in units
    // of f_frsize: 1000 blocks of 4096 give 4096000 bytes.
    const unsigned long long avail = static_cast<unsigned long long>(vfs.f_bavail) *
                                     static_cast<unsigned long long>(vfs.f_frsize);
    bytes = avail > static_cast<unsigned long long>(INT64_MAX) ? INT64_MAX
                                                               : static_cast<std::int64_t>(avail);
    return {};
}

// A new or renamed entry is recorded in its folder, so the name survives a crash for certain only
// once the folder is synced too.
Status SyncFolder(const std::string& folder) {
    VT_INTERCEPT(Call::Flush);
    int dirFd;
    do {
        dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (dirFd < 0 && errno == EINTR);
    if (dirFd < 0) return LastError();
    int r;
    do {
        r = fsync(dirFd);
    } while (r != 0 && errno == EINTR);
    // close may change errno, so the outcome of fsync is kept first.
    const int err = errno;
    close(dirFd);
    // Some file systems cannot sync a folder; the rename itself has happened.
    if (r != 0 && err != EINVAL && err != EROFS) return Fail(err);
    return {};
}

Status RemoveFile(const std::string& path) {
    VT_INTERCEPT(Call::Delete);
    if (unlink(path.c_str()) != 0) return LastError();
    return {};
}

// A relative XDG_CACHE_HOME is ignored. Otherwise "/home/u" gives "/home/u/.cache", and "/" gives
// "/.cache" without a doubled slash.
std::string CacheHomeFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/')
        return xdg;
    std::string home = HomeFolder();
    if (home.empty() || home.back() != '/') home += '/';
    return home + ".cache";
}

Status CreatePrivateFolder(const std::string& folder) {
    VT_INTERCEPT(Call::Create);
    if (mkdir(folder.c_str(), 0700) == 0) return {};
    if (errno != EEXIST) return LastError();
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) return LastError();
    // Say what is there: the user can act on a link or a file, but not on "denied".
    if (S_ISLNK(st.st_mode)) return {FileFault::Other, "it is a symbolic link, not a folder"};
    if (S_ISREG(st.st_mode)) return {FileFault::Other, "it is a file, not a folder"};
    if (!S_ISDIR(st.st_mode))
        return {FileFault::Other, "it is not a folder (it may be a device, a pipe or a socket)"};
    if (st.st_uid != geteuid())
        return {FileFault::AccessDenied, "permission denied (it is a folder of another user)"};
    if ((st.st_mode & 07777) != 0700 && chmod(folder.c_str(), 0700) != 0) return LastError();
    return {};
}

namespace {

/// A shared lock says "in use"; the check for leftovers asks for an exclusive one.
Status MarkInUse(int fd) {
    // The lock belongs to the open file and goes when its last descriptor is closed, so it also
    // ends when the process dies without cleaning up.
    while (flock(fd, LOCK_SH) != 0) {
        if (errno != EINTR) return LastError();
    }
    return {};
}

}  // namespace

Status CreatePrivateFile(const std::string& path, Handle& handle) {
    VT_INTERCEPT(Call::Create);
    int fd;
    do {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastError();
    if (Status s = MarkInUse(fd); !s.Ok()) {
        // Without its lock the file would pass for abandoned in IsAbandonedFile, so it is removed
        // instead of handed out.
        close(fd);
        unlink(path.c_str());
        return s;
    }
    handle = fd;
    return {};
}

// While the returned handle stays open, IsAbandonedFile answers false for this file.
Status OpenInUse(const std::string& path, Handle& handle) {
    VT_INTERCEPT(Call::Open);
    int fd;
    do {
        fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastError();
    if (Status s = MarkInUse(fd); !s.Ok()) {
        close(fd);
        return s;
    }
    handle = fd;
    return {};
}

bool IsAbandonedFile(const std::string& path) {
    // O_NONBLOCK keeps a pipe of this name from holding up the check. A file that cannot be opened
    // is reported as not abandoned.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    const bool candidate = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
    // The exclusive lock is granted only if nobody holds the shared one from MarkInUse; LOCK_NB
    // gives the answer at once instead of waiting. The close below drops it again.
    const bool unused = candidate && flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return unused;
}

Status RenameNoReplace(const std::string& from, const std::string& to) {
    VT_INTERCEPT(Call::Rename);
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    // These two codes stand for a kernel or file system without the flag and lead to the fallback;
    // others, such as EEXIST, are the answer.
    if (errno != EINVAL && errno != ENOSYS) return LastError();
#endif
    // Without kernel help the check and the rename are two steps.
    if (EntryExists(to)) return Fail(EEXIST);
    if (rename(from.c_str(), to.c_str()) != 0) return LastError();
    return {};
}

Status RenameReplace(const std::string& from, const std::string& to) {
    VT_INTERCEPT(Call::Rename);
    struct stat st {};
    // The mode is copied before the rename, so the new content appears under its final name with
    // the old permissions. If there is no regular file at to, from keeps its own mode.
    if (stat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        chmod(from.c_str(), st.st_mode & 07777);  // best effort: content matters more
    }
    if (rename(from.c_str(), to.c_str()) != 0) return LastError();
    // Make the new name itself durable; a failure here loses nothing already renamed.
    const int dirFd = open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return {};
}

namespace {

/// Why the system keeps path from being replaced when its attributes say so (chattr
/// +a or +i), "" otherwise.
std::string ProtectionOf(const std::string& path) {
#ifdef FS_IOC_GETFLAGS
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    int flags = 0;
    const bool read = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    close(fd);
    if (read && (flags & FS_APPEND_FL) != 0) return "the file may only be appended to";
    if (read && (flags & FS_IMMUTABLE_FL) != 0) return "the file may not be changed at all";
#else
    (void)path;
#endif
    return {};
}

}  // namespace

Status RenameOver(const std::string& from, const std::string& to) {
    VT_INTERCEPT(Call::Rename);
    if (rename(from.c_str(), to.c_str()) == 0) return {};
    const int err = errno;
    if (err == EPERM) {
        if (const std::string why = ProtectionOf(to); !why.empty())
            return {FileFault::AccessDenied, "permission denied (" + why + ")"};
    }
    return Fail(err);
}

Status WorkingFolder(std::string& folder) {
    std::string buf(256, '\0');
    while (getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE) return LastError();
        buf.resize(buf.size() * 2);
    }
    // Assigning from c_str() stops at the NUL that getcwd wrote and drops the unused rest of the
    // buffer.
    folder = buf.c_str();
    return {};
}

Status ChangeWorkingFolder(const std::string& folder) {
    if (chdir(folder.c_str()) != 0) return LastError();
    return {};
}

// HOME comes first, so a user can redirect it; then the password database entry of the real user,
// and last the root folder.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return "/";
}

void PreferLargePages(void* start, std::size_t length) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // madvise takes whole pages: the part of the block from its first page boundary.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, a start of 5000 and a length of 10000, from becomes 8192 and end
    // 15000, so 6808 bytes are advised. A block that reaches no page boundary is skipped.
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(start) + length;
    if (end > from) madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
#else
    (void)start;
    (void)length;
#endif
}

void PreferErrorsToSignals() {
    // A write past the file-size limit (ulimit -f) then fails with EFBIG, reported
    // as such, instead of ending the program with nothing saved.
    signal(SIGXFSZ, SIG_IGN);
}

bool IsSeparator(char c) {
    return c == '/';
}

// A fixed answer for this platform, not a test of the file system in use.
bool NamesAreCaseSensitive() {
    return true;
}

}  // namespace vt::files::os

#endif  // _WIN32
