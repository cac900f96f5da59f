// The replacement service on real files: the target is either untouched or holds the
// complete new content, and nothing is left beside it, whatever fails on the way.

#include "files/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "core/files/outside_writer.h"
#include "core/files/temp_folder.h"
#include "core/own_process.h"
#include "core/test_support.h"
#include "files/fault_injection.h"
#include "files/file_error.h"
#include "files/leftovers.h"
#include "files/temporary_names.h"

namespace vt::files {
namespace {

using testing::ReadAll;
using testing::TempFolder;

// The iterator gives entries in no set order, so the names are sorted to compare with literal
// lists. Hidden names are included, which is how a forgotten temporary file shows up in a test.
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
    // The length announced here equals what is written below, since Commit refuses content shorter
    // than promised.
    FileReplacement r(target, static_cast<std::int64_t>(content.size()), expected);
    // "new content" has 11 bytes and goes out as 3, 3, 3 and 2, because substr clips the last
    // block. Empty content makes no Write call at all.
    for (std::size_t i = 0; i < content.size(); i += 3) r.Out().Write(content.substr(i, 3));
    return r.Commit();
}

// The output of a command (getfacl), "" when it could not run.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        // A non-zero exit status drops what was read so far, so the partial output of a failed
        // command is never compared.
        if (pclose(p) != 0) return {};
    }
    return out;
}

// With -c the header naming file and owner is left out, so only the entries are compared. The path
// stands in single quotes and must not contain one itself. When getfacl cannot run the result is
// "".
std::string Acl(const std::string& path) {
    return Output("getfacl -cp '" + path + "' 2>/dev/null");
}

std::string UserAttribute(const std::string& path) {
    char buf[64];
    // The value comes without a terminating zero, so its length is taken from n. A missing
    // attribute, or a value longer than buf, gives -1 and reads as "".
    const ssize_t n = getxattr(path.c_str(), "user.origin", buf, sizeof buf);
    return n < 0 ? std::string() : std::string(buf, static_cast<std::size_t>(n));
}

/// Gives path an ACL entry for nobody and a user attribute; false where this file
/// system or machine keeps neither.
bool GiveAclAndAttribute(const std::string& path) {
    // The attribute is only tried once setfacl has succeeded. The 6 is the length of "camera"
    // without its terminating zero, and flag 0 creates the attribute or replaces it.
    return std::system(("setfacl -m u:nobody:rw '" + path + "' 2>/dev/null").c_str()) == 0 &&
           setxattr(path.c_str(), "user.origin", "camera", 6, 0) == 0;
}

struct FileReplacementTest : ::testing::Test {
    TempFolder dir;
    test::CacheHome cacheHome;  // where a rewrite in place records its copy
    ~FileReplacementTest() override {
        faults::Disarm();
        faults::Record(false);
        faults::LimitFreeSpace(-1);
        SeedTemporaryTokens(std::nullopt);
    }
};

TEST_F(FileReplacementTest, CommitPutsTheNewContentInPlaceKeepingBitsAndNothingElse) {
    const std::string target = dir.Write("a.bin", "old content");
    chmod(target.c_str(), 0640);
    // The explicit length 7 is needed because the content holds a zero byte, where a plain string
    // literal would end. The zero, CR, LF and 0xff bytes show that nothing is translated or cut on
    // the way.
    const auto result = Replace(target, std::string("new\0\r\n\xff", 7));
    EXPECT_EQ(result.outcome, FileReplacement::Outcome::Replaced);
    EXPECT_EQ(ReadAll(target), std::string("new\0\r\n\xff", 7));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // The mask 07777 strips the file type but keeps the set-id and sticky bits, so a bit added by
    // the replacement would show as well.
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
        // Five bytes are promised and three written, and the object goes out of scope without
        // Commit, so its destructor has to remove the temporary file.
        FileReplacement r(target, 5);
        r.Out().Write("new");
    }  // never committed
    EXPECT_EQ(ReadAll(target), "old content");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.bin"});

    FileReplacement r(target, 5);
    r.Out().Write("new");
    EXPECT_THROW(r.Commit(), FileError);
    EXPECT_EQ(ReadAll(target), "old content");
    // r is still alive here, so the failed Commit has already cleaned up and does not leave that
    // to the destructor.
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.bin"});
}

TEST_F(FileReplacementTest, ALinkKeepsPointingAtTheReplacedFile) {
    const std::string real = dir.Write("real.bin", "old");
    const std::string link = dir / "link.bin";
    // The link text is relative and is resolved from the link's own folder, not from the working
    // folder of the test.
    ASSERT_EQ(symlink("real.bin", link.c_str()), 0);
    Replace(link, "new content");
    // A rename onto the link's own name would have turned it into a regular file and left real.bin
    // with the old content.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(real), "new content");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"link.bin", "real.bin"}));
}

TEST_F(FileReplacementTest, EveryHardLinkSeesTheNewContent) {
    const std::string a = dir.Write("a.bin", "old old old old");
    const std::string b = dir / "b.bin";
    ASSERT_EQ(link(a.c_str(), b.c_str()), 0);
    // A rename would give a.bin a new file and leave b.bin on the old one, so a file with a second
    // link is rewritten in place. The identity taken here proves it is still the same file
    // afterwards.
    const auto before = IdentityOf(a);
    // The new content has 5 bytes and the old 15, so the rewrite must also cut off the old tail.
    Replace(a, "short");
    EXPECT_EQ(ReadAll(a), "short");
    EXPECT_EQ(ReadAll(b), "short");
    EXPECT_TRUE(SameFile(*before, *IdentityOf(a)));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.bin", "b.bin"}));
}

TEST_F(FileReplacementTest, RefusesBeforeWritingAnything) {
    const std::string target = dir.Write("a.bin", "old");
    dir.MakeFolder("folder");

    // One byte less than the 11 asked for below. The constructor itself has to throw, before there
    // is any content to write.
    faults::LimitFreeSpace(10);
    try {
        FileReplacement r(target, 11);
        FAIL() << "too little space was not noticed";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Fault(), FileFault::DiskFull);
        EXPECT_NE(std::string(e.what()).find(target), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("11 bytes"), std::string::npos);
    }
    // The limit is lifted so that the refusals below come from their own causes and not from lack
    // of space.
    faults::LimitFreeSpace(-1);

    // Three targets that cannot be replaced: a folder, a name in a folder that does not exist, and
    // a path that ends in a separator and so names no file.
    EXPECT_THROW(FileReplacement(dir / "folder", 1), FileError);
    EXPECT_THROW(FileReplacement(dir / "missing/x.bin", 1), FileError);
    EXPECT_THROW(FileReplacement(dir.Path() + "/", 1), FileError);

    // The open file, known by its identity, replaced by another under its name.
    const auto opened = IdentityOf(target);
    const std::string other = dir.Write("other.bin", "abc");
    // Both contents are 3 bytes long, so the size alone cannot tell the files apart. The rename
    // puts another file under the target's name, and the identity no longer matches.
    ASSERT_EQ(rename(other.c_str(), target.c_str()), 0);
    EXPECT_THROW(FileReplacement(target, 3, opened), FileError);
    EXPECT_EQ(ReadAll(target), "abc");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.bin", "folder"}));
}

TEST_F(FileReplacementTest, OnlyARegularFileIsReplaced) {
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO normally blocks until the other end is opened too, so the refusal has to come
    // from the kind of the entry and not from an attempt to use it. /dev/null stands for a device,
    // and lies outside dir.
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
    // The size limit holds for a whole process, so the test body runs in one of its own and the
    // other tests keep their limits.
    vt::test::ExpectPassesInOwnProcess(
        [&] {
            try {
                // The content is twice the limit of 4096 bytes set below, so the write fails part
                // of the way through the temporary file.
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
            // Writing past the limit raises SIGXFSZ, which by default ends the process. With
            // errors preferred, the write fails instead and can be reported as TooLarge.
            os::PreferErrorsToSignals();
            // Only the soft limit is lowered. The result is false when setrlimit refuses, for
            // example because the hard limit is lower and this user may not raise it.
            const rlimit limit{4096, RLIM_INFINITY};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        });
}

TEST_F(FileReplacementTest, AFileTheUserMayNotWriteIsNotReplaced) {
    const std::string target = dir.Write("ro.bin", "keep me");
    chmod(target.c_str(), 0444);
    // Root passes the permission bits, so the check only means something as an ordinary user. A
    // rename needs write permission for the folder and not for the file, so a read-only target
    // must be refused explicitly.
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
    // The constructor has already accepted the identity, so this later change is only found if
    // Commit compares again before it replaces the target.
    dir.Write("a.bin", "changed by another program");
    EXPECT_THROW(r.Commit(), FileError);
    EXPECT_EQ(ReadAll(target), "changed by another program");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.bin"});
}

// A writer that puts the modification time back, a new link, new permissions: the
// status change time tells them, and the expected file is not rewritten over them.
TEST_F(FileReplacementTest, AStatusChangeWhileWritingIsNotReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
        const char* after;  // the target's content after the change
    };
    const Case cases[] = {
        {"a write that kept its time",
         [](const std::string& t) { testing::WriteKeepingTime(t, 0, "OLD"); }, "OLD content"},
        {"a new link",
         [this](const std::string& t) {
             testing::ChangeKeepingTime(t, [&] {
                 std::filesystem::remove(dir / "b.bin");
                 std::filesystem::create_hard_link(t, dir / "b.bin");
             });
         },
         "old content"},
        {"new permissions",
         [](const std::string& t) {
             testing::ChangeKeepingTime(t, [&] { chmod(t.c_str(), 0604); });
         },
         "old content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "b.bin");
        const std::string target = dir.Write("a.bin", "old content");
        FileReplacement r(target, 3, IdentityOf(target));
        r.Out().Write("new");
        c.change(target);
        try {
            r.Commit();
            ADD_FAILURE() << "committed over a changed file";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(kStatusChanged, 0), 0u) << e.what();
        }
        EXPECT_EQ(ReadAll(target), c.after);
        EXPECT_EQ(Names(dir).size(), std::string(c.name) == "a new link" ? 2u : 1u);
    }
}

// No file expected (a Save As over a file, a part over an old one): a link made while
// the new content is written is found at the commit, and sees the new content.
TEST_F(FileReplacementTest, AHardLinkAddedBeforeTheCommitSeesTheNewContent) {
    const std::string a = dir.Write("a.bin", "old content");
    const std::string b = dir / "b.bin";
    FileReplacement r(a, 3);
    EXPECT_FALSE(r.InPlace());
    r.Out().Write("new");
    ASSERT_EQ(link(a.c_str(), b.c_str()), 0);
    r.Commit();
    EXPECT_EQ(ReadAll(a), "new");
    EXPECT_EQ(ReadAll(b), "new");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.bin", "b.bin"}));
}

TEST_F(FileReplacementTest, ARefusedReplaceGoesAsideToDotNewOrKeepsTheNewFile) {
    const std::string target = dir.Write("a.bin", "old");
    {
        // Only the first rename is refused. The second one, to the name with ".new", goes through.
        // The scope ends the fault before the files are read back.
        faults::Scoped refuse(faults::Call::Rename, 1, faults::Cause::AccessDenied);
        const auto result = Replace(target, "new");
        EXPECT_EQ(result.outcome, FileReplacement::Outcome::RenamedAside);
        EXPECT_EQ(result.path, target + ".new");
    }
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(ReadAll(target + ".new"), "new");

    // This time a.bin.new is taken by the result of the first round and must not be overwritten,
    // so the new content stays under its temporary name.
    faults::Scoped refuse(faults::Call::Rename, 1, faults::Cause::AccessDenied);
    const auto result = Replace(target, "newer");
    EXPECT_EQ(result.outcome, FileReplacement::Outcome::KeptTemporary);
    EXPECT_EQ(ReadAll(result.path), "newer");
    EXPECT_EQ(ReadAll(target + ".new"), "new");
    // The three entries are a.bin, a.bin.new and the temporary file named in result.path.
    EXPECT_EQ(Names(dir).size(), 3u);
}

// Every call of every kind, failing in turn with each cause: either the commit
// reports the failure and the target is untouched, or the target is complete. A file
// with a second hard link is rewritten in place; one whose attributes cannot be taken
// over too. Half way through an in-place rewrite, the complete new content is kept
// where a later open finds it as complete; nothing unfinished is ever left.
TEST_F(FileReplacementTest, AnyFailingCallLeavesTheOldOrTheCompleteNewContent) {
    // Written below in blocks of 1 MiB, this makes four Write calls, the last with 5 bytes, so a
    // failure can also strike between blocks.
    const std::string content(3 * 1024 * 1024 + 5, 'n');
    for (bool hardLinked : {false, true}) {
        for (auto kind :
             {faults::Call::Open, faults::Call::Create, faults::Call::Read, faults::Call::Write,
              faults::Call::Flush, faults::Call::Rename, faults::Call::Delete,
              faults::Call::Attribute}) {
            for (auto cause :
                 {faults::Cause::NoSpace, faults::Cause::IoError, faults::Cause::AccessDenied}) {
                // There is no fixed upper bound: n grows until the armed fault is not reached,
                // which means the whole replacement makes fewer than n calls of this kind. A call
                // added to the service later is therefore covered without changing the test.
                for (int n = 1;; ++n) {
                    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(kind)
                                                      << " call " << n << " linked " << hardLinked);
                    const std::string target = dir.Write("t.bin", "old");
                    // Where the file system keeps no user attributes, the check of the attribute
                    // further down is left out.
                    const bool attribute =
                        setxattr(target.c_str(), "user.origin", "camera", 6, 0) == 0;
                    if (hardLinked) link(target.c_str(), (dir / "u.bin").c_str());
                    bool failed = false;
                    std::optional<FileReplacement::Result> result;
                    // Armed only after the files are prepared, so the count starts with the
                    // constructor and runs through the writes and Commit to the destructor of r.
                    faults::Arm(kind, n, cause);
                    try {
                        FileReplacement r(target, static_cast<std::int64_t>(content.size()));
                        for (std::size_t i = 0; i < content.size(); i += 1 << 20)
                            r.Out().Write(std::string_view(content).substr(i, 1 << 20));
                        result = r.Commit();
                    } catch (const FileError& e) {
                        failed = true;
                        // The file asked for, never the unfinished new one.
                        EXPECT_NE(std::string(e.what()).find(target), std::string::npos);
                        EXPECT_EQ(std::string(e.what()).find(".vtw"), std::string::npos)
                            << e.what();
                    }
                    // Fired is asked before Disarm, and Disarm comes before the checks, whose own
                    // file calls must not meet the fault.
                    const bool fired = faults::Fired();
                    faults::Disarm();
                    const std::string now = ReadAll(target);
                    // Whatever lies beside the target under a temporary name must be marked
                    // complete and hold the whole content. An unfinished file fails the test in
                    // every branch below.
                    const std::vector<Leftover> left = FindLeftovers({target});
                    for (const Leftover& l : left) {
                        EXPECT_TRUE(l.complete) << l.path;
                        EXPECT_TRUE(ReadAll(l.path) == content) << l.path;
                    }
                    if (attribute) {
                        EXPECT_EQ(UserAttribute(target), "camera");
                    }
                    const std::size_t own = hardLinked ? 2u : 1u;
                    if (failed) {
                        // A failure without a fired fault would be a real error of the machine or
                        // the service, not the one under test.
                        EXPECT_TRUE(fired);
                        // Half way through an in-place rewrite the new file is kept and named.
                        if (now != "old") {
                            EXPECT_EQ(left.size(), 1u);
                            EXPECT_EQ(Names(dir).size(), own + 1);
                        } else {
                            // The target is untouched. Any extra entry must be one of the
                            // leftovers checked above, so a stray file of another name breaks the
                            // sum.
                            EXPECT_EQ(Names(dir).size(), own + left.size());
                        }
                    } else if (result->outcome != FileReplacement::Outcome::Replaced) {
                        // A refused replace: the new content is complete beside the target.
                        EXPECT_TRUE(fired);
                        // For a refused rename the extra entry may be the ".new" file or the
                        // temporary one. The path in the result says which, and its content is
                        // compared there.
                        EXPECT_EQ(now, "old");
                        EXPECT_TRUE(ReadAll(result->path) == content);
                        EXPECT_EQ(Names(dir).size(), own + 1);
                    } else {
                        // Whether the fault fired is not checked here, because a failed call may
                        // be made up for in another way, such as writing in place when attributes
                        // cannot be taken over.
                        EXPECT_EQ(now, content);
                        std::vector<std::string> expected{"t.bin"};
                        if (hardLinked) expected.push_back("u.bin");
                        EXPECT_EQ(Names(dir), expected);
                    }
                    // The next round needs an empty folder: an old u.bin would make link fail, and
                    // an old ".new" file or leftover would change both the outcome and the count.
                    std::filesystem::remove_all(dir.Path());
                    std::filesystem::create_directory(dir.Path());
                    // The last round meets no fault. The branches for failure and for a refused
                    // replace both require one, so this round has to end as Replaced.
                    if (!fired) break;
                }
            }
        }
    }
}

TEST_F(FileReplacementTest, TheNewFileTakesTheModeAclAndUserAttributesOfTheOldOne) {
    const std::string target = dir.Write("a.bin", "old");
    chmod(target.c_str(), 0640);
    if (!GiveAclAndAttribute(target)) GTEST_SKIP() << "no ACLs or user attributes here";
    const std::string acl = Acl(target);
    // An empty or plain ACL would make the later comparison pass without proving anything, so the
    // added entry has to be there first.
    ASSERT_NE(acl.find("user:nobody:rw-"), std::string::npos) << acl;
    // Read after setfacl, which changes the mode: the mask becomes the union of the group's r--
    // and nobody's rw-, and stat shows the mask as group bits, so 0640 turns into 0660.
    struct stat before {};
    stat(target.c_str(), &before);

    Replace(target, "new");
    struct stat after {};
    stat(target.c_str(), &after);
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(Acl(target), acl);  // the group bits still show the old mask, no more
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(UserAttribute(target), "camera");

    // A folder's default ACL gives a new file no access the old one did not have.
    const std::string plain = dir.Write("plain.bin", "old");
    // Set after plain.bin was written, so that file has no entry for nobody. A file created from
    // now on in this folder inherits one, the temporary file included, and it must be gone once
    // that file is the target.
    ASSERT_EQ(std::system(("setfacl -d -m u:nobody:rwx '" + dir.Path() + "'").c_str()), 0);
    const std::string plainAcl = Acl(plain);
    Replace(plain, "new");
    EXPECT_EQ(Acl(plain), plainAcl);
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.bin", "plain.bin"}));
}

// Another user's file that this user may write: a new file would be this user's, so
// the content goes into the file itself, and owner, group, ACL and names all stay.
TEST_F(FileReplacementTest, AnotherUsersFileIsWrittenInPlaceKeepingWhatItIs) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    // A second folder, open to everybody, so that creating a file beside the target is possible
    // for the other user and is not what forces the in-place way.
    TempFolder shared;
    chmod(shared.Path().c_str(), 0777);
    const std::string target = shared.Write("theirs.bin", "their old content");
    chmod(target.c_str(), 0666);
    const bool attributes = GiveAclAndAttribute(target);
    const std::string acl = Acl(target);
    // Taken after the mode, ACL and attribute are set, so it describes the file exactly as the
    // other user finds it.
    const auto before = IdentityOf(target);
    vt::test::RunAsUser(dir.Path(), [&] {
        FileReplacement r(target, 3);
        // The choice is made in the constructor and can be asked for before anything is written.
        EXPECT_TRUE(r.InPlace());
        r.Out().Write("new");
        EXPECT_EQ(r.Commit().outcome, FileReplacement::Outcome::Replaced);
    });
    const auto after = IdentityOf(target);
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_TRUE(SameFile(*before, *after));
    // The test runs as root, so the file belongs to user 0. An ordinary user could not give a new
    // file back to that owner.
    EXPECT_EQ(after->owner, 0u);
    EXPECT_EQ(after->group, before->group);
    EXPECT_EQ(after->mode, before->mode);
    if (attributes) {
        EXPECT_EQ(Acl(target), acl);
        EXPECT_EQ(UserAttribute(target), "camera");
    }
    EXPECT_EQ(Names(shared), std::vector<std::string>{"theirs.bin"});
}

// A set-user-ID or set-group-ID file of another user: the new file is given the owner
// first, which clears those bits, so they must be given back after it.
TEST_F(FileReplacementTest, SetIdBitsOfAnotherUsersFileSurviveARewrite) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    for (const mode_t mode : {04755, 02755, 06750}) {
        SCOPED_TRACE(mode);
        const std::string target = dir.Write("tool", "old");
        ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        Replace(target, "new");
        struct stat after {};
        ASSERT_EQ(stat(target.c_str(), &after), 0);
        EXPECT_EQ(ReadAll(target), "new");
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_uid, 65534u);
        EXPECT_EQ(after.st_gid, 65534u);
        EXPECT_EQ(Names(dir), std::vector<std::string>{"tool"});
    }
}

// A temporary name cut to a small limit never cuts a character in two.
TEST_F(FileReplacementTest, ANameCutShortStaysWholeCharacters) {
    std::string name;
    while (name.size() < 60) name += "\xc3\xa9\xe2\x82\xac";  // e-acute and the euro sign
    const auto validUtf8 = [](const std::string& s) {
        for (std::size_t i = 0; i < s.size();) {
            const auto lead = static_cast<unsigned char>(s[i]);
            const std::size_t n = lead < 0x80    ? 1
                                  : lead >= 0xF0 ? 4
                                  : lead >= 0xE0 ? 3
                                  : lead >= 0xC0 ? 2
                                                 : 0;
            if (n == 0 || i + n > s.size()) return false;
            for (std::size_t k = 1; k < n; ++k)
                if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
            i += n;
        }
        return true;
    };
    const std::string token = NewTemporaryToken(name);
    for (std::int64_t limit = kTemporaryNameExtra; limit < 40; ++limit) {
        SCOPED_TRACE(limit);
        const std::string temp = TemporaryName(name, token, true, limit);
        EXPECT_LE(static_cast<std::int64_t>(temp.size()), limit);
        EXPECT_TRUE(validUtf8(temp));
        EXPECT_EQ(TemporaryNameOf(temp, name, limit), std::optional<bool>(true));
    }
}

// Every name length the file system takes can be rewritten; the temporary name is
// hidden, fits, and is known as this file's only (a cut name included).
TEST_F(FileReplacementTest, NamesOfAnyLengthAreRewrittenThroughAShortHiddenName) {
    std::string twoByte;
    while (twoByte.size() < 254) twoByte += "\xc3\xa9";  // 254 bytes of e-acute
    // The lengths are 1, 233, 240, 255 and 255 bytes, up to the 255 a name may have here. In the
    // last name a cut at an odd offset would split a two-byte character.
    for (const std::string& name : {std::string("a"), std::string(233, 'n'), std::string(240, 'n'),
                                    std::string(255, 'n'), twoByte + "x"}) {
        SCOPED_TRACE(name.size());
        const std::string target = dir.Write(name, "old");
        ASSERT_EQ(ReadAll(target), "old");
        FileReplacement r(target, 3);
        const std::string temp = NameOfPath(r.TempPath());
        EXPECT_LE(temp.size(), 255u);
        EXPECT_EQ(temp.front(), '.');
        // The result has three values: false for an unfinished temporary file of this name, true
        // for a complete one, and nullopt for a name that does not belong to it.
        EXPECT_EQ(TemporaryNameOf(temp, name, 255), std::optional<bool>(false));
        // These neighbours differ from name only at the end, which a shortened temporary name may
        // not contain. They must still be told apart, which is the task of the part of the token
        // derived from the full name.
        EXPECT_EQ(TemporaryNameOf(temp, name + "2", 255), std::nullopt);
        EXPECT_EQ(TemporaryNameOf(temp, name.substr(0, name.size() - 1) + "m", 255), std::nullopt);
        r.Out().Write("new");
        // Finish may be called before Commit. It changes the name to the complete form, so
        // TempPath has to be asked again, and Commit must still work from there.
        r.Finish();
        EXPECT_EQ(TemporaryNameOf(NameOfPath(r.TempPath()), name, 255), std::optional<bool>(true));
        r.Commit();
        EXPECT_EQ(ReadAll(target), "new");
        EXPECT_EQ(Names(dir), std::vector<std::string>{name});
        std::filesystem::remove(target);
    }
}

TEST_F(FileReplacementTest, ALinkThatLeadsNowhereOrAnyLinkWhenAskedIsRefused) {
    const std::string dangling = dir / "dangling";
    ASSERT_EQ(symlink("gone/x.bin", dangling.c_str()), 0);
    try {
        FileReplacement r(dangling, 1);
        ADD_FAILURE() << "the link was replaced";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(dangling), std::string::npos) << e.what();
        // The message names both the link and where it points, so the user can see which part is
        // missing.
        EXPECT_NE(std::string(e.what()).find("gone/x.bin"), std::string::npos) << e.what();
    }
    const std::string real = dir.Write("real.bin", "keep");
    const std::string link = dir / "link";
    ASSERT_EQ(symlink("real.bin", link.c_str()), 0);
    // This link leads to a good file and would be followed by default. With followLinks off it is
    // refused all the same.
    EXPECT_THROW(FileReplacement(link, 1, std::nullopt, {.followLinks = false}), FileError);
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(ReadAll(real), "keep");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"dangling", "link", "real.bin"}));
}

TEST_F(FileReplacementTest, ADotNewThatFailsForAnotherCauseSaysSoAndLeavesNothing) {
    const std::string target = dir.Write("a.bin", "old");
    faults::Arm(faults::Call::Rename, 1, faults::Cause::AccessDenied);
    // The first rename is refused, which sends the new file to "a.bin.new", and that second rename
    // then fails with a different error.
    faults::ArmAlso(faults::Call::Rename, 2, faults::Cause::IoError);
    try {
        Replace(target, "new");
        ADD_FAILURE() << "reported as put aside";
    } catch (const FileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("permission denied"), std::string::npos) << what;
        EXPECT_NE(what.find("a.bin.new: Input/output error"), std::string::npos) << what;
        // The name is free, so the message must not claim that a.bin.new exists already. Unlike
        // with a taken name, the new content is not kept.
        EXPECT_EQ(what.find("exist"), std::string::npos) << what;
    }
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.bin"});
}

TEST_F(FileReplacementTest, ExactlyEnoughFreeSpaceIsEnough) {
    const std::string plain = dir.Write("a.bin", "12345");
    const std::string linked = dir.Write("b.bin", "12345");
    ASSERT_EQ(link(linked.c_str(), (dir / "c.bin").c_str()), 0);
    // Rewritten in place, a file needs the new copy and its own growth.
    const struct {
        std::string target;
        std::int64_t free;
        // The new content has 11 bytes and the old 5. A plain file needs 11 for the new copy; a
        // linked one needs 11 plus the growth of 6, which makes 17. One byte less is refused in
        // both cases.
        bool takes;
    } cases[] = {{plain, 11, true}, {plain, 10, false}, {linked, 17, true}, {linked, 16, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target + " " + std::to_string(c.free));
        faults::LimitFreeSpace(c.free);
        bool took = true;
        try {
            Replace(c.target, "eleven byte");
        } catch (const FileError& e) {
            took = false;
            EXPECT_EQ(e.Fault(), FileFault::DiskFull);
        }
        EXPECT_EQ(took, c.takes);
        // Back to 5 bytes for the next case. After a successful round the file would have 11, need
        // no growth, and fit into 16.
        dir.Write(NameOfPath(c.target), "12345");
    }
}

// The new file is flushed before it takes the target's name, and the folder after.
TEST_F(FileReplacementTest, TheNewFileIsOnDiskBeforeTheRenameAndTheFolderAfterIt) {
    const auto order = [&](const std::string& target) {
        faults::Record(true);
        Replace(target, "new content");
        std::vector<faults::Call> seen;
        for (faults::Call c : faults::Recorded()) {
            if (c == faults::Call::Flush || c == faults::Call::Rename || c == faults::Call::Delete)
                seen.push_back(c);
        }
        faults::Record(false);
        return seen;
    };
    using C = faults::Call;
    EXPECT_EQ(order(dir.Write("a.bin", "old")), (std::vector<C>{C::Flush, C::Rename, C::Flush}));
    // In place: the complete new file under its complete name, on disk; its record in
    // the cache folder, on disk; its name saying the copy has begun, on disk; all before
    // the target is touched. It is removed, then its record, only once the target is
    // on disk.
    const std::string b = dir.Write("b.bin", "old");
    ASSERT_EQ(link(b.c_str(), (dir / "c.bin").c_str()), 0);
    EXPECT_EQ(order(b), (std::vector<C>{C::Flush, C::Rename, C::Flush, C::Flush, C::Flush,
                                        C::Rename, C::Flush, C::Flush, C::Delete, C::Delete}));
    EXPECT_TRUE(std::filesystem::is_empty(cacheHome.folder()));
}

TEST_F(FileReplacementTest, TheNewFileIsNeverAnEntryThatExistsAlready) {
    const std::string target = dir.Write("a.bin", "old");
    // A fixed seed makes the tokens repeat, so the name the next replacement tries first is known
    // in advance.
    SeedTemporaryTokens(7);
    std::string first;
    {
        FileReplacement r(target, 3);
        first = r.TempPath();
    }
    // The next replacement would choose the same name: someone has put a file there.
    SeedTemporaryTokens(7);
    // The stream is a temporary object, so the file is written and closed at the end of this
    // statement. The path is free again because the replacement above was abandoned.
    std::ofstream(first) << "planted";
    FileReplacement r(target, 3);
    // The taken name must be neither opened nor overwritten: the constructor has to move on to
    // another token.
    EXPECT_NE(r.TempPath(), first);
    r.Out().Write("new");
    r.Commit();
    EXPECT_EQ(ReadAll(first), "planted");
    EXPECT_EQ(ReadAll(target), "new");
}

TEST_F(FileReplacementTest, LeftoversAreTheProgramsOwnFilesOnly) {
    const std::string target = dir.Write("a.bin", "abc");
    const std::string hash = NewTemporaryToken("a.bin").substr(0, 4);
    const std::string complete = dir.Write(TemporaryName("a.bin", hash + "aaaaaa", true, 255), "n");
    const std::string writing = dir.Write(TemporaryName("a.bin", hash + "bbbbbb", false, 255), "n");
    // Look-alikes: another file's, another hash, a suffix more, another suffix, upper
    // case, a link, a folder; and (as root) a file of another user, which is only
    // reported.
    dir.Write(TemporaryName("b.bin", hash + "aaaaaa", true, 255), "x");
    dir.Write(TemporaryName("a.bin", (hash == "0000" ? "1111" : "0000") + std::string("cccccc"),
                            true, 255),
              "x");
    dir.Write(TemporaryName("a.bin", hash + "dddddd", true, 255) + ".bak", "x");
    std::string otherSuffix = TemporaryName("a.bin", hash + "iiiiii", false, 255);
    dir.Write(otherSuffix.replace(otherSuffix.size() - 4, 4, ".vtx"), "x");
    dir.Write(TemporaryName("a.bin", hash + "EEEEEE", true, 255), "x");
    // Another suffix of the same length, or of one letter more, is not the program's.
    for (const std::string other : {".xyz", ".vtx", ".xyzw"}) {
        std::string name = TemporaryName("a.bin", hash + "iiiiii", true, 255);
        dir.Write(name.replace(name.size() - 4, 4, other), "x");
    }
    symlink("a.bin", (dir / TemporaryName("a.bin", hash + "ffffff", true, 255)).c_str());
    dir.MakeFolder(TemporaryName("a.bin", hash + "gggggg", false, 255));
    const std::string foreign = dir.Write(TemporaryName("a.bin", hash + "hhhhhh", true, 255), "x");
    if (geteuid() == 0) {
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    } else {
        std::filesystem::remove(foreign);
    }

    std::vector<std::string> found;
    for (const Leftover& l : FindLeftovers({dir / "./a.bin"})) {
        found.push_back(NameOfPath(l.path) + (l.complete ? " complete" : " unfinished") +
                        (l.foreign ? ", another user's" : ""));
        EXPECT_EQ(l.target, target);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected{NameOfPath(complete) + " complete",
                                      NameOfPath(writing) + " unfinished"};
    if (geteuid() == 0) expected.push_back(NameOfPath(foreign) + " complete, another user's");
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace vt::files
