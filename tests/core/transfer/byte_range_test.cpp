/*
 * Exercises the primitives that move bytes between files and memory in blocks of kTransferBlock
 * while a progress window shows how far they are. The fixture hooks the yields to the user
 * interface and records the bar there, so the number of samples tells how many blocks were moved.
 * The same hook can press Cancel in the middle of a transfer. Cancel sets pf.Break, which the
 * primitives obey but leave set, so that whatever follows in the same operation ends at once too.
 * Contents, stream positions, bar and label are checked for complete, cancelled and too short
 * transfers.
 */
#include "transfer/byte_range.h"

#include <functional>

#include "core/test_support.h"
#include "files/file_error.h"
#include "files/file_system.h"

namespace vt::test {
namespace {

using files::ByteStream;
using transfer::kTransferBlock;

/// A progress window and headless services; records Bar at every yield.
struct Primitives : ::testing::Test {
    TempDir tmp;
    forms::HeadlessUi ui;
    // Declared after ui, because it is built on it: members are made in this order and destroyed
    // in reverse.
    Progform pf{ui};
    std::vector<float> bars;

    Primitives() {
        ui.onDoEvents = [this](int) { bars.push_back(pf.Bar.value()); };
        pf.Show();  // as the operations that call the primitives do
    }
    std::string file(const std::string& name, const std::string& bytes) {
        return writeFile(tmp.file(name), bytes);
    }
    /// A Cancel press made while the second block moves: its click is handled at the
    /// yield that follows that block.
    void cancelDuringSecondBlock() {
        // Replaces the hook set in the constructor, so it has to record the bar itself.
        ui.onDoEvents = [this](int) {
            bars.push_back(pf.Bar.value());
            // Two blocks of three put the bar at 66.67, so this range fits a transfer of exactly
            // three blocks. The button is clicked, rather than Break set by hand, so that the
            // window's own handler takes part.
            if (bars.back() > 66.0f && bars.back() < 67.0f) pf.Cancel.fireClick();
        };
    }
};

/// The four stream primitives over count bytes of src; what each moved.
struct Moved {
    std::string copied, read, written;
    std::int64_t copyPosition = 0, skipPosition = 0;
};

TEST_F(Primitives, CountsMoveWholeBlocksAndTheRest) {
    struct Case {
        std::int64_t count;
        int blocks;
    };
    // A started block counts as one: kTransferBlock + 1 bytes take two blocks, the second holding
    // a single byte.
    const Case cases[] = {{0, 0}, {1, 1}, {kTransferBlock, 1}, {kTransferBlock + 1, 2}};
    // Longer than the largest count by 8 bytes, so a primitive that ran on to the end of the file
    // instead of stopping at its count would be noticed.
    const std::string src = patternBytes(kTransferBlock + 9);
    const std::string path = file("src", src);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const std::string want = src.substr(0, static_cast<std::size_t>(c.count));
        // A value that no finished transfer leaves behind, so the check at the end of the loop can
        // tell an untouched bar from one that was set.
        pf.Bar.setValue(42);

        auto in = ByteStream::OpenTextFile(path);
        auto out = ByteStream::CreateTextFile(tmp.file("copy"));
        bars.clear();
        transfer::CopyBytes(*in, *out, c.count, pf, ui);
        // Closed before the file is read back by its path, so that the comparison sees everything
        // that was written.
        out->Close();
        EXPECT_EQ(readFile(tmp.file("copy")), want);
        EXPECT_EQ(in->Position(), c.count);
        // CopyBytes yields once more, before its first block.
        EXPECT_EQ(bars.size(), static_cast<std::size_t>(c.blocks == 0 ? 0 : c.blocks + 1));

        in = ByteStream::OpenTextFile(path);
        // Earlier content must be replaced, not added to. With a count of 0 the text becomes
        // empty.
        std::string text = "old";
        bars.clear();
        transfer::ReadBytes(*in, text, c.count, pf, ui);
        EXPECT_EQ(text, want);
        EXPECT_EQ(bars.size(), static_cast<std::size_t>(c.blocks));

        out = ByteStream::CreateTextFile(tmp.file("written"));
        bars.clear();
        transfer::WriteBytes(*out, want, pf, ui);
        out->Close();
        EXPECT_EQ(readFile(tmp.file("written")), want);
        EXPECT_EQ(bars.size(), static_cast<std::size_t>(c.blocks));

        in = ByteStream::OpenTextFile(path);
        bars.clear();
        transfer::SkipBytes(*in, c.count, pf, ui);
        EXPECT_EQ(in->Position(), c.count);
        // A skip is one seek however far it goes.
        EXPECT_EQ(bars.size(), static_cast<std::size_t>(c.blocks == 0 ? 0 : 1));

        // A count of 0 leaves the bar as it was; any other ends it at 100.
        EXPECT_FLOAT_EQ(pf.Bar.value(), c.count == 0 ? 42.0f : 100.0f);
    }
}

TEST_F(Primitives, BarMovesInThirdsOverThreeMegabytes) {
    const std::string path = file("src", patternBytes(3 * kTransferBlock));
    auto in = ByteStream::OpenTextFile(path);
    auto out = ByteStream::CreateTextFile(tmp.file("copy"));
    // The first yield comes before any block has moved and shows the bar as the caller left it,
    // hence bars[0] is 0.
    pf.Bar.setValue(0);
    transfer::CopyBytes(*in, *out, 3 * kTransferBlock, pf, ui);
    // One yield before the first block and one after each of the three.
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_FLOAT_EQ(bars[0], 0.0f);
    EXPECT_NEAR(bars[1], 33.33, 0.01);
    EXPECT_NEAR(bars[2], 66.67, 0.01);
    EXPECT_FLOAT_EQ(bars[3], 100.0f);
}

TEST_F(Primitives, BreakSetOnEntryDoesNothingAtAll) {
    const std::string path = file("src", patternBytes(1000));
    pf.Break = true;

    auto in = ByteStream::OpenTextFile(path);
    auto out = ByteStream::CreateTextFile(tmp.file("copy"));
    transfer::CopyBytes(*in, *out, 1000, pf, ui);
    // ReadBytes must leave its target alone here, unlike a read of 0 bytes, which empties it.
    std::string text = "kept";
    transfer::ReadBytes(*in, text, 1000, pf, ui);
    transfer::SkipBytes(*in, 1000, pf, ui);
    transfer::WriteBytes(*out, "abc", pf, ui);
    EXPECT_EQ(in->Position(), 0);
    EXPECT_EQ(out->Position(), 0);
    EXPECT_EQ(text, "kept");

    transfer::CopyFileRange(path, tmp.file("range"), pf, ui);
    // The destination is not even created, so an earlier Cancel leaves no empty file behind.
    EXPECT_FALSE(files::PathExists(tmp.file("range")));
    EXPECT_EQ(ui.doEventsCount, 0);
    EXPECT_TRUE(pf.Break);  // only the operation that called them clears it
}

TEST_F(Primitives, CancelDuringTheSecondOfThreeBlocksMovesExactlyTwo) {
    const std::string src = patternBytes(3 * kTransferBlock);
    const std::string path = file("src", src);
    const std::string two = src.substr(0, 2 * kTransferBlock);
    using Run = std::function<std::string()>;
    // Every entry returns the bytes that arrived, whether in a file or in memory, so that one loop
    // can judge all four.
    const std::pair<const char*, Run> runs[] = {
        {"CopyBytes",
         [&] {
             auto in = ByteStream::OpenTextFile(path);
             auto out = ByteStream::CreateTextFile(tmp.file("copy"));
             transfer::CopyBytes(*in, *out, 3 * kTransferBlock, pf, ui);
             out->Close();
             return readFile(tmp.file("copy"));
         }},
        {"ReadBytes",
         [&] {
             auto in = ByteStream::OpenTextFile(path);
             std::string text;
             // The two blocks read before the Cancel stay in text; a caller has to look at Break
             // to know that the result is incomplete.
             transfer::ReadBytes(*in, text, 3 * kTransferBlock, pf, ui);
             return text;
         }},
        {"WriteBytes",
         [&] {
             auto out = ByteStream::CreateTextFile(tmp.file("written"));
             transfer::WriteBytes(*out, src, pf, ui);
             out->Close();
             return readFile(tmp.file("written"));
         }},
        {"CopyFileRange",
         [&] {
             transfer::CopyFileRange(path, tmp.file("range"), pf, ui);
             // The shortened destination stays on disk after a Cancel. CopyFileRange does not
             // remove it.
             return readFile(tmp.file("range"));
         }},
    };
    for (const auto& [name, run] : runs) {
        SCOPED_TRACE(name);
        // Still set by the run before, and with it the next primitive would move nothing.
        pf.Break = false;
        pf.Bar.setValue(0);  // as every operation does before a transfer
        bars.clear();
        cancelDuringSecondBlock();
        const std::string moved = run();
        EXPECT_EQ(moved.size(), two.size());
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print two megabytes on a failure;
        // the sizes above give the readable hint.
        EXPECT_TRUE(moved == two);
        EXPECT_TRUE(pf.Break);
        // A later primitive of the same operation ends at once.
        auto in = ByteStream::OpenTextFile(path);
        transfer::SkipBytes(*in, 10, pf, ui);
        EXPECT_EQ(in->Position(), 0);
    }
}

// Guards against any text translation on the way: line ends, zero bytes and values above 127 must
// come through in every direction.
TEST_F(Primitives, EveryByteValueAndLineEndPassesUnchanged) {
    std::string src;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) src += static_cast<char>(b);
    for (int i = 0; i < 1000; ++i) src += "\r\n";
    // The length is given because the literal contains a zero byte, at which a plain conversion to
    // std::string would stop.
    src += std::string("\x1a\r\r\n\n\0\x80\xff", 8);
    const std::string path = file("src", src);
    const auto count = static_cast<std::int64_t>(src.size());

    auto in = ByteStream::OpenTextFile(path);
    auto out = ByteStream::CreateTextFile(tmp.file("copy"));
    transfer::CopyBytes(*in, *out, count, pf, ui);
    out->Close();
    EXPECT_TRUE(readFile(tmp.file("copy")) == src);

    in = ByteStream::OpenTextFile(path);
    std::string text;
    transfer::ReadBytes(*in, text, count, pf, ui);
    EXPECT_TRUE(text == src);

    out = ByteStream::CreateTextFile(tmp.file("written"));
    // Writes what ReadBytes delivered, so this is a full round trip through memory.
    transfer::WriteBytes(*out, text, pf, ui);
    out->Close();
    EXPECT_TRUE(readFile(tmp.file("written")) == src);

    transfer::CopyFileRange(path, tmp.file("range"), pf, ui);
    EXPECT_TRUE(readFile(tmp.file("range")) == src);
}

TEST_F(Primitives, CopyFileRangeSeeksItsStartUnderTheLabel) {
    const std::string src = patternBytes(3 * kTransferBlock + 100);
    const std::string path = file("src", src);
    std::vector<std::string> labels;
    // Records each caption as it is set, because the seeking text is gone again by the time the
    // call returns.
    pf.Lab.observe([&](forms::Prop) { labels.push_back(pf.Lab.caption()); });
    struct Case {
        std::int64_t start;
        std::optional<std::int64_t> count;
        const char* seeking;
    };
    // Starts count from 1 while the label shows the offset from 0: start 1001 seeks to 1000.
    // Without a count the range runs to the end of the source.
    const Case cases[] = {
        {1, std::nullopt, "Saving, seeking start at  0"},
        {1001, 5000, "Saving, seeking start at  1000"},
        {kTransferBlock + 2, std::nullopt, "Saving, seeking start at  1048577"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        pf.Lab.setCaption("Saving");
        // Cleared after the caption is set, or the test's own change would be the first entry.
        labels.clear();
        // Onto an existing, longer file: its whole content is replaced.
        writeFile(tmp.file("dest"), std::string(4 * kTransferBlock, 'x'));
        transfer::CopyFileRange(path, tmp.file("dest"), pf, ui, c.start, c.count);
        const auto from = static_cast<std::size_t>(c.start - 1);
        const std::string want =
            c.count ? src.substr(from, static_cast<std::size_t>(*c.count)) : src.substr(from);
        EXPECT_TRUE(readFile(tmp.file("dest")) == want);
        // The seeking text is put after the caller's label, and the plain label is back before the
        // bytes are copied or at the latest on return.
        EXPECT_EQ(labels, (std::vector<std::string>{c.seeking, "Saving"}));
    }
}

TEST_F(Primitives, SourceEndingEarlyIsAnErrorNotASuccess) {
    const std::string path = file("src", patternBytes(kTransferBlock + 10));
    const std::int64_t tooMany = kTransferBlock + 11;
    using Run = std::function<void()>;
    // Every run asks for one byte too many. The source holds kTransferBlock + 10 bytes; from start
    // 2 one fewer remains, so that same count is too large, and start tooMany + 1 means offset
    // kTransferBlock + 11, one past the end.
    const std::pair<const char*, Run> runs[] = {
        {"CopyBytes",
         [&] {
             auto in = ByteStream::OpenTextFile(path);
             auto out = ByteStream::CreateTextFile(tmp.file("copy"));
             transfer::CopyBytes(*in, *out, tooMany, pf, ui);
         }},
        {"ReadBytes",
         [&] {
             auto in = ByteStream::OpenTextFile(path);
             std::string text;
             transfer::ReadBytes(*in, text, tooMany, pf, ui);
         }},
        {"SkipBytes",
         [&] {
             auto in = ByteStream::OpenTextFile(path);
             transfer::SkipBytes(*in, tooMany, pf, ui);
         }},
        {"CopyFileRange count",
         [&] { transfer::CopyFileRange(path, tmp.file("range"), pf, ui, 2, kTransferBlock + 10); }},
        {"CopyFileRange start",
         [&] { transfer::CopyFileRange(path, tmp.file("range"), pf, ui, tooMany + 1, 1); }},
    };
    for (const auto& [name, run] : runs) {
        SCOPED_TRACE(name);
        pf.Lab.setCaption("Saving");
        EXPECT_THROW(run(), files::FileError);
        // The label is restored when the call throws as well, so no seeking text stays in the
        // window.
        EXPECT_EQ(pf.Lab.caption(), "Saving");
    }
    // Skipping exactly to the end is no error.
    auto in = ByteStream::OpenTextFile(path);
    transfer::SkipBytes(*in, kTransferBlock + 10, pf, ui);
    EXPECT_EQ(in->Position(), kTransferBlock + 10);
}

}  // namespace
}  // namespace vt::test
