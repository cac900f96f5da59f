// Delete, Insert Bytes and Fill at the selection, their windows and their undo, on
// real files of a headless App: against a byte vector, at the edges of the file,
// across 2^32 in a sparse file, under Cancel, and killed half way.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/cursor/cursor_support.h"
#include "core/kill_points.h"
#include "core/own_process.h"
#include "transfer/byte_range.h"

namespace vt::test {
namespace {

using transfer::kTransferBlock;

struct ByteEdits : CursorFixture {
    // Undo and redo go through the menu items, so the tests cover the same path as a user's
    // choice.
    void undo() { f().menuundo.choose(); }
    void redo() { f().menuredo.choose(); }
    // The view state an edit may move, as one value: window start, both marks, selection start and
    // length. Tests compare it whole before and after.
    std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t> place() {
        return {st().ShowStart, st().MarkStart, st().MarkEnd, st().SelStart, st().SelLength};
    }
};

// Space allocated on disk, not the file's length: st_blocks counts units of 512 bytes, and a hole
// adds nothing. If stat fails, the zeroed struct makes the result 0.
std::int64_t blocksOf(const std::string& path) {
    struct stat s {};
    stat(path.c_str(), &s);
    return static_cast<std::int64_t>(s.st_blocks) * 512;
}

// Repeats the pattern and cuts the last copy at n bytes: "AB" for 5 gives "ABABA". The pattern
// must not be empty when n is above 0, or the loop never ends.
std::string repeated(const std::string& pattern, std::int64_t n) {
    std::string s;
    while (static_cast<std::int64_t>(s.size()) < n) s += pattern;
    s.resize(static_cast<std::size_t>(n));
    return s;
}

// One byte at the start, at the end and inside; undo and redo put the file, the Show
// Window, the marks and the selection back each time.
TEST_F(ByteEdits, DeleteOfOneByteAtTheEdgesGoesBackAndComesAgainToTheByte) {
    const std::string original = patternBytes(5000);
    const struct {
        std::int64_t at;
        const char* caption;
    } cases[] = {{0, "Delete of 1 byte at 0"},
                 {4999, "Delete of 1 byte at 4.999"},
                 {100, "Delete of 1 byte at 100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        open(original);
        // 4488 is 5000 - 512, the last full window of the file. With one byte less the last start
        // is 4999 - 512 = 4487, which the check after the delete expects.
        st().ShowStart = 4488;
        // Mark End sits on the last byte, offset 4999. After the delete the last offset is 4998,
        // so this mark cannot stay whichever byte goes.
        mark(10, 4999);
        f().RefreshShowWindow();
        select(c.at, 1);
        // A marker in the buffer shows that Delete, unlike a cut, leaves the buffer's content
        // alone.
        st().BufferData = "kept";
        const auto before = place();
        ui.messages.clear();
        f().menudelete.choose();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(st().BufferData, "kept");
        // Both offsets given to cutModel are inclusive, so the same value twice removes one byte.
        EXPECT_EQ(onDisk(), cutModel(original, c.at, c.at));
        EXPECT_EQ(f().menuundo.caption(), std::string("Undo ") + c.caption);
        // The window is bounded by the new length; Mark End no longer fits: whole file.
        const auto after = place();
        EXPECT_EQ(after, std::make_tuple(4487, 0, 4998, 0, 0));
        undo();
        EXPECT_EQ(onDisk(), original);
        EXPECT_EQ(place(), before);
        EXPECT_EQ(f().menuredo.caption(), std::string("Redo ") + c.caption);
        redo();
        EXPECT_EQ(onDisk(), cutModel(original, c.at, c.at));
        EXPECT_EQ(place(), after);
        EXPECT_TRUE(ui.messages.empty());
    }
}

// A fixed-seed run of Deletes, Inserts and Fills (small ones in place, larger ones
// through the rewrite) against a byte vector; then every step undone back to the
// original file and redone to the end, each state checked on disk.
TEST_F(ByteEdits, DeleteInsertBytesAndFillFollowAModelAndUndoAndRedoWalkItBack) {
    std::mt19937 random(28);
    // Gives 0 to n - 1. n must be from 1 to 2^32 - 1, because the cast would otherwise wrap it or
    // leave a division by zero.
    auto below = [&](std::int64_t n) {
        return static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(n));
    };
    std::string model = patternBytes(6000);
    open(model);
    // states[0] is the original file and states[k] the file after k edits, so the walks below can
    // use the step number as index.
    std::vector<std::string> states{model};
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(step);
        const auto length = static_cast<std::int64_t>(model.size());
        const std::int64_t start = below(length);
        std::string pattern;
        for (std::int64_t i = below(4) + 1; i > 0; --i) pattern += static_cast<char>(below(256));
        switch (step % 3) {
            case 0: {
                // start is below length, so at least one byte remains after it and n never reaches
                // past the end of the file.
                const std::int64_t n = 1 + below(std::min<std::int64_t>(700, length - start));
                select(start, n);
                f().DeleteSelection();
                model.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(n));
                EXPECT_EQ(st().SelLength, 0);
                break;
            }
            case 1: {
                const std::int64_t n = 1 + below(3000);
                // Half of them at a selection, half at the Show Window's start.
                std::int64_t at = start;
                // Steps 1, 4, 7 and so on land here, alternately odd and even. The three selected
                // bytes are not replaced: the insert goes in front of them.
                if (step % 2) {
                    select(start, 3);
                } else {
                    select(0, 0);
                    st().ShowStart = start;
                    f().RefreshShowWindow();
                    // Read back after the refresh, which can pull the start back near the end of
                    // the file; the model must insert where the window really begins.
                    at = st().ShowStart;
                }
                f().InsertBytes(n, pattern);
                model.insert(static_cast<std::size_t>(at), repeated(pattern, n));
                // The inserted bytes become the selection, wherever the insert position came from.
                EXPECT_EQ(selection(), std::make_pair(at, n));
                break;
            }
            default: {
                // Every other fill is one on the screen, written in place.
                const bool small = step % 2 != 0;
                const std::int64_t n =
                    1 + below(std::min<std::int64_t>(small ? 200 : 3000, length - start));
                // A small fill has at most 200 bytes and starts in the shown window of 512. For
                // the others the window stays at 0, so most of them reach outside it.
                st().ShowStart = small ? start : 0;
                f().RefreshShowWindow();
                select(start, n);
                f().FillSelection(pattern);
                model.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(n),
                              repeated(pattern, n));
                EXPECT_EQ(selection(), std::make_pair(start, n));
                break;
            }
        }
        // A fatal check: after a first difference the file and the model would stay apart, and
        // later steps would only repeat the failure.
        ASSERT_EQ(onDisk(), model);
        ASSERT_EQ(st().FileLength, static_cast<std::int64_t>(model.size()));
        states.push_back(model);
    }
    EXPECT_TRUE(ui.messages.empty());
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        undo();
        ASSERT_EQ(onDisk(), states[i - 1]) << "undo to state " << i - 1;
    }
    // Thirty undos used up the history, so each edit made exactly one undo step, whether it was
    // written in place or through a rewrite.
    EXPECT_FALSE(f().menuundo.enabled());
    for (std::size_t i = 1; i < states.size(); ++i) {
        redo();
        ASSERT_EQ(onDisk(), states[i]) << "redo to state " << i;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ByteEdits, ARunOfZerosBecomesAHoleAndTheFreeSpaceCheckCountsOnlyTheData) {
    open(5000);
    select(2500, 1);
    // Room for far less than 8 MiB: zeros go ahead as a hole, ones are refused.
    files::faults::LimitFreeSpace(1 << 20);
    // The length is given explicitly because the literal "\0" would convert to an empty string
    // instead of one zero byte.
    f().InsertBytes(8 * kTransferBlock, std::string(1, '\0'));
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].prompt;
    EXPECT_EQ(onDisk(), bytes.substr(0, 2500) + std::string(8 << 20, '\0') + bytes.substr(2500));
    // The file is now over 8 MiB long but occupies less than 1 MiB, so the zeros were not written
    // as data even though the insert starts at the unaligned offset 2500.
    EXPECT_LT(blocksOf(path), 1 << 20);
    const std::string holed = onDisk();
    // Same count, but a non-zero byte needs real space: 8 MiB against the limit of 1 MiB. The
    // refusal must come without changing the file made by the first insert.
    f().InsertBytes(8 * kTransferBlock, "\x01");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("bytes are needed"), std::string::npos)
        << ui.messages[0].prompt;
    EXPECT_EQ(onDisk(), holed);
    // No unfinished copy may remain beside the data file after the refusal.
    EXPECT_EQ(names(), (std::vector<std::string>{"data.bin"}));
}

TEST_F(ByteEdits, TheWindowsRefuseBadCountsAndPatternsNamingThemAndKeepTheText) {
    open(1000);
    select(300, 2);
    PatternWindow& w = app->insertBytes;
    f().menuinsbytes.choose();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), "Insert Bytes");
    EXPECT_EQ(w.Pattern.text(), "00");
    // A row with a null message checks only that one message appears; its wording is already
    // covered by a row of the same kind.
    const struct {
        const char *count, *pattern, *message;
    } refused[] = {
        {"0", "00",
         "The count is not a number of bytes. Type it in decimal (1000) or in hex "
         "after 0x (0x3E8), from 1 to 9.223.372.036.854.774.807."},
        {"12x", "00", nullptr},
        {"4", "AB C",
         "The fill pattern holds \"C\", which is not a byte in hex. Type the bytes "
         "as two hex digits each, separated by spaces (00, or DE AD BE EF)."},
        {"4", "A?", nullptr},
        {"4", "  ",
         "The fill pattern is empty. Type the bytes as two hex digits each, "
         "separated by spaces (00, or DE AD BE EF)."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.pattern);
        w.Count.setText(r.count);
        w.Pattern.setText(r.pattern);
        ui.messages.clear();
        w.OKButton.fireClick();
        ASSERT_EQ(ui.messages.size(), 1u);
        if (r.message) {
            EXPECT_EQ(ui.messages[0].prompt, r.message);
        }
        // After a refusal the window stays open with the typed text, so it can be corrected, and
        // the file is untouched.
        EXPECT_TRUE(w.visible());
        EXPECT_EQ(w.Pattern.text(), r.pattern);
        EXPECT_EQ(onDisk(), bytes);
    }
    // Five bytes from a two-byte pattern: DE AD twice, then DE alone, as the last repetition is
    // cut. This also shows that a hex count and lower-case digits are taken.
    w.Count.setText("0x5");
    w.Pattern.setText("de ad");
    ui.messages.clear();
    w.OKButton.fireClick();
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(onDisk(), bytes.substr(0, 300) + "\xDE\xAD\xDE\xAD\xDE" + bytes.substr(300));
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{300}, std::int64_t{5}));

    // Fill: no count; the pattern repeats over the selection.
    f().menufill.choose();
    PatternWindow& fill = app->fillSelection;
    ASSERT_TRUE(fill.visible());
    EXPECT_EQ(fill.caption(), "Fill Selection");
    EXPECT_FALSE(fill.Count.visible());
    fill.Pattern.setText("01 02");
    fill.OKButton.fireClick();
    // The fill works on the five bytes the insert left selected, 300 to 304. Seven bytes are read
    // to include one neighbour on each side: the old byte 299, and the old byte 300, which now
    // sits at 305.
    EXPECT_EQ(onDisk().substr(299, 7),
              bytes.substr(299, 1) + "\x01\x02\x01\x02\x01" + bytes.substr(300, 1));
    EXPECT_EQ(f().menuundo.caption(), "Undo Fill of 5 bytes at 300");
}

TEST_F(ByteEdits, WithoutASelectionDeleteAndFillSayWhatToDo) {
    open(1000);
    for (forms::MenuItem* item : {&f().menudelete, &f().menufill}) {
        ui.messages.clear();
        item->choose();
        ASSERT_EQ(ui.messages.size(), 1u) << item->name();
        // rfind from position 0 can match only at the start, so this tests the beginning of the
        // message and leaves its ending free.
        EXPECT_EQ(ui.messages[0].prompt.rfind("No bytes are selected.", 0), 0u);
    }
    EXPECT_FALSE(app->fillSelection.visible());
    EXPECT_EQ(onDisk(), bytes);
}

TEST_F(ByteEdits, CancelLeavesTheFileTheSelectionAndTheHistoryAsTheyWere) {
    open(4 * kTransferBlock);
    for (const char* label : {"Copying the bytes from", "Filling", "Inserting"}) {
        SCOPED_TRACE(label);
        // The range starts in the middle of a block and is a block and 7 bytes long, so it crosses
        // block borders and ends off any of them.
        select(kTransferBlock / 2, kTransferBlock + 7);
        cancelDuring(label);
        ui.messages.clear();
        // Each label is the progress text of one operation, and only the operation that belongs to
        // the label runs in this round.
        if (std::string(label) == "Copying the bytes from") f().DeleteSelection();
        if (std::string(label) == "Filling") f().FillSelection("AB");
        if (std::string(label) == "Inserting") f().InsertBytes(3 * kTransferBlock, "CD");
        ASSERT_EQ(ui.messages.size(), 1u);
        // " aborted" has 8 characters, so finding it at size - 8 means the message ends with it.
        EXPECT_EQ(ui.messages[0].prompt.find(" aborted"), ui.messages[0].prompt.size() - 8);
        EXPECT_EQ(onDisk(), bytes);
        EXPECT_EQ(selection(), std::make_pair(kTransferBlock / 2, kTransferBlock + 7));
        // A cancelled edit leaves no undo step. As no round adds one, the same check holds for all
        // three.
        EXPECT_FALSE(f().menuundo.enabled());
        EXPECT_EQ(names(), (std::vector<std::string>{"data.bin"}));
    }
}

TEST_F(ByteEdits, AReadOnlyFileIsRefusedWithAMessage) {
    // Others may pass through the folder but not list it, which another user needs to reach the
    // file below it.
    std::filesystem::permissions(tmp.dir(), std::filesystem::perms(0711));
    const std::string folder = tmp.file("ro");
    std::filesystem::create_directory(folder);
    bytes = patternBytes(2000);
    path = writeFile(folder + "/data.bin", bytes);
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    // Root can write to a file with mode 0444, so the refusal can only be seen with ordinary user
    // rights.
    RunAsUser(folder, [&] {
        start(path);
        ASSERT_TRUE(st().ReadOnly);
        select(10, 5);
        for (forms::MenuItem* item : {&f().menudelete, &f().menuinsbytes, &f().menufill}) {
            ui.messages.clear();
            item->choose();
            ASSERT_EQ(ui.messages.size(), 1u) << item->name();
            EXPECT_NE(ui.messages[0].prompt.find("read-only"), std::string::npos);
        }
        EXPECT_FALSE(app->insertBytes.visible());
        ui.messages.clear();
        // Called directly, past the menu item, the fill must still refuse by itself.
        f().FillSelection("00");
        EXPECT_EQ(ui.messages.size(), 1u);
    });
    EXPECT_EQ(onDisk(), bytes);
}

// A sparse file of 5 GiB with "AB" planted at 2^32 - 1: the byte at 2^32 deleted,
// undone and redone; the holes stay holes.
TEST_F(ByteEdits, DeleteAcross2To32InASparseFileAndBackKeepsEveryByteAndTheHoles) {
    // The operands are widened before the shift; shifting a 32-bit int by 32 would be undefined.
    constexpr std::int64_t k4G = std::int64_t{1} << 32, k5G = std::int64_t{5} << 30;
    path = tmp.file("huge.img");
    writeFile(path, "");
    std::error_code ec;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(k5G), ec);
    if (ec) GTEST_SKIP() << "no sparse file of 5 GiB here";
    // Opens the file anew on each call, so it reads what the path names now, even after an edit
    // has replaced the file.
    auto byteAt = [&](std::int64_t at) {
        std::ifstream in(path, std::ios::binary);
        in.seekg(at);
        return static_cast<char>(in.get());
    };
    {
        // Opening for both in and out keeps the existing content; out alone would truncate the
        // file and lose its 5 GiB length.
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(k4G - 1);
        // A lands on 2^32 - 1, B on 2^32 and C just after it, so deleting B joins bytes from both
        // sides of the 32-bit limit.
        out.write("ABC", 3);
        out.seekp(k5G - 1);
        out.put('Z');
    }
    // Taken after the planting, so it is the space of the few written bytes and the base for the
    // later hole checks.
    const std::int64_t blocks = blocksOf(path);
    start(path);
    st().ShowStart = k4G - 16;
    f().RefreshShowWindow();
    // With the window starting 16 bytes earlier, the byte at 2^32 is the first cell of the second
    // row.
    click(k4G);
    ASSERT_EQ(selection(), std::make_pair(k4G, std::int64_t{1}));
    f().menudelete.choose();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].prompt;
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(k5G - 1));
    // C has moved down to 2^32 and a zero from the hole follows it. The explicit length 3 keeps
    // that zero in the expected string.
    EXPECT_EQ(std::string({byteAt(k4G - 1), byteAt(k4G), byteAt(k4G + 1)}), std::string("AC\0", 3));
    EXPECT_EQ(byteAt(k5G - 2), 'Z');
    // Data moved by one byte can touch more disk blocks than before, so 32 KiB of extra space is
    // allowed; filling the holes would take gigabytes.
    EXPECT_LE(blocksOf(path), blocks + 8 * 4096);
    EXPECT_EQ(st().ShowStart, k4G - 16);
    EXPECT_EQ(f().menuundo.caption(), "Undo Delete of 1 byte at 4.294.967.296");
    undo();
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(k5G));
    EXPECT_EQ(std::string({byteAt(k4G - 1), byteAt(k4G), byteAt(k4G + 1)}), "ABC");
    EXPECT_EQ(byteAt(k5G - 1), 'Z');
    EXPECT_EQ(selection(), std::make_pair(k4G, std::int64_t{1}));
    redo();
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(k5G - 1));
    EXPECT_EQ(byteAt(k4G), 'C');
    EXPECT_LE(blocksOf(path), blocks + 8 * 4096);
}

// A Delete of more than a block from a file of some tens of MiB, in a child process
// killed at several points (at yields while it copies, and after the last one while
// the new file is flushed, renamed and opened): the file is as it was or complete.
TEST(ByteEditsCrash, AKilledDeleteLeavesTheOldOrTheCompleteNewFile) {
    CacheHome cacheHome;
    TempDir tmp;
    const std::int64_t n = 24 * kTransferBlock;
    const std::string original = patternBytes(n);
    // The selection starts halfway through the file and is 100 bytes longer than a block, so there
    // is much to copy on both sides of the cut.
    const std::int64_t from = n / 2, length = kTransferBlock + 100;
    // The first callback only selects and the second starts the delete. The two file contents
    // passed are the states a kill may leave: the original, and the cut up to the inclusive end
    // from + length - 1.
    KillPoints{tmp,
               tmp.file("data.bin"),
               original,
               [&](App& app) { app.f.SelectBytes(from, length); },
               [](App& app) { app.f.menudelete.choose(); },
               original,
               cutModel(original, from, from + length - 1),
               false,
               true}
        .run();
}

}  // namespace
}  // namespace vt::test
