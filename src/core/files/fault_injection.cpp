/*
 * Decides, call by call, whether a file operation goes ahead or gets a made-up failure status. The
 * setters change one shared plan and then recompute a single flag; Intercept reads that flag first
 * and returns Ok at once when it is false, so calls are counted only while it is true. Otherwise
 * it notifies the observer, counts the call, records it if asked and compares the count with the
 * armed faults. The pretended block device is kept apart, under its own mutex, and arming or
 * disarming leaves it alone.
 */
#include "files/fault_injection.h"

#include <array>
#include <atomic>
#include <mutex>

namespace vt::files::faults {

namespace {

struct Plan {
    bool armed = false;
    bool fired = false;
    Call kind = Call::Count;
    int nth = 0;
    Cause cause = Cause::IoError;
    std::array<int, static_cast<std::size_t>(Call::Count)> calls{};
    // A second fault, armed with the first, counted the same way.
    bool alsoArmed = false;
    Call alsoKind = Call::Count;
    int alsoNth = 0;
    Cause alsoCause = Cause::IoError;
    std::int64_t freeSpace = -1;
    bool recording = false;
    std::vector<Call> recorded;
};

std::function<void(Call)>& observer() {
    static std::function<void(Call)> o;
    return o;
}

Plan& plan() {
    static Plan p;
    return p;
}

// The fast path of Intercept: nothing armed and nothing counted.
std::atomic<bool> active{false};

os::Status Injected(Cause cause) {
    switch (cause) {
        case Cause::NoSpace:
            return {FileFault::DiskFull, "No space left on device"};
        case Cause::AccessDenied:
            return {FileFault::AccessDenied, "Permission denied"};
        case Cause::IoError:
            break;
    }
    return {FileFault::Other, "Input/output error"};
}

}  // namespace

void Arm(Call kind, int nth, Cause cause) {
    Plan& p = plan();
    // The free space limit and the recording switch outlive the reset; the counters, the recorded
    // calls and a second fault do not, so ArmAlso has to come after Arm.
    const std::int64_t keep = p.freeSpace;
    const bool recording = p.recording;
    p = Plan{};
    p.freeSpace = keep;
    p.recording = recording;
    p.armed = true;
    p.kind = kind;
    p.nth = nth;
    p.cause = cause;
    active = true;
}

void ArmAlso(Call kind, int nth, Cause cause) {
    Plan& p = plan();
    p.alsoArmed = true;
    p.alsoKind = kind;
    p.alsoNth = nth;
    p.alsoCause = cause;
    active = true;
}

void Disarm() {
    Plan& p = plan();
    const std::int64_t keep = p.freeSpace;
    const bool recording = p.recording;
    p = Plan{};
    p.freeSpace = keep;
    p.recording = recording;
    // A free space limit of 0 still counts as set and stands for a full disk; only a negative one
    // means none.
    active = keep >= 0 || recording || observer();
}

void Record(bool on) {
    Plan& p = plan();
    p.recording = on;
    p.recorded.clear();
    active = on || p.armed || p.freeSpace >= 0 || observer();
}

void Observe(std::function<void(Call)> o) {
    observer() = std::move(o);
    const Plan& p = plan();
    active = observer() || p.recording || p.armed || p.freeSpace >= 0;
}

std::vector<Call> Recorded() {
    return plan().recorded;
}

// Tells of the first fault only: delivering the one from ArmAlso does not set it.
bool Fired() {
    return plan().fired;
}

int CallsMade(Call kind) {
    return plan().calls[static_cast<std::size_t>(kind)];
}

void LimitFreeSpace(std::int64_t bytes) {
    plan().freeSpace = bytes;
    active = bytes >= 0 || plan().armed || plan().recording || observer();
}

std::int64_t FreeSpaceLimit() {
    return active ? plan().freeSpace : -1;
}

namespace {
struct Pretence {
    std::uint64_t device = 0, inode = 0;
    std::int64_t blockSize = 0;
};
std::mutex pretenceMutex;
Pretence pretence;
}  // namespace

void PretendDevice(std::uint64_t device, std::uint64_t inode, std::int64_t blockSize) {
    const std::lock_guard lock(pretenceMutex);
    pretence = {device, inode, blockSize};
}

std::int64_t PretendedBlockSize(std::uint64_t device, std::uint64_t inode) {
    const std::lock_guard lock(pretenceMutex);
    return pretence.blockSize > 0 && pretence.device == device && pretence.inode == inode
               ? pretence.blockSize
               : 0;
}

os::Status Intercept(Call kind) {
    if (!active.load(std::memory_order_relaxed)) return {};
    // Runs before the lock is taken, so an observer that blocks holds up its own thread while
    // others go on counting.
    if (observer()) observer()(kind);
    // The hashing threads make their calls beside the command's own.
    static std::mutex counting;
    const std::lock_guard lock(counting);
    Plan& p = plan();
    const int n = ++p.calls[static_cast<std::size_t>(kind)];
    if (p.recording) p.recorded.push_back(kind);
    // With Write and nth 3, writes 1 and 2 pass, the third fails and later ones pass again.
    if (p.armed && !p.fired && kind == p.kind && n == p.nth) {
        p.fired = true;
        return Injected(p.cause);
    }
    // Failed calls count too: after a first fault at write 3, a second at write 5 comes two writes
    // later.
    if (p.alsoArmed && kind == p.alsoKind && n == p.alsoNth) {
        p.alsoArmed = false;
        return Injected(p.alsoCause);
    }
    return {};
}

}  // namespace vt::files::faults
