// The Replace window through the main window, headless: Replace and Replace All
// against a byte string's replace, their undo and redo, Cancel, faults and kills.

#include <sys/stat.h>

#include <fstream>

#include "convert/ansi.h"
#include "convert/convert.h"
#include "core/history/undo_support.h"
#include "core/kill_points.h"
#include "core/own_process.h"
#include "files/fault_injection.h"
#include "search/pattern_notation.h"

namespace vt::test {
namespace {

using namespace std::string_literals;
using files::faults::Call;
using files::faults::Cause;
using forms::vbCancel;
using forms::vbOK;
using transfer::kTransferBlock;

/// bytes with the hits of find, taken left to right without overlaps, replaced by
/// with, as a byte string's replace does (a wildcard matches any byte; fold folds the
/// page's letters); hits counts them.
std::string replaceModel(const std::string& bytes, const search::Pattern& find, bool fold,
                         const std::string& with, std::int64_t& hits) {
    // The casts keep bytes from 80 up from reaching AnsiFoldCase as negative numbers where char is
    // signed.
    const auto same = [&](char a, char b) {
        return fold ? convert::AnsiFoldCase(static_cast<unsigned char>(a)) ==
                          convert::AnsiFoldCase(static_cast<unsigned char>(b))
                    : a == b;
    };
    std::string out;
    hits = 0;
    // Here i is the first byte not yet copied or replaced. find must hold at least one byte: an
    // empty pattern would match at once, leave i where it is and never end the loop.
    std::size_t i = 0;
    // Written as a sum, because bytes.size() - find.size() would wrap round to a huge unsigned
    // number for a file shorter than the pattern.
    while (i + find.size() <= bytes.size()) {
        std::size_t k = 0;
        while (k < find.size() && (!find.literalAt(k) || same(bytes[i + k], find.bytes[k]))) ++k;
        // k reaches the full length only when no literal byte differed. Going on behind the whole
        // hit rules out overlaps: "AAAAA" searched for "AA" gives hits at 0 and 2, and the last A
        // is copied as it is.
        if (k == find.size()) {
            out += with;
            i += find.size();
            ++hits;
        } else {
            out += bytes[i++];
        }
    }
    // The tail too short to hold another hit is copied here. i is at most bytes.size(), so substr
    // does not throw, even with nothing left.
    return out + bytes.substr(i);
}

// Drives the Replace window on top of the undo fixture. The tests fill the boxes, press a button
// and compare the file on disk with bytes or with the result of replaceModel.
struct ReplaceFixture : UndoFixture {
    Replace& window() { return app->replace; }
    /// Fills the Replace window's boxes (as text when text) and Not Sensitive.
    void boxes(const std::string& find, const std::string& with, bool text = false,
               int noCase = 0) {
        // The window is opened before its boxes are filled, because its first opening puts the
        // search boxes' pattern into FindWhat and would overwrite a text set earlier. NoCase
        // belongs to the main window, not to this one.
        f().menureplace.choose();
        window().AsText.setValue(text ? 1 : 0);
        window().FindWhat.setText(find);
        window().ReplaceWith.setText(with);
        f().NoCase.setValue(noCase);
    }
    // The file's inode number tells a write in place, which keeps it, from a new file renamed over
    // the old name, which brings another.
    std::int64_t inode() const {
        struct stat s {};
        ::stat(path.c_str(), &s);
        return static_cast<std::int64_t>(s.st_ino);
    }
};

/// Pattern bytes with a few hits planted across the block ends and at the file's ends.
std::string plantedFile(const std::string& hit) {
    // Two and a half blocks. A three-byte hit at kTransferBlock - 1 has one byte before the block
    // end and two after it; the one at 2 * kTransferBlock - 2 has two before and one after. At
    // size - 3 it ends with the file, while a longer hit makes the file grow: "AAAAA" adds two
    // bytes.
    std::string bytes = patternBytes(2 * kTransferBlock + kTransferBlock / 2);
    for (std::int64_t at : {std::int64_t{0}, kTransferBlock - 1, kTransferBlock + 40,
                            2 * kTransferBlock - 2, static_cast<std::int64_t>(bytes.size()) - 3})
        bytes.replace(static_cast<std::size_t>(at), hit.size(), hit);
    return bytes;
}

// Each case runs the real Replace All and replaceModel over the same bytes, then goes through
// undo, redo and undo again, comparing the whole file after each step.
TEST_F(ReplaceFixture, ReplaceAllAgreesWithAByteStringReplaceAndIsUndoneToTheByte) {
    const struct {
        const char* what;
        std::string file, find, with;
        bool text;
        int noCase;
    } cases[] = {
        {"shorter", plantedFile("\x11\x22\x33"), "11 22 33", "44", false, 0},
        {"equal", plantedFile("\x11\x22\x33"), "11 22 33", "aa bb CC", false, 0},
        {"longer", plantedFile("\x11\x22\x33"), "11 22 33", "01 02 03 04 05", false, 0},
        {"taken out", plantedFile("\x11\x22\x33"), "11 22 33", "", false, 0},
        {"a wildcard inside", plantedFile("\x11\x7f\x33"), "11 ?? 33", "55 66", false, 0},
        {"wildcards at both ends", plantedFile("\x11\x22\x33"), "?? 22 ??", "77", false, 0},
        {"overlapping candidates", plantedFile("AAAAA"), "41 41", "42", false, 0},
        {"text, letters folded", plantedFile("aBc") + "ABCabc", "abc", "XYZW", true, 1},
        {"hex, letters folded", plantedFile("aBc"), "41 42 43", "2D", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.file);
        boxes(c.find, c.with, c.text, c.noCase);
        search::Pattern find;
        std::string with;
        // The model gets the pattern and replacement as the window itself reads them from its
        // boxes, so both sides work from the same notation.
        ASSERT_TRUE(window().readBoxes(find, with));
        std::int64_t hits = 0;
        const std::string want = replaceModel(bytes, find, c.noCase != 0, with, hits);
        // A lower bound, not an exact count: five places are planted, but one may hold several
        // hits (each "AAAAA" holds two of 41 41) and the filler may match by chance, above all
        // with wildcards.
        ASSERT_GE(hits, 5);
        ui.messages.clear();
        window().ReplaceAll.fireClick();
        ASSERT_EQ(prompts(), std::vector<std::string>{"Replace All replaced " +
                                                      convert::DottedNumber(hits) + " hits."});
        EXPECT_TRUE(onDisk() == want);
        EXPECT_EQ(st().FileLength, static_cast<std::int64_t>(want.size()));
        EXPECT_EQ(undoCaption(), "Undo Replace All of " + convert::DottedNumber(hits) + " hits");
        undo();
        EXPECT_TRUE(onDisk() == bytes);
        EXPECT_EQ(redoCaption(), "Redo Replace All of " + convert::DottedNumber(hits) + " hits");
        redo();
        EXPECT_TRUE(onDisk() == want);
        undo();
        EXPECT_TRUE(onDisk() == bytes);
        // No temporary file may stay beside the data file after the three rewrites that follow the
        // first.
        EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
        // The one message is the report of Replace All, so undo and redo ran without any.
        EXPECT_EQ(ui.messages.size(), 1u);
    }
}

TEST_F(ReplaceFixture, ReplaceWritesTheHitShownAndShowsTheNextOne) {
    std::string original = patternBytes(kTransferBlock + 100);
    // The cast gives all three entries the type int, since a braced list in a range for must have
    // a single element type.
    for (std::int64_t at : {100, 5000, static_cast<int>(kTransferBlock) + 3})
        original.replace(static_cast<std::size_t>(at), 4, "WXYZ");
    open(original);
    boxes("WXYZ", "abcd", true);
    // No hit shown yet: the first press finds one, and writes nothing.
    window().ReplaceOne.fireClick();
    EXPECT_EQ(f().currentHit(), (std::pair<std::int64_t, std::int64_t>{100, 4}));
    EXPECT_TRUE(onDisk() == original);

    // The same length: in place, the file stays the same file.
    const std::int64_t ino = inode();
    // This press writes the hit at 100, found by the press before, and moves on to the one at
    // 5000.
    window().ReplaceOne.fireClick();
    std::string want = original;
    want.replace(100, 4, "abcd");
    EXPECT_TRUE(onDisk() == want);
    EXPECT_EQ(inode(), ino);
    EXPECT_EQ(undoCaption(), "Undo Replace of 4 bytes at 100");
    EXPECT_EQ(f().currentHit().first, 5000);

    // Another length: through the rewrite; the next hit moved with it.
    window().ReplaceWith.setText("ab");
    window().ReplaceOne.fireClick();
    const std::string after = want.substr(0, 5000) + "ab" + want.substr(5004);
    EXPECT_TRUE(onDisk() == after);
    // The hit was planted at kTransferBlock + 3, and the replacement before it is two bytes
    // shorter than what it replaced, so it now starts at kTransferBlock + 1.
    EXPECT_EQ(f().currentHit().first, kTransferBlock + 1);
    EXPECT_TRUE(ui.messages.empty()) << testing::PrintToString(prompts());

    // Undo goes backwards: first the two-byte replacement at 5000 is taken back, which gives want,
    // then the one in place at 100, which gives the original.
    undo();
    EXPECT_TRUE(onDisk() == want);
    undo();
    EXPECT_TRUE(onDisk() == original);
    redo();
    redo();
    EXPECT_TRUE(onDisk() == after);

    // Find Next goes on from the hit shown.
    window().FindNext.fireClick();
    // With both replacements redone, the last planted WXYZ is the one at kTransferBlock + 1, so
    // the first press shows it and the second finds no more.
    EXPECT_EQ(f().currentHit().first, kTransferBlock + 1);
    window().FindNext.fireClick();
    EXPECT_EQ(prompts().back(), "String not found");
}

TEST_F(ReplaceFixture, CancelInTheMiddleLeavesTheFileWhole) {
    open(plantedFile("\x11\x22\x33") + patternBytes(2 * kTransferBlock));
    boxes("11 22 33", "01 02 03 04");
    // Set up before the click, because fireClick returns only when the replace has ended.
    cancelDuring("Replacing every hit");
    window().ReplaceAll.fireClick();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Replace All aborted: nothing was replaced"});
    EXPECT_TRUE(onDisk() == bytes);
    EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
    // A cancelled replace records no undo step, so the menu item stays disabled.
    EXPECT_FALSE(f().menuundo.enabled());
    EXPECT_FALSE(pf().visible());
    EXPECT_FALSE(app->busy());
}

TEST_F(ReplaceFixture, BadBoxesAndAFileThatMayOnlyBeReadAreRefused) {
    open(plantedFile("\x11\x22\x33"));
    // Opened the first time, it takes the search boxes' pattern.
    f().Htext.editText("11 ?? 33 ");
    f().menureplace.choose();
    EXPECT_EQ(window().FindWhat.text(), "11 ?? 33");
    // named is the part of the message that tells the user what was wrong: the offending group of
    // digits, or the reason. Wildcards are refused in the replacement, where they give no byte to
    // write.
    const struct {
        const char *find, *with, *named;
    } cases[] = {
        {"11 2G", "00", "\"2G\""},        {"11 222", "00", "\"222\""},
        {"11 22", "00 ??", "\"??\""},     {"?? ??", "00", "wildcards only"},
        {"", "00", "Find what is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.find);
        boxes(c.find, c.with);
        ui.messages.clear();
        window().ReplaceAll.fireClick();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(prompts()[0].find(c.named), std::string::npos) << prompts()[0];
        EXPECT_TRUE(onDisk() == bytes);
    }
    // No hit at all: nothing is written.
    boxes("DE AD BE EF 00 11", "00");
    ui.messages.clear();
    window().ReplaceAll.fireClick();
    EXPECT_EQ(prompts(), std::vector<std::string>{"String not found: nothing was replaced"});
    EXPECT_FALSE(f().menuundo.enabled());

    // Run as an ordinary user, because root may write to a file whatever its mode says, and the
    // read-only refusal would then not appear.
    RunAsUser(tmp.dir(), [&] {
        chmod(path.c_str(), 0444);
        ASSERT_TRUE(f().TryOpenFile(path));
        for (forms::CommandButton* b : {&window().ReplaceAll, &window().ReplaceOne}) {
            boxes("11 22 33", "00");
            // Gives Replace a hit to write. Without one, its press would only look for the next
            // hit and never come to the point of writing.
            f().showHit(0, 3);
            ui.messages.clear();
            b->fireClick();
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_NE(prompts()[0].find("read-only"), std::string::npos);
            EXPECT_TRUE(onDisk() == bytes);
        }
    });
}

TEST_F(ReplaceFixture, EditModeKeepsItsTypedBytesAndItsPlace) {
    open(plantedFile("\x11\x22\x33"));
    boxes("11 22 33", "00");
    editAt(5);
    type("41");
    // Offset 5 is in row 0, column 6 of the grid, as column 0 holds no byte. The cell's text is
    // kept to show that the refused commands leave it alone.
    const std::string typed = f().tabe.textMatrix(0, 6);
    for (forms::CommandButton* b :
         {&window().FindNext, &window().ReplaceOne, &window().ReplaceAll}) {
        SCOPED_TRACE(b->caption());
        ui.messages.clear();
        b->fireClick();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(prompts()[0].find("Edit mode is on"), std::string::npos);
    }
    // Showing a hit at the block's end would move the Show Window away from the cells being
    // edited, so showHit must return false and leave ShowStart at 0.
    EXPECT_FALSE(f().showHit(kTransferBlock - 1, 3));
    EXPECT_EQ(st().ShowStart, 0);
    EXPECT_EQ(f().tabe.textMatrix(0, 6), typed);
    EXPECT_EQ(f().edit.caption(), "Save");
    EXPECT_TRUE(onDisk() == bytes);
}

TEST_F(ReplaceFixture, PastAMillionHitsTheUserIsAskedAndTheUndoComesFromTheCache) {
    // Five hits more than the million that brings up the question. The "a" in the tail is not one
    // of them, as boxes leaves Not Sensitive off; with folding the count would be 1.000.006.
    open(std::string(1000005, 'A') + "tail");
    boxes("41", "42 43");
    ui.answers = {vbCancel};
    window().ReplaceAll.fireClick();
    // The first message is the question, answered with Cancel; a second one follows it.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(prompts()[0].find("more than 1.000.000 hits"), std::string::npos);
    EXPECT_TRUE(onDisk() == bytes);

    ui.messages.clear();
    ui.answers = {vbOK};
    window().ReplaceAll.fireClick();
    std::string want;
    for (int i = 0; i < 1000005; ++i) want += "BC";
    EXPECT_TRUE(onDisk() == want + "tail");
    EXPECT_EQ(undoCaption(), "Undo Replace All of 1.000.005 hits");
    EXPECT_FALSE(cacheFiles().empty());  // the records of the hits
    undo();
    EXPECT_TRUE(onDisk() == bytes);
    redo();
    EXPECT_TRUE(onDisk() == want + "tail");
}

TEST_F(ReplaceFixture, ASparseFileKeepsItsHolesAndHitsAtTheirEdges) {
    // 64 MiB, data in three places, hits at the edges of the holes.
    const std::int64_t size = 64 * kTransferBlock;
    path = tmp.file("data.bin");
    std::string model(static_cast<std::size_t>(size), '\0');
    {
        std::ofstream out(path, std::ios::binary);
        // Writes the same bytes to the file and to the model. Seeking past the end before writing
        // leaves the gap as a hole on file systems that keep them, while the model holds zeros
        // there.
        auto put = [&](std::int64_t at, const std::string& b) {
            out.seekp(at);
            out.write(b.data(), static_cast<std::streamsize>(b.size()));
            model.replace(static_cast<std::size_t>(at), b.size(), b);
        };
        put(0, "\x11" + patternBytes(5000));
        put(20 * kTransferBlock - 1, "\x11");  // its zeros lie in the hole after it
        // The 11 is the last data byte before a hole, so this hit is at 40 * kTransferBlock + 1
        // and takes its 00 from the hole.
        put(40 * kTransferBlock, "x\x11");
        // This 11 has no byte after it, so it is no hit; it also gives the file its full length.
        put(size - 1, "\x11");
    }
    bytes = model;
    start(path);
    boxes("11 00", "AB CD EF");
    std::int64_t hits = 0;
    const std::string want =
        replaceModel(model, search::Pattern("\x11\0"s), false, "\xAB\xCD\xEF", hits);
    window().ReplaceAll.fireClick();
    EXPECT_EQ(prompts().back(), "Replace All replaced " + convert::DottedNumber(hits) + " hits.");
    const auto allocated = [&] {
        struct stat s {};
        ::stat(path.c_str(), &s);
        // st_blocks counts units of 512 bytes, whatever the block size of the file system.
        return static_cast<std::int64_t>(s.st_blocks) * 512;
    };
    EXPECT_TRUE(onDisk() == want);
    // Each hit makes the file a byte longer and shifts the holes behind it. Writing their zeros
    // out would allocate about 64 blocks, far over this limit of 8.
    EXPECT_LT(allocated(), 8 * kTransferBlock);
    undo();
    EXPECT_TRUE(onDisk() == model);
    EXPECT_LT(allocated(), 8 * kTransferBlock);
}

TEST_F(ReplaceFixture, FailingCallsLeaveTheOldOrTheNewFile) {
    const std::string original = plantedFile("\x11\x22\x33");
    std::int64_t hits = 0;
    const std::string replaced =
        replaceModel(original, std::string("\x11\x22\x33"), false, "\x01\x02\x03\x04", hits);
    for (bool undoing : {false, true}) {
        for (Call kind : {Call::Open, Call::Create, Call::Read, Call::Write, Call::Flush,
                          Call::Rename, Call::Delete}) {
            for (Cause cause : {Cause::NoSpace, Cause::IoError}) {
                // n picks which call of this kind fails. It rises until a run ends without the
                // fault firing, so every such call the operation makes has failed once for each
                // cause.
                for (int n = 1;; ++n) {
                    SCOPED_TRACE(testing::Message()
                                 << (undoing ? "undo" : "Replace All") << ", call " << n
                                 << " of kind " << static_cast<int>(kind) << " fails with "
                                 << static_cast<int>(cause));
                    // Starts each round with an empty directory, since a failed round may leave a
                    // .new file that would mislead the checks below.
                    for (const auto& e : std::filesystem::directory_iterator(tmp.dir()))
                        std::filesystem::remove_all(e.path());
                    open(original);
                    boxes("11 22 33", "01 02 03 04");
                    if (undoing) window().ReplaceAll.fireClick();
                    const std::string from = undoing ? replaced : original;
                    const std::string to = undoing ? original : replaced;
                    ASSERT_TRUE(onDisk() == from);
                    ui.messages.clear();
                    // Armed only after the file is open and, for undo, already replaced, so n
                    // counts the calls of the tested operation alone.
                    files::faults::Arm(kind, n, cause);
                    if (undoing)
                        undo();
                    else
                        window().ReplaceAll.fireClick();
                    const bool fired = files::faults::Fired();
                    // Disarmed before onDisk, so that the test's own reading of the file cannot
                    // run into the fault.
                    files::faults::Disarm();
                    const std::string now = onDisk();
                    EXPECT_FALSE(app->busy());
                    // Three outcomes are accepted: the old file with the complete result beside it
                    // as .new, the new content alone, or the old content alone with one message
                    // naming the file. The last is allowed only when the fault fired.
                    if (std::filesystem::exists(path + ".new")) {
                        EXPECT_TRUE(now == from);
                        EXPECT_TRUE(readFile(path + ".new") == to);
                    } else if (now == to) {
                        EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
                    } else {
                        ASSERT_TRUE(now == from) << "neither the old nor the new content";
                        EXPECT_TRUE(fired);
                        EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
                        ASSERT_EQ(ui.messages.size(), 1u);
                        EXPECT_NE(prompts()[0].find(path), std::string::npos) << prompts()[0];
                    }
                    if (!fired) break;
                }
            }
        }
    }
}

// Replace All of a file of some tens of MiB in a child process killed at several
// points: the file is the old one or the new one, never half replaced.
TEST(ReplaceCrash, AKilledReplaceAllLeavesTheFileBeforeOrAfterIt) {
    CacheHome cacheHome;
    TempDir tmp;
    std::string original = patternBytes(24 * kTransferBlock);
    // About three hits in each of the 24 blocks; the bound keeps the last one wholly inside the
    // file.
    for (std::int64_t at = 1000; at + 3 < 24 * kTransferBlock; at += kTransferBlock / 3)
        original.replace(static_cast<std::size_t>(at), 3, "\x11\x22\x33");
    std::int64_t hits = 0;
    // The replacement is one byte longer than the hit, so the bytes behind each hit shift and a
    // half-replaced file equals neither original nor after.
    const std::string after =
        replaceModel(original, std::string("\x11\x22\x33"), false, "\x44\x55\x66\x77", hits);
    // The first callback fills the boxes and the second presses the button. The last two strings
    // are the only contents the file may have after a kill.
    KillPoints{tmp,
               tmp.file("data.bin"),
               original,
               [](App& app) {
                   // The box starts at 1, while the expected content was worked out without
                   // folding.
                   app.f.NoCase.setValue(0);
                   app.replace.FindWhat.setText("11 22 33");
                   app.replace.ReplaceWith.setText("44 55 66 77");
               },
               [](App& app) { app.replace.ReplaceAll.fireClick(); },
               original,
               after}
        .run();
}

}  // namespace
}  // namespace vt::test
