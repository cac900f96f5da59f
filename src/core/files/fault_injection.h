#pragma once
// A test-only seam in the file layer: make the Nth system call of a kind fail with a
// chosen cause, the way a full disk, a failing device or a refused permission would.
// Every call of os_io passes through Intercept() first; with no fault armed that is
// one load and one compare. Tests arm a fault, run a whole command, and loop N until
// a run completes without reaching it.

#include <cstdint>
#include <functional>
#include <vector>

#include "files/os_io.h"

namespace vt::files::faults {

/// The kinds of call that can be made to fail.
enum class Call {
    Open,    ///< opening an existing file to read or update it
    Create,  ///< creating a file (new, exclusive or truncating)
    Read,
    Write,
    Flush,  ///< forcing data or a folder entry to disk
    Rename,
    Delete,
    Attribute,  ///< reading or setting an extended attribute, an ACL, the owner or the mode
    Count,
};

/// The causes a test can choose.
enum class Cause { NoSpace, IoError, AccessDenied };

/// Makes the nth call (1-based, counted from now) of kind fail with cause; any
/// earlier armed fault is dropped and the counters restart.
void Arm(Call kind, int nth, Cause cause);
/// Adds a second fault to the one armed: the nth call of kind, counted since that Arm.
void ArmAlso(Call kind, int nth, Cause cause);
/// Disarms and resets the counters.
void Disarm();
/// True once the armed fault has been delivered.
bool Fired();
/// Calls of kind made since the last Arm or Disarm.
int CallsMade(Call kind);
/// Starts (or, with false, stops) keeping the kinds of the calls made, in order; the
/// record restarts with each Arm, Disarm or start.
void Record(bool on);
/// The kinds of the calls made since recording started, in the order they were made.
std::vector<Call> Recorded();
/// Calls observer with the kind of every call before it is made (nullptr: none), so a
/// test can hold a process at a chosen call.
void Observe(std::function<void(Call)> observer);
/// Pretends the disk holding any folder has only bytes free (-1: the real figure).
void LimitFreeSpace(std::int64_t bytes);
/// The pretended free space, -1 when none is set.
std::int64_t FreeSpaceLimit();

/// Makes the regular file known by device and inode pass for a block device whose
/// logical blocks are blockSize bytes: the file layer reports it as a device of the
/// file's length, opens it for reading only, and fails every read of it that is not
/// whole blocks at a block boundary (EINVAL), as a device opened for direct access
/// does. A blockSize of 0 ends the pretence.
void PretendDevice(std::uint64_t device, std::uint64_t inode, std::int64_t blockSize);
/// The block size of the pretended device known by device and inode; 0 when it is none.
std::int64_t PretendedBlockSize(std::uint64_t device, std::uint64_t inode);

/// Called by every os_io function before its system call: counts it and returns the
/// injected failure when this is the armed one (an Ok status otherwise).
os::Status Intercept(Call kind);

/// Arms a fault for the lifetime of the object, for tests.
class Scoped {
  public:
    Scoped(Call kind, int nth, Cause cause) { Arm(kind, nth, cause); }
    ~Scoped() { Disarm(); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
};

}  // namespace vt::files::faults
