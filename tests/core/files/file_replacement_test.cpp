// The replacement service on real files: the target is either untouched or holds the
// complete new content, and nothing is left beside it, whatever fails on the way.

#include "files/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/files/temp_folder.h"
#include "core/own_process.h"
#include "files/fault_injection.h"
#include "files/file_error.h"

namespace vt::files {
namespace {

using testing::ReadAll;
using testing::TempFolder;

std::vector<std::string> Names(const TempFolder& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes content through a replacement of target in blocks of 3 bytes.
FileReplacement::Result Replace(const std::string& target, const std::string& content,
                                const std::optional<FileIdentity>& expected = std::nullopt) {
    FileReplacement r(target, static_cast<std::int64_t>(content.size()), expected);
    for (std::size_t i = 0; i < content.size(); i += 3) r.Out().Write(content.substr(i, 3));
    return r.Commit();
}

struct FileReplacementTest : ::testing::Test {
    TempFolder dir;
    ~FileReplacementTest() override {
        faults::Disarm();
        faults::LimitFreeSpace(-1);
    }
};

TEST_F(FileReplacementTest, CommitPutsTheNewContentInPlaceKeepingBitsAndNothingElse) {
    const std::string target = dir.Write("a.bin", "old content");
    chmod(target.c_str(), 0640);
    const auto result = Replace(target, std::string("new\0\r\n\xff", 7));
    EXPECT_EQ(result.outcome, FileReplacement::Outcome::Replaced);
    EXPECT_EQ(ReadAll(target), std::string("new\0\r\n\xff", 7));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.bin"});

    // A name that does not exist yet is created the same way.
    Replace(dir / "b.bin", "fresh");
    EXPECT_EQ(ReadAll(dir / "b.bin"), "fresh");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.bin", "b.bin"}));
}

TEST_F(FileReplacementTest, AbandonedOrShortContentLeavesTheTargetAsItWas) {
    const std::string target = dir.Write("a.bin", "old content");
    {
        FileReplacement r(target, 5);
        r.Out().Write("new");
    }  // never committed
    EXPECT_EQ(ReadAll(target), "old content");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.bin"});

    FileReplacement r(target, 5);
    r.Out().Write("new");
    EXPECT_THROW(r.Commit(), FileError);
    EXPECT_EQ(ReadAll(target), "old content");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.bin"});
}

TEST_F(FileReplacementTest, ALinkKeepsPointingAtTheReplacedFile) {
    const std::string real = dir.Write("real.bin", "old");
    const std::string link = dir / "link.bin";
    ASSERT_EQ(symlink("real.bin", link.c_str()), 0);
    Replace(link, "new content");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(real), "new content");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"link.bin", "real.bin"}));
}

TEST_F(FileReplacementTest, EveryHardLinkSeesTheNewContent) {
    const std::string a = dir.Write("a.bin", "old old old old");
    const std::string b = dir / "b.bin";
    ASSERT_EQ(link(a.c_str(), b.c_str()), 0);
    const auto before = IdentityOf(a);
    Replace(a, "short");
    EXPECT_EQ(ReadAll(a), "short");
    EXPECT_EQ(ReadAll(b), "short");
    EXPECT_TRUE(SameFile(*before, *IdentityOf(a)));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.bin", "b.bin"}));
}

TEST_F(FileReplacementTest, RefusesBeforeWritingAnything) {
    const std::string target = dir.Write("a.bin", "old");
    dir.MakeFolder("folder");

    faults::LimitFreeSpace(10);
    try {
        FileReplacement r(target, 11);
        FAIL() << "too little space was not noticed";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Fault(), FileFault::DiskFull);
        EXPECT_NE(std::string(e.what()).find(target), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("11 bytes"), std::string::npos);
    }
    faults::LimitFreeSpace(-1);

    EXPECT_THROW(FileReplacement(dir / "folder", 1), FileError);
    EXPECT_THROW(FileReplacement(dir / "missing/x.bin", 1), FileError);
    EXPECT_THROW(FileReplacement(dir.Path() + "/", 1), FileError);

    // The open file, known by its identity, replaced by another under its name.
    const auto opened = IdentityOf(target);
    const std::string other = dir.Write("other.bin", "abc");
    ASSERT_EQ(rename(other.c_str(), target.c_str()), 0);
    EXPECT_THROW(FileReplacement(target, 3, opened), FileError);
    EXPECT_EQ(ReadAll(target), "abc");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.bin", "folder"}));
}

TEST_F(FileReplacementTest, OnlyARegularFileIsReplaced) {
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& target : {fifo, std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        try {
            FileReplacement r(target, 1);
            ADD_FAILURE() << "would replace " << target;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos);
        }
    }
    EXPECT_EQ(Names(dir), std::vector<std::string>{"fifo"});
}

TEST_F(FileReplacementTest, AFileSizeLimitIsToldAsSuchAndKeepsTheOldContent) {
    const std::string target = dir.Write("a.bin", "old");
    vt::test::ExpectPassesInOwnProcess(
        [&] {
            try {
                Replace(target, std::string(8192, 'x'));
                ADD_FAILURE() << "wrote past the limit";
            } catch (const FileError& e) {
                EXPECT_EQ(e.Fault(), FileFault::TooLarge);
                EXPECT_NE(std::string(e.what()).find("larger than this system or account allows"),
                          std::string::npos);
                // The file the user asked for, not the temporary one.
                EXPECT_EQ(std::string(e.what()).find("Cannot write file: " + target + ": "), 0u)
                    << e.what();
            }
            EXPECT_EQ(ReadAll(target), "old");
            EXPECT_EQ(Names(dir), std::vector<std::string>{"a.bin"});
        },
        [] {
            os::PreferErrorsToSignals();
            const rlimit limit{4096, RLIM_INFINITY};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        });
}

TEST_F(FileReplacementTest, AFileTheUserMayNotWriteIsNotReplaced) {
    const std::string target = dir.Write("ro.bin", "keep me");
    chmod(target.c_str(), 0444);
    vt::test::RunAsUser(dir.Path(), [&] {
        try {
            FileReplacement r(target, 3);
            ADD_FAILURE() << "a read-only file was taken";
        } catch (const FileError& e) {
            EXPECT_EQ(e.Fault(), FileFault::ReadOnly);
            EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos);
        }
    });
    EXPECT_EQ(ReadAll(target), "keep me");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"ro.bin"});
}

TEST_F(FileReplacementTest, ATargetChangedWhileWritingIsNotReplaced) {
    const std::string target = dir.Write("a.bin", "old");
    FileReplacement r(target, 3, IdentityOf(target));
    r.Out().Write("new");
    dir.Write("a.bin", "changed by another program");
    EXPECT_THROW(r.Commit(), FileError);
    EXPECT_EQ(ReadAll(target), "changed by another program");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.bin"});
}

TEST_F(FileReplacementTest, ARefusedReplaceGoesAsideToDotNewOrKeepsTheNewFile) {
    const std::string target = dir.Write("a.bin", "old");
    {
        faults::Scoped refuse(faults::Call::Rename, 1, faults::Cause::AccessDenied);
        const auto result = Replace(target, "new");
        EXPECT_EQ(result.outcome, FileReplacement::Outcome::RenamedAside);
        EXPECT_EQ(result.path, target + ".new");
    }
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(ReadAll(target + ".new"), "new");

    faults::Scoped refuse(faults::Call::Rename, 1, faults::Cause::AccessDenied);
    const auto result = Replace(target, "newer");
    EXPECT_EQ(result.outcome, FileReplacement::Outcome::KeptTemporary);
    EXPECT_EQ(ReadAll(result.path), "newer");
    EXPECT_EQ(ReadAll(target + ".new"), "new");
    EXPECT_EQ(Names(dir).size(), 3u);
}

// Every call of every kind, failing in turn with each cause: either the commit
// reports the failure and the target is untouched, or the target is complete.
TEST_F(FileReplacementTest, AnyFailingCallLeavesTheOldOrTheCompleteNewContent) {
    const std::string content(3 * 1024 * 1024 + 5, 'n');
    for (bool hardLinked : {false, true}) {
        for (auto kind :
             {faults::Call::Open, faults::Call::Create, faults::Call::Read, faults::Call::Write,
              faults::Call::Flush, faults::Call::Rename, faults::Call::Delete}) {
            for (auto cause :
                 {faults::Cause::NoSpace, faults::Cause::IoError, faults::Cause::AccessDenied}) {
                for (int n = 1;; ++n) {
                    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(kind)
                                                      << " call " << n << " linked " << hardLinked);
                    const std::string target = dir.Write("t.bin", "old");
                    if (hardLinked) link(target.c_str(), (dir / "u.bin").c_str());
                    bool failed = false;
                    std::optional<FileReplacement::Result> result;
                    faults::Arm(kind, n, cause);
                    try {
                        FileReplacement r(target, static_cast<std::int64_t>(content.size()));
                        for (std::size_t i = 0; i < content.size(); i += 1 << 20)
                            r.Out().Write(std::string_view(content).substr(i, 1 << 20));
                        result = r.Commit();
                    } catch (const FileError& e) {
                        failed = true;
                        EXPECT_NE(std::string(e.what()).find("t.bin"), std::string::npos);
                    }
                    const bool fired = faults::Fired();
                    faults::Disarm();
                    const std::string now = ReadAll(target);
                    if (failed) {
                        EXPECT_TRUE(fired);
                        // Half way through an in-place rewrite the new file is kept and named.
                        if (now != "old") {
                            EXPECT_EQ(Names(dir).size(), hardLinked ? 3u : 2u);
                        }
                    } else if (result->outcome != FileReplacement::Outcome::Replaced) {
                        // A refused replace: the new content is complete beside the target.
                        EXPECT_TRUE(fired);
                        EXPECT_EQ(now, "old");
                        EXPECT_TRUE(ReadAll(result->path) == content);
                        EXPECT_EQ(Names(dir).size(), hardLinked ? 3u : 2u);
                    } else {
                        EXPECT_EQ(now, content);
                        std::vector<std::string> expected{"t.bin"};
                        if (hardLinked) expected.push_back("u.bin");
                        EXPECT_EQ(Names(dir), expected);
                    }
                    std::filesystem::remove_all(dir.Path());
                    std::filesystem::create_directory(dir.Path());
                    if (!fired) break;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vt::files
