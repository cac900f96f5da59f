// Find All headless: its rows against a plain scan of the bytes, its limits, Cancel,
// and a row shown in the main window.

#include "search/find_all.h"

#include <algorithm>
#include <random>

#include "convert/convert.h"
#include "core/test_support.h"
#include "forms/keys.h"
#include "forms/typing.h"
#include "search/stream_search.h"
#include "search_support.h"

namespace vt::test {
namespace {

using forms::vbKeyReturn;
using search::kSearchBlock;

// Each case runs the menu command on a real file of known bytes and then reads three things: the
// hits behind the list, the rows and captions of the window, and the prompts collected in
// ui.messages.
struct FindAllTest : AppFixture {
    App& startOn(const std::string& bytes, const std::string& name = "data.bin") {
        return start(writeFile(tmp.file(name), bytes));
    }
    FindAll& fa() { return app->findAll; }
    Progform& pf() { return app->progform; }
    /// Types the pattern as text and runs Find All from the Search menu.
    void findAll(const std::string& pattern) {
        // Emptied first because a case may call this more than once, as the Cancel case does, and
        // the new pattern must not be joined to the old one.
        f().Atext.setText("");
        forms::typeText(f(), f().Atext, pattern);
        f().menufindall.choose();
    }
    // Taken from the hits themselves and not from the grid's cells, so the cases check rowCount()
    // separately to see that grid and hits agree.
    std::vector<std::int64_t> listed() {
        std::vector<std::int64_t> offsets;
        for (const FindAll::Hit& h : fa().hits()) offsets.push_back(h.offset);
        return offsets;
    }
    // Gives an empty text when there was no prompt, so that a check on the wording fails instead
    // of reading past an empty list.
    std::string lastMessage() { return ui.messages.empty() ? "" : ui.messages.back().prompt; }
};

// The random bytes come from a fixed seed, so each run searches the same file. With 16 letters,
// "abA" fits about one start in 4096; "aBa" in either case has two letters of 16 for each byte, so
// about one start in 512.
TEST_F(FindAllTest, ListsEveryHitAPlainScanFinds) {
    const std::int64_t B = kSearchBlock;
    std::mt19937 random(27);
    std::string noise(static_cast<std::size_t>(2 * B + 999), '\0');
    for (char& c : noise) c = static_cast<char>("abcdefghABCDEFGH"[random() % 16]);
    // Overlapping hits count one by one: "AAAA" at 10 holds "AA" at 10, 11 and 12. The hit at 2 *
    // B - 1 has one byte before the block edge and three after it, so it is found only if the
    // search joins neighbouring blocks.
    const struct {
        const char* what;
        std::string bytes, pattern;
        bool caseBlind;
    } cases[] = {
        {"overlapping", planted(100, "AAAA", {10}), "AA", false},
        {"at both ends of the file", planted(1000, "WXYZ", {0, 996}), "WXYZ", false},
        {"at the edges of blocks", planted(3 * B, "WXYZ", {B - 4, B - 2, B, 2 * B - 1, 3 * B - 4}),
         "WXYZ", false},
        {"many in a random file", noise, "abA", false},
        {"letters of either case", noise, "aBa", true},
        {"none", planted(5000, "WXYZ", {}), "WXYZ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOn(c.bytes);
        // Set in both directions, because a search ignores case unless told otherwise, as the
        // caption in the wildcard case shows.
        f().NoCase.setValue(c.caseBlind ? 1 : 0);
        findAll(c.pattern);
        const std::vector<std::int64_t> want = plainScan(c.bytes, c.pattern, c.caseBlind);
        EXPECT_EQ(listed(), want);
        EXPECT_EQ(fa().Hits.rowCount(), static_cast<int>(want.size()));
        EXPECT_TRUE(fa().visible());
        EXPECT_FALSE(pf().visible());
        EXPECT_TRUE(ui.messages.empty()) << lastMessage();
        // The caption has three forms: none, exactly one ("1 hit") and several, with the number
        // dotted, such as "1.234 hits".
        EXPECT_EQ(fa().Count.caption(),
                  want.empty() ? "No hit: the pattern is not in the file."
                               : convert::DottedNumber(static_cast<std::int64_t>(want.size())) +
                                     (want.size() == 1 ? " hit" : " hits"));
    }
}

TEST_F(FindAllTest, ARowShowsBothOffsetsAndTheSixteenBytesFromTheHit) {
    // The second hit starts 5 bytes before the end (70000 - 69995), so its row can show only the
    // pattern and one filler byte.
    std::string bytes = planted(70000, "WXYZ", {3000, 69995});
    startOn(bytes);
    f().NoCase.setValue(0);
    findAll("WXYZ");
    ASSERT_EQ(fa().Hits.rowCount(), 2);
    EXPECT_EQ(fa().Hits.cellText(0, 0), "00000BB8");
    EXPECT_EQ(fa().Hits.cellText(0, 1), "3000");
    EXPECT_EQ(fa().Hits.cellText(0, 2), "57 58 59 5A 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E");
    // At the end of the file the row has the bytes there are.
    EXPECT_EQ(fa().Hits.cellText(1, 2), "57 58 59 5A 2E");
    // A row past the last one reads as empty text.
    EXPECT_EQ(fa().Hits.cellText(2, 0), "");
    EXPECT_EQ(fa().Pattern.caption(), "Hits of 57 58 59 5A");
    // The title bar's close button hides it, as Close does.
    fa().close();
    EXPECT_FALSE(fa().visible());
}

// A run of n equal bytes holds n - 1 overlapping hits of "AA", one at each offset. The file
// therefore has kMaxHits + 499 of them, and the last one listed is at kMaxHits - 1. Reaching the
// limit is told in the caption alone, without a prompt.
TEST_F(FindAllTest, StopsAtTheHundredThousandthHitAndSaysSo) {
    startOn(std::string(FindAll::kMaxHits + 500, 'A'));
    findAll("AA");
    ASSERT_EQ(fa().hits().size(), static_cast<std::size_t>(FindAll::kMaxHits));
    EXPECT_EQ(fa().hits().back().offset, FindAll::kMaxHits - 1);
    EXPECT_EQ(fa().Count.caption(), "The first 100.000 hits are listed; the search stopped there.");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FindAllTest, CancelInTheMiddleKeepsTheHitsFoundSoFar) {
    const std::int64_t B = kSearchBlock;
    std::string bytes(static_cast<std::size_t>(6 * B), '.');
    for (std::int64_t at = 1000; at + 4 < 6 * B; at += 100003) bytes.replace(at, 4, "WXYZ");
    startOn(bytes);
    const std::vector<std::int64_t> all = plainScan(bytes, "WXYZ");
    // Presses Cancel from inside the running search, once the bar is past 40, when some hits are
    // already found and others are still to come.
    ui.onDoEvents = [&](int) {
        if (pf().visible() && pf().Bar.value() > 40) pf().Cancel.fireClick();
    };
    findAll("WXYZ");
    // Taken away before the second run below, which would otherwise be cancelled too.
    ui.onDoEvents = nullptr;
    const std::vector<std::int64_t> kept = listed();
    // An empty list would pass the two checks that follow without proving anything.
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), all.size());
    // The hits kept must be the first ones of the full list, in order and with no gap.
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), all.begin()));
    EXPECT_EQ(fa().Hits.rowCount(), static_cast<int>(kept.size()));
    EXPECT_EQ(lastMessage(), "Find All aborted: the list keeps the hits found before Cancel.");
    EXPECT_EQ(fa().Count.caption(), convert::DottedNumber(static_cast<std::int64_t>(kept.size())) +
                                        " hits found before the search was cancelled.");
    EXPECT_FALSE(pf().Break);
    EXPECT_FALSE(pf().visible());
    EXPECT_FALSE(app->busy());

    // The next run starts from the first byte and lists everything again.
    findAll("WXYZ");
    EXPECT_EQ(listed(), all);
}

TEST_F(FindAllTest, ARowShowsItsHitInTheMainWindowAsFindNextDoes) {
    startOn(planted(10000, "WXYZ", {300, 5000, 9800}));
    findAll("WXYZ");
    ASSERT_EQ(fa().Hits.rowCount(), 3);
    // Text typed into a box meanwhile is dropped, as Find/Next's button drops it.
    forms::typeText(f(), f().Dstart, "77");
    fa().Hits.activateRow(1);
    EXPECT_EQ(st().ShowStart, 5000);
    EXPECT_FALSE(st().InputPending);
    EXPECT_EQ(f().Dstart.text(), "5.000");
    EXPECT_EQ(f().tabe.cellBack(0, 1), forms::kCyan);
    EXPECT_EQ(f().tabe.cellBack(0, 20), forms::kCyan);
    // Byte k of a row is in column k + 1, so the four bytes of the hit fill columns 1 to 4 and
    // column 5 is the first one past it.
    EXPECT_EQ(f().tabe.cellBack(0, 5), forms::kWhite);
    EXPECT_EQ(fa().Hits.currentRow(), 1);

    // Enter on the current row shows it too; the last full window for a hit near the end.
    fa().Hits.setCurrentRow(2);
    forms::pressKey(fa(), fa().Hits, vbKeyReturn);
    EXPECT_EQ(st().ShowStart, 10000 - 512);
    // The window starts at 9488, so the hit is 312 bytes into it: row 19, byte 8, which is column
    // 9.
    EXPECT_EQ(f().tabe.cellBack((9800 - 9488) / 16, (9800 - 9488) % 16 + 1), forms::kCyan);

    // Not in edit mode: the grid holds the typed bytes of its window.
    f().edit.fireClick();
    fa().Hits.activateRow(0);
    EXPECT_EQ(st().ShowStart, 10000 - 512);
    // rfind(text, 0) == 0 means that the prompt begins with this text; the rest of its wording is
    // left open.
    EXPECT_EQ(lastMessage().rfind("Edit mode is on", 0), 0u);
    // Ends edit mode, so that the refusal below can come only from the change of file.
    f().Cancel.fireClick();

    // Another file opened since: the rows are not of it.
    f().dropFiles({writeFile(tmp.file("other.bin"), planted(10000, "WXYZ", {100}))});
    fa().Hits.activateRow(0);
    // Row 0 stands for offset 300 of the first file; the window must stay at the start of the new
    // one.
    EXPECT_EQ(st().ShowStart, 0);
    EXPECT_EQ(lastMessage().rfind("The list is of the file as it was when Find All ran", 0), 0u);
}

TEST_F(FindAllTest, AnEmptyPatternIsNamedAndNoWindowOpens) {
    startOn(planted(1000, "WXYZ", {10}));
    f().menufindall.choose();
    EXPECT_FALSE(fa().visible());
    EXPECT_EQ(lastMessage().rfind("Type the bytes to find into one of the search boxes", 0), 0u);
    // Ctrl+Shift+F chooses it from the main window.
    forms::typeText(f(), f().Atext, "WXYZ");
    EXPECT_TRUE(f().dispatchShortcut(&f().tabe, {'F', forms::vbCtrlMask | forms::vbShiftMask}));
    EXPECT_EQ(listed(), std::vector<std::int64_t>{10});
}

TEST_F(FindAllTest, TakesWildcardsAndARowShownIsWhereTheSearchGoesOn) {
    startOn(planted(4000, "AxC", {10, 1000, 3000}) + "AyC");
    f().Htext.editText("41 ?? 43");
    f().menufindall.choose();
    EXPECT_EQ(listed(), (std::vector<std::int64_t>{10, 1000, 3000, 4000}));
    EXPECT_EQ(fa().Pattern.caption(), "Hits of 41 ?? 43 (letters of either case)");
    fa().showRow(1);
    EXPECT_EQ(f().currentHit(), (std::pair<std::int64_t, std::int64_t>{1000, 3}));
    f().menufind.choose();
    EXPECT_EQ(f().currentHit().first, 3000);
    // Goes back to 1000 first: Find Previous must then give 10, whereas from the hit at 3000 it
    // would give 1000.
    fa().showRow(1);
    f().menufindprev.choose();
    EXPECT_EQ(f().currentHit().first, 10);
    // A "?" that is no whole byte is refused here too.
    f().Htext.editText("41 4?");
    // Cleared so that the prompt checked below can come only from this run.
    ui.messages.clear();
    f().menufindall.choose();
    EXPECT_NE(lastMessage().find("\"4?\""), std::string::npos);
}

}  // namespace
}  // namespace vt::test
