// Files past every 32-bit boundary, held sparse: bytes planted at 2^31 - 1, 2^31,
// 2^32 - 1, 2^32, 2^32 + 1 and near the end of a 5 GiB and a 4 TiB file, reached
// through the real handlers, and copies that keep the holes.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>

#include "convert/convert.h"
#include "core/test_support.h"
#include "files/fault_injection.h"
#include "files/file_error.h"
#include "forms/keys.h"
#include "forms/typing.h"
#include "transfer/save_range.h"

namespace vt::test {
namespace {

using forms::vbKeyReturn;

constexpr std::int64_t k2G = std::int64_t{1} << 31, k4G = std::int64_t{1} << 32;
constexpr std::int64_t k5G = std::int64_t{5} << 30, k4T = std::int64_t{4} << 40;

/// The bytes planted in a file of length: "AB" across 2^31 and 2^32, an "A" after
/// them, and "AB" three bytes before the end.
std::map<std::int64_t, char> plantsFor(std::int64_t length) {
    return {{k2G - 1, 'A'}, {k2G, 'B'},          {k4G - 1, 'A'},         {k4G, 'B'},
            {k4G + 1, 'A'}, {length - 3, 'A'}, {length - 2, 'B'}};
}

/// Bytes of disk the file takes.
std::int64_t blocksOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return static_cast<std::int64_t>(st.st_blocks) * 512;
}

/// The byte at offset of the file at path.
char byteAt(const std::string& path, std::int64_t offset) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    return static_cast<char>(in.get());
}

struct LargeFiles : AppFixture {
    std::string path;
    std::int64_t length = 0;

    /// A sparse file of n bytes with plantsFor(n); false where the file system cannot
    /// hold one.
    bool make(std::int64_t n, const std::string& name = "huge.img") {
        path = tmp.file(name);
        length = n;
        writeFile(path, "");
        std::error_code ec;
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(n), ec);
        if (ec) return false;
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        for (const auto& [at, c] : plantsFor(n)) {
            out.seekp(at);
            out.put(c);
        }
        return static_cast<bool>(out.flush());
    }
    void typeEnter(forms::TextBox& box, const std::string& text) {
        box.setText("");
        forms::typeText(f(), box, text);
        forms::pressKey(f(), box, vbKeyReturn);
    }
    /// The grid's text for the byte at offset, which the Show Window must show.
    std::string cellOf(std::int64_t offset) {
        const std::int64_t rel = offset - st().ShowStart;
        EXPECT_TRUE(rel >= 0 && rel < 512) << offset;
        return f().tabe.textMatrix(static_cast<int>(rel / 16), static_cast<int>(rel % 16 + 1));
    }
};

#define MAKE_OR_SKIP(n)                                                                         \
    if (!make(n))                                                                               \
    GTEST_SKIP() << "this file system cannot hold a sparse file of " << (n) << " bytes"

TEST_F(LargeFiles, EveryBoxTheGridAndTheTitleShowExactValues) {
    const struct {
        std::int64_t length;
        const char* title;
        const char* lastOffset;  // the end position box at the last window
        double hexWidth;          // twips of the hexadecimal boxes
    } cases[] = {
        {k5G, "(5 GB)  Bytes = 5.368.709.120 , 140000000 --  Buffer: 0 , 000000000",
         "13FFFFFFF", 1370},
        {k4T, "(4 TB)  Bytes = 4.398.046.511.104 , 40000000000 --  Buffer: 0 , 00000000000",
         "3FFFFFFFFFF", 1610},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        if (!make(c.length)) GTEST_SKIP() << "no sparse file of " << c.length << " bytes here";
        start(path);
        EXPECT_NE(f().caption().find(c.title), std::string::npos) << f().caption();
        EXPECT_DOUBLE_EQ(f().HStart.width(), c.hexWidth);
        EXPECT_DOUBLE_EQ(f().MHSize.width(), c.hexWidth);
        // The window keeps within 1366 pixels at 15 twips a pixel.
        EXPECT_LE(f().width(), 1366 * 15);
        const int digits = convert::OffsetDigits(c.length);

        typeEnter(f().HStart, "7FFFFFFF");  // hexadecimal, across 2^31
        EXPECT_EQ(st().ShowStart, k2G - 1);
        EXPECT_EQ(f().tabe.textMatrix(0, 0), convert::HexOffset(k2G - 1, digits));
        EXPECT_EQ(cellOf(k2G - 1) + cellOf(k2G), "4142");
        typeEnter(f().HStart, "100000001");  // hexadecimal, past 2^32
        EXPECT_EQ(st().ShowStart, k4G + 1);
        EXPECT_EQ(f().HStart.text(), convert::HexOffset(k4G + 1, digits));
        EXPECT_EQ(cellOf(k4G + 1), "41");
        typeEnter(f().Dstart, "4.294.967.295");  // decimal, across 2^32
        EXPECT_EQ(st().ShowStart, k4G - 1);
        EXPECT_EQ(cellOf(k4G - 1) + cellOf(k4G) + cellOf(k4G + 1), "414241");
        EXPECT_EQ(f().HStart.text(), convert::HexOffset(k4G - 1, digits));
        typeEnter(f().HEnd, "100000001");
        EXPECT_EQ(st().ShowStart, k4G + 1 - 511);
        EXPECT_EQ(f().Dend.text(), "4.294.967.297");
        typeEnter(f().Dend, "99999999999999999999");  // past 2^63 - 1: past the file
        EXPECT_EQ(st().ShowStart, c.length - 512);
        EXPECT_EQ(f().HEnd.text(), c.lastOffset);

        // The keyboard steps a row across 2^32.
        st().ShowStart = k4G - 16;
        f().RefreshShowWindow();
        int key = forms::vbKeyDown;
        f().dispatchKeyDown(&f().Dstart, key, 0);
        f().dispatchKeyUp(&f().Dstart, key, 0);
        EXPECT_EQ(st().ShowStart, k4G);
        EXPECT_EQ(cellOf(k4G), "42");

        // The marks, typed exactly, and Goto End.
        typeEnter(f().mdstart, "4.294.967.296");
        EXPECT_EQ(st().MarkStart, k4G);
        typeEnter(f().MHEnd, convert::HexOffset(c.length - 2, 8));
        EXPECT_EQ(st().MarkEnd, c.length - 2);
        EXPECT_EQ(f().Mdsize.text(), convert::DottedNumber(c.length - 1 - k4G));
        f().Gend.fireClick();
        EXPECT_EQ(st().ShowStart, c.length - 2 - 511);
        EXPECT_EQ(cellOf(c.length - 3) + cellOf(c.length - 2), "4142");
    }
}

TEST_F(LargeFiles, SearchFindsHitsAcrossTheBoundariesInOrder) {
    for (const std::int64_t n : {k5G, k4T}) {
        SCOPED_TRACE(n);
        if (!make(n)) GTEST_SKIP() << "no sparse file of " << n << " bytes here";
        start(path);
        forms::typeText(f(), f().Atext, "AB");
        std::vector<std::int64_t> shown;
        for (int i = 0; i < 4; ++i) {
            ui.messages.clear();
            f().Find.fireClick();
            if (!ui.messages.empty()) break;  // the end of the file
            shown.push_back(st().ShowStart);
        }
        // Each hit starts the window, the last one the last full window.
        EXPECT_EQ(shown, (std::vector<std::int64_t>{k2G - 1, k4G - 1, n - 512}));
        EXPECT_EQ(cellOf(n - 3), "41");
    }
}

TEST_F(LargeFiles, CutInsertAndSaveChunkKeepTheBytesAndTheHoles) {
    MAKE_OR_SKIP(k5G);
    start(path);
    const std::int64_t sourceBlocks = blocksOf(path);
    const auto sparse = [&](const std::string& p) {
        // About as many blocks as the source: a block or two per data run more.
        EXPECT_LE(blocksOf(p), sourceBlocks + 8 * 4096) << p;
    };

    // Cut "BA" from 2^32: the bytes after it move down by two.
    st().MarkStart = k4G;
    st().MarkEnd = k4G + 1;
    f().Cut.fireClick();
    EXPECT_EQ(st().BufferData, "BA");
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(k5G - 2));
    EXPECT_EQ(byteAt(path, k4G - 1), 'A');
    EXPECT_EQ(byteAt(path, k4G), '\0');
    EXPECT_EQ(byteAt(path, k5G - 5), 'A');
    sparse(path);

    // Insert it back before 2^32: the file is as it was.
    st().MarkStart = k4G;
    st().MarkEnd = k4G + 10;
    f().Paste.fireClick();
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(k5G));
    for (const auto& [at, c] : plantsFor(k5G)) EXPECT_EQ(byteAt(path, at), c) << at;
    sparse(path);

    // Save Chunk from 2^31 - 1 to 2^32 + 1: more than 2 GiB, two runs of data.
    const std::string chunk = tmp.file("chunk.bin");
    transfer::SaveRange(*app, chunk, k2G - 1, k4G + 1);
    EXPECT_EQ(std::filesystem::file_size(chunk), static_cast<std::uintmax_t>(k2G + 3));
    EXPECT_EQ(byteAt(chunk, 0), 'A');
    EXPECT_EQ(byteAt(chunk, 1), 'B');
    EXPECT_EQ(byteAt(chunk, k2G), 'A');
    EXPECT_EQ(byteAt(chunk, k2G + 2), 'A');
    EXPECT_LE(blocksOf(chunk), 8 * 4096);
}

// A file that ends in a hole: the copies skip it, and must still end where it ends.
TEST_F(LargeFiles, ACopyThatEndsInAHoleKeepsItsLength) {
    constexpr std::int64_t kMiB = 1 << 20, n = 8 * kMiB;
    path = tmp.file("tail.img");
    writeFile(path, std::string(4096, 'D'));
    std::filesystem::resize_file(path, n);  // data, then a hole to the end
    start(path);

    const std::string chunk = tmp.file("chunk.bin");
    transfer::SaveRange(*app, chunk, 100, n - 1);
    EXPECT_EQ(std::filesystem::file_size(chunk), static_cast<std::uintmax_t>(n - 100));
    EXPECT_EQ(byteAt(chunk, 0), 'D');
    EXPECT_EQ(byteAt(chunk, n - 101), '\0');

    st().MarkStart = 10;
    st().MarkEnd = 19;
    f().Cut.fireClick();
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(n - 10));
    EXPECT_EQ(st().FileLength, n - 10);
    EXPECT_EQ(byteAt(path, 4095 - 10), 'D');
    EXPECT_LE(blocksOf(path), 8 * 4096);  // the hole stayed a hole
}

// Copy and Save Chunk reach their start in one seek: 16 bytes at the end of the
// largest file there can be cost what 16 bytes at its start cost, not 2^43 steps
// (a run past a thousand yields is cancelled, and fails).
TEST_F(LargeFiles, CopyAndSaveChunkAtTheLargestOffsetsSeekThereDirectly) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Few disks hold a file this long; a memory-backed one usually does.
    struct Removed {
        std::string dir;
        ~Removed() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    };
    std::optional<Removed> memory;
    if (!make(kMax)) {
        if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no file of 2^63 - 1 bytes";
        std::string pattern = "/dev/shm/vantrope-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) GTEST_SKIP() << "no folder in /dev/shm";
        memory.emplace().dir = pattern;
        path = pattern + "/huge.img";
        writeFile(path, "");
        std::error_code ec;
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(kMax), ec);
        if (ec) GTEST_SKIP() << "no file of 2^63 - 1 bytes here or in /dev/shm: " << ec.message();
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(kMax - 3);
        out.write("AB", 2);
        ASSERT_TRUE(out.flush());
    }
    start(path);
    ASSERT_EQ(st().FileLength, kMax);
    int yields = 0;
    ui.onDoEvents = [&](int) {
        if (++yields > 1000) app->progform.Break = true;
    };
    const std::string tail = std::string(13, '\0') + "AB" + std::string(1, '\0');
    st().MarkStart = kMax - 16;
    st().MarkEnd = kMax - 1;
    f().cop.fireClick();
    EXPECT_TRUE(st().BufferData == tail) << st().BufferData.size();
    EXPECT_LT(yields, 20);

    yields = 0;
    const std::string chunk = tmp.file("chunk.bin");
    transfer::SaveRange(*app, chunk, kMax - 16, kMax - 1);
    EXPECT_TRUE(readFile(chunk) == tail);
    EXPECT_LT(yields, 20);
}

TEST_F(LargeFiles, SplitPartsPast2GiBAndAJoinPast4GiBKeepTheBytesAndTheHoles) {
    MAKE_OR_SKIP(k5G);
    start(path);
    const auto confirm = [&] {
        app->dialog.OKButton_Click();
        for (int i = 0; i < 3; ++i) f().Timer1.tick();
    };
    constexpr std::int64_t kPart = std::int64_t{3} << 30;
    app->divide.CHsize = kPart;
    app->showSplitTarget();
    app->fsel.Ftext.setText("part.000");
    app->fsel.ActionB_Click();
    confirm();
    ASSERT_EQ(ui.messages.back().prompt, "Split successfully completed");
    const std::string first = tmp.file("part.000"), second = tmp.file("part.001");
    EXPECT_EQ(std::filesystem::file_size(first), static_cast<std::uintmax_t>(kPart));
    EXPECT_EQ(std::filesystem::file_size(second), static_cast<std::uintmax_t>(k5G - kPart));
    EXPECT_EQ(byteAt(first, k2G), 'B');
    EXPECT_EQ(byteAt(second, k5G - kPart - 3), 'A');
    EXPECT_LE(blocksOf(first) + blocksOf(second), blocksOf(path) + 8 * 4096);

    app->divide.Join.fireClick();
    app->fjoin.Ftext.setText("\"part.000\" \"part.001\"");
    app->fjoin.Dest.setText("joined.img");
    app->fjoin.ActionB_Click();
    confirm();
    ASSERT_EQ(ui.messages.back().prompt.rfind("Join successful", 0), 0u);
    const std::string joined = tmp.file("joined.img");
    EXPECT_EQ(std::filesystem::file_size(joined), static_cast<std::uintmax_t>(k5G));
    for (const auto& [at, c] : plantsFor(k5G)) EXPECT_EQ(byteAt(joined, at), c) << at;
    EXPECT_LE(blocksOf(joined), blocksOf(path) + 8 * 4096);
    EXPECT_EQ(st().FileName, joined);  // the editor opened the joined file
}

TEST_F(LargeFiles, TheFreeSpaceCheckCountsTheDataACopyWrites) {
    MAKE_OR_SKIP(k5G);
    start(path);
    // Far less room than the length, enough for the data: the save goes ahead.
    files::faults::LimitFreeSpace(1 << 20);
    const std::string copy = tmp.file("copy.img");
    transfer::SaveRange(*app, copy, std::nullopt, std::nullopt);
    EXPECT_EQ(std::filesystem::file_size(copy), static_cast<std::uintmax_t>(k5G));
    // Less room than the data: refused, naming the bytes of data.
    files::faults::LimitFreeSpace(2);
    try {
        transfer::SaveRange(*app, tmp.file("other.img"), k4G - 1, k4G + 1);
        ADD_FAILURE() << "not refused";
    } catch (const files::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(": 3 bytes are needed, 2 are free"),
                  std::string::npos)
            << e.what();
    }
    files::faults::LimitFreeSpace(-1);
}

}  // namespace
}  // namespace vt::test
