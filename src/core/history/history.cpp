/*
 * Keeps the changes of one file as a list split by done_: entries before it can be undone, those
 * from it on redone. The caller changes the file first and then reports it through Push, Undone or
 * Redone, which move the split, take over the file's new identity and trim the list. Before a
 * change, Plan tells whether its bytes fit in memory or need a file from NewFile.
 */
#include "history/history.h"

#include "convert/convert.h"
#include "files/file_error.h"

namespace vt::history {

namespace {

std::string Bytes(std::int64_t n) {
    return convert::DottedNumber(n) + (n == 1 ? " byte" : " bytes");
}

/// The part of a cache folder's free space a history file may fill: the rest is
/// left to the user's other programs.
constexpr std::int64_t kSpareSpace = 64 << 20;

}  // namespace

std::string NameOf(Change kind) {
    switch (kind) {
        case Change::Cut:
            return "Cut";
        case Change::Insert:
        case Change::InsertBytes:
            return "Insert";
        case Change::Save:
            return "Save";
        case Change::Delete:
            return "Delete";
        case Change::Fill:
            return "Fill";
        case Change::Replace:
            return "Replace";
    }
    return {};
}

std::string Describe(const Entry& entry) {
    // Tested before the plain Replace, which would otherwise catch a Replace All too and give
    // bytes instead of hits.
    if (entry.kind == Change::Replace && entry.all)
        return "Replace All of " + convert::DottedNumber(entry.hits) +
               (entry.hits == 1 ? " hit" : " hits");
    if (entry.kind == Change::Replace)
        return "Replace of " + Bytes(entry.length) + " at " + convert::DottedNumber(entry.at);
    return NameOf(entry.kind) + " of " + Bytes(entry.length) + " at " +
           convert::DottedNumber(entry.at);
}

History::History(std::string cacheFolder) : cacheFolder_(std::move(cacheFolder)) {}

void History::Clear() {
    entries_.clear();
    done_ = 0;
    identity_.reset();
}

bool History::BelongsTo(const files::FileIdentity& now) const {
    return identity_ && files::Unchanged(*identity_, now);
}

void History::Push(Entry entry, const files::FileIdentity& before,
                   const files::FileIdentity& after) {
    // An empty history takes on whatever file comes; one that does not match the state before the
    // change is dropped whole.
    if (!empty() && !BelongsTo(before)) Clear();
    // Must come before the append, or the new entry would stand behind undone ones. With 5 entries
    // and done_ at 3, two go, the new one becomes the fourth and done_ is 4.
    DropRedo();
    entries_.push_back(std::move(entry));
    done_ = entries_.size();
    identity_ = after;
    trim();
}

void History::Undone(const files::FileIdentity& now) {
    // Needs canUndo: done_ is unsigned and would wrap below 0. The trim that follows may erase
    // entries, so a reference from nextUndo must not be used afterwards.
    --done_;
    identity_ = now;
    trim();
}

void History::Redone(const files::FileIdentity& now) {
    ++done_;
    identity_ = now;
    trim();
}

void History::DropRedo() {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(done_), entries_.end());
}

// Erasing at the front shifts every entry down, so done_ drops along with it: 201 entries all in
// effect become 200 with done_ at 200. Undone entries are never removed here, since a redo must
// start from the first of them. The memory loop also spares the newest change in effect, even when
// it alone exceeds the budget.
void History::trim() {
    // The oldest changes go first; an entry undone is newer than every one in effect.
    while (entries_.size() > kMaxEntries && done_ > 0) {
        entries_.erase(entries_.begin());
        --done_;
    }
    // An undo may have moved bytes of the entries into memory past the budget.
    while (memoryInUse() > kMemoryBudget && done_ > 1) {
        entries_.erase(entries_.begin());
        --done_;
    }
}

std::string History::undoCaption() const {
    return canUndo() ? "Undo " + Describe(entries_[done_ - 1]) : "Undo";
}

std::string History::redoCaption() const {
    return canRedo() ? "Redo " + Describe(entries_[done_]) : "Redo";
}

std::int64_t History::memoryInUse() const {
    std::int64_t total = 0;
    for (const Entry& e : entries_)
        total += static_cast<std::int64_t>(e.kept.memory().size() + e.saved.size() +
                                           e.pattern.size());
    return total;
}

KeepPlan History::Plan(std::int64_t size) const {
    // Both limits count: with 15.5 MiB in use, an entry of 1 MiB goes to a file although it is
    // small enough by itself.
    if (size <= kMemoryEntryMax && memoryInUse() + size <= kMemoryBudget) return {};
    try {
        files::MakePrivateFolder(cacheFolder_);
    } catch (const files::FileError& e) {
        return {KeepPlan::Where::Nowhere, e.what()};
    }
    const std::int64_t free = files::FreeSpaceIn(cacheFolder_);
    // A negative figure skips the room check. Otherwise 64 MiB stay free: of 100 MiB, a change may
    // take 36.
    if (free >= 0 && free - kSpareSpace < size)
        return {KeepPlan::Where::Nowhere, cacheFolder_ + ": there is room for " +
                                              convert::DottedNumber(std::max<std::int64_t>(
                                                  0, free - kSpareSpace)) +
                                              " bytes only"};
    return {KeepPlan::Where::File, {}};
}

std::unique_ptr<files::CacheFile> History::NewFile() const {
    // Repeated here because HitRecorder asks for a file without calling Plan.
    files::MakePrivateFolder(cacheFolder_);
    return std::make_unique<files::CacheFile>(cacheFolder_, kFilePrefix);
}

void History::RemoveLeftovers() const {
    files::RemoveAbandonedFiles(cacheFolder_, kFilePrefix);
}

}  // namespace vt::history
