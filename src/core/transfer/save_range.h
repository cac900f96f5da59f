#pragma once
// The range save behind Save As and Save Chunk: bytes first to last of the open file
// go into a new file beside the target, which replaces the target only once it is
// complete and on disk (files::FileReplacement). A cancel or a failure leaves an
// existing target as it was and no partial file; the open file is never written.

#include <cstdint>
#include <optional>
#include <string>

#include "files/file_replacement.h"

namespace vt {
class App;
struct EditorState;
}

namespace vt::transfer {

/// How a range save ended when it did not fail.
struct SaveResult {
    /// Cancel was pressed (Break set): nothing was put in place.
    bool cancelled = false;
    /// Where the saved bytes ended up (see FileReplacement::Outcome).
    files::FileReplacement::Outcome outcome = files::FileReplacement::Outcome::Replaced;
    /// The file that now holds them ("" when cancelled).
    std::string path;
};

/// "" when a save of the open file to target may start; otherwise why not, for the
/// user: no file is open, the open file changed on disk since it was opened, or
/// target is the open file itself under any name (the same file by identity, through
/// a link or another path), a folder, or another entry that is not a regular file,
/// or the replacement service would refuse to write the length bytes from start there
/// (a folder that takes no new file, too little free space for their data).
std::string SaveRefusal(const App& app, const std::string& target, std::int64_t length,
                        std::int64_t start = 0);

/// How many bytes saving first to last of the open file writes, bounded to the file.
std::int64_t SavedLength(const EditorState& st, std::int64_t first, std::int64_t last);

/// Saves bytes first (default 0) to last (default FileLength - 1) of the open file,
/// both included, into target under the progress window ("Saving to file " and the
/// target's name; "Saving from  first to  last"), reading through a stream of its
/// own, so ReadStream and the search keep their place. The range is bounded to the
/// file. Throws FileError, nothing written, for a refused save (SaveRefusal), too
/// little free space or a target that cannot be created; throws FileError, the target untouched,
/// for a failure on the way. Break is left for the caller to clear.
SaveResult SaveRange(App& app, const std::string& target,
                     std::optional<std::int64_t> first = std::nullopt,
                     std::optional<std::int64_t> last = std::nullopt);

}  // namespace vt::transfer
