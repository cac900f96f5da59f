// The shared fixtures clean up after a test that took rights away and failed before
// it gave them back: nothing of its temporary folder stays behind.

#include "core/test_support.h"

#include "core/files/temp_folder.h"
#include "core/own_process.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

/// Fills folder with what such a test leaves: a read-only folder with a read-only
/// folder in it, and a folder without any rights, each holding a file.
void leaveLockedFolders(const std::string& folder) {
    fs::create_directories(folder + "/ro/deeper");
    writeFile(folder + "/ro/deeper/x.bin", "x");
    writeFile(folder + "/ro/y.bin", "y");
    fs::create_directory(folder + "/none");
    writeFile(folder + "/none/z.bin", "z");
    for (const char* locked : {"/ro/deeper", "/ro"})
        fs::permissions(folder + locked, fs::perms(0555));
    fs::permissions(folder + "/none", fs::perms::none);
}

TEST(TestFolders, AreRemovedWithTheFoldersATestLockedInThem) {
    TempDir owner;
    // Root may remove anything: the case runs as the user the folders belong to.
    RunAsUser(owner.dir(), [] {
        std::string made, madeByFilesTests;
        {
            TempDir tmp;
            made = tmp.dir();
            leaveLockedFolders(tmp.dir());
            vt::testing::TempFolder folder;
            madeByFilesTests = folder.Path();
            leaveLockedFolders(folder.Path());
        }
        EXPECT_FALSE(fs::exists(made));
        EXPECT_FALSE(fs::exists(madeByFilesTests));
    });
}

}  // namespace
}  // namespace vt::test
