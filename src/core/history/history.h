#pragma once
// The undo history of the open file: the changes that reached the disk (Cut, the
// Inserts, an edit-mode Save, Delete, Insert Bytes, Fill), newest last, and how far
// they are undone.
//
// 1. A command that changed the file pushes one entry: what kind of change, where,
//    how many bytes, the bytes it removed or overwrote, and where the Show Window and
//    the marks stood before and after. A push drops the entries undone before it.
// 2. The history knows the file it belongs to by identity; a push or an undo names
//    the identity the file had before and has after, so an entry never applies to
//    another file or to a file changed meanwhile.
// 3. Kept bytes stay in memory up to kMemoryEntryMax per entry and kMemoryBudget in
//    all; larger ones go to a cache file. At most kMaxEntries entries are kept: the
//    oldest goes first.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/file_identity.h"
#include "history/kept_bytes.h"
#include "state/view_place.h"

namespace vt::history {

/// Entries kept at most; the oldest is dropped first.
inline constexpr std::size_t kMaxEntries = 200;
/// Kept bytes of one entry held in memory at most; more go to a cache file.
inline constexpr std::int64_t kMemoryEntryMax = 1 << 20;
/// Kept bytes held in memory by all entries together at most.
inline constexpr std::int64_t kMemoryBudget = 16 << 20;
/// Names of the history's cache files start so.
inline constexpr const char* kFilePrefix = "undo-";

enum class Change { Cut, Insert, Save, Delete, InsertBytes, Fill, Replace };

struct Entry {
    Change kind = Change::Cut;
    std::int64_t at = 0;      ///< offset of the first byte changed
    std::int64_t length = 0;  ///< bytes cut, inserted or saved over
    /// Cut, Delete: the bytes taken out. Insert: the inserted bytes, once an undo took
    /// them out. Save, Fill: the bytes overwritten.
    KeptBytes kept;
    /// Save: the bytes it wrote, once an undo put the old ones back. Fill written in
    /// place (a few bytes): the bytes it wrote, so that undo and redo write in place too.
    /// Replace: the bytes every hit holds now.
    std::string saved;
    /// Insert Bytes, Fill: the pattern their bytes repeat, which a redo writes again.
    std::string pattern;
    /// Replace: the hits replaced, each length bytes long before (kept holds their
    /// offsets before the change and their old bytes, history/replace_hits.h); all
    /// for a Replace All, which says so in its caption.
    std::int64_t hits = 0;
    bool all = false;
    ViewPlace before, after;
};

/// Where the bytes of a change of some size can be kept.
struct KeepPlan {
    enum class Where { Memory, File, Nowhere } where = Where::Memory;
    std::string why;  ///< for Nowhere: the folder and the cause
};

class History {
  public:
    /// The history keeps its files in folder (created when the first one is needed).
    explicit History(std::string cacheFolder);
    const std::string& cacheFolder() const { return cacheFolder_; }

    /// Drops every entry and removes their files.
    void Clear();
    bool empty() const { return entries_.empty(); }
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < entries_.size(); }
    std::size_t size() const { return entries_.size(); }

    /// Records a change made to the file that had identity before and now has after.
    /// A history of another state of the file is dropped first.
    void Push(Entry entry, const files::FileIdentity& before, const files::FileIdentity& after);
    /// True when the history belongs to the file as it now stands.
    bool BelongsTo(const files::FileIdentity& now) const;

    /// The entry the next undo (redo) reverses (repeats); only when canUndo (canRedo).
    Entry& nextUndo() { return entries_[done_ - 1]; }
    Entry& nextRedo() { return entries_[done_]; }
    /// The undo (redo) of that entry reached the disk; the file now has identity now.
    void Undone(const files::FileIdentity& now);
    void Redone(const files::FileIdentity& now);
    /// The file's identity moved without a change to its bytes (a write put back).
    void Adopt(const files::FileIdentity& now) { identity_ = now; }
    /// Drops the entries that cannot be redone.
    void DropRedo();

    /// "Undo Cut of 1.000 bytes at 5.000", or "Undo" when there is nothing to undo.
    std::string undoCaption() const;
    std::string redoCaption() const;

    /// Where the bytes of a change of size bytes can go; for a file, the cache folder
    /// was made and has room for them.
    KeepPlan Plan(std::int64_t size) const;
    /// A new cache file for bytes to keep; throws FileError.
    std::unique_ptr<files::CacheFile> NewFile() const;
    /// Kept bytes held in memory by all entries.
    std::int64_t memoryInUse() const;

    /// Start-up: removes the files a killed run left in the cache folder.
    void RemoveLeftovers() const;

  private:
    void trim();
    std::string cacheFolder_;
    std::vector<Entry> entries_;
    /// Entries [0, done_) are in effect; the rest were undone.
    std::size_t done_ = 0;
    std::optional<files::FileIdentity> identity_;
};

/// The change's word in the Edit menu: "Cut", "Delete", "Fill", "Replace", ...
std::string NameOf(Change kind);
/// "Cut of 1.000 bytes at 5.000", "Replace All of 2.048 hits": the change in words.
std::string Describe(const Entry& entry);

}  // namespace vt::history
