#pragma once
// Rewriting the open file through the replacement service: the sequence Cut and
// Insert share.
//
// 1. ReadStream is opened again at byte 0, and the new file is created beside the
//    open file once the folder is known to have room and the open file to be
//    unchanged on disk.
// 2. The steps run under the progress window, each with its caption ("Step  1 of  3")
//    and label: bytes of the open file or the Buffer go into the new file, or the
//    Chunk goes into memory.
// 3. Cancel or any failure removes the new file: the open file, the Buffer, the marks
//    and the Show Window stay as they were, and one message says what happened.
// 4. Otherwise the new content takes the open file's place (or, where that is
//    refused, goes aside to ".new" or stays under its own name, and the user is
//    told), a cut Chunk becomes the Buffer, and the result is opened and drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/kept_bytes.h"
#include "history/history.h"
#include "state/view_place.h"

namespace vt {
class MainWindow;
}
namespace vt::files {
class ByteStream;
}

namespace vt::transfer {

/// The title of the commands' message boxes.
inline constexpr const char* kTitle = "Vantrope";

/// One step of a rewrite, in the order the new content is built.
struct RewriteStep {
    enum class Kind {
        CopyFile,     ///< the next count bytes of the open file go into the new file
        CutChunk,     ///< the next count bytes of the open file become the Buffer
        WriteBuffer,  ///< the whole Buffer goes into the new file
        SkipFile,     ///< the next count bytes of the open file are left out
        KeepFile,     ///< the next count bytes of the open file are left out and kept
        WriteKept,    ///< the bytes kept elsewhere (Rewrite::kept) go into the new file
        WritePattern, ///< Rewrite::pattern, repeated to Rewrite::patternCount bytes
        Stream,       ///< the next count bytes of the open file pass through Rewrite::stream
    };
    Kind kind;
    std::int64_t count;  ///< bytes taken from the open file (0 for the Write kinds)
    std::string label;   ///< what Lab shows while the step runs
};

/// Bytes a rewrite takes from outside the open file or puts aside: in memory or in a
/// stream (a file of their own); one of the two is set.
struct ByteRun {
    std::string* text = nullptr;
    files::ByteStream* stream = nullptr;
    std::int64_t count = 0;  ///< bytes in the stream
};

/// What a rewrite does and how it words its outcome.
struct Rewrite {
    std::string captionPrefix;  ///< before "Step" in each caption
    std::vector<RewriteStep> steps;
    std::int64_t newLength = 0;
    std::string aborted;       ///< the message after Cancel
    std::string renamedAside;  ///< the message before the name of the ".new" file
    std::string failed;        ///< the message before the file's name after a failure
    /// Where KeepFile steps, and a cut Chunk, are kept (before the commit), if anywhere.
    ByteRun keep;
    /// What WriteKept steps write.
    ByteRun kept;
    /// What WritePattern steps write: pattern repeated (and cut) to patternCount bytes.
    std::string pattern;
    std::int64_t patternCount = 0;
    /// Set: the Show Window, marks and selection afterwards (OpenFile's otherwise).
    std::optional<ViewPlace> placeAfter;
    /// Runs once the new content is complete, before it takes the file's place; a
    /// FileError it throws fails the rewrite.
    std::function<void()> beforeCommit;
    /// The cut Chunk becomes the Buffer (the Buffer is left alone otherwise).
    bool cutToBuffer = true;
    /// What a Stream step does: reads count bytes of in, writes what they become to
    /// out in blocks (Bar, a yield and Break after each), returns the bytes written;
    /// throws FileError. With a Stream step newLength is only an estimate: the new
    /// file's length is what the steps wrote.
    std::function<std::int64_t(files::ByteStream& in, files::ByteStream& out, std::int64_t count)>
        stream;
    /// Where given, a Stream step sets it when its output is its input (nothing
    /// matched): the new file is dropped without a message, RewriteOpenFile returns
    /// false, and the caller says what happened.
    bool* unchanged = nullptr;
};

/// The steps of a Cut of the Chunk from markStart to markEnd in a file of length
/// bytes (the Chunk inside the file): the bytes before it, the Chunk, the bytes after.
std::vector<RewriteStep> CutSteps(std::int64_t markStart, std::int64_t markEnd,
                                  std::int64_t length);

/// Where an Insert puts the Buffer, and the words of its step labels.
struct InsertPlace {
    std::int64_t point;  ///< the offset the Buffer's first byte gets
    std::string word1, word2, word3;
};

/// The place of mode "bms" (before Mark Start), "ams" (after it) or "app" (at the
/// end); the point never lies beyond the end of the file. Empty for another mode.
std::optional<InsertPlace> InsertPlaceOf(const std::string& mode, std::int64_t markStart,
                                         std::int64_t length);

/// The steps of an Insert at place in a file of length bytes: the bytes before the
/// point, the Buffer, the bytes from the point on.
std::vector<RewriteStep> InsertSteps(const InsertPlace& place, std::int64_t length);

/// prefix + "Step" + " step" + " of" + " total": each number with one leading space.
std::string StepCaption(const std::string& prefix, int step, int total);

/// The checks every Chunk command makes first: false (and nothing done) when no file
/// is open, while another long operation runs (told), or when the open file changed
/// on disk since it was opened (told).
bool ReadyForChunkCommand(MainWindow& f);

/// ReadyForChunkCommand, and the Chunk lies inside a file that is not empty (told
/// otherwise, with verb saying what could not be done: "copy", "cut").
bool ChunkReady(MainWindow& f, const std::string& verb);

/// Where a rewrite keeps, for Undo, the bytes its CutChunk and KeepFile steps pass: in
/// memory or in a cache file, as the history plans.
class UndoKeeper {
  public:
    /// Asks the history where size bytes can go and points rw there; when nowhere,
    /// asks the user whether to go on without a way to undo (whose + the file's name
    /// "cannot be kept for Undo", then verb "without a way to undo it?"). False when
    /// the user declined or the cache file could not be made (told).
    bool Prepare(MainWindow& f, Rewrite& rw, std::int64_t size, const std::string& whose,
                 const std::string& verb);
    /// False when the bytes go nowhere (the user chose to go on without Undo).
    bool keeping() const { return plan_.where != history::KeepPlan::Where::Nowhere; }
    /// The kept bytes, once the rewrite is done.
    history::KeptBytes Take(std::int64_t size);

  private:
    history::KeepPlan plan_;
    std::string text_;
    std::unique_ptr<files::CacheFile> file_;
};

/// Runs rewrite on f's open file (the caller made the checks and holds the long
/// operation); true when the new content is in place and open.
bool RewriteOpenFile(MainWindow& f, const Rewrite& rewrite);

/// Opens ReadStream again at byte 0 and makes the next search start over; a failure
/// keeps the old stream (the next command that reads says so).
void RestartReadStream(MainWindow& f);

}  // namespace vt::transfer
