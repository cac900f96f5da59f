#include "search/stream_search.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "core/test_support.h"
#include "files/file_error.h"

namespace vt::test {
namespace {

using namespace std::string_literals;
using search::kSearchBlock;
using search::StreamSearch;

/// A file, a stream on it and the search state, as the main window holds them.
struct FindInStream : ::testing::Test {
    TempDir tmp;
    // Stands above pf because members are initialized in the order of declaration and pf is built
    // from ui.
    forms::HeadlessUi ui;
    Progform pf{ui};
    StreamSearch search;
    std::unique_ptr<files::ByteStream> stream;
    // The length when open wrote the file. It is not read again from the disk, so a test can
    // shrink the file and leave the search expecting the old length.
    std::int64_t total = 0;

    FindInStream() { pf.Show(); }  // as the search does

    void open(const std::string& bytes) {
        writeFile(tmp.file("data"), bytes);
        stream = files::ByteStream::OpenTextFile(tmp.file("data"));
        total = static_cast<std::int64_t>(bytes.size());
    }
    /// 0-based offsets of every hit, one call per hit as Find/Next makes them.
    std::vector<std::int64_t> hits(const std::string& pattern, int comparison = 0) {
        stream = files::ByteStream::OpenTextFile(tmp.file("data"));  // a restart reads from byte 0
        std::vector<std::int64_t> found;
        bool restart = true;
        for (;;) {
            const std::int64_t pos =
                search.FindInStream(*stream, pattern, total, restart, comparison, pf, ui);
            if (pos < 0) return found;
            found.push_back(pos - 1);
            restart = false;
        }
    }
    /// The same hits found backward from the end of the file, as Find Previous finds
    /// them one press at a time: the last first.
    std::vector<std::int64_t> hitsBackward(const search::Pattern& pattern, int comparison = 0) {
        std::vector<std::int64_t> found;
        for (std::int64_t before = total;;) {
            const std::int64_t at =
                search.FindBackward(*stream, pattern, before, total, comparison, pf, ui);
            if (at < 0) break;
            EXPECT_LT(at, before);
            found.insert(found.begin(), at);
            before = at;
        }
        return found;
    }
};

/// size bytes of '.' with pattern written at each offset.
std::string planted(std::int64_t size, const std::string& pattern,
                    std::initializer_list<std::int64_t> at) {
    std::string s(static_cast<std::size_t>(size), '.');
    // The pattern must fit between the offset and the end, or replace makes the string longer than
    // size. Four bytes at 2 * B + 6 just fill a file of 2 * B + 10.
    for (std::int64_t a : at) s.replace(static_cast<std::size_t>(a), pattern.size(), pattern);
    return s;
}

TEST_F(FindInStream, HitsInOrderAcrossTheBlocks) {
    const std::int64_t B = kSearchBlock;
    struct Case {
        const char* what;
        std::string file, pattern;
        std::vector<std::int64_t> want;
    };
    const Case cases[] = {
        {"at offset 0", planted(1000, "WXYZ", {0}), "WXYZ", {0}},
        {"across the first block's end", planted(B + 100, "WXYZ", {B - 2}), "WXYZ", {B - 2}},
        // m - 1 bytes of a pattern of m in the block, the last in the next one.
        {"starting m - 1 bytes before the block's end", planted(B + 100, "WXYZ", {B - 3}),
         "WXYZ",
         {B - 3}},
        {"a longer one starting m - 1 bytes before the second block's end",
         planted(2 * B + 100, "ABCDEFGHI", {2 * B - 8}),
         "ABCDEFGHI",
         {2 * B - 8}},
        {"ending at the block's end, then the next one",
         planted(2 * B + 10, "WXYZ", {B - 4, B + 7, 2 * B + 6}),
         "WXYZ",
         {B - 4, B + 7, 2 * B + 6}},
        {"two in one block, a third in the next",
         planted(B + 50, "WXYZ", {10, 20, B + 1}),
         "WXYZ",
         {10, 20, B + 1}},
        {"overlapping", "AAAA", "AA", {0, 1, 2}},
        {"beginning with a space", planted(100, " ab", {0}), " ab", {0}},
        {"the whole file", "abc", "abc", {0}},
        {"longer than the file", "abc", "abcd", {}},
        {"the empty file", "", "abc", {}},
        {"a pattern longer than a block",
         planted(3 * B, std::string(B + 5, 'q'), {B - 3}),
         std::string(B + 5, 'q'),
         {B - 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.file);
        EXPECT_EQ(hits(c.pattern), c.want);
        EXPECT_EQ(hitsBackward(c.pattern), c.want);
    }
}

TEST_F(FindInStream, HoldsOneBlockAndTheTailWhateverTheFileSize) {
    // The W is the last byte of the fifth block and XYZ are the three bytes of the sixth, so the
    // hit needs the whole file read.
    open(planted(5 * kSearchBlock + 3, "WXYZ", {5 * kSearchBlock - 1}));
    ui.doEventsCount = 0;
    // Two calls are made here, one for the hit and one that ends the list; the second has no block
    // left to read and must not yield again.
    EXPECT_EQ(hits("WXYZ"), std::vector<std::int64_t>{5 * kSearchBlock - 1});
    // Six blocks read, one yield each; the bar ends full.
    EXPECT_EQ(ui.doEventsCount, 6);
    EXPECT_FLOAT_EQ(pf.Bar.value(), 100.0f);
    EXPECT_LE(search.capacity(), static_cast<std::size_t>(kSearchBlock) + 4096);
}

TEST_F(FindInStream, LetterCaseFoldsOnlyWhenAsked) {
    open("xx ABC \xc9T\xc9 yy");
    // Comparison 0 is exact and 1 folds case. ABC starts at offset 3 and the accented word at 7.
    EXPECT_EQ(hits("abc", 0), std::vector<std::int64_t>{});
    EXPECT_EQ(hits("abc", 1), std::vector<std::int64_t>{3});
    EXPECT_EQ(hits("\xe9t\xe9", 1), std::vector<std::int64_t>{7});
    EXPECT_EQ(hits("a", 1), std::vector<std::int64_t>{3});
    EXPECT_EQ(hits("a", 0), std::vector<std::int64_t>{});
}

TEST_F(FindInStream, AgreesWithAPlainScanOnRandomFiles) {
    std::mt19937 rng(7);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // Few byte values, so short patterns occur often, across block ends too.
        const std::size_t size = kSearchBlock * (1 + round % 3) + rng() % 5000;
        std::string bytes(size, '\0');
        for (char& c : bytes) c = "abAB\x00\xff"[rng() % 6];
        std::string pattern = bytes.substr(kSearchBlock - 3, 2 + round % 3);
        // Plant it across every block end as well.
        for (std::size_t end = kSearchBlock; end + 8 < size; end += kSearchBlock)
            bytes.replace(end - 1, pattern.size(), pattern);
        open(bytes);
        std::vector<std::int64_t> want;
        for (std::size_t i = bytes.find(pattern); i != std::string::npos;
             i = bytes.find(pattern, i + 1))
            want.push_back(static_cast<std::int64_t>(i));
        ASSERT_GT(want.size(), 2u);
        EXPECT_EQ(hits(pattern), want);
        EXPECT_EQ(hitsBackward(pattern), want);
    }
}

TEST_F(FindInStream, BackwardPassesHolesAndFindsHitsAtTheirEdges) {
    // Data islands between holes of a few blocks; hits whose zeros lie in a hole.
    const std::int64_t B = kSearchBlock;
    const std::int64_t size = 12 * B + 77;
    const std::string path = tmp.file("data");
    {
        std::ofstream out(path, std::ios::binary);
        out.seekp(size - 1);
        out.put('\0');
    }
    std::string model(static_cast<std::size_t>(size), '\0');
    auto put = [&](std::int64_t at, const std::string& bytes) {
        std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(at);
        io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        model.replace(static_cast<std::size_t>(at), bytes.size(), bytes);
    };
    put(3, "Q");                 // data, then a hole from the first block's end on
    put(5 * B + 4096 - 1, "Q");  // an island after a hole of several blocks
    put(9 * B, "Q");             // at a block's start, a hole before it
    put(size - 1, "Q");          // the file's last byte
    stream = files::ByteStream::OpenTextFile(path);
    total = size;
    for (const std::string& pattern : {"Q"s, "Q\0\0"s, "\0\0Q"s, "\0Q"s}) {
        SCOPED_TRACE(testing::PrintToString(pattern));
        std::vector<std::int64_t> want;
        for (std::size_t i = model.find(pattern); i != std::string::npos;
             i = model.find(pattern, i + 1))
            want.push_back(static_cast<std::int64_t>(i));
        EXPECT_EQ(hitsBackward(pattern), want);
    }
    // A wildcard beside the zeros: "Q ??" hits before every Q that has a byte after it.
    const search::Pattern wild("Q\0"s, std::string{search::kLiteral, search::kWildcard});
    EXPECT_EQ(hitsBackward(wild), (std::vector<std::int64_t>{3, 5 * B + 4096 - 1, 9 * B}));
}

TEST_F(FindInStream, BackwardStopsOnBreakAndFromAnyPlace) {
    open(planted(4 * kSearchBlock, "WXYZ", {10, 3 * kSearchBlock + 5}));
    EXPECT_EQ(search.FindBackward(*stream, "WXYZ", 3 * kSearchBlock + 5, total, 0, pf, ui), 10);
    EXPECT_EQ(search.FindBackward(*stream, "WXYZ", 3 * kSearchBlock + 6, total, 0, pf, ui),
              3 * kSearchBlock + 5);
    EXPECT_EQ(search.FindBackward(*stream, "WXYZ", 10, total, 0, pf, ui), -1);
    int yields = 0;
    ui.onDoEvents = [&](int) {
        if (++yields == 2) pf.Cancel.fireClick();
    };
    EXPECT_EQ(search.FindBackward(*stream, "WXYZ", 3 * kSearchBlock, total, 0, pf, ui), -1);
    EXPECT_TRUE(pf.Break);
    // Going forward again starts where it is told to.
    pf.Break = false;
    ui.onDoEvents = nullptr;
    stream->MoveTo(11);
    search.StartAt(11);
    EXPECT_EQ(search.FindInStream(*stream, "WXYZ", total, false, 0, pf, ui) - 1,
              3 * kSearchBlock + 5);
}

TEST_F(FindInStream, BreakStopsAfterTheBlockInProgress) {
    open(planted(4 * kSearchBlock, "WXYZ", {3 * kSearchBlock + 5}));
    pf.Break = true;
    // With Break set beforehand nothing may be read, so the stream stays at byte 0 for the restart
    // below.
    EXPECT_EQ(search.FindInStream(*stream, "WXYZ", total, true, 0, pf, ui), -1);
    EXPECT_EQ(stream->Position(), 0);

    pf.Break = false;
    ui.onDoEvents = [&](int n) {
        if (n == 2) pf.Cancel.fireClick();
    };
    search.FindInStream(*stream, "WXYZ", total, true, 0, pf, ui);
    // The hit lies in the fourth block. Ending at two blocks shows that the search stopped at the
    // click and did not read on towards it.
    EXPECT_EQ(stream->Position(), 2 * kSearchBlock);
}

TEST_F(FindInStream, AFileThatShrankIsAnErrorNotAHitOrAMiss) {
    open(planted(3 * kSearchBlock, "WXYZ", {2 * kSearchBlock + 9}));
    // The total still says three blocks, but the data now end 10 bytes into the second, before the
    // place of the hit. A plain miss would hide that the rest was never searched.
    std::filesystem::resize_file(tmp.file("data"), kSearchBlock + 10);
    EXPECT_THROW(search.FindInStream(*stream, "WXYZ", total, true, 0, pf, ui), files::FileError);
    // The place is lost: going on finds nothing until the search restarts.
    EXPECT_EQ(search.FindInStream(*stream, "WXYZ", total, false, 0, pf, ui), -1);
}

}  // namespace
}  // namespace vt::test
