// Insert of the Buffer through the main window, headless, on real files.

#include <filesystem>

#include "core/transfer/transfer_support.h"
#include "files/file_identity.h"
#include "transfer/byte_range.h"

namespace vt::test {
namespace {

using transfer::kTransferBlock;
using Steps = std::vector<std::pair<std::string, std::string>>;

// The expected file: buffer put in front of the byte at offset at. An at equal to the length
// appends, as ams on the last byte and app need; a larger one makes std::string::insert throw.
std::string insertModel(const std::string& bytes, std::int64_t at, const std::string& buffer) {
    std::string s = bytes;
    s.insert(static_cast<std::size_t>(at), buffer);
    return s;
}

// Adds to the Transfer fixture a view of its recorded captions. The tests run an Insert through
// the main form, then compare the disk, the prompts and the editor's state with what the Insert
// should have left.
struct Insert : Transfer {
    /// The steps the Insert announced in its captions.
    Steps insertSteps() const {
        Steps s;
        // The match is anchored at index 0 and includes ", Step", so the bare "Insert Buffer"
        // caption that comes first is left out.
        for (const auto& step : steps)
            if (step.first.rfind("Insert Buffer, Step", 0) == 0) s.push_back(step);
        return s;
    }
};

TEST_F(Insert, TheThreeModesAtTheEdgesOfTheFile) {
    const std::int64_t n = 1000;
    const std::string buffer = "BUFFER";
    // at is where the Buffer must land: markStart for bms, markStart + 1 for ams, the length for
    // app whatever the mark.
    struct Mode {
        const char* name;
        std::function<void()> press;
        std::int64_t markStart, at;
        Steps steps;
    };
    // A step with nothing to copy is not announced, and the rest are renumbered: bms at 0 has no
    // bytes before the mark, and ams at byte 999 none after it, so each shows two steps of two.
    const Mode modes[] = {
        {"bms at 0",
         [this] { f().Paste.fireClick(); },
         0,
         0,
         {{"Insert Buffer, Step  1 of  2", "Copying Buffer to BEFORE MarkStart"},
          {"Insert Buffer, Step  2 of  2", "Copying from MarkStart to end of file"}}},
        {"bms at 10",
         [this] { f().menupasteBMS.choose(); },
         10,
         10,
         {{"Insert Buffer, Step  1 of  3", "Copying from  0 to MarkStart-1"},
          {"Insert Buffer, Step  2 of  3", "Copying Buffer to BEFORE MarkStart"},
          {"Insert Buffer, Step  3 of  3", "Copying from MarkStart to end of file"}}},
        {"ams at 10",
         [this] { f().menupasteAMS.choose(); },
         10,
         11,
         {{"Insert Buffer, Step  1 of  3", "Copying from  0 to MArkStart"},
          {"Insert Buffer, Step  2 of  3", "Copying Buffer to AFTER MarkStart"},
          {"Insert Buffer, Step  3 of  3", "Copying from MarkStart+1 to end of file"}}},
        {"ams at the last byte",
         [this] { f().menupasteAMS.choose(); },
         n - 1,
         n,
         {{"Insert Buffer, Step  1 of  2", "Copying from  0 to MArkStart"},
          {"Insert Buffer, Step  2 of  2", "Copying Buffer to AFTER MarkStart"}}},
        {"app",
         [this] { f().menuappend.choose(); },
         10,
         n,
         {{"Insert Buffer, Step  1 of  2", "Copying from  0 to End Of File"},
          {"Insert Buffer, Step  2 of  2", "Copying Buffer to End Of File"}}},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        open(n);
        st().BufferData = buffer;
        mark(m.markStart, n - 1);
        // A start other than 0, so that the check for 0 below shows the Insert moved the window.
        st().ShowStart = 256;
        // Captions gathered so far go, so that steps.front() is the first one of this press.
        steps.clear();
        m.press();
        const std::string now = insertModel(bytes, m.at, buffer);
        EXPECT_EQ(onDisk(), now);
        EXPECT_EQ(insertSteps(), m.steps);
        EXPECT_EQ(steps.front().first, "Insert Buffer");
        EXPECT_EQ(prompts(), std::vector<std::string>{"Insert Successful"});
        EXPECT_EQ(st().BufferData, buffer);
        EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
        // The longer file is open, shown from 0 with the whole of it as the Chunk.
        EXPECT_EQ(st().FileLength, n + 6);
        EXPECT_EQ(st().ShowStart, 0);
        EXPECT_EQ(st().MarkStart, 0);
        // The last offset, not the length: 1000 + 6 bytes end at 1005.
        EXPECT_EQ(st().MarkEnd, n + 5);
        EXPECT_EQ(f().caption(), f().TitleLine());
        EXPECT_FALSE(pf().visible());
        ui.messages.clear();
    }
}

TEST_F(Insert, AnEmptyBufferRewritesTheFileUnchanged) {
    open(3000);
    mark(100, 200);
    // Taken before the Insert, as equal bytes alone could not tell a rewritten file from one left
    // alone.
    const auto before = files::IdentityOf(path);
    f().Paste.fireClick();
    EXPECT_EQ(onDisk(), bytes);
    EXPECT_FALSE(files::SameFile(*before, *files::IdentityOf(path)));  // a new file took its place
    EXPECT_EQ(prompts(), std::vector<std::string>{"Insert Successful"});
    EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
}

TEST_F(Insert, TwoInsertsInARowAndAnEmptyFile) {
    open(3 * kTransferBlock + 17);
    // kTransferBlock - 2 bytes. Put in at kTransferBlock - 1 they run across a block boundary of
    // the file, ending at 2 * kTransferBlock - 4.
    const std::string buffer = patternBytes(kTransferBlock + 3).substr(5);
    st().BufferData = buffer;
    mark(kTransferBlock - 1, kTransferBlock + 10);
    f().Paste.fireClick();
    // The first Insert reset the marks to the whole file, so the same place is marked again and
    // the second copy lands in front of the first.
    mark(kTransferBlock - 1, kTransferBlock + 10);
    f().Paste.fireClick();
    EXPECT_EQ(onDisk(), insertModel(insertModel(bytes, kTransferBlock - 1, buffer),
                                    kTransferBlock - 1, buffer));
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Insert Successful", "Insert Successful"}));

    // Every mode puts the Buffer at 0 of an empty file.
    for (const char* mode : {"bms", "ams", "app"}) {
        SCOPED_TRACE(mode);
        open(0);
        st().BufferData = "abc";
        ui.messages.clear();
        // No mark is set: with no byte to stand after, ams must put the Buffer at 0 rather than at
        // MarkStart + 1.
        f().Insert(mode);
        EXPECT_EQ(onDisk(), "abc");
        EXPECT_EQ(prompts(), std::vector<std::string>{"Insert Successful"});
        EXPECT_EQ(st().FileLength, 3);
    }
}

TEST_F(Insert, CancelledInsertLeavesEverythingAsItWas) {
    for (const char* label : {"Copying from  0", "Copying Buffer", "Copying from MarkStart"}) {
        SCOPED_TRACE(label);
        open(3 * kTransferBlock);
        st().BufferData = patternBytes(2 * kTransferBlock);
        // Past 0 and short of the end, so that the Insert has all three steps and each label comes
        // up.
        mark(kTransferBlock + 1, kTransferBlock + 7);
        st().ShowStart = 1024;
        const auto identity = files::IdentityOf(path);
        cancelDuring(label);
        f().Paste.fireClick();
        EXPECT_EQ(prompts(), std::vector<std::string>{"Insert aborted"});
        EXPECT_EQ(onDisk(), bytes);
        // The same file, not an equal copy: a cancel at any of the three steps comes before the
        // replace.
        EXPECT_TRUE(files::SameFile(*identity, *files::IdentityOf(path)));
        EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
        EXPECT_EQ(st().MarkStart, kTransferBlock + 1);
        EXPECT_EQ(st().ShowStart, 1024);
        EXPECT_FALSE(pf().Break);
        EXPECT_FALSE(pf().visible());
        ui.messages.clear();
    }
}

TEST_F(Insert, ARefusedReplaceGoesAsideToDotNewInItsOwnWords) {
    open(100);
    st().BufferData = "xyz";
    mark(5, 50);
    {
        // The fault ends with the block, so only the Insert meets the refused rename.
        files::faults::Scoped refuse(files::faults::Call::Rename, 1,
                                     files::faults::Cause::AccessDenied);
        f().Paste.fireClick();
    }
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{"There is a SYSTEM ERROR caused by windows preview!  Your "
                                        "file has been renamed as '" +
                                            path + ".new'\r\nCannot replace file: " + path +
                                            ": permission denied",
                                        "Insert Successful"}));
    EXPECT_EQ(onDisk(), bytes);
    EXPECT_EQ(readFile(path + ".new"), insertModel(bytes, 5, "xyz"));
    EXPECT_EQ(st().FileName, path + ".new");
}

TEST_F(Insert, AResultLongerThanTheEditorOpensIsRefused) {
    // A sparse file a few bytes short of the largest length costs no disk space.
    path = tmp.file("data.bin");
    writeFile(path, "");
    std::error_code ec;
    // Appending three bytes gives (2^63 - 3) + 3 = 2^63, one more than a signed 64-bit length can
    // hold.
    std::filesystem::resize_file(path, kMaxFileLength - 2, ec);
    if (ec) GTEST_SKIP() << "this file system cannot hold a file of 2^63 - 3 bytes";
    start(path);
    st().BufferData = "abc";
    f().menuappend.choose();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("more than 9.223.372.036.854.775.807 bytes"),
              std::string::npos);
    // Not even the first caption appeared: the length is checked before any step.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(kMaxFileLength - 2));
    EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
}

}  // namespace
}  // namespace vt::test
