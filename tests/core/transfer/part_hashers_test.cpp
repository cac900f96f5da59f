// The pool of hashing threads: many runs of files on few threads give each run's own
// digest; a run that cannot be read is named, the others still hashed; Cancel stops.

#include "transfer/part_hashers.h"

#include <gtest/gtest.h>

#include "core/test_support.h"
#include "transfer/byte_range.h"
#include "transfer/digests.h"

namespace vt::test {
namespace {

// The expected value is worked out in one update on the calling thread, so the pool's digest can
// be compared with a plain hash of the same bytes.
std::string sha256(const std::string& bytes) {
    const auto d = transfer::Digest::Make(transfer::DigestKind::Sha256);
    d->update(bytes.data(), bytes.size());
    return d->finish();
}

struct PartHashersTest : ::testing::Test {
    TempDir tmp;
    forms::HeadlessUi ui;
    Progform pf{ui};
};

TEST_F(PartHashersTest, EachRunGetsItsOwnDigestWhateverThreadTookIt) {
    // Two and a half blocks and 7 bytes make the whole-file run cross block boundaries and end in
    // a partial block.
    const std::string bytes = patternBytes(5 * transfer::kTransferBlock / 2 + 7);
    const std::string path = writeFile(tmp.file("data.bin"), bytes);
    transfer::PartHashers hashers(3);
    struct Run {
        std::int64_t offset, length;
    };
    std::vector<Run> runs;
    // The last run is cut to what is left: 700000 bytes would give runs at 0, 300000 and 600000,
    // the last of 100000 bytes.
    for (std::int64_t at = 0; at < static_cast<std::int64_t>(bytes.size()); at += 300000)
        runs.push_back({at, std::min<std::int64_t>(300000, bytes.size() - at)});
    runs.push_back({0, static_cast<std::int64_t>(bytes.size())});  // more than one block
    // An empty run still takes a place among the results; its expected digest is that of no bytes.
    runs.push_back({17, 0});
    for (const Run& r : runs) hashers.add(path, r.offset, r.length);
    ASSERT_TRUE(hashers.wait(pf, ui));
    EXPECT_FALSE(hashers.failed());
    // Results are looked up by the order of the add calls, so index i must stand for the same run
    // in both lists.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const transfer::PartHashers::Result r = hashers.result(i);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.digest, sha256(bytes.substr(runs[i].offset, runs[i].length))) << i;
    }
}

TEST_F(PartHashersTest, ARunThatCannotBeReadIsNamedAndTheOthersAreHashed) {
    const std::string path = writeFile(tmp.file("data.bin"), "0123456789");
    transfer::PartHashers hashers(2);
    hashers.add(tmp.file("missing.bin"), 0, 5);
    hashers.add(path, 5, 10);  // passes the end
    hashers.add(path, 2, 3);
    // Unreadable runs do not make the wait return false; they show in failed() and in each run's
    // own error.
    ASSERT_TRUE(hashers.wait(pf, ui));
    EXPECT_TRUE(hashers.failed());
    EXPECT_NE(hashers.result(0).error.find(tmp.file("missing.bin")), std::string::npos);
    EXPECT_NE(hashers.result(1).error.find("ends before"), std::string::npos);
    EXPECT_EQ(hashers.result(2).digest, sha256("234"));
}

TEST_F(PartHashersTest, CancelStopsTheWait) {
    const std::string path = writeFile(tmp.file("data.bin"), patternBytes(8 * transfer::kTransferBlock));
    transfer::PartHashers hashers(1);
    for (int i = 0; i < 50; ++i) hashers.add(path, 0, 8 * transfer::kTransferBlock);
    pf.Show();
    // The press comes from inside the wait's own yield, as the test thread is blocked in wait
    // until it returns.
    ui.onDoEvents = [&](int) { pf.Cancel_Click(); };
    EXPECT_FALSE(hashers.wait(pf, ui));
    EXPECT_TRUE(pf.Break);
}

}  // namespace
}  // namespace vt::test
