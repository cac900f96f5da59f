// Random sequences of Cut, the three Inserts, Copy, edit-mode typing and Save, Undo
// and Redo against a byte string with a history of its own: after every step the file
// on disk, the Buffer and what can be undone or redone are what the model says.

#include <deque>
#include <random>

#include "core/history/undo_support.h"
#include "convert/convert.h"
#include "history/history.h"

namespace vt::test {
namespace {

/// The file's states, oldest first, and which one is current.
struct ModelHistory {
    std::deque<std::string> states;
    std::size_t current = 0;
    const std::string& now() const { return states[current]; }
    void change(std::string next) {
        states.erase(states.begin() + static_cast<std::ptrdiff_t>(current) + 1, states.end());
        states.push_back(std::move(next));
        while (states.size() > history::kMaxEntries + 1) states.pop_front();
        current = states.size() - 1;
    }
    bool canUndo() const { return current > 0; }
    bool canRedo() const { return current + 1 < states.size(); }
};

TEST_F(UndoFixture, RandomChangesUndoneAndRedoneAgreeWithAModel) {
    std::mt19937 random(20261218);
    auto below = [&](std::int64_t n) {
        return std::uniform_int_distribution<std::int64_t>(0, n - 1)(random);
    };
    std::string first(static_cast<std::size_t>(500 + below(2500)), '\0');
    for (char& c : first) c = static_cast<char>(below(256));
    open(first);
    ModelHistory model{{first}, 0};
    std::string buffer;

    for (int step = 0; step < 400; ++step) {
        const std::string& now = model.now();
        const auto length = static_cast<std::int64_t>(now.size());
        std::int64_t start = 0, end = 0;
        if (length > 0) {
            start = below(length);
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
                const std::int64_t at = command == 2   ? std::min(start, length)
                                        : command == 3 ? std::min(start + 1, length)
                                                       : length;
                forms::Control& control = command == 2   ? static_cast<forms::Control&>(f().Paste)
                                          : command == 3 ? static_cast<forms::Control&>(f().menupasteAMS)
                                                         : static_cast<forms::Control&>(f().menuappend);
                control.fireClick();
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
                const std::int64_t count = 1 + below(std::min<std::int64_t>(room, 4));
                editAt(start);
                std::string next = now;
                for (std::int64_t i = 0; i < count; ++i) {
                    const int v = static_cast<int>(below(3)) == 0
                                      ? static_cast<unsigned char>(now[static_cast<std::size_t>(start + i)])
                                      : static_cast<int>(below(256));
                    type(convert::Hex2(v));
                    next[static_cast<std::size_t>(start + i)] = static_cast<char>(v);
                }
                save();
                if (next != now) model.change(std::move(next));
                break;
            }
            case 6:
            case 7:
                undo();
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
        for (const std::string& p : prompts())
            ASSERT_TRUE(p == "Insert Successful" || p == "Are you sure you want to save changes ?")
                << p;
    }
}

}  // namespace
}  // namespace vt::test
