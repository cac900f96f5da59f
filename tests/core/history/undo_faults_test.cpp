// Undo and redo against failing system calls and a killed process: the file is
// always as it was before the undo or complete after it, and the history agrees.

#include "core/history/undo_support.h"
#include "core/kill_points.h"

namespace vt::test {
namespace {

using files::faults::Call;
using files::faults::Cause;
using transfer::kTransferBlock;

// Each kind of call failing in turn, call after call, with each cause, during the undo
// and during the redo of each kind of change, until a run completes without reaching
// the fault. After every run the file holds the state before or after the undo (or
// redo), a failure was told once and named the file, nothing is left beside it, and
// the history still takes the file exactly where it is: the same step, tried again
// without the fault, gets it to the other state.
TEST_F(UndoFixture, FailingCallsDuringUndoAndRedo) {
    const std::string original = patternBytes(kTransferBlock + kTransferBlock / 2);
    const std::string inserted = patternBytes(kTransferBlock + 99).substr(9);
    struct Change {
        const char* name;
        std::function<void(UndoFixture&)> make;
    };
    const Change changes[] = {
        {"Cut",
         [](UndoFixture& t) {
             t.mark(1000, kTransferBlock + 100);
             t.f().Cut.fireClick();
         }},
        {"Insert",
         [&](UndoFixture& t) {
             t.st().BufferData = inserted;
             t.mark(kTransferBlock + 3, kTransferBlock + 3);
             t.f().Paste.fireClick();
         }},
        {"Save",
         [](UndoFixture& t) {
             t.placeAt(992, 0, 1);
             t.editAt(1000);
             t.type("414243");
             t.save();
         }},
    };
    for (const Change& change : changes) {
        for (bool undoing : {true, false}) {
            for (Call kind : {Call::Open, Call::Create, Call::Read, Call::Write, Call::Flush,
                              Call::Rename, Call::Delete}) {
                for (Cause cause : {Cause::NoSpace, Cause::IoError, Cause::AccessDenied}) {
                    for (int n = 1;; ++n) {
                        SCOPED_TRACE(testing::Message()
                                     << change.name << (undoing ? " undone" : " redone")
                                     << ", call " << n << " of kind " << static_cast<int>(kind)
                                     << " fails with cause " << static_cast<int>(cause));
                        for (const auto& e : std::filesystem::directory_iterator(tmp.dir()))
                            std::filesystem::remove_all(e.path());
                        open(original);
                        change.make(*this);
                        const std::string changed = onDisk();
                        if (!undoing) undo();
                        const std::string from = undoing ? changed : original;
                        const std::string to = undoing ? original : changed;
                        ASSERT_TRUE(onDisk() == from);
                        ui.messages.clear();
                        files::faults::Arm(kind, n, cause);
                        if (undoing)
                            undo();
                        else
                            redo();
                        const bool fired = files::faults::Fired();
                        files::faults::Disarm();

                        const std::string now = onDisk();
                        EXPECT_FALSE(app->busy());
                        EXPECT_FALSE(pf().visible());
                        if (std::filesystem::exists(path + ".new")) {
                            // The replace was refused: the new content went aside, and the
                            // editor with it, without the history of data.bin.
                            EXPECT_TRUE(now == from);
                            EXPECT_TRUE(readFile(path + ".new") == to);
                            EXPECT_FALSE(f().menuundo.enabled() || f().menuredo.enabled());
                        } else if (now == to) {
                            EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
                            if (!ui.messages.empty()) {
                                // In place but not opened again: told, and the file must
                                // be opened anew, which starts a new history.
                                EXPECT_TRUE(fired);
                                ASSERT_EQ(ui.messages.size(), 1u);
                                EXPECT_NE(prompts()[0].find(path), std::string::npos);
                                if (!fired) break;
                                continue;
                            }
                            // Done: the reverse step is there and works.
                            if (undoing)
                                redo();
                            else
                                undo();
                            EXPECT_TRUE(onDisk() == from);
                        } else {
                            ASSERT_TRUE(now == from) << "neither the old nor the new content";
                            EXPECT_TRUE(fired);
                            EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
                            ASSERT_EQ(ui.messages.size(), 1u);
                            EXPECT_NE(prompts()[0].find(path), std::string::npos) << prompts()[0];
                            // Not done: the same step is still there and works.
                            ui.messages.clear();
                            if (undoing)
                                undo();
                            else
                                redo();
                            EXPECT_TRUE(onDisk() == to) << testing::PrintToString(prompts());
                        }
                        if (!fired) break;
                    }
                }
            }
        }
    }
}

// The undo of a Cut of a file of some tens of MiB, in a child process killed at several
// points: at yields while it copies, and at moments after the last one, while the new
// file is flushed, renamed and opened. The file is then as the Cut left it or complete
// with the bytes put back, never between.
TEST(UndoCrash, AKilledUndoOfACutLeavesTheFileBeforeOrAfterIt) {
    CacheHome cacheHome;
    TempDir tmp;
    const std::int64_t n = 24 * kTransferBlock;
    const std::string original = patternBytes(n);
    const std::int64_t from = n / 2, to = n / 2 + 2 * kTransferBlock - 1;
    KillPoints{tmp,
               tmp.file("data.bin"),
               original,
               [&](App& app) {
                   app.st.MarkStart = from;
                   app.st.MarkEnd = to;
                   app.f.Cut.fireClick();
               },
               [](App& app) { app.f.menuundo.choose(); },
               cutModel(original, from, to),
               original}
        .run();

    // The killed children left their kept bytes in the cache folder; the next start
    // removes them.
    ASSERT_FALSE(std::filesystem::is_empty(cacheHome.folder()));
    const std::filesystem::path cwd = std::filesystem::current_path();
    {
        forms::HeadlessUi ui;
        App next(ui);
        next.start(tmp.file("data.bin"));  // moves the working folder
    }
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::is_empty(cacheHome.folder()));
}

}  // namespace
}  // namespace vt::test
