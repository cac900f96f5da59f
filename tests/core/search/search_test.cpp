// Find/Next and the pattern boxes through the main window, headless.

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "convert/ansi.h"
#include "convert/convert.h"
#include "core/test_support.h"
#include "files/file_system.h"
#include "forms/keys.h"
#include "forms/typing.h"
#include "search/pattern_notation.h"
#include "search/stream_search.h"

namespace vt::test {
namespace {

using forms::kCyan;
using forms::vbKeyBack;
using forms::vbKeyReturn;
using search::kSearchBlock;

struct Search : AppFixture {
    /// Starts with a file of these bytes.
    App& startOn(const std::string& bytes, const std::string& name = "data.bin") {
        return start(writeFile(tmp.file(name), bytes));
    }
    Progform& pf() { return app->progform; }
    void find() { f().Find.fireClick(); }
    /// Types the pattern into the decimal box, as a user would.
    void typeDecimal(const std::string& bytes) {
        typeText(f(), f().Dtext, search::DecNotation(bytes));
    }
    /// The cyan cells of the grid as (row, column).
    std::set<std::pair<int, int>> cyanCells() {
        std::set<std::pair<int, int>> cells;
        for (int r = 0; r < 32; ++r)
            for (int c = 1; c <= 32; ++c)
                if (f().tabe.cellBack(r, c) == kCyan) cells.insert({r, c});
        return cells;
    }
    /// The cells of the bytes offset..offset+length-1 that lie in the Show Window.
    std::set<std::pair<int, int>> cellsOf(std::int64_t offset, std::int64_t length) {
        std::set<std::pair<int, int>> cells;
        for (std::int64_t o = offset; o < offset + length; ++o) {
            const std::int64_t rel = o - st().ShowStart;
            if (rel < 0 || rel > 511) continue;
            cells.insert({static_cast<int>(rel / 16), static_cast<int>(rel % 16 + 1)});
            cells.insert({static_cast<int>(rel / 16), static_cast<int>(rel % 16 + 17)});
        }
        return cells;
    }
    std::string lastMessage() { return ui.messages.empty() ? "" : ui.messages.back().prompt; }
};

/// size bytes of '.' with pattern written at each offset.
std::string planted(std::int64_t size, const std::string& pattern,
                    std::initializer_list<std::int64_t> at) {
    std::string s(static_cast<std::size_t>(size), '.');
    for (std::int64_t a : at) s.replace(static_cast<std::size_t>(a), pattern.size(), pattern);
    return s;
}

TEST_F(Search, TypedTextKeepsTheOtherBoxesInStep) {
    startOn(planted(1000, "AB", {10}));
    typeText(f(), f().Atext, "AB");
    EXPECT_EQ(f().Htext.text(), "41 42 ");
    EXPECT_EQ(f().Dtext.text(), " 65  66 ");
    EXPECT_TRUE(st().InputPending);
    EXPECT_TRUE(f().NSearch);
    EXPECT_FALSE(f().Canscroll);

    // A key in the middle of the box: the others describe the text as the box shows it.
    f().Atext.select(1, 0);
    pressChar(f(), f().Atext, 'C');
    EXPECT_EQ(f().Atext.text(), "ACB");
    EXPECT_EQ(f().Htext.text(), "41 43 42 ");
    EXPECT_EQ(f().Dtext.text(), " 65  67  66 ");

    // Backspace on an empty box leaves the others empty.
    f().Atext.setText("");
    f().Htext.setText("");
    f().Dtext.setText("");
    pressKey(f(), f().Atext, vbKeyBack);
    EXPECT_EQ(f().Htext.text(), "");
    EXPECT_EQ(f().Dtext.text(), "");
}

TEST_F(Search, NumberBoxesKeepTheOthersInStepWithEveryKey) {
    std::string bytes = planted(5000, "A", {3000});
    bytes[500] = '\x04';
    startOn(bytes);
    struct Case {
        forms::TextBox* box;
        const char* typed;
        std::string atext;  // UTF-8
        const char* other;  // the third box
    };
    const Case cases[] = {
        {&f().Htext, "41 42", "AB", " 65  66 "},
        {&f().Htext, "41  zz 42", "AB", " 65  66 "},
        {&f().Dtext, "65 300", "A\xc3\xbf", "41 FF "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.box->setText("");
        typeText(f(), *c.box, c.typed);
        EXPECT_EQ(f().Atext.text(), c.atext);
        EXPECT_EQ((c.box == &f().Htext ? f().Dtext : f().Htext).text(), c.other);
    }

    // Find/Next searches what the box shows: 41, not the 04 of the first key alone.
    f().Htext.setText("");
    typeText(f(), f().Htext, "41");
    find();
    EXPECT_EQ(st().ShowStart, 3000);
    EXPECT_EQ(cyanCells(), cellsOf(3000, 1));

    // Emptying the box empties the others: there is nothing left to search.
    pressKey(f(), f().Htext, vbKeyBack);
    pressKey(f(), f().Htext, vbKeyBack);
    EXPECT_EQ(f().Atext.text(), "");
    EXPECT_EQ(f().Dtext.text(), "");
}

TEST_F(Search, PastedPatternRestartsTheSearchAndKeepsTheBoxesInStep) {
    std::string bytes = planted(6000, "WXYZ", {100, 3000});
    bytes.replace(500, 2, "AB").replace(4000, 2, "AB");
    startOn(bytes);
    struct Case {
        forms::TextBox* box;
        const char* pasted;
    };
    const Case cases[] = {{&f().Atext, "AB"}, {&f().Htext, "41 42"}, {&f().Dtext, "65 66"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->name());
        f().Atext.setText("");
        typeText(f(), f().Atext, "WXYZ");
        find();
        ASSERT_EQ(st().ShowStart, 100);
        // Over the whole text, as Ctrl+V, the context menu or the middle button do:
        // no key reaches any handler.
        c.box->select(0, static_cast<int>(c.box->text().size()));
        forms::pasteText(*c.box, c.pasted);
        EXPECT_TRUE(f().NSearch);
        EXPECT_TRUE(st().InputPending);
        EXPECT_EQ(f().Atext.text(), "AB");
        EXPECT_EQ(f().Htext.text().substr(0, 5), "41 42");
        EXPECT_EQ(search::SearchPattern(f().Dtext.text()), "AB");
        find();
        EXPECT_EQ(st().ShowStart, 500);
    }
}

// Every key in a pattern box starts the next search over, Enter too: Enter searches
// from the start of the file each time, Find/Next goes on from the last hit.
TEST_F(Search, EnterInAPatternBoxSearchesFromTheStartAndKeepsTheFocus) {
    for (int which = 0; which < 3; ++which) {
        startOn(planted(6000, "AB", {500, 4000}));
        forms::TextBox* box = std::array{&f().Atext, &f().Htext, &f().Dtext}[which];
        SCOPED_TRACE(box->name());
        typeText(f(), f().Htext, "41 42");
        pressKey(f(), *box, vbKeyReturn);
        EXPECT_EQ(st().ShowStart, 500);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_FALSE(st().InputPending);  // the release of Enter ends the search's hold
        pressKey(f(), *box, vbKeyReturn);
        EXPECT_EQ(st().ShowStart, 500);
        find();
        EXPECT_EQ(st().ShowStart, 4000);
        pressKey(f(), *box, vbKeyReturn);
        EXPECT_EQ(st().ShowStart, 500);
        EXPECT_TRUE(box->hasFocus());
    }
}

TEST_F(Search, AHitMovesTheShowWindowAndColoursItsCells) {
    struct Case {
        const char* what;
        std::int64_t size, hit;
        std::string pattern;
        std::int64_t showStart;
    };
    const Case cases[] = {
        {"at offset 0", 10000, 0, "WXYZ", 0},
        {"in the last 512 bytes", 10000, 9700, "WXYZ", 9488},
        {"in a file shorter than 512 bytes", 300, 100, "WXYZ", 0},
        {"beginning with a space", 1000, 0, " ab", 0},
        {"longer than the rest of the Show Window", 5000, 1000, std::string(600, 'q'), 1000},
        {"across the first block's end", 2 * kSearchBlock, kSearchBlock - 2, "WXYZ",
         kSearchBlock - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOn(planted(c.size, c.pattern, {c.hit}), std::to_string(c.size));
        typeText(f(), f().Atext, c.pattern);
        find();
        EXPECT_EQ(st().ShowStart, c.showStart);
        EXPECT_EQ(cyanCells(), cellsOf(c.hit, static_cast<std::int64_t>(c.pattern.size())));
        EXPECT_FALSE(f().NSearch);
        EXPECT_TRUE(f().Canscroll);
        EXPECT_FALSE(st().InputPending);
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(Search, OnlyTheLastHitIsColouredWhereverTheWindowMoves) {
    startOn(planted(10000, "WXYZ", {9600, 9700}));
    typeText(f(), f().Atext, "WXYZ");
    find();
    ASSERT_EQ(st().ShowStart, 9488);
    EXPECT_EQ(cyanCells(), cellsOf(9600, 4));
    find();  // the same window: the first hit's cells are normal again
    ASSERT_EQ(st().ShowStart, 9488);
    EXPECT_EQ(cyanCells(), cellsOf(9700, 4));
    EXPECT_EQ(f().tabe.cellBack(6, 17), forms::kGreen);
    // A row up: the hit's cells move with its bytes.
    pressKey(f(), f().Dstart, forms::vbKeyUp);
    ASSERT_EQ(st().ShowStart, 9472);
    EXPECT_EQ(cyanCells(), cellsOf(9700, 4));
    // Opening a file forgets the hit.
    f().dropFiles({writeFile(tmp.file("other.bin"), planted(10000, "WXYZ", {9700}))});
    EXPECT_TRUE(cyanCells().empty());
}

TEST_F(Search, AfterAFindClickTypedTextWaitsForEnter) {
    startOn(planted(10000, "WXYZ", {3000}));
    typeText(f(), f().Atext, "WXYZ");
    find();
    ASSERT_EQ(st().ShowStart, 3000);
    // A click leaves no search holding the refresh open, so a click that moves the
    // window draws nothing over the typed digit.
    typeText(f(), f().Dstart, "5");
    f().Gend.fireClick();
    EXPECT_EQ(f().Dstart.text(), "3.0005");
    pressKey(f(), f().Dstart, forms::vbKeyEscape);
    EXPECT_EQ(f().Dstart.text(), convert::DottedNumber(st().ShowStart));
}

TEST_F(Search, FindNextWalksTheHitsUnderTheProgressWindow) {
    const std::int64_t B = kSearchBlock;
    startOn(planted(2 * B + 1000, "WXYZ", {B - 4, B + 2000, 2 * B + 100}));
    typeText(f(), f().Atext, "WXYZ");
    std::vector<std::string> shown;  // caption and label whenever the search yields
    ui.onDoEvents = [&](int) {
        if (pf().visible()) shown.push_back(pf().caption() + "|" + pf().Lab.caption());
    };
    for (std::int64_t want : {B - 4, B + 2000, 2 * B + 100}) {
        find();
        EXPECT_EQ(st().ShowStart, want);
        EXPECT_FALSE(pf().visible());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(),
              "Search data|Searching \r\nString:  WXYZ\r\nHEX:     57 58 59 5A \r\nDecimal:  87  "
              "88  89  90 ");
    EXPECT_FLOAT_EQ(pf().Bar.value(), 100.0f);

    find();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(lastMessage(), "String not found");
    EXPECT_EQ(ui.messages.back().style, forms::vbOKOnly);
    EXPECT_TRUE(f().NSearch);
    EXPECT_FALSE(st().InputPending);
    // The press after that starts at the beginning again.
    find();
    EXPECT_EQ(st().ShowStart, B - 4);
}

TEST_F(Search, FindNextReportsEveryOccurrenceOfRandomFiles) {
    std::mt19937 rng(11);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::size_t size = kSearchBlock + 40000 + rng() % 30000;
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(rng() % 3);
        // The pattern holds a byte the file does not, so it occurs only where planted;
        // the last Show Window is kept free so that each hit is told by ShowStart.
        std::string pattern = {'\x07', static_cast<char>(rng() % 3), '\x07'};
        for (int k = 0; k < 25; ++k) {
            std::size_t at = rng() % (size - 600);
            if (k == 0) at = kSearchBlock - 1;
            if (k == 1) at = 1;
            bytes.replace(at, 3, pattern);
            if (k % 5 == 2) bytes.replace(at + 2, 3, pattern);  // overlapping
        }
        std::vector<std::int64_t> want;
        for (std::size_t i = bytes.find(pattern); i != std::string::npos;
             i = bytes.find(pattern, i + 1))
            want.push_back(static_cast<std::int64_t>(i));
        startOn(bytes, "random" + std::to_string(round));
        typeDecimal(pattern);
        std::vector<std::int64_t> got;
        for (;;) {
            ui.messages.clear();
            find();
            if (!ui.messages.empty()) break;
            got.push_back(st().ShowStart);
        }
        EXPECT_EQ(lastMessage(), "String not found");
        EXPECT_EQ(got, want);
    }
}

// Sparse files: the search skips holes without losing what lies in or across them,
// at boundaries on multiples of the search block.
TEST_F(Search, HitsAcrossAndInsideAHoleAreFound) {
    constexpr std::int64_t kMiB = 2 * kSearchBlock;
    // 1 MiB of data from offset at: "A", then 0xFF, then "B".
    const auto sparse = [&](const std::string& name, std::initializer_list<std::int64_t> runs) {
        const std::string path = tmp.file(name);
        std::ofstream out(path, std::ios::binary);
        std::string data(static_cast<std::size_t>(kMiB), '\xFF');
        data.front() = 'A';
        data.back() = 'B';
        for (const std::int64_t at : runs) {
            out.seekp(at);
            out.write(data.data(), static_cast<std::streamsize>(data.size()));
        }
        return path;
    };
    const struct {
        std::string path;
        const char* hex;
        std::int64_t at;
    } cases[] = {
        // data, a hole, data
        {sparse("middle.img", {0, 2 * kMiB}), "42 00", kMiB - 1},
        {sparse("middle.img", {0, 2 * kMiB}), "00 41", 2 * kMiB - 1},
        {sparse("middle.img", {0, 2 * kMiB}), "00 00", kMiB},
        // a hole the file starts with, data
        {sparse("first.img", {kMiB}), "00 00", 0},
        {sparse("first.img", {kMiB}), "00 41", kMiB - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(files::NameOfPath(c.path) + " " + c.hex);
        const auto length = static_cast<std::int64_t>(std::filesystem::file_size(c.path));
        if (files::DataBytesIn(c.path, 0, length) == length)
            GTEST_SKIP() << "this file system keeps no holes";
        start(c.path);
        typeText(f(), f().Htext, c.hex);
        find();
        EXPECT_TRUE(ui.messages.empty()) << lastMessage();
        EXPECT_EQ(st().ShowStart, c.at);
        ui.messages.clear();
    }
}

TEST_F(Search, NotSensitiveFoldsLettersInEveryNotation) {
    startOn(planted(2000, "ABC", {700}));
    EXPECT_EQ(f().NoCase.value(), 1);
    struct Case {
        const char* what;
        std::string pattern;
        int noCase;
        bool found;
    };
    const Case cases[] = {
        {"text, not sensitive", "abc", 1, true},     {"text, sensitive", "abc", 0, false},
        {"decimal 97, not sensitive", "a", 1, true}, {"decimal 97, sensitive", "a", 0, false},
        {"decimal 65, sensitive", "A", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f().Dtext.setText("");
        typeDecimal(c.pattern);
        f().NoCase.setValue(c.noCase);
        ui.messages.clear();
        find();
        EXPECT_EQ(ui.messages.empty(), c.found);
        if (c.found) {
            EXPECT_EQ(st().ShowStart, 700);
        }
    }
}

TEST_F(Search, TypingIntoAtextStartsTheSearchOver) {
    startOn(planted(5000, "WXYZ", {100, 3000}));
    typeText(f(), f().Atext, "WXYZ");
    find();
    EXPECT_EQ(st().ShowStart, 100);
    find();
    EXPECT_EQ(st().ShowStart, 3000);
    // Two keys that leave the same pattern.
    pressKey(f(), f().Atext, vbKeyBack);
    typeText(f(), f().Atext, "Z");
    find();
    EXPECT_EQ(st().ShowStart, 100);
}

TEST_F(Search, NothingToSearch) {
    startOn("");
    ui.messages.clear();
    find();  // an empty pattern box: nothing at all
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(pf().visible());
    EXPECT_FALSE(st().SearchActive);  // no key-up follows a click to end it
    EXPECT_TRUE(f().Canscroll);

    typeText(f(), f().Atext, "abc");  // an empty file: nothing to read
    find();
    EXPECT_EQ(lastMessage(), "String not found");
}

TEST_F(Search, CancelReportsAbortedAndTheNextSearchStartsOver) {
    startOn(planted(4 * kSearchBlock, "WXYZ", {100, 3 * kSearchBlock + 7}));
    typeText(f(), f().Atext, "WXYZ");
    find();
    EXPECT_EQ(st().ShowStart, 100);
    ui.onDoEvents = [&](int) {
        if (pf().visible() && pf().Bar.value() > 0) pf().Cancel.fireClick();
    };
    find();
    EXPECT_EQ(lastMessage(), "Search aborted");
    EXPECT_FALSE(pf().Break);
    EXPECT_FALSE(pf().visible());
    EXPECT_TRUE(f().NSearch);
    EXPECT_EQ(st().ShowStart, 100);
    ui.onDoEvents = nullptr;
    find();
    EXPECT_EQ(st().ShowStart, 100);  // from the beginning, not after the cancel
}

TEST_F(Search, NoSecondCommandStartsWhileASearchRuns) {
    startOn(planted(3 * kSearchBlock, "WXYZ", {200, 2 * kSearchBlock + 50}));
    writeFile(tmp.file("other.bin"), "other");
    typeText(f(), f().Atext, "WXYZ");
    bool pressed = false;
    ui.onDoEvents = [&](int) {
        if (!pf().visible() || pressed) return;
        pressed = true;
        find();
        pressKey(f(), f().Htext, vbKeyReturn);
        f().dropFiles({tmp.file("other.bin")});
        // Typing is allowed, and makes the next search start over.
        pressKey(f(), f().Atext, vbKeyBack);
        typeText(f(), f().Atext, "Z");
    };
    find();
    ASSERT_EQ(ui.messages.size(), 3u);
    for (const auto& m : ui.messages)
        EXPECT_NE(m.prompt.find("Another operation"), std::string::npos);
    EXPECT_EQ(st().ShowStart, 200);
    EXPECT_EQ(files::NameOfPath(st().FileName), "data.bin");
    EXPECT_TRUE(f().NSearch);
    ui.onDoEvents = nullptr;
    find();
    EXPECT_EQ(st().ShowStart, 200);
}

TEST_F(Search, AFileChangedOnDiskGivesAMessageAndNoHit) {
    const std::string bytes = planted(3 * kSearchBlock, "WXYZ", {2 * kSearchBlock + 50});
    const std::string path = tmp.file("data.bin");
    startOn(bytes);
    typeText(f(), f().Atext, "WXYZ");

    // Grown before the search: the window shows the file as it now is.
    writeFile(path, bytes + "more");
    ui.messages.clear();
    find();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(lastMessage().find("changed on disk"), std::string::npos);
    EXPECT_NE(lastMessage().find("shown as it now is"), std::string::npos);
    EXPECT_TRUE(cyanCells().empty());
    EXPECT_EQ(st().FileLength, static_cast<std::int64_t>(bytes.size()) + 4);

    // Shrunk while the search reads it.
    writeFile(path, bytes);
    ASSERT_TRUE(f().TryOpenFile(path));
    ui.onDoEvents = [&](int) {
        if (pf().visible()) std::filesystem::resize_file(path, kSearchBlock + 3);
    };
    ui.messages.clear();
    find();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(lastMessage().find("changed on disk"), std::string::npos);
    EXPECT_EQ(st().ShowStart, 0);
    EXPECT_TRUE(cyanCells().empty());
    EXPECT_FALSE(pf().visible());
    EXPECT_TRUE(f().NSearch);
    EXPECT_EQ(st().FileLength, kSearchBlock + 3);
}

/// The hit each press shows (its offset), or -1 for "String not found".
struct Presses : Search {
    std::int64_t press(forms::MenuItem& item) {
        ui.messages.clear();
        item.choose();
        if (!ui.messages.empty()) return lastMessage() == "String not found" ? -1 : -2;
        return f().currentHit().first;
    }
    std::int64_t next() { return press(f().menufind); }
    std::int64_t previous() { return press(f().menufindprev); }
};

TEST_F(Presses, FindPreviousGoesBackFromTheCurrentHitAndWrapsAfterTheStart) {
    const std::int64_t B = kSearchBlock;
    startOn(planted(3 * B, "WXYZ", {5, B - 2, 2 * B + 7}));
    typeText(f(), f().Atext, "WXYZ");
    EXPECT_EQ(next(), 5);
    EXPECT_EQ(next(), B - 2);
    EXPECT_EQ(previous(), 5);
    EXPECT_EQ(cyanCells(), cellsOf(5, 4));
    EXPECT_EQ(previous(), -1);         // the start of the file
    EXPECT_EQ(previous(), 2 * B + 7);  // then from its end
    EXPECT_EQ(previous(), B - 2);
    EXPECT_EQ(next(), 2 * B + 7);  // forward again from the hit Find Previous showed
    EXPECT_EQ(next(), -1);
    EXPECT_EQ(next(), 5);

    // Without a current hit (a key in a pattern box sets NSearch), Find Previous looks
    // before the Show Window's start.
    f().NSearch = true;
    st().ShowStart = 2 * B;
    f().RefreshShowWindow();
    EXPECT_EQ(previous(), B - 2);
}

TEST_F(Presses, AHitShownFromOutsideIsWhereTheSearchGoesOn) {
    startOn(planted(5000, "AA", {100, 2000, 4000}) + "AAA");
    typeText(f(), f().Atext, "AA");
    f().showHit(2000, 2);
    EXPECT_EQ(st().ShowStart, 2000);
    EXPECT_EQ(cyanCells(), cellsOf(2000, 2));
    EXPECT_EQ(next(), 4000);
    f().showHit(2000, 2);
    EXPECT_EQ(previous(), 100);
    // Overlapping hits one byte apart, each found in both directions.
    f().showHit(4000, 2);
    EXPECT_EQ(next(), 5000);
    EXPECT_EQ(next(), 5001);
    EXPECT_EQ(previous(), 5000);
    // A key in a pattern box clears the current hit: the next search starts over.
    pressKey(f(), f().Atext, vbKeyReturn);
    EXPECT_EQ(f().currentHit().first, 100);
}

TEST_F(Search, HexWildcardsShowInTheOtherBoxesAndMatchAnyByte) {
    startOn(planted(3000, "AxC", {20}) + "AyCAC" + std::string(600, '.') + "ac");
    typeText(f(), f().Htext, "41 ?? 43");
    pressKey(f(), f().Htext, vbKeyReturn);
    EXPECT_EQ(f().Dtext.text(), " 65  ??  67 ");
    EXPECT_EQ(f().Atext.text(), "A?C");
    EXPECT_EQ(st().ShowStart, 20);
    find();
    EXPECT_EQ(f().currentHit().first, 3000);
    // Case folds past the wildcard too, as for every pattern.
    typeText(f(), f().Htext, "");
    f().Htext.editText("?? 61 ?? 63");
    f().NoCase.setValue(1);
    find();
    EXPECT_EQ(f().currentHit(), (std::pair<std::int64_t, std::int64_t>{19, 4}));

    // Typing in the text box makes every byte literal: its "?" is the byte 3F.
    f().Atext.editText("A?C");
    EXPECT_EQ(f().Htext.text(), "41 3F 43 ");
    ui.messages.clear();
    find();
    EXPECT_EQ(lastMessage(), "String not found");
}

TEST_F(Search, AQuestionMarkThatIsNoWholeByteOrOnlyWildcardsIsRefused) {
    startOn(planted(1000, "AB", {10}));
    const struct {
        const char* hex;
        const char* named;
    } cases[] = {
        {"41 4?", "\"4?\""}, {"? 41", "\"?\""}, {"41 ???", "\"???\""}, {"?? ??", "wildcards only"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        f().Htext.editText(c.hex);
        ui.messages.clear();
        pressKey(f(), f().Htext, vbKeyReturn);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(lastMessage().find(c.named), std::string::npos) << lastMessage();
        EXPECT_FALSE(pf().visible());
        EXPECT_EQ(f().currentHit().second, 0);
    }
}

}  // namespace
}  // namespace vt::test
