#pragma once
// What every fuzz target shares: the entry point libFuzzer calls, and a check that
// ends the run at once, with a message, when a property of a parser does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace vt::fuzz {

/// The input as bytes in a string view.
inline std::string_view Input(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Failed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, what);
    std::abort();
}

}  // namespace vt::fuzz

#define VT_FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::vt::fuzz::Failed(#condition, __FILE__, __LINE__))
