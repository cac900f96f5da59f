/*
 * Exercises ByteStream on real files: what goes in through a created stream has to come back byte
 * for byte, and refusals have to carry the right FileFault. Tests write through one stream and
 * then check with ReadAll or a second stream, so the writer is closed or destroyed before the file
 * is read. Failures go through FaultOf, which turns a thrown FileError into a value to compare.
 */
#include "files/byte_stream.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/files/temp_folder.h"
#include "files/data_file.h"
#include "files/file_error.h"

using vt::files::ByteStream;
using vt::files::FileError;
using vt::files::FileFault;
using vt::testing::ReadAll;
using vt::testing::TempFolder;

namespace {

// Yields 256 + 100 + 6 = 362 bytes. The last NUL is added as a char, because one inside the
// literal would end the string there.
std::string AllBytesAndLineEnds() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    for (int i = 0; i < 50; ++i) bytes += "\r\n";
    return bytes + "\r\r\n\n\x1a" + '\0';
}

// FileFault::None means the action returned normally; an exception of another type passes through
// and fails the test.
FileFault FaultOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
        return e.Fault();
    }
    return FileFault::None;
}

}  // namespace

TEST(ByteStream, EveryByteValueAndLineEndPassesUnchanged) {
    TempFolder dir;
    const std::string data = AllBytesAndLineEnds();
    const std::string path = dir / "bytes.bin";
    {
        auto out = ByteStream::CreateTextFile(path);
        out->Write(data.substr(0, 100));
        out->Write(data.substr(100));
        EXPECT_EQ(out->Position(), static_cast<std::int64_t>(data.size()));
        out->Close();
    }
    EXPECT_EQ(ReadAll(path), data);

    auto in = ByteStream::OpenTextFile(path);
    EXPECT_EQ(in->Read(static_cast<std::int64_t>(data.size())), data);
    EXPECT_TRUE(in->AtEndOfStream());
}

TEST(ByteStream, ReadStopsAtTheEndAndSkipMayPassIt) {
    TempFolder dir;
    auto in = ByteStream::OpenTextFile(dir.Write("ten", "0123456789"));
    EXPECT_EQ(in->Read(0), "");
    EXPECT_EQ(in->Read(3), "012");
    // Three bytes read and two skipped give position 5, which leaves five of the ten for the
    // 16-byte request below.
    in->Skip(2);
    EXPECT_EQ(in->Position(), 5);
    EXPECT_FALSE(in->AtEndOfStream());
    char buf[16] = {};
    EXPECT_EQ(in->ReadInto(buf, 16), 5);
    EXPECT_EQ(std::string(buf, 5), "56789");
    EXPECT_TRUE(in->AtEndOfStream());
    EXPECT_EQ(in->Read(4), "");
    EXPECT_EQ(in->ReadInto(buf, 4), 0);

    auto again = ByteStream::OpenTextFile(dir / "ten");
    // Skipping 100 bytes in a ten-byte file is no error; the next read just returns nothing.
    again->Skip(100);
    EXPECT_TRUE(again->AtEndOfStream());
    EXPECT_EQ(again->Read(1), "");
}

TEST(ByteStream, ReadOfMoreThanOneGrowthStepKeepsEveryByte) {
    TempFolder dir;
    std::string data((16 << 20) + 3, '\0');
    // i * 7 alone repeats every 256 bytes; the i / 251 term shifts the pattern, so a 4096-byte
    // block lost or stored twice shows up.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 251);
    auto out = ByteStream::CreateTextFile(dir / "big");
    out->Write(data);
    out->Close();

    auto in = ByteStream::OpenTextFile(dir / "big");
    const std::string back = in->Read(std::int64_t{1} << 40);  // far more than the file holds
    EXPECT_EQ(back.size(), data.size());
    EXPECT_TRUE(back == data);
}

TEST(ByteStream, CreateTruncatesOrRefusesAnExistingFile) {
    TempFolder dir;
    const std::string path = dir.Write("old", "old content");
    // The temporary stream is destroyed at the end of this statement without Close, so destruction
    // must leave the data in the file. Without truncation the result would be "new content".
    ByteStream::CreateTextFile(path)->Write("new");
    EXPECT_EQ(ReadAll(path), "new");

    EXPECT_EQ(FaultOf([&] { ByteStream::CreateTextFile(path, false); }), FileFault::AlreadyExists);
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(FaultOf([&] { ByteStream::CreateTextFile(dir / "no/such/folder/f"); }),
              FileFault::NotFound);
}

TEST(ByteStream, OpenRefusesMissingFilesAndFoldersWithoutCreatingAnything) {
    TempFolder dir;
    EXPECT_EQ(FaultOf([&] { ByteStream::OpenTextFile(dir / "missing"); }), FileFault::NotFound);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_EQ(FaultOf([&] { ByteStream::OpenTextFile(dir.Path()); }), FileFault::IsDirectory);
}

TEST(ByteStream, CloseIsIdempotentAndUseAfterCloseThrows) {
    TempFolder dir;
    auto out = ByteStream::CreateTextFile(dir / "f");
    out->Write("x");
    out->Flush();
    out->Close();
    out->Close();
    EXPECT_EQ(FaultOf([&] { out->Write("y"); }), FileFault::NotOpen);
    EXPECT_EQ(ReadAll(dir / "f"), "x");

    auto in = ByteStream::OpenTextFile(dir / "f");
    // Checked while the stream is still open, since after Close the fault would be NotOpen.
    EXPECT_EQ(FaultOf([&] { in->Write("y"); }), FileFault::Other);  // a read stream
    in->Close();
    EXPECT_EQ(FaultOf([&] { in->Read(1); }), FileFault::NotOpen);
}

TEST(ByteStream, WriteToAFullDiskThrows) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto out = ByteStream::CreateTextFile("/dev/full");
    // Every write to /dev/full fails with "no space left". Write itself has to throw here, as
    // neither Flush nor Close follows.
    EXPECT_EQ(FaultOf([&] { out->Write(std::string(4096, 'x')); }), FileFault::DiskFull);
}
