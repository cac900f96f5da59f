#pragma once
// The names of the editor's own temporary files, so that what a killed run left
// behind can be found again and told apart from anything else in a folder:
//
//   "." + NAME cut to fit + "." + token + ".vtw"   while it is being written
//   "." + NAME cut to fit + "." + token + ".vtc"   once complete and on disk
//   "." + NAME cut to fit + "." + token + ".vti"   complete, and being copied into
//                                                  the file, which is then mixed
//
// The token is ten characters: four hexadecimal digits of a hash of the whole NAME
// (so a cut name still finds its own file only) and six random ones. The whole
// always fits in the longest name the file system takes.

#include <cstdint>
#include <optional>
#include <string>

namespace vt::files {

/// Characters the name adds to the cut NAME.
inline constexpr std::int64_t kTemporaryNameExtra = 16;

/// What a temporary file's name says of it.
enum class TemporaryState {
    Writing,   ///< unfinished: its file was not touched
    Complete,  ///< complete and on disk; its file was not touched
    Copying,   ///< complete, and its copy into its file had begun: the file may be mixed
};

/// The temporary name for a file called name in a folder whose names hold at most
/// maxName bytes; token as NewTemporaryToken gives it.
std::string TemporaryName(const std::string& name, const std::string& token, bool complete,
                          std::int64_t maxName);
/// The same name in state.
std::string TemporaryName(const std::string& name, const std::string& token, TemporaryState state,
                          std::int64_t maxName);

/// A fresh token for a temporary file of name.
std::string NewTemporaryToken(const std::string& name);

/// Whether entry is a temporary name of the file called name: nullopt when it is
/// not, else true when it is marked complete.
std::optional<bool> TemporaryNameOf(const std::string& entry, const std::string& name,
                                    std::int64_t maxName);
/// The temporary name or path temporary (in any state) in state instead.
std::string InState(const std::string& temporary, TemporaryState state);

/// Whether entry is a temporary name of the file called name, and in which state.
std::optional<TemporaryState> TemporaryStateOf(const std::string& entry, const std::string& name,
                                               std::int64_t maxName);

/// Makes the random part of NewTemporaryToken repeat from seed (nullopt: random again),
/// for tests that plant a file under the name the next replacement will choose.
void SeedTemporaryTokens(std::optional<unsigned> seed);

}  // namespace vt::files
