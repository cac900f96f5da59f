#pragma once
// A real loop device of an image file, read-only, for the tests that run where the
// suite runs as root and losetup works; detached when the object goes, also when a
// test fails.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace vt::test {

class LoopDevice {
  public:
    /// Attaches image; path() is empty and why() says why when that cannot be done here.
    explicit LoopDevice(const std::string& image) {
        if (geteuid() != 0) {
            why_ = "a loop device needs root; run the suite as root to test one";
            return;
        }
        const std::string out = image + ".loop";
        if (shell("losetup --find --show --read-only '" + image + "' > '" + out + "' 2>/dev/null") != 0) {
            why_ = "losetup could not make a loop device here";
            return;
        }
        std::ifstream(out) >> path_;
        std::remove(out.c_str());
        if (path_.rfind("/dev/loop", 0) != 0) {
            why_ = "losetup named no loop device";
            path_.clear();
        }
    }
    ~LoopDevice() {
        if (!path_.empty()) shell("losetup -d " + path_);
    }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    const std::string& path() const { return path_; }
    const std::string& why() const { return why_; }

  private:
    static int shell(const std::string& command) {
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path_, why_;
};

}  // namespace vt::test
