/*
 * Checks the path, listing, rename, temporary-file and hole-counting functions against real files.
 * Tests that need files start from the same small tree, built anew for each by the fixture, or
 * make a folder of their own, so they can change it freely. Failures are expected in two forms:
 * operations that act on files throw FileError, while queries answer with false, -1, the name as
 * given or a cautious count. The working folder and the injected faults belong to the whole
 * process, so a test that changes them has to put them back.
 */
#include "files/file_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

#include "core/files/temp_folder.h"
#include "files/fault_injection.h"
#include "files/file_error.h"

using namespace vt::files;
using vt::testing::ReadAll;
using vt::testing::TempFolder;

namespace {

class FileSystemTest : public ::testing::Test {
  protected:
    // The tree covers the cases the tests need: a file of known length, an empty hidden one, a
    // name in mixed case, and a folder whose only file must not show up at the top level.
    void SetUp() override {
        dir.Write("a.txt", "12345");
        dir.Write(".hidden", "");
        dir.Write("Readme.MD", "r");
        dir.MakeFolder("dir");
        dir.Write("dir/inner.bin", "x");
    }
    TempFolder dir;
};

}  // namespace

TEST_F(FileSystemTest, PathExistsMatchesWildcardsInTheLastComponent) {
    // A trailing separator asks for a folder, so "dir/" exists and "a.txt/" does not. A star may
    // match nothing, as the first one in "*a*t" does for a.txt, but a question mark needs exactly
    // one character, so "a.txt?" fails. Case counts: "*.md" does not find Readme.MD.
    const struct {
        std::string pattern;
        bool exists;
    } cases[] = {
        {dir / "a.txt", true},         {dir / "dir", true},       {dir / "dir/", true},
        {dir / "b.txt", false},        {dir / "a.txt/", false},   {"", false},
        {dir / "*.txt", true},         {dir / "?.txt", true},     {dir / "*.bin", false},
        {dir / ".h*", true},           {dir / "*", true},         {dir / "d?r", true},
        {dir / "a.tx", false},         {dir / "a.txt?", false},   {dir / "*a*t", true},
        {dir / "*.md", false},         {dir / "dir/*.bin", true}, {dir / "no/*", false},
        {dir / "*r/inner.bin", false},  // wildcards only in the last component
    };
    for (const auto& c : cases) EXPECT_EQ(PathExists(c.pattern), c.exists) << c.pattern;
}

TEST_F(FileSystemTest, LengthsAndKinds) {
    EXPECT_EQ(FileLengthOf(dir / "a.txt"), 5);
    EXPECT_EQ(FileLengthOf(dir / ".hidden"), 0);
    // -1 stands for a folder or a missing entry, which keeps both apart from an empty file with
    // length 0.
    EXPECT_EQ(FileLengthOf(dir / "dir"), -1);
    EXPECT_EQ(FileLengthOf(dir / "missing"), -1);
    EXPECT_TRUE(IsDirectory(dir / "dir"));
    EXPECT_FALSE(IsDirectory(dir / "a.txt"));
    EXPECT_FALSE(IsDirectory(dir / "missing"));
}

TEST_F(FileSystemTest, ListDirectoryIsSortedAndComplete) {
    const auto entries = ListDirectory(dir.Path());
    // Four entries: the hidden file counts, but "." and ".." and the file inside dir do not. The
    // order is by byte value, so '.' comes before 'R', and capitals come before small letters.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, ".hidden");
    EXPECT_EQ(entries[1].name, "Readme.MD");
    EXPECT_EQ(entries[2].name, "a.txt");
    EXPECT_EQ(entries[2].size, 5);
    EXPECT_FALSE(entries[2].isDir);
    EXPECT_EQ(entries[3].name, "dir");
    EXPECT_TRUE(entries[3].isDir);
    EXPECT_THROW(ListDirectory(dir / "missing"), FileError);
    EXPECT_THROW(ListDirectory(dir / "a.txt"), FileError);
}

TEST_F(FileSystemTest, DeleteAndRenameReportFailures) {
    DeleteFile(dir / "a.txt");
    EXPECT_FALSE(PathExists(dir / "a.txt"));
    EXPECT_THROW(DeleteFile(dir / "a.txt"), FileError);

    RenameFile(dir / "Readme.MD", dir / "moved");
    EXPECT_EQ(ReadAll(dir / "moved"), "r");
    try {
        // The system's plain rename would silently replace .hidden. RenameFile must refuse instead
        // and leave the source where it is.
        RenameFile(dir / "moved", dir / ".hidden");
        ADD_FAILURE() << "renamed over an existing file";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Fault(), FileFault::AlreadyExists);
    }
    EXPECT_EQ(ReadAll(dir / "moved"), "r");
    EXPECT_THROW(RenameFile(dir / "missing", dir / "other"), FileError);
}

TEST_F(FileSystemTest, ReplaceFilePutsTheNewContentInPlaceAndKeepsPermissions) {
    const std::string target = dir / "a.txt";
    chmod(target.c_str(), 0640);
    // The temporary file is made in the target's own folder, since a rename cannot cross from one
    // file system to another.
    const std::string temp = CreateUniqueTempFile(dir.Path());
    EXPECT_EQ(NameOfPath(temp).rfind("vantrope-", 0), 0u);
    EXPECT_EQ(FileLengthOf(temp), 0);
    dir.Write(NameOfPath(temp), "new content");

    ReplaceFile(temp, target);
    EXPECT_EQ(ReadAll(target), "new content");
    EXPECT_FALSE(PathExists(temp));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // The permissions are those of the replaced file, not those the temporary file was created
    // with.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A missing source has to fail before the target is touched.
    EXPECT_THROW(ReplaceFile(dir / "missing", target), FileError);
    EXPECT_EQ(ReadAll(target), "new content");
}

TEST_F(FileSystemTest, TempFilesAreNewAndDistinct) {
    // The folder may be given with or without its trailing separator. The file a stays in place
    // while b is made, so the second name has to avoid it.
    const std::string a = CreateUniqueTempFile(dir.Path() + "/");
    const std::string b = CreateUniqueTempFile(dir.Path());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(dir.Path() + "/", 0), 0u);
    EXPECT_TRUE(PathExists(a));
    EXPECT_TRUE(PathExists(b));
    EXPECT_THROW(CreateUniqueTempFile(dir / "missing"), FileError);
}

TEST_F(FileSystemTest, WorkingAndHomeFoldersEndWithTheSeparator) {
    const std::string before = CurrentWorkingDir();
    EXPECT_EQ(before.back(), PathSeparator());
    // This moves the whole process, so relative names now start in dir. The empty path then lists
    // this folder, which holds only inner.bin.
    SetCurrentWorkingDir(dir / "dir");
    EXPECT_EQ(CurrentWorkingDir(), dir / "dir/");
    EXPECT_TRUE(PathExists("inner.bin"));
    EXPECT_TRUE(PathExists("*.bin"));
    EXPECT_EQ(ListDirectory("").size(), 1u);
    // Restored before the failing call below, and so that later tests start from the usual folder.
    SetCurrentWorkingDir(before);
    EXPECT_THROW(SetCurrentWorkingDir(dir / "missing"), FileError);
    EXPECT_EQ(HomeDir().back(), PathSeparator());
}

TEST_F(FileSystemTest, LongNameInFolderPrefersTheExactName) {
    // Now two names differ only in case. The exact one must win whichever the folder lists first;
    // only without an exact match is case ignored, as for "A.TXT".
    dir.Write("readme.md", "second");
    EXPECT_EQ(LongNameInFolder(dir.Path(), "readme.md"), "readme.md");
    EXPECT_EQ(LongNameInFolder(dir.Path(), "Readme.MD"), "Readme.MD");
    EXPECT_EQ(LongNameInFolder(dir.Path(), "A.TXT"), "a.txt");
    EXPECT_EQ(LongNameInFolder(dir.Path(), "DIR"), "dir");
    // With no match, or no such folder, the name comes back as given and nothing is thrown.
    EXPECT_EQ(LongNameInFolder(dir.Path(), "none"), "none");
    EXPECT_EQ(LongNameInFolder(dir / "missing", "A.TXT"), "A.TXT");
}

TEST(FileSystem, NameOfPathIsThePartAfterTheLastSeparator) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/a/b/c.txt", "c.txt"}, {"c.txt", "c.txt"}, {"/a/b/", ""}, {"/", ""}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NameOfPath(c.path), c.name) << c.path;
}

TEST(DataBytesInTest, CountsTheDataBetweenHolesAndEveryByteWhenTheHolesAreUnknown) {
    TempFolder dir;
    const std::string path = dir / "sparse.bin";
    constexpr std::int64_t kMiB = 1 << 20;
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Seeking past the end leaves a hole of 1 MiB before the block. The resize after closing
        // adds another behind it, so the only data is 4096 bytes starting at 1 MiB.
        ASSERT_EQ(std::fseek(f, kMiB, SEEK_SET), 0);
        const std::string block(4096, 'x');
        ASSERT_EQ(std::fwrite(block.data(), 1, block.size(), f), block.size());
        std::fclose(f);
        std::filesystem::resize_file(path, 3 * kMiB);
    }
    // A file system without holes reports the first MiB as data, and the numbers below would not
    // hold there.
    if (DataBytesIn(path, 0, kMiB) != 0) GTEST_SKIP() << "the file system keeps no holes here";

    const struct {
        std::int64_t from, to, data;
    } cases[] = {
        {0, 3 * kMiB, 4096},           {kMiB + 100, kMiB + 200, 100}, {kMiB + 4000, 2 * kMiB, 96},
        {2 * kMiB, 3 * kMiB, 0},       {5, 5, 0},                     {9, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        EXPECT_EQ(DataBytesIn(path, c.from, c.to), c.data);
    }

    // A query that fails counts every byte it could not tell apart: a free-space check
    // then asks too much, never too little. The first asks for data, the second for the
    // hole after it.
    const std::int64_t counted[] = {3 * kMiB, 2 * kMiB};
    for (int nth = 1; nth <= 2; ++nth) {
        SCOPED_TRACE(nth);
        faults::Scoped fault(faults::Call::Read, nth, faults::Cause::IoError);
        EXPECT_EQ(DataBytesIn(path, 0, 3 * kMiB), counted[nth - 1]);
        EXPECT_TRUE(faults::Fired());
    }
    // A file that cannot be opened is treated the same way: the full range of 10 bytes counts as
    // data.
    EXPECT_EQ(DataBytesIn(dir / "missing.bin", 0, 10), 10);
}
