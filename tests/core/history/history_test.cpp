// The history's own rules: where kept bytes go, how many entries it keeps, and which
// file state it belongs to.

#include "history/history.h"

#include "core/test_support.h"
#include "files/fault_injection.h"

namespace vt::test {
namespace {

using history::Change;
using history::Entry;
using history::History;
using history::KeepPlan;

files::FileIdentity stateNumber(std::int64_t n) {
    files::FileIdentity id;
    id.device = 1;
    id.inode = 7;
    id.size = 100;
    id.mtimeNs = n;
    return id;
}

Entry entryOf(std::int64_t at, std::string kept) {
    Entry e;
    e.kind = Change::Cut;
    e.at = at;
    e.length = static_cast<std::int64_t>(kept.size());
    e.kept = history::KeptBytes(std::move(kept));
    return e;
}

TEST(History, KeptBytesGoToMemoryThenToTheCacheFolderThenNowhere) {
    CacheHome cache;
    History h(cache.folder());
    EXPECT_EQ(h.Plan(history::kMemoryEntryMax).where, KeepPlan::Where::Memory);
    EXPECT_EQ(h.Plan(history::kMemoryEntryMax + 1).where, KeepPlan::Where::File);
    // The memory budget is shared by all entries.
    std::int64_t n = 0;
    for (; h.memoryInUse() + history::kMemoryEntryMax <= history::kMemoryBudget; ++n)
        h.Push(entryOf(n, std::string(static_cast<std::size_t>(history::kMemoryEntryMax), 'x')),
               stateNumber(n), stateNumber(n + 1));
    EXPECT_EQ(h.Plan(history::kMemoryEntryMax).where, KeepPlan::Where::File);
    EXPECT_EQ(h.Plan(1000).where, KeepPlan::Where::File);

    files::faults::LimitFreeSpace(10 << 20);
    const KeepPlan full = h.Plan(64 << 20);
    files::faults::LimitFreeSpace(-1);
    EXPECT_EQ(full.where, KeepPlan::Where::Nowhere);
    EXPECT_NE(full.why.find(cache.folder()), std::string::npos) << full.why;
}

TEST(History, KeepsTheNewestEntriesAndOnlyForItsFile) {
    CacheHome cache;
    History h(cache.folder());
    const std::int64_t pushed = history::kMaxEntries + 50;
    for (std::int64_t n = 0; n < pushed; ++n)
        h.Push(entryOf(n, "ab"), stateNumber(n), stateNumber(n + 1));
    EXPECT_EQ(h.size(), history::kMaxEntries);
    EXPECT_EQ(h.undoCaption(), "Undo Cut of 2 bytes at " + std::to_string(pushed - 1));
    EXPECT_TRUE(h.BelongsTo(stateNumber(pushed)));
    EXPECT_FALSE(h.BelongsTo(stateNumber(pushed - 1)));

    // Two undone, then a change: the undone ones go.
    h.Undone(stateNumber(pushed - 1));
    h.Undone(stateNumber(pushed - 2));
    EXPECT_EQ(h.redoCaption(), "Redo Cut of 2 bytes at " + std::to_string(pushed - 2));
    h.Push(entryOf(5, "c"), stateNumber(pushed - 2), stateNumber(1000));
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(h.undoCaption(), "Undo Cut of 1 byte at 5");

    // A change pushed for another state of the file starts a history of its own.
    h.Push(entryOf(9, "d"), stateNumber(2000), stateNumber(2001));
    EXPECT_EQ(h.size(), 1u);
}

}  // namespace
}  // namespace vt::test
