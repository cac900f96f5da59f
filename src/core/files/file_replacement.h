#pragma once
// The one way the editor rewrites or creates a whole file (Cut, Insert, Save As,
// Save Chunk, split parts, a join, the settings): new content never goes into the
// target itself until it is complete and on disk.
//
// 1. The target's links are resolved: the file a link points to is replaced and the
//    link stays (a link that leads nowhere is refused; with followLinks false any
//    link is). An existing target must be a regular file the user may write; when
//    the caller names the identity it expects (the open file), the target must still
//    be that file, unchanged.
// 2. The free space of the target's folder is checked against the bytes the new
//    content allocates (its length, or less where a copy keeps the holes of a
//    sparse source), and the growth where the target will be rewritten in place.
// 3. A new file with a short hidden name (files/temporary_names.h, marked as being
//    written) is created beside the target, exclusively (never an existing entry,
//    never through a link), and takes the target's owner, group, mode, ACL and user
//    extended attributes.
// 4. The caller writes the content through Out(), in blocks, with its progress bar
//    and Cancel between them.
// 5. Commit flushes the new file, checks its length and the target's identity once
//    more, renames it over the target in one step and flushes the folder. Where the
//    new file could not take the target's owner, group or attributes, or the target
//    has other hard links, the new file is instead renamed to its complete name, and
//    the target rewritten in place from it, so every name, the owner and the access
//    rights stay; the new file is removed only once that copy is on disk. Before the
//    first byte goes into the target, the new file's name says the copy has begun
//    (the target may be mixed from then on) and the user's cache folder records it
//    under the target's device and inode (files/rewrite_records.h), both on disk.
// 6. On cancel, on any failure, or when the object goes away uncommitted, the new
//    file is removed and the target is as it was.
//
// Where the replace itself is refused (no permission to replace the entry, a busy
// file), the new content is renamed to the target's name followed by ".new"; when
// that name is taken too, the new file is kept under its complete name. Commit says
// which. A run killed half way leaves a temporary file that files/leftovers.h finds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "files/byte_stream.h"
#include "files/file_identity.h"

namespace vt::files {

/// How a replacement treats its target.
struct ReplacementOptions {
    /// False: a target that is a symbolic link is refused, never followed.
    bool followLinks = true;
    /// The bytes of the new content that take disk space: the holes a sparse copy
    /// keeps take none. -1: all of them.
    std::int64_t allocates = -1;
};

class FileReplacement {
  public:
    /// Where the committed content ended up.
    enum class Outcome {
        Replaced,       ///< under the target's own name (or written into it in place)
        RenamedAside,   ///< the replace was refused: under the target's name + ".new"
        KeptTemporary,  ///< the replace was refused and ".new" is taken: under path
    };
    using Options = ReplacementOptions;
    struct Result {
        Outcome outcome;
        std::string path;  ///< the file that now holds the new content
        /// Why the target was not replaced (RenamedAside, KeptTemporary); "" otherwise.
        std::string cause;
    };

    /// Steps 1 to 3 for target, which will receive exactly newLength bytes, of which
    /// options.allocates take disk space. Throws FileError naming the target and the cause (a folder, not a
    /// regular file, changed on disk, too little space with the bytes needed, cannot
    /// create); nothing is left behind then.
    FileReplacement(const std::string& target, std::int64_t newLength,
                    const std::optional<FileIdentity>& expected = std::nullopt,
                    Options options = {});
    /// Steps 1 and 2 alone, creating nothing: throws the FileError the constructor
    /// would, so a command can refuse before it asks the user anything.
    static void Check(const std::string& target, std::int64_t newLength,
                      const std::optional<FileIdentity>& expected = std::nullopt,
                      Options options = {});
    /// Abandons an uncommitted replacement.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// The write stream of the new file; valid until Commit or Abandon.
    ByteStream& Out();
    /// The new content turned out to hold newLength bytes (a content whose length is
    /// known only once written, such as a Replace All); Commit checks that instead.
    void ExpectLength(std::int64_t newLength) { newLength_ = newLength; }
    /// The file that will be replaced: the target with its links resolved.
    const std::string& Target() const { return target_; }
    /// The new file's path while it exists.
    const std::string& TempPath() const { return tempPath_; }

    /// Step 5. Throws FileError naming the target and the cause when the content
    /// cannot be put in place; the new file is then removed (or, when a rewrite in
    /// place failed half way, kept, and the message names it) and an unchanged
    /// target stays as it was. With syncFolder false the folder is not flushed: a
    /// caller that puts several files in one folder flushes it once, after the last.
    Result Commit(bool syncFolder = true);

    /// The first half of Commit alone: flushes and closes the new file, checks its
    /// length and renames it to its complete name, so a run killed before Commit
    /// leaves it to be offered, not removed. Throws FileError as Commit does (the
    /// new file is then removed). Commit does it when it was not done.
    void Finish();

    /// True when Commit will rewrite the target in place (see step 5).
    bool InPlace() const;

    /// Removes the new file; the target is untouched. Idempotent, never throws.
    void Abandon() noexcept;

  private:
    /// What steps 1 and 2 find out about the target.
    struct Checked {
        std::string target, folder;
        std::optional<FileIdentity> existing;
    };
    static Checked CheckTarget(const std::string& target, std::int64_t newLength,
                               const std::optional<FileIdentity>& expected, Options options);
    static void CheckExpected(const std::string& requested, const std::string& target,
                              const std::optional<FileIdentity>& expected, const char* when);
    void checkExpected(const char* when) const;
    Result rewriteInPlace();
    /// Gives the new file what the target is; false where something could not be.
    bool takeOverAttributes(os::Handle handle);
    void closeNewFile();
    void markComplete(bool syncFolder);

    std::string requested_;
    std::string target_;
    std::string folder_;
    std::string tempPath_;
    std::int64_t newLength_;
    std::optional<FileIdentity> expected_;
    std::optional<FileIdentity> existing_;
    std::string token_;
    std::int64_t maxName_ = 255;
    std::unique_ptr<ByteStream> out_;
    bool inPlace_ = false;   ///< the new file could not take all the target is
    bool complete_ = false;  ///< closed, checked and under its complete name
    bool done_ = false;
};

}  // namespace vt::files
