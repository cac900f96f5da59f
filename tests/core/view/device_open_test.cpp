// A block device opened in the editor, through the fault seam's pretended device: it
// is shown read-only at its own size, never written (every writer says so, naming
// it), leaves the dialogs' folder where it was, and what reads it works: the grid,
// search, Copy, Save As (an image with holes for its zero blocks) and split, also
// from the command line; a read error or a device that goes away ends with a message.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/batch.h"
#include "app/console_ui.h"
#include "convert/convert.h"
#include "core/files/loop_device.h"
#include "core/splitjoin/splitjoin_support.h"
#include "files/file_identity.h"
#include "forms/typing.h"
#include "search/pattern_notation.h"
#include "transfer/byte_range.h"
#include "transfer/save_range.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
constexpr std::int64_t kMiB = transfer::kTransferBlock;

struct DeviceOpen : SplitJoinFixture {
    // Data, 3 MiB of zeros, data, and 2 MiB of zeros at the end.
    const std::string bytes = seededBytes(kMiB + 512, 3) + std::string(3 * kMiB, '\0') +
                              seededBytes(kMiB - 512, 4) + std::string(2 * kMiB, '\0');
    std::string device;

    DeviceOpen() {
        fs::create_directories(tmp.file("dev"));
        device = writeFile(tmp.file("dev/loop000"), bytes);
        const auto id = files::IdentityOf(device);
        files::faults::PretendDevice(id->device, id->inode, 512);
    }
    ~DeviceOpen() override { files::faults::PretendDevice(0, 0, 0); }

    /// The program started in the test folder with the device on its command line.
    void openDevice() {
        start(device);
        ASSERT_EQ(st().FileName, device);
    }
};

TEST_F(DeviceOpen, IsShownReadOnlyAtItsSizeAndTheDialogsKeepTheirFolder) {
    openDevice();
    EXPECT_EQ(st().FileLength, static_cast<std::int64_t>(bytes.size()));
    EXPECT_TRUE(st().ReadOnly);
    EXPECT_NE(f().TitleLine().find("[read-only]"), std::string::npos) << f().TitleLine();
    EXPECT_NE(st().CurrentDir, tmp.file("dev") + "/");
    EXPECT_EQ(f().tabe.textMatrix(0, 1), convert::Hex2(static_cast<unsigned char>(bytes[0])));

    // A drop and the Open dialog leave the folder too.
    st().CurrentDir = tmp.dir();
    f().Form_OLEDragDrop({device});
    EXPECT_EQ(st().CurrentDir, tmp.dir());
    app->loader.Ftext.setText("dev/loop000");
    app->loader.Fload_Click();
    EXPECT_EQ(st().FileName, device);
    EXPECT_EQ(st().CurrentDir, tmp.dir());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DeviceOpen, EveryWriterIsRefusedNamingTheDevice) {
    openDevice();
    const std::string refused =
        "The device " + device + " is opened read-only: it can be viewed, but not changed.";
    st().BufferData = "xyz";
    st().MarkStart = 10;
    st().MarkEnd = 20;
    f().SelectBytes(10, 2);
    app->replace.FindWhat.setText("00");
    app->replace.ReplaceWith.setText("01");
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &f().edit, &f().Cut, &f().Paste, &f().menuappend, &f().menupasteAMS, &f().menudelete,
             &f().menuinsbytes, &f().menufill, &app->replace.ReplaceOne, &app->replace.ReplaceAll}) {
        SCOPED_TRACE(c->name());
        if (auto* button = dynamic_cast<forms::CommandButton*>(c)) button->fireClick();
        if (auto* item = dynamic_cast<forms::MenuItem*>(c)) item->fireClick();
        EXPECT_EQ(messages(), std::vector<std::string>{refused});
    }
    // The device as a target, with another file open: Save As, a split part, a join
    // destination.
    writeFile(tmp.file("p.000"), "first");
    writeFile(tmp.file("p.001"), "second");
    start(writeFile(tmp.file("other.bin"), "other"));
    st().CurrentDir = tmp.dir();
    EXPECT_NE(transfer::SaveRefusal(*app, device, 5, 0).find(device + ": it is a device"),
              std::string::npos);
    recordSplit(2, "dev/loop000");
    recordJoin("p.000", "dev/loop000");
    const std::vector<std::string> said = messages();
    ASSERT_EQ(said.size(), 2u);
    for (const std::string& m : said) {
        EXPECT_NE(m.find(device), std::string::npos) << m;
        EXPECT_NE(m.find("it is a device, which Vantrope opens read-only"), std::string::npos) << m;
    }
    EXPECT_EQ(readFile(device), bytes);
}

TEST_F(DeviceOpen, SearchCopyAndSaveAsReadIt) {
    openDevice();
    // A pattern past the zeros, in the second megabyte of data.
    const std::int64_t at = 4 * kMiB + 1000;
    typeText(f(), f().Dtext, search::DecNotation(bytes.substr(at, 6)));
    f().Find.fireClick();
    EXPECT_TRUE(messages().empty());
    EXPECT_LE(st().ShowStart, at);
    EXPECT_GT(st().ShowStart + 512, at);
    st().MarkStart = 4 * kMiB + 990;
    st().MarkEnd = 4 * kMiB + 1009;
    f().cop.fireClick();
    EXPECT_EQ(st().BufferData, bytes.substr(4 * kMiB + 990, 20));

    // The image: the same bytes and length; its zero blocks are holes.
    const transfer::SaveResult saved = transfer::SaveRange(*app, tmp.file("image"));
    EXPECT_FALSE(saved.cancelled);
    EXPECT_TRUE(readFile(tmp.file("image")) == bytes);
    struct stat s {};
    ASSERT_EQ(stat(tmp.file("image").c_str(), &s), 0);
    EXPECT_LT(static_cast<std::int64_t>(s.st_blocks) * 512, static_cast<std::int64_t>(bytes.size()) - 3 * kMiB);
    EXPECT_TRUE(messages().empty());
    // The free space asked for is the whole length: a device tells of no holes.
    files::faults::LimitFreeSpace(static_cast<std::int64_t>(bytes.size()) - 1);
    EXPECT_NE(transfer::SaveRefusal(*app, tmp.file("image2"), bytes.size(), 0).find("free disk space"),
              std::string::npos);
}

TEST_F(DeviceOpen, AReadErrorOrAVanishedDeviceEndsTheSaveWithAMessage) {
    openDevice();
    // A read that fails in the middle.
    ui.onDoEvents = [&](int) {
        if (app->progform.Bar.value() > 0 && !files::faults::Fired())
            files::faults::Arm(files::faults::Call::Read, 1, files::faults::Cause::IoError);
    };
    EXPECT_THROW(transfer::SaveRange(*app, tmp.file("image")), files::FileError);
    EXPECT_TRUE(files::faults::Fired());
    files::faults::Disarm();
    EXPECT_FALSE(fs::exists(tmp.file("image")));
    // Shrunk under the program after the first block, as a pulled stick reads.
    ui.onDoEvents = [&](int) {
        if (app->progform.Bar.value() > 0) fs::resize_file(device, kMiB);
    };
    try {
        transfer::SaveRange(*app, tmp.file("image"));
        ADD_FAILURE() << "saved";
    } catch (const files::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot read the device " + device), std::string::npos)
            << e.what();
    }
    ui.onDoEvents = nullptr;
    EXPECT_EQ(namesIn(tmp.dir()), std::vector<std::string>{"dev"});
}

TEST_F(DeviceOpen, TheCommandLineSplitsItIntoTheWorkingFolderAndChecksIt) {
    std::FILE* out = std::tmpfile();
    std::FILE* results = std::tmpfile();
    {
        ConsoleUi console(out, false);
        EXPECT_EQ(RunBatch(*BatchCommandOf({"--split", device, "3M"}), console, results), 0);
        EXPECT_EQ(RunBatch(*BatchCommandOf({"--checksum", device}), console, results), 0);
    }
    std::fclose(out);
    std::fclose(results);
    // The parts of loop000.000 beside the working folder's files, not the device's,
    // numbered by their trailing field.
    const std::vector<std::string> parts = {"loop000.000", "loop000.001", "loop000.002"};
    for (std::size_t k = 0; k < parts.size(); ++k)
        EXPECT_TRUE(readFile(tmp.file(parts[k])) == bytes.substr(k * 3 * kMiB, 3 * kMiB)) << parts[k];
    EXPECT_EQ(runTool({"sha256sum", "-c", "--quiet", "loop000.000.sha256"}), 0);
}

TEST_F(SplitJoinFixture, ARealLoopDeviceOpensReadOnlyAndChecksumsAsItsImage) {
    const std::string bytes = seededBytes(3 * kMiB, 9);
    const std::string image = writeFile(tmp.file("image"), bytes);
    const LoopDevice loop(image);
    if (loop.path().empty()) GTEST_SKIP() << loop.why();
    start(loop.path());
    EXPECT_EQ(st().FileName, loop.path());
    EXPECT_EQ(st().FileLength, static_cast<std::int64_t>(bytes.size()));
    EXPECT_TRUE(st().ReadOnly);
    EXPECT_NE(st().CurrentDir, "/dev/");
    f().edit.fireClick();
    EXPECT_EQ(messages(), std::vector<std::string>{"The device " + loop.path() +
                                                   " is opened read-only: it can be viewed, but not changed."});
    app->checksums.ShowChecksums();
    app->checksums.FileRange.setValue(true);
    app->checksums.Compute.fireClick();
    runTool({"sha256sum", image}, tmp.file("sum"));
    EXPECT_EQ(app->checksums.Sha256.text(), readFile(tmp.file("sum")).substr(0, 64));
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace vt::test
