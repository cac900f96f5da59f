// Random sequences of Cut, the three Inserts, Copy, edit-mode typing and Save, Undo
// and Redo against a byte string with a history of its own: after every step the file
// on disk, the Buffer and what can be undone or redone are what the model says.

#include <deque>
#include <fstream>
#include <random>

#include "core/history/undo_support.h"
#include "convert/convert.h"
#include "history/history.h"

namespace vt::test {
namespace {

/// The file's states, oldest first, and which one is current.
struct ModelHistory {
    // Must never be empty, since now() indexes it. States before current are the undo steps and
    // states after it the redo steps.
    std::deque<std::string> states;
    std::size_t current = 0;
    const std::string& now() const { return states[current]; }
    // A change made after an undo discards what could be redone. With states A, B, C and current
    // 1, change(D) leaves A, B, D and current 2.
    void change(std::string next) {
        states.erase(states.begin() + static_cast<std::ptrdiff_t>(current) + 1, states.end());
        states.push_back(std::move(next));
        while (states.size() > history::kMaxEntries + 1) states.pop_front();
        // Set after the trimming, because pop_front shifts the indexes. The limit is kMaxEntries +
        // 1 since each change lies between two states.
        current = states.size() - 1;
    }
    bool canUndo() const { return current > 0; }
    bool canRedo() const { return current + 1 < states.size(); }
};

TEST_F(UndoFixture, RandomChangesUndoneAndRedoneAgreeWithAModel) {
    // A fixed seed gives the same steps on each run with the same standard library, so a failing
    // step number can be reached again.
    std::mt19937 random(20261218);
    // Gives 0 to n - 1, so n must be at least 1; that is why an empty file is handled before a
    // call with its length.
    auto below = [&](std::int64_t n) {
        return std::uniform_int_distribution<std::int64_t>(0, n - 1)(random);
    };
    std::string first(static_cast<std::size_t>(500 + below(2500)), '\0');
    for (char& c : first) c = static_cast<char>(below(256));
    open(first);
    ModelHistory model{{first}, 0};
    std::string buffer;

    for (int step = 0; step < 400; ++step) {
        // Refers to the state before the step. Each case builds its new content from it first and
        // moves the model afterwards.
        const std::string& now = model.now();
        const auto length = static_cast<std::int64_t>(now.size());
        std::int64_t start = 0, end = 0;
        if (length > 0) {
            start = below(length);
            // The end is inclusive and stays inside the file: with length 1000 and start 900,
            // below(100) gives at most 99, so end is at most 999. A mark covers at most 400 bytes.
            end = start + below(std::min<std::int64_t>(length - start, 400));
        }
        mark(start, end);
        const int command = static_cast<int>(below(9));
        SCOPED_TRACE(testing::Message() << "step " << step << ", command " << command << " on "
                                        << start << ".." << end << " of " << length);
        const std::string chunk =
            length > 0 ? now.substr(static_cast<std::size_t>(start),
                                    static_cast<std::size_t>(end - start + 1))
                       : std::string();
        ui.messages.clear();
        switch (command) {
            case 0:
                f().cop.fireClick();
                // On an empty file Copy and Cut leave the Buffer as it was.
                if (length > 0) buffer = chunk;
                break;
            case 1:
                f().Cut.fireClick();
                if (length > 0) {
                    buffer = chunk;
                    std::string next = now;
                    next.erase(static_cast<std::size_t>(start), chunk.size());
                    model.change(std::move(next));
                }
                break;
            case 2:
            case 3:
            case 4: {
                // Command 2 inserts before the marked start, 3 one byte after it and 4 at the end
                // of the file. The clamp matters for an empty file, where start + 1 would be 1 but
                // the only position is 0.
                const std::int64_t at = command == 2   ? std::min(start, length)
                                        : command == 3 ? std::min(start + 1, length)
                                                       : length;
                // The casts give the arms of the conditional one type, so a single fireClick
                // serves the three commands.
                forms::Control& control = command == 2   ? static_cast<forms::Control&>(f().Paste)
                                          : command == 3 ? static_cast<forms::Control&>(f().menupasteAMS)
                                                         : static_cast<forms::Control&>(f().menuappend);
                control.fireClick();
                // An empty Buffer inserts nothing and must not add an undo step.
                if (!buffer.empty()) {
                    std::string next = now;
                    next.insert(static_cast<std::size_t>(at), buffer);
                    model.change(std::move(next));
                }
                break;
            }
            case 5: {
                if (length == 0) break;
                // A few bytes typed in hexadecimal from start, inside the window shown.
                placeAt(std::max<std::int64_t>(0, start - below(300)), start, end);
                const std::int64_t room =
                    std::min(st().ShowStart + kShowBytes, length) - start;
                // One to four bytes, but no more than remain in the window and the file, so typing
                // overwrites and never lengthens the file.
                const std::int64_t count = 1 + below(std::min<std::int64_t>(room, 4));
                editAt(start);
                std::string next = now;
                for (std::int64_t i = 0; i < count; ++i) {
                    // About one byte in three is typed with its present value, which makes saves
                    // that change nothing likely.
                    const int v = static_cast<int>(below(3)) == 0
                                      ? static_cast<unsigned char>(now[static_cast<std::size_t>(start + i)])
                                      : static_cast<int>(below(256));
                    type(convert::Hex2(v));
                    next[static_cast<std::size_t>(start + i)] = static_cast<char>(v);
                }
                save();
                // A save that leaves the bytes as they were adds no history entry.
                if (next != now) model.change(std::move(next));
                break;
            }
            case 6:
            case 7:
                undo();
                // The command is given even with nothing to undo; then neither the file nor the
                // model may move.
                if (model.canUndo()) --model.current;
                break;
            case 8:
                redo();
                if (model.canRedo()) ++model.current;
                break;
        }
        ASSERT_TRUE(onDisk() == model.now()) << "the file differs from the model";
        ASSERT_EQ(st().FileLength, static_cast<std::int64_t>(model.now().size()));
        ASSERT_TRUE(st().BufferData == buffer) << "the Buffer differs from the model";
        ASSERT_EQ(f().menuundo.enabled(), model.canUndo());
        ASSERT_EQ(f().menuredo.enabled(), model.canRedo());
        ASSERT_EQ(names(), std::vector<std::string>{"data.bin"});
        // The messages were cleared before the command, so an error told during this step fails
        // here.
        for (const std::string& p : prompts())
            ASSERT_TRUE(p == "Insert Successful" || p == "Are you sure you want to save changes ?")
                << p;
    }
}

/// The byte run of path from offset, count bytes long.
std::string bytesOf(const std::string& path, std::int64_t offset, std::int64_t count) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    std::string s(static_cast<std::size_t>(count), '\0');
    in.read(s.data(), static_cast<std::streamsize>(count));
    // Cuts the result to what was read, so a run reaching past the end of the file comes back
    // short and not padded with zeros that could pass for the hole.
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
}

// The same on a sparse file of 5 GiB: data at its start and past 4 GiB at its end, a
// hole between. The changes land in either run of data, so the model is the two runs
// with the hole's length between; the hole is checked where it crosses 2^31 and 2^32.
TEST_F(UndoFixture, RandomChangesOnASparseFilePastFourGiBAgreeWithAModel) {
    constexpr std::int64_t kRun = 4096, kLength = std::int64_t{5} << 30;
    // 5 GiB less the two runs of 4096 bytes: 5368709120 - 8192 = 5368700928.
    constexpr std::int64_t kHole = kLength - 2 * kRun;
    std::mt19937 random(5368709);
    auto below = [&](std::int64_t n) {
        return std::uniform_int_distribution<std::int64_t>(0, n - 1)(random);
    };
    auto randomBytes = [&](std::int64_t n) {
        std::string b(static_cast<std::size_t>(n), '\0');
        // Values run from 1 to 255. Without zeros in the data, a byte that strays into the hole is
        // seen.
        for (char& c : b) c = static_cast<char>(1 + below(255));
        return b;
    };
    // The hole's length is not stored, because each change falls inside one run and only shifts
    // the hole.
    struct State {
        std::string head, tail;
        bool operator==(const State&) const = default;
    };
    // Not trimmed as ModelHistory is: 40 steps add at most 40 states, which agrees with the
    // history as long as kMaxEntries is at least 40.
    std::vector<State> states{{randomBytes(kRun), randomBytes(kRun)}};
    std::size_t current = 0;
    path = tmp.file("data.bin");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(states[0].head.data(), kRun);
        // Writing beyond the end leaves a gap that reads as zeros.
        out.seekp(kRun + kHole);
        out.write(states[0].tail.data(), kRun);
        if (!out.flush()) GTEST_SKIP() << "this file system cannot hold a sparse file of 5 GiB";
    }
    start(path);
    st().BufferData = randomBytes(20);

    for (int step = 0; step < 40; ++step) {
        // A copy, as push_back below may move the elements of states.
        const State now = states[current];
        State next = now;
        const bool inTail = below(2) == 1;
        std::string& run = inTail ? next.tail : next.head;
        // The tail's offset depends on the head's present length, so earlier changes in the head
        // shift it.
        const std::int64_t base = inTail ? static_cast<std::int64_t>(now.head.size()) + kHole : 0;
        const auto runLength = static_cast<std::int64_t>(run.size());
        // Neither at nor end reaches the run's last byte, so a Cut cannot empty the run. With 4096
        // bytes and at 4000, below(95) gives at most 94 and end is at most 4094.
        const std::int64_t at = below(runLength - 1), end = at + below(std::min<std::int64_t>(runLength - at - 1, 300));
        const int command = static_cast<int>(below(6));
        SCOPED_TRACE(testing::Message() << "step " << step << ", command " << command << " at "
                                        << base + at << (inTail ? " (tail)" : " (head)"));
        mark(base + at, base + end);
        const std::string buffer = st().BufferData;
        ui.messages.clear();
        bool changed = true;
        switch (command) {
            case 0:
                f().Cut.fireClick();
                run.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(end - at + 1));
                break;
            case 1:
                f().Paste.fireClick();
                run.insert(static_cast<std::size_t>(at), buffer);
                break;
            case 2:
                f().menupasteAMS.choose();
                // Since at is at most runLength - 2, the position after it is still inside the run
                // and not at its edge.
                run.insert(static_cast<std::size_t>(at + 1), buffer);
                break;
            case 3: {
                placeAt(base + at - (at % 16), base + at, base + end);
                editAt(base + at);
                const std::string typed = randomBytes(1 + below(std::min<std::int64_t>(3, runLength - at)));
                for (char c : typed) type(convert::Hex2(static_cast<unsigned char>(c)));
                save();
                run.replace(static_cast<std::size_t>(at), typed.size(), typed);
                break;
            }
            case 4:
                changed = false;
                undo();
                if (current > 0) --current;
                break;
            case 5:
                changed = false;
                redo();
                if (current + 1 < states.size()) ++current;
                break;
        }
        if (changed) {
            // Only ever shrinks, dropping the states that could have been redone before the new
            // one is added.
            states.resize(current + 1);
            states.push_back(next);
            current = states.size() - 1;
        }
        const State& model = states[current];
        const auto head = static_cast<std::int64_t>(model.head.size());
        const auto tail = static_cast<std::int64_t>(model.tail.size());
        ASSERT_EQ(st().FileLength, head + kHole + tail);
        ASSERT_TRUE(bytesOf(path, 0, head) == model.head) << "the first run differs";
        ASSERT_TRUE(bytesOf(path, head + kHole, tail) == model.tail) << "the last run differs";
        // Samples of 16 bytes at the hole's two edges and around 2^31 and 2^32, with 8 bytes on
        // either side of each power, where an offset cut to 32 bits would land elsewhere.
        for (std::int64_t hole : {head, (std::int64_t{1} << 31) - 8, (std::int64_t{1} << 32) - 8,
                                  head + kHole - 16})
            ASSERT_EQ(bytesOf(path, hole, 16), std::string(16, '\0')) << hole;
        ASSERT_EQ(f().menuundo.enabled(), current > 0);
        ASSERT_EQ(f().menuredo.enabled(), current + 1 < states.size());
        for (const std::string& p : prompts())
            ASSERT_TRUE(p == "Insert Successful" || p == "Are you sure you want to save changes ?")
                << p;
    }
}

}  // namespace
}  // namespace vt::test
