// The Checksums window: the values of the Chunk and of the whole file against one
// digest each, Copy, and what Cancel, a failed read and a file changed on disk leave.

#include "transfer/checksums.h"

#include "core/transfer/transfer_support.h"
#include "transfer/byte_range.h"
#include "transfer/digests.h"

namespace vt::test {
namespace {

using transfer::DigestKind;

struct ChecksumsTest : Transfer {
    Checksums& w() { return app->checksums; }
    // The order must be that of transfer::kAllDigests, since shown() and expected() are compared
    // position by position and the tests pick values by index.
    std::vector<forms::TextBox*> boxes() {
        return {&w().Crc32, &w().Md5, &w().Sha1, &w().Sha256, &w().Sha512};
    }
    /// The five values shown, in order.
    std::vector<std::string> shown() {
        std::vector<std::string> v;
        for (forms::TextBox* b : boxes()) v.push_back(b->text());
        return v;
    }
    // The reference values: a fresh digest of each kind takes all the bytes in one update, so the
    // result does not depend on how a file is cut into blocks.
    static std::vector<std::string> expected(const std::string& bytes) {
        std::vector<std::string> v;
        for (DigestKind kind : transfer::kAllDigests) {
            const auto d = transfer::Digest::Make(kind);
            d->update(bytes.data(), bytes.size());
            v.push_back(d->finish());
        }
        return v;
    }
    // Takes the steps of a user in their order: open the window, choose the range, press Compute.
    void showAndCompute(forms::OptionButton& range) {
        f().menuchecksums.fireClick();
        range.setValue(true);
        w().Compute.fireClick();
    }
};

TEST_F(ChecksumsTest, TheChunkAndTheWholeFileGiveTheDigestsOfTheirBytes) {
    open(3 * transfer::kTransferBlock + 99);
    // Both ends belong to the Chunk, so 16 to 31 is 16 bytes and equals substr(16, 16).
    mark(16, 31);
    EXPECT_EQ(f().menuchecksums.caption(), "Checksums...");
    f().menuchecksums.fireClick();
    EXPECT_TRUE(w().visible());
    EXPECT_TRUE(w().ChunkRange.value());
    w().Compute.fireClick();
    EXPECT_EQ(prompts(), std::vector<std::string>{});
    EXPECT_EQ(shown(), expected(bytes.substr(16, 16)));
    EXPECT_EQ(w().Over.caption(), "Bytes 16 to 31 (16 bytes) of data.bin");
    EXPECT_EQ(steps.front(), std::make_pair(std::string("Computing checksums"), w().Over.caption()));

    // Copy puts each value on the clipboard; the boxes cannot be typed into.
    w().CopySha256.fireClick();
    EXPECT_EQ(ui.ClipboardText(), shown()[3]);
    w().CopyCrc32.fireClick();
    EXPECT_EQ(ui.ClipboardText(), shown()[0]);
    // CRC-32 has 32 bits, which makes eight hexadecimal digits.
    EXPECT_EQ(shown()[0].size(), 8u);
    w().Md5.editText("typed");
    EXPECT_EQ(w().Md5.text(), expected(bytes.substr(16, 16))[1]);

    showAndCompute(w().FileRange);
    EXPECT_EQ(shown(), expected(bytes));
    EXPECT_EQ(onDisk(), bytes);
}

TEST_F(ChecksumsTest, CancelAFailedReadAndAChangedFileShowNoValue) {
    open(3 * transfer::kTransferBlock);
    showAndCompute(w().FileRange);
    // Values must be on show first, or the empty boxes below would prove nothing.
    ASSERT_FALSE(shown()[0].empty());

    // The progress text of the whole file starts at byte 0, and this matches its beginning.
    cancelDuring("Bytes 0 to");
    w().Compute.fireClick();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Checksums aborted"});
    EXPECT_EQ(shown(), std::vector<std::string>(5));
    EXPECT_FALSE(w().CopyMd5.enabled());
    EXPECT_FALSE(pf().Break);
    // Returns to plain watching, so that the runs below are not cancelled.
    watchSteps();

    ui.messages.clear();
    {
        // The fault ends with this block, so the Compute calls after it read the file normally.
        const files::faults::Scoped fault(files::faults::Call::Read, 2, files::faults::Cause::IoError);
        w().Compute.fireClick();
    }
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find(path), std::string::npos) << prompts()[0];
    EXPECT_NE(prompts()[0].find("No checksum was computed."), std::string::npos);
    EXPECT_EQ(shown(), std::vector<std::string>(5));

    // Bytes another program wrote are shown before any value of them is.
    ui.messages.clear();
    writeFile(path, "other bytes");
    w().Compute.fireClick();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("No checksum was computed"), std::string::npos) << prompts()[0];
    // The refused Compute has already taken over the new file, 11 bytes long, so pressing Compute
    // again gives its values.
    EXPECT_EQ(st().FileLength, 11);
    EXPECT_EQ(shown(), std::vector<std::string>(5));
    w().Compute.fireClick();
    EXPECT_EQ(shown(), expected("other bytes"));
}

}  // namespace
}  // namespace vt::test
