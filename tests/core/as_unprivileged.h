#pragma once
// Root ignores permission bits, so a test of a read-only file or folder runs its
// case as an ordinary user while this object lives (as root: the effective user and
// group become "nobody"; as an ordinary user: nothing changes).

#include <unistd.h>

namespace vt::test {

class AsUnprivileged {
  public:
    AsUnprivileged() {
        if (geteuid() != 0) return;
        if (setegid(kNobody) != 0) return;
        if (seteuid(kNobody) != 0) {
            setegid(0);
            return;
        }
        dropped_ = true;
    }
    ~AsUnprivileged() {
        if (!dropped_) return;
        // The saved user is still root, so both come back.
        if (seteuid(0) == 0) setegid(0);
    }
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;

    /// True when permission bits now apply to the process.
    bool ok() const { return dropped_ || geteuid() != 0; }

  private:
    static constexpr uid_t kNobody = 65534;
    bool dropped_ = false;
};

}  // namespace vt::test
