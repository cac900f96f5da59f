// The settings file read at start-up: any bytes give settings within their ranges,
// and the settings written back at exit read the same.

#include "state/config.h"

#include <string>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vt::Config defaults{true, 4, "/home/user/"};
    const vt::Config c = vt::ParseConfig(std::string(vt::fuzz::Input(data, size)), defaults);
    VT_FUZZ_CHECK(c.scrollAccel >= -32768 && c.scrollAccel <= 32767);
    // A folder the line can hold (no quote, no line end) survives the round trip.
    if (c.currentDir.find_first_of("\"\r\n") == std::string::npos) {
        const vt::Config back =
            vt::ParseConfig(vt::FormatConfig(c), vt::Config{!c.displayHex, 99, "elsewhere"});
        VT_FUZZ_CHECK(back.displayHex == c.displayHex);
        VT_FUZZ_CHECK(back.scrollAccel == c.scrollAccel);
        VT_FUZZ_CHECK(back.currentDir == c.currentDir);
    }
    return 0;
}
