// Block devices in the file layer, through the fault seam's pretended device (a file
// that passes for a device whose reads must be whole blocks): its identity and size,
// reads of any offset and length turned into whole blocks, no opening for writing.
// The same on a real loop device where this runs as root and losetup works.

#include <gtest/gtest.h>

#include <memory>

#include "core/files/loop_device.h"
#include "core/test_support.h"
#include "files/byte_stream.h"
#include "files/data_file.h"
#include "files/fault_injection.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_system.h"

namespace vt::test {
namespace {

constexpr std::int64_t kBlock = 4096;

/// A file that passes for a device for the fixture's lifetime.
struct PretendedDevice : ::testing::Test {
    TempDir tmp;
    const std::string bytes = patternBytes(3 * kBlock + 1000 + (1 << 20));
    std::string path = writeFile(tmp.file("disk"), bytes);
    PretendedDevice() {
        const auto id = files::IdentityOf(path);
        files::faults::PretendDevice(id->device, id->inode, kBlock);
    }
    ~PretendedDevice() override { files::faults::PretendDevice(0, 0, 0); }
};

TEST_F(PretendedDevice, IsKnownByItsNumberAndSizeAndOpensForReadingOnly) {
    const auto id = files::IdentityOf(path);
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->isDevice);
    EXPECT_FALSE(id->isFile);
    EXPECT_EQ(id->size, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(id->mtimeNs, 0);
    files::DataFile file;
    file.OpenForReading(path);
    EXPECT_EQ(file.Length(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_TRUE(files::SameFile(file.Identity(), *id));
    try {
        files::DataFile writable;
        writable.Open(path);
        ADD_FAILURE() << "opened for writing";
    } catch (const files::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("it is a device"), std::string::npos) << e.what();
    }
}

TEST_F(PretendedDevice, ReadsOfAnyOffsetAndLengthGiveItsBytes) {
    files::DataFile file;
    file.OpenForReading(path);
    const auto n = static_cast<std::int64_t>(bytes.size());
    struct Case {
        std::int64_t offset, length;
    };
    // At the start, across a block, whole blocks, up to and past the end.
    for (const Case c : {Case{0, 1}, Case{1, 10}, Case{kBlock - 3, 7}, Case{kBlock, 2 * kBlock},
                         Case{5, (1 << 20) + 3 * kBlock}, Case{n - 5, 5}, Case{n - 5, 100},
                         Case{n, 10}}) {
        SCOPED_TRACE(c.offset);
        std::string got(static_cast<std::size_t>(c.length), '\0');
        const std::int64_t read = file.ReadAt(c.offset, got.data(), c.length);
        got.resize(static_cast<std::size_t>(read));
        EXPECT_EQ(got, bytes.substr(std::min<std::size_t>(c.offset, bytes.size()), c.length));
    }
    // A stream read in odd pieces, with a skip.
    auto in = files::ByteStream::OpenTextFile(path);
    EXPECT_TRUE(in->IsDevice());
    std::string all = in->Read(7);
    all += in->Read(5000);
    in->Skip(3);
    all += bytes.substr(5007, 3);  // skipped
    all += in->Read(n);
    EXPECT_TRUE(all == bytes);
    EXPECT_TRUE(in->AtEndOfStream());
    EXPECT_EQ(in->NextData(10), 10);
    EXPECT_EQ(in->NextHole(10), n);
}

TEST_F(PretendedDevice, AReadErrorInTheMiddleIsReported) {
    files::DataFile file;
    file.OpenForReading(path);
    std::string got(100, '\0');
    const files::faults::Scoped fault(files::faults::Call::Read, 1, files::faults::Cause::IoError);
    try {
        file.ReadAt(kBlock + 10, got.data(), 100);
        ADD_FAILURE() << "no error";
    } catch (const files::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
}

TEST(LoopDevice, ReadsAsTheImageItShows) {
    TempDir tmp;
    const std::string bytes = patternBytes(2 << 20);
    const LoopDevice loop(writeFile(tmp.file("image"), bytes));
    if (loop.path().empty()) GTEST_SKIP() << loop.why();
    const std::string& device = loop.path();
    EXPECT_EQ(files::FileLengthOf(device), static_cast<std::int64_t>(bytes.size()));
    const auto id = files::IdentityOf(device);
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->isDevice);
    EXPECT_EQ(id->inode, 0u);
    EXPECT_EQ(id->size, static_cast<std::int64_t>(bytes.size()));
    files::DataFile file;
    file.OpenForReading(device);
    std::string got(300, '\0');
    ASSERT_EQ(file.ReadAt(bytes.size() - 100, got.data(), 300), 100);
    EXPECT_EQ(got.substr(0, 100), bytes.substr(bytes.size() - 100));
    auto in = files::ByteStream::OpenTextFile(device);
    EXPECT_TRUE(in->Read(bytes.size() + 1) == bytes);
}

}  // namespace
}  // namespace vt::test
