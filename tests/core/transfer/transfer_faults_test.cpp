// The rewriting commands against failing system calls and a killed process: the
// edited file is always either as it was or complete with the new content.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/kill_points.h"
#include "core/transfer/transfer_support.h"
#include "forms/typing.h"
#include "files/temporary_names.h"
#include "transfer/byte_range.h"

namespace vt::test {
namespace {

using files::faults::Call;
using files::faults::Cause;
using transfer::kTransferBlock;

/// A command under test: how to set it up and run it, what the file holds after it,
/// what it says.
struct Command {
    const char* name;
    std::function<void(Transfer&)> prepare, run;
    std::string expected;
    std::vector<std::string> asked;      ///< before it writes anything
    std::vector<std::string> succeeded;  ///< after a success
    std::string aside;                   ///< its message when the replace is refused
    std::string buffer;                  ///< the Buffer after a failure
    std::int64_t markStart;              ///< Mark Start after a failure
};

// Each kind of call failing in turn, call after call, with each cause, until a run
// completes without reaching the fault. After every run: the file is as it was or
// complete, nothing is left beside it, a failure was told once and named the file, the
// Buffer and marks survived a failure, and the editor takes the next command.
struct FailingCalls : Transfer {
    const std::string original = patternBytes(kTransferBlock + kTransferBlock / 2);
    void runAll(const Command& command);
};

TEST_F(FailingCalls, Cut) {
    const std::int64_t from = 1000, to = kTransferBlock + 100;
    runAll({"Cut",
            [&](Transfer& t) { t.mark(from, to); },
            [&](Transfer& t) { t.f().Cut.fireClick(); },
            cutModel(original, from, to),
            {},
            {},
            "There is a SYSTEM ERROR cause by windows preview!",
            "old",
            from});
}

TEST_F(FailingCalls, Insert) {
    const std::string buffer = patternBytes(kTransferBlock + 77).substr(7);
    const std::int64_t at = kTransferBlock + 3;
    runAll({"Insert",
            [&](Transfer& t) {
                t.st().BufferData = buffer;
                t.mark(at, at + 10);
            },
            [&](Transfer& t) { t.f().Paste.fireClick(); },
            original.substr(0, at) + buffer + original.substr(at),
            {},
            {"Insert Successful"},
            "There is a SYSTEM ERROR caused by windows preview!",
            buffer,
            at});
}

TEST_F(FailingCalls, EditModeSave) {
    std::string edited = original;
    edited.replace(1000, 3, "ABC");
    runAll({"edit-mode Save",
            [&](Transfer& t) {
                t.st().ShowStart = 992;
                t.f().RefreshShowWindow();
                t.f().MSrow = 0;
                t.f().MScol = 9;  // offset 1000
                t.f().popedit.choose();
                for (char c : std::string("414243")) pressChar(t.f(), t.f().tabe, c);
            },
            [&](Transfer& t) {
                t.ui.answers.push_back(forms::vbOK);
                t.f().edit.fireClick();
            },
            edited,
            {"Are you sure you want to save changes ?"},
            {},
            "",
            "old",
            0});
}

void FailingCalls::runAll(const Command& command) {
    for (Call kind : {Call::Open, Call::Create, Call::Read, Call::Write, Call::Flush, Call::Rename,
                      Call::Delete}) {
        for (Cause cause : {Cause::NoSpace, Cause::IoError, Cause::AccessDenied}) {
            for (int n = 1;; ++n) {
                SCOPED_TRACE(testing::Message() << command.name << ", call " << n << " of kind "
                                                << static_cast<int>(kind) << " fails with cause "
                                                << static_cast<int>(cause));
                for (const auto& e : std::filesystem::directory_iterator(tmp.dir()))
                    std::filesystem::remove_all(e.path());
                open(original);
                st().BufferData = "old";
                command.prepare(*this);
                ui.messages.clear();
                files::faults::Arm(kind, n, cause);
                command.run(*this);
                const bool fired = files::faults::Fired();
                files::faults::Disarm();

                const std::string now = onDisk();
                std::vector<std::string> said = prompts();
                ASSERT_GE(said.size(), command.asked.size());
                EXPECT_EQ(std::vector<std::string>(
                              said.begin(),
                              said.begin() + static_cast<std::ptrdiff_t>(command.asked.size())),
                          command.asked);
                said.erase(said.begin(),
                           said.begin() + static_cast<std::ptrdiff_t>(command.asked.size()));
                if (std::filesystem::exists(path + ".new")) {
                    EXPECT_TRUE(now == original);
                    EXPECT_TRUE(readFile(path + ".new") == command.expected);
                    ASSERT_FALSE(said.empty());
                    EXPECT_EQ(said[0].rfind(command.aside, 0), 0u);
                    EXPECT_EQ(names(), (std::vector<std::string>{"data.bin", "data.bin.new"}));
                } else if (now == command.expected) {
                    EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
                    // New content that could not be opened again is told, not a success.
                    if (said != command.succeeded) {
                        EXPECT_TRUE(fired);
                        // A read that fails while the new content is drawn is told by the
                        // refresh, before the command's own success.
                        if (said.size() > command.succeeded.size() &&
                            std::equal(command.succeeded.rbegin(), command.succeeded.rend(),
                                       said.rbegin())) {
                            said.resize(said.size() - command.succeeded.size());
                        }
                        ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
                        EXPECT_NE(said[0].find(path), std::string::npos) << said[0];
                    }
                } else {
                    EXPECT_TRUE(now == original) << "neither the old nor the new content";
                    EXPECT_TRUE(fired);
                    EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
                    ASSERT_EQ(said.size(), 1u);
                    EXPECT_NE(said[0].find(path), std::string::npos) << said[0];
                    EXPECT_EQ(st().BufferData, command.buffer);
                    EXPECT_EQ(st().MarkStart, command.markStart);
                }
                EXPECT_FALSE(app->busy());
                EXPECT_FALSE(pf().Break);
                EXPECT_FALSE(pf().visible());

                // The next command runs: a Copy of the file's first bytes, or the one
                // refusal a stale open file earns.
                ui.messages.clear();
                mark(0, 9);
                f().cop.fireClick();
                if (st().BufferData != readFile(st().FileName).substr(0, 10)) {
                    ASSERT_EQ(ui.messages.size(), 1u);
                    EXPECT_NE(ui.messages[0].prompt.find("changed on disk"), std::string::npos);
                }
                if (!fired) break;
            }
        }
    }
}

// A Cut of a file of some tens of MiB in a child process, killed at several points: at
// yields while it copies, and at moments after the last one, while the new file is
// flushed, renamed (or, for a file with a second hard link, copied in place) and
// opened. Opening the file again then finds what the killed run left: the file is as
// it was or complete, and nothing else is left beside it.
struct TransferCrash : ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(PlainAndHardLinked, TransferCrash, ::testing::Bool());

TEST_P(TransferCrash, AKilledCutLeavesTheOldOrTheCompleteNewFile) {
    const bool hardLinked = GetParam();
    TempDir tmp;
    const std::string path = tmp.file("data.bin");
    const std::int64_t n = 24 * kTransferBlock;
    const std::string original = patternBytes(n);
    // Not a whole number of blocks: the pattern repeats every block.
    const std::int64_t from = n / 2, to = n / 2 + kTransferBlock + 99;
    const std::string expected = cutModel(original, from, to);

    // A child that runs the Cut, reports every yield with a byte ('p' while the progress
    // window shows) and its end with 'E', and waits at yield holdAt (0: never) until
    // told to go on.
    struct Child {
        pid_t pid = -1;
        int reports = -1, go = -1;
    };
    auto startChild = [&](int holdAt, bool holdInPlace = false) {
        for (const auto& e : std::filesystem::directory_iterator(tmp.dir()))
            std::filesystem::remove(e.path());
        writeFile(path, original);
        if (hardLinked) std::filesystem::create_hard_link(path, tmp.file("u.bin"));
        int up[2], down[2];
        if (pipe(up) != 0 || pipe(down) != 0) return Child{};
        const pid_t pid = fork();
        if (pid == 0) {
            close(up[0]);
            close(down[1]);
            std::filesystem::current_path(tmp.dir());
            forms::HeadlessUi ui;
            App app(ui);
            app.start(path);
            app.st.MarkStart = from;
            app.st.MarkEnd = to;
            int count = 0;
            if (holdInPlace) {
                // Held half way through the copy in place: after the rename that marks
                // the new file complete, the reservation and 14 of the 1 MiB blocks.
                int renames = 0, writes = 0;
                files::faults::Observe([&](files::faults::Call call) {
                    if (call == files::faults::Call::Rename) ++renames;
                    if (call != files::faults::Call::Write || renames == 0 || ++writes != 16)
                        return;
                    const char c = 'W';
                    if (write(up[1], &c, 1) != 1) _exit(2);
                    pause();
                });
            }
            ui.onDoEvents = [&](int) {
                const char c = app.progform.visible() ? 'p' : 'y';
                if (write(up[1], &c, 1) != 1) _exit(2);
                if (++count == holdAt && readByte(down[0]) < 0) _exit(2);
            };
            app.f.Cut.fireClick();
            const char end = 'E';
            if (write(up[1], &end, 1) != 1) _exit(2);
            pause();
            _exit(0);
        }
        close(up[1]);
        close(down[0]);
        return Child{pid, up[0], down[1]};
    };
    // Kills the child, reaps it, checks the file, then opens it as the user would and
    // restores what the killed run completed; true when the file holds the new content.
    const std::vector<std::string> own = hardLinked ? std::vector<std::string>{"data.bin", "u.bin"}
                                                    : std::vector<std::string>{"data.bin"};
    int halfway = 0;
    auto killAndCheck = [&](const Child& child) {
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        close(child.reports);
        close(child.go);
        const std::string killed = readFile(path);
        bool leftComplete = false;
        for (const auto& e : std::filesystem::directory_iterator(tmp.dir())) {
            const std::string name = e.path().filename().string();
            if (std::find(own.begin(), own.end(), name) != own.end()) continue;
            const std::optional<bool> complete = files::TemporaryNameOf(name, "data.bin", 255);
            EXPECT_TRUE(complete) << name;
            if (complete && *complete) {
                EXPECT_TRUE(readFile(e.path().string()) == expected) << name;
                leftComplete = true;
            }
        }
        if (killed != original && killed != expected) {
            // Only half way through an in-place copy, with the new file kept complete.
            EXPECT_TRUE(hardLinked && leftComplete) << "the file holds " << killed.size()
                                                    << " bytes of neither";
            ++halfway;
        }
        forms::HeadlessUi ui;  // answers OK: restore
        {
            const std::filesystem::path cwd = std::filesystem::current_path();
            std::filesystem::current_path(tmp.dir());
            App app(ui);
            app.start(path);
            std::filesystem::current_path(cwd);
        }
        const std::string now = readFile(path);
        std::string said;
        for (const auto& m : ui.messages) said += m.prompt + "\n";
        EXPECT_TRUE(now == (leftComplete ? expected : killed)) << now.size() << said;
        if (leftComplete) {
            EXPECT_FALSE(ui.messages.empty());
        }
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(tmp.dir()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, own);
        if (hardLinked) {
            EXPECT_TRUE(readFile(tmp.file("u.bin")) == now);
        }
        return now == expected;
    };

    // A run to its end counts the yields up to the last one of the transfer.
    const Child first = startChild(0);
    ASSERT_GT(first.pid, 0);
    int yields = 0, seen = 0;
    for (int c; (c = readByte(first.reports)) != 'E';) {
        ASSERT_NE(c, -1) << "the child ended early";
        ++seen;
        if (c == 'p') yields = seen;
    }
    EXPECT_TRUE(killAndCheck(first));
    ASSERT_GT(yields, 20);

    // Held at a yield: the Cut is under way, the file must be untouched.
    for (int at : {1, yields / 4, yields / 2, yields}) {
        SCOPED_TRACE(at);
        const Child child = startChild(at);
        for (int i = 0; i < at; ++i) ASSERT_NE(readByte(child.reports), -1);
        EXPECT_FALSE(killAndCheck(child));
    }
    // Let go at the last yield and killed a moment later, in the flush, the rename or
    // the reopening: either outcome, never a mix.
    for (int us : {0, 300, 1000, 3000, 10000, 30000, 100000}) {
        SCOPED_TRACE(us);
        const Child child = startChild(yields);
        for (int i = 0; i < yields; ++i) ASSERT_NE(readByte(child.reports), -1);
        const char go = 'g';
        ASSERT_EQ(write(child.go, &go, 1), 1);
        if (us > 0) usleep(static_cast<useconds_t>(us));
        killAndCheck(child);
    }
    if (hardLinked) {
        const Child child = startChild(yields, true);
        for (int i = 0; i < yields; ++i) ASSERT_NE(readByte(child.reports), -1);
        const char go = 'g';
        ASSERT_EQ(write(child.go, &go, 1), 1);
        ASSERT_EQ(readByte(child.reports), 'W');
        EXPECT_TRUE(killAndCheck(child));
        EXPECT_GT(halfway, 0);
    }
    RecordProperty("killed_half_way_in_place", halfway);
}

}  // namespace
}  // namespace vt::test
