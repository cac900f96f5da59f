// Random sequences of Copy, Cut and the three Inserts against a plain byte string:
// after every step the file on disk, its length and the Buffer are what the model says.

#include <random>

#include "core/transfer/transfer_support.h"

namespace vt::test {
namespace {

TEST_F(Transfer, RandomCommandsAgreeWithAByteStringModel) {
    // The fixed seed replays the same steps on each run with one standard library, so the step
    // number in the trace is enough to find a failure again.
    std::mt19937 random(20240613);
    // Gives a number from 0 to n - 1. n must be at least 1, which is why an empty file skips the
    // draw of the marks below.
    auto below = [&](std::int64_t n) {
        return std::uniform_int_distribution<std::int64_t>(0, n - 1)(random);
    };
    std::string model(static_cast<std::size_t>(below(3000)), '\0');
    for (char& c : model) c = static_cast<char>(below(256));
    open(model);
    std::string buffer;

    for (int step = 0; step < 300; ++step) {
        const auto length = static_cast<std::int64_t>(model.size());
        std::int64_t start = 0, end = 0;
        if (length > 0) {
            start = below(length);
            // Both marks are included. With length 1000 and start 900 the draw is 0 to 99, so end
            // is at most 999; a chunk never exceeds 600 bytes.
            end = start + below(std::min<std::int64_t>(length - start, 600));
        }
        mark(start, end);
        const int command = static_cast<int>(below(5));
        SCOPED_TRACE(testing::Message() << "step " << step << ", command " << command << " on "
                                        << start << ".." << end << " of " << length);
        ui.messages.clear();
        // Reads the model when called, so Cut has to take its chunk before erasing.
        const auto chunk = [&] {
            return model.substr(static_cast<std::size_t>(start),
                                static_cast<std::size_t>(end - start + 1));
        };
        switch (command) {
            case 0:
                f().cop.fireClick();
                if (length > 0) buffer = chunk();
                break;
            case 1:
                f().Cut.fireClick();
                if (length > 0) {
                    buffer = chunk();
                    model.erase(static_cast<std::size_t>(start),
                                static_cast<std::size_t>(end - start + 1));
                }
                break;
            case 2:
                f().Paste.fireClick();
                model.insert(static_cast<std::size_t>(start), buffer);
                break;
            case 3:
                f().menupasteAMS.choose();
                // This insert goes behind the marked byte. On an empty file start + 1 would be 1,
                // past the end, and std::string::insert would throw; the minimum gives 0.
                model.insert(static_cast<std::size_t>(std::min(start + 1, length)), buffer);
                break;
            case 4:
                f().menuappend.choose();
                model += buffer;
                break;
        }
        ASSERT_TRUE(onDisk() == model) << "the file differs from the model";
        ASSERT_EQ(st().FileLength, static_cast<std::int64_t>(model.size()));
        ASSERT_TRUE(st().BufferData == buffer) << "the Buffer differs from the model";
        // No temporary file may stay behind after a command.
        ASSERT_EQ(names(), std::vector<std::string>{"data.bin"});
        // An insert reports success even while the Buffer is still empty.
        if (command >= 2) {
            ASSERT_EQ(prompts(), std::vector<std::string>{"Insert Successful"});
        } else if (length > 0) {
            ASSERT_TRUE(ui.messages.empty());
        }
    }
}

}  // namespace
}  // namespace vt::test
