/*
 * Checks the path helpers and the folder and file lists that show a real directory. The helpers
 * are compared on plain strings, while the lists read a temporary folder whose entries must exist
 * before the first setPath. The last part deletes a file and calls refresh to bring the list up to
 * date.
 */
#include "forms/file_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/test_support.h"
#include "files/file_error.h"

namespace vt::forms {
namespace {

TEST(FileLists, PathRules) {
    // Trailing slashes go, but the root keeps one, so "///" becomes "/" and not an empty string.
    EXPECT_EQ(NormalFolder("/a/b///"), "/a/b");
    EXPECT_EQ(NormalFolder("///"), "/");
    EXPECT_EQ(NormalFolder("/"), "/");
    EXPECT_EQ(ParentFolder("/a/b/"), "/a");
    EXPECT_EQ(ParentFolder("/a"), "/");
    EXPECT_EQ(ParentFolder("/"), "/");
    EXPECT_EQ(JoinPath("/", "x"), "/x");
    EXPECT_EQ(JoinPath("/a", "x"), "/a/x");
    EXPECT_TRUE(IsRootFolder("/"));
    EXPECT_FALSE(IsRootFolder("/a"));
}

TEST(FileLists, DriveOfPathIsTheLongestMountPointOnWholeNames) {
    // One volume is spelled with a trailing slash; it must still match, and comes back as listed.
    const std::vector<std::string> volumes = {"/", "/mnt/usb", "/mnt/usb/inner/", "/media"};
    struct Case {
        const char* path;
        const char* drive;
    } cases[] = {
        {"/home/u/x.bin", "/"},
        {"/mnt/usb", "/mnt/usb"},
        {"/mnt/usb/dir", "/mnt/usb"},
        {"/mnt/usb2/dir", "/"},  // not on /mnt/usb: the names differ
        {"/mnt/usb/inner/deep", "/mnt/usb/inner/"},
        {"/media/", "/media"},
    };
    for (const Case& c : cases) EXPECT_EQ(DriveOfPath(c.path, volumes), c.drive) << c.path;
    // When no listed volume holds the path the answer is "/", even though this list lacks it.
    EXPECT_EQ(DriveOfPath("/x", {"/mnt"}), "/");
}

TEST(FileLists, ListsAreRealViewsOfAFolder) {
    test::TempDir tmp;
    std::filesystem::create_directories(tmp.file("Beta/deeper"));
    std::filesystem::create_directory(tmp.file("alpha"));
    std::filesystem::create_directory(tmp.file(".cache"));
    test::writeFile(tmp.file("b.txt"), "");
    test::writeFile(tmp.file("A.txt"), "");
    test::writeFile(tmp.file(".secret"), "");

    const std::string folder = NormalFolder(tmp.dir());
    DirList dirs("Dlist");
    int changes = 0;
    dirs.Change = [&] { ++changes; };
    dirs.setPath(tmp.dir());
    // The order ignores case, as byte order would put Beta first. The hidden .cache and the nested
    // deeper are left out.
    EXPECT_EQ(dirs.subfolders(), (std::vector<std::string>{"alpha", "Beta"}));
    EXPECT_EQ(changes, 1);
    dirs.setPath(tmp.dir());  // the same folder again raises no Change
    EXPECT_EQ(changes, 1);
    const auto rows = dirs.rows();
    ASSERT_EQ(rows.front().path, "/");
    EXPECT_EQ(rows[static_cast<std::size_t>(dirs.currentRow())].path, folder);
    EXPECT_EQ(rows.back().path, tmp.file("Beta"));
    EXPECT_FALSE(rows.back().open);
    // A refused folder throws and leaves the former path in place.
    EXPECT_THROW(dirs.setPath(tmp.file("missing")), files::FileError);
    EXPECT_EQ(dirs.path(), folder);

    FileList list("Flist");
    list.setPath(tmp.dir());
    EXPECT_EQ(list.files(), (std::vector<std::string>{"A.txt", "b.txt"}));
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    list.clickItem(1);
    EXPECT_EQ(list.fileName(), "b.txt");
    list.clickItem(7);  // past the end selects the last
    EXPECT_EQ(clicks, 2);
    std::filesystem::remove(tmp.file("A.txt"));
    list.refresh();
    EXPECT_EQ(list.files(), std::vector<std::string>{"b.txt"});
    // Removing A.txt moves b.txt from index 1 to 0, and it must still be the selected name.
    EXPECT_EQ(list.fileName(), "b.txt");
    EXPECT_THROW(list.setPath(tmp.file("b.txt")), files::FileError);
}

}  // namespace
}  // namespace vt::forms
