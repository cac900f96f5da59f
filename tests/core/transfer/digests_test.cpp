// The five digests against the published values of "" and "abc", and the block
// hasher's threads against one digest of the whole input.

#include "transfer/digests.h"

#include <gtest/gtest.h>

#include "core/test_support.h"
#include "transfer/block_hasher.h"
#include "transfer/byte_range.h"

namespace vt::test {
namespace {

using transfer::DigestKind;

TEST(Digests, GiveThePublishedValues) {
    struct Case {
        DigestKind kind;
        const char* name;
        const char* empty;
        const char* abc;
    };
    const Case cases[] = {
        {DigestKind::Crc32, "CRC-32", "00000000", "352441c2"},
        {DigestKind::Md5, "MD5", "d41d8cd98f00b204e9800998ecf8427e", "900150983cd24fb0d6963f7d28e17f72"},
        {DigestKind::Sha1, "SHA-1", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {DigestKind::Sha256, "SHA-256",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {DigestKind::Sha512, "SHA-512",
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f"
         "63b931bd47417a81a538327af927da3e",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
         "454d4423643ce80e2a9ac94fa54ca49f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(transfer::DigestName(c.kind), c.name);
        const auto digest = transfer::Digest::Make(c.kind);
        EXPECT_EQ(digest->finish(), c.empty);
        // Fed in two pieces, and again after a finish: each value starts from nothing.
        for (int round = 0; round < 2; ++round) {
            digest->update("a", 1);
            digest->update("bc", 2);
            EXPECT_EQ(digest->finish(), c.abc);
        }
    }
}

TEST(BlockHasher, EveryDigestSeesEveryBlockInOrder) {
    // More blocks than slots, a short last one, and a block asked for twice (its read
    // failed) before it was filled.
    const std::string bytes = patternBytes(9 * transfer::kTransferBlock + 12345);
    std::vector<DigestKind> kinds(transfer::kAllDigests.begin(), transfer::kAllDigests.end());
    transfer::BlockHasher hasher(kinds);
    for (int pass = 0; pass < 2; ++pass) {
        const std::string input = pass == 0 ? bytes : bytes.substr(0, 100);
        for (std::size_t at = 0; at < input.size(); at += transfer::kTransferBlock) {
            const std::size_t n = std::min<std::size_t>(transfer::kTransferBlock, input.size() - at);
            char* block = hasher.nextBlock();
            if (at == 3 * transfer::kTransferBlock) {
                EXPECT_EQ(hasher.nextBlock(), block);
            }
            std::copy_n(input.data() + at, n, block);
            hasher.add(static_cast<std::int64_t>(n));
        }
        const std::vector<std::string> values = hasher.finishAll();
        ASSERT_EQ(values.size(), kinds.size());
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const auto whole = transfer::Digest::Make(kinds[i]);
            whole->update(input.data(), input.size());
            EXPECT_EQ(values[i], whole->finish()) << transfer::DigestName(kinds[i]);
        }
    }
}

}  // namespace
}  // namespace vt::test
