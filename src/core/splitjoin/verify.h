#pragma once
// Checking parts against their checksum list on their own, without joining them:
// each file the list names is read once and hashed, as "sha256sum -c" would.

#include <string>

namespace vt {
class App;
}

namespace vt::splitjoin {

/// Reads every file the list at path names (names without a folder are beside the
/// list) under the progress window, then reports in one message which did not
/// match, could not be read or are missing, or that all matched. True when all did.
bool RunVerify(App& app, const std::string& path);

}  // namespace vt::splitjoin
