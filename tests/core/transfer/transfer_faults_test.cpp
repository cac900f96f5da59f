// The rewriting commands against failing system calls and a killed process: the
// edited file is always either as it was or complete with the new content.

#include <filesystem>

#include "core/kill_points.h"
#include "core/transfer/transfer_support.h"
#include "forms/typing.h"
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
    bool hardLinked = false;             ///< the file has a second name: rewritten in place
};

// Each kind of call failing in turn, call after call, with each cause, until a run
// completes without reaching the fault. After every run: the file is as it was or
// complete, nothing is left beside it, a failure was told once and named the file, the
// Buffer and marks survived a failure, and the editor takes the next command.
struct FailingCalls : Transfer {
    const std::string original = patternBytes(kTransferBlock + kTransferBlock / 2);
    void runAll(const Command& command);
};

/// "ABAB..." of n bytes.
std::string repeatedAB(std::int64_t n) {
    std::string s;
    for (std::int64_t i = 0; i < n; ++i) s += i % 2 ? 'B' : 'A';
    return s;
}

/// Cut of a Chunk across the first block's end; hardLinked gives the file a second name.
Command cutCommand(const std::string& original, bool hardLinked) {
    const std::int64_t from = 1000, to = kTransferBlock + 100;
    return {hardLinked ? "Cut in place" : "Cut",
            [=](Transfer& t) { t.mark(from, to); },
            [](Transfer& t) { t.f().Cut.fireClick(); },
            cutModel(original, from, to),
            {},
            {},
            "There is a SYSTEM ERROR cause by windows preview!",
            "old",
            from,
            hardLinked};
}

TEST_F(FailingCalls, Cut) {
    runAll(cutCommand(original, false));
}

// With a second hard link the file is rewritten in place from the complete new file;
// a failure half way leaves that file, which opening the file again offers, and OK
// restores the complete new content.
TEST_F(FailingCalls, CutOfAFileWithASecondName) {
    runAll(cutCommand(original, true));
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

// Delete, Insert Bytes and Fill at the selection, through the rewrite; a Fill of a few
// bytes on the screen, written in place.
TEST_F(FailingCalls, DeleteInsertBytesAndFillAtTheSelection) {
    const std::int64_t from = 1000, length = kTransferBlock;
    std::string filled = original;
    filled.replace(from, length, std::string(length, '\x5A'));
    const std::string inserted = original.substr(0, from) + repeatedAB(kTransferBlock + 1) +
                                 original.substr(from);
    std::string few = original;
    few.replace(1000, 5, "\x01\x02\x01\x02\x01");
    const Command commands[] = {
        {"Delete", [&](Transfer& t) { t.f().SelectBytes(from, length); },
         [](Transfer& t) { t.f().menudelete.choose(); },
         cutModel(original, from, from + length - 1), {}, {},
         "The file could not be replaced; its new content is in '", "old", 0},
        {"Insert Bytes", [&](Transfer& t) { t.f().SelectBytes(from, 1); },
         [](Transfer& t) { t.f().InsertBytes(kTransferBlock + 1, "AB"); }, inserted, {}, {},
         "The file could not be replaced; its new content is in '", "old", 0},
        {"Fill", [&](Transfer& t) { t.f().SelectBytes(from, length); },
         [](Transfer& t) { t.f().FillSelection("\x5A"); }, filled, {}, {},
         "The file could not be replaced; its new content is in '", "old", 0},
        {"Fill in place",
         [&](Transfer& t) {
             t.st().ShowStart = 992;
             t.f().RefreshShowWindow();
             t.f().SelectBytes(1000, 5);
         },
         [](Transfer& t) { t.f().FillSelection(std::string("\x01\x02", 2)); }, few, {}, {}, "",
         "old", 0},
    };
    for (const Command& c : commands) runAll(c);
}

void FailingCalls::runAll(const Command& command) {
    for (Call kind : {Call::Open, Call::Create, Call::Read, Call::Write, Call::Flush, Call::Rename,
                      Call::Delete, Call::Attribute}) {
        for (Cause cause : {Cause::NoSpace, Cause::IoError, Cause::AccessDenied}) {
            for (int n = 1;; ++n) {
                SCOPED_TRACE(testing::Message() << command.name << ", call " << n << " of kind "
                                                << static_cast<int>(kind) << " fails with cause "
                                                << static_cast<int>(cause));
                for (const auto& e : std::filesystem::directory_iterator(tmp.dir()))
                    std::filesystem::remove_all(e.path());
                open(original);
                if (command.hardLinked) {
                    std::filesystem::create_hard_link(path, tmp.file("u.bin"));
                    ASSERT_TRUE(f().TryOpenFile(path));  // since its status changed
                }
                st().BufferData = "old";
                command.prepare(*this);
                ui.messages.clear();
                files::faults::Arm(kind, n, cause);
                command.run(*this);
                const bool fired = files::faults::Fired();
                files::faults::Disarm();

                const std::string now = onDisk();
                std::vector<std::string> said = prompts();
                std::vector<std::string> own{"data.bin"};
                if (command.hardLinked) own.push_back("u.bin");
                if (command.hardLinked && names().size() > own.size()) {
                    // The copy in place failed after it began (or its flush did): the
                    // complete new file was kept and named, whatever the file now holds;
                    // opening the file offers it, and OK restores it.
                    EXPECT_TRUE(fired);
                    ASSERT_FALSE(said.empty());
                    EXPECT_NE(said.back().find("complete new content is kept in"),
                              std::string::npos)
                        << said.back();
                    ui.messages.clear();
                    ASSERT_TRUE(f().TryOpenFile(path));
                    ASSERT_EQ(prompts().size(), 1u);
                    EXPECT_TRUE(onDisk() == command.expected);
                    EXPECT_TRUE(readFile(tmp.file("u.bin")) == command.expected);
                    EXPECT_EQ(names(), own);
                    if (!fired) break;
                    continue;
                }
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
                    EXPECT_EQ(names(), own);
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
                    EXPECT_EQ(names(), own);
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

/// The kill points of a Cut of 24 blocks' data.bin from its middle, a block and 99 bytes
/// long (not a whole number of blocks: the pattern repeats every block).
KillPoints cutKillPoints(TempDir& tmp, bool hardLinked) {
    const std::int64_t n = 24 * kTransferBlock;
    const std::string original = patternBytes(n);
    const std::int64_t from = n / 2, to = n / 2 + kTransferBlock + 99;
    return KillPoints{tmp,
                      tmp.file("data.bin"),
                      original,
                      [=](App& app) {
                          app.st.MarkStart = from;
                          app.st.MarkEnd = to;
                      },
                      [](App& app) { app.f.Cut.fireClick(); },
                      original,
                      cutModel(original, from, to),
                      hardLinked,
                      true};
}

TEST_P(TransferCrash, AKilledCutLeavesTheOldOrTheCompleteNewFile) {
    TempDir tmp;
    CacheHome cacheHome;  // where a rewrite in place records its copy
    KillPoints points = cutKillPoints(tmp, GetParam());
    points.run();
    RecordProperty("killed_half_way_in_place", points.halfway);
}

// A Cut of a file with a second name, killed while its complete result is copied into
// the file (or just before the first byte), then the file opened by either name: the
// question says whether the file was partly overwritten; Cancel never removes the only
// complete copy of a mixed file, which is offered again; OK restores it.
TEST(TransferCrashInPlace, EachStateOpenedByEitherNameWithEachAnswer) {
    using Hold = KillPoints::Hold;
    struct Case {
        Hold hold;
        bool bySecondName;
        std::vector<int> answers;
    };
    const Case cases[] = {
        {Hold::HalfWay, false, {forms::vbCancel, forms::vbOK}},
        {Hold::HalfWay, true, {forms::vbCancel, forms::vbOK}},
        {Hold::HalfWay, true, {forms::vbOK}},
        {Hold::BeforeCopy, false, {forms::vbOK}},
        {Hold::BeforeCopy, true, {forms::vbOK}},
        {Hold::BeforeCopy, true, {forms::vbCancel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.hold == Hold::HalfWay ? "half way" : "before the copy")
                     << (c.bySecondName ? ", by the second name" : ""));
        TempDir tmp;
        CacheHome cacheHome;
        KillPoints points = cutKillPoints(tmp, true);
        points.killInPlace(c.hold, c.bySecondName, c.answers);
        // Restored, or removed: the record of the copy goes with it.
        if (c.answers.back() == forms::vbOK) {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(cacheHome.folder(), ec))
                EXPECT_NE(e.path().filename().string().rfind("rewrite-", 0), 0u) << e.path();
        }
    }
}

}  // namespace
}  // namespace vt::test
