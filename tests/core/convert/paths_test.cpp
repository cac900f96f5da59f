/*
 * Checks path lookups against real files and folders: whether a path exists, and which full path
 * and folder belong to it. Each test gets a fresh temporary folder holding one file; the results
 * depend on what is on disk, and in one test on the working folder of the process.
 */
#include "convert/paths.h"

#include <gtest/gtest.h>

#include "core/files/temp_folder.h"
#include "files/file_system.h"

using namespace vt::convert;
using vt::testing::TempFolder;

namespace {

class PathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.MakeFolder("Sub Folder");
        file = dir.Write("Sub Folder/File.bin", "x");
    }
    TempFolder dir;
    std::string file;
};

}  // namespace

// A folder counts as existing, and a pattern exists when at least one entry matches it.
TEST_F(PathsTest, FileExistsTakesQuotesFoldersAndWildcards) {
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {file, true},
        {"\"" + file + "\"", true},
        {dir / "Sub Folder", true},
        {dir / "Sub Folder/*.bin", true},
        {dir / "Sub Folder/*.txt", false},
        {dir / "missing", false},
        {"", false},
        {"\"\"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

TEST_F(PathsTest, LongFormsOfExistingPaths) {
    EXPECT_EQ(LongPathOf(file), file);
    EXPECT_EQ(LongPathOf("\"" + file + "\""), file);
    EXPECT_EQ(LongFolderOf(file), dir / "Sub Folder/");
    // With a trailing separator the path itself is the folder entry, so its folder is the parent.
    EXPECT_EQ(LongFolderOf(dir / "Sub Folder/"), dir.Path() + "/");
    EXPECT_EQ(LongPathOf(dir / "Sub Folder/"), dir / "Sub Folder/");
    EXPECT_EQ(LongPathOf("/"), "/");
}

TEST_F(PathsTest, MissingPathsGiveEmptyText) {
    // The last entry differs from the real folder only in case, so it counts as missing only on a
    // case-sensitive file system.
    for (const std::string& p : {dir / "missing", dir / "missing/File.bin", dir / "sub folder"}) {
        EXPECT_EQ(LongPathOf(p), "") << p;
        EXPECT_EQ(LongFolderOf(p), "") << p;
    }
}

TEST_F(PathsTest, AnEntryOfTheRootHasTheRootAsItsFolder) {
    const auto entries = vt::files::ListDirectory("/");
    // Taking the front of an empty list is undefined, so the test must stop here if the root lists
    // nothing.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(LongFolderOf("/" + entries.front().name), "/");
    EXPECT_EQ(LongFolderOf("/"), "/");
}

TEST_F(PathsTest, ABareNameLivesInTheWorkingFolder) {
    // The working folder belongs to the whole process, so it is saved here and put back at the
    // end; otherwise later tests would resolve relative paths elsewhere. The checks between are
    // non-fatal, so a failed one does not skip the restore.
    const std::string before = vt::files::CurrentWorkingDir();
    vt::files::SetCurrentWorkingDir(dir / "Sub Folder");
    EXPECT_EQ(LongPathOf("File.bin"), "File.bin");
    EXPECT_EQ(LongFolderOf("File.bin"), dir / "Sub Folder/");
    EXPECT_EQ(LongPathOf("../Sub Folder/File.bin"), "../Sub Folder/File.bin");
    EXPECT_EQ(LongFolderOf("missing.bin"), "");
    vt::files::SetCurrentWorkingDir(before);
}
