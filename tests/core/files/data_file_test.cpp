#include "files/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/temp_folder.h"
#include "files/file_error.h"

using vt::files::DataFile;
using vt::files::FileError;
using vt::files::FileFault;
using vt::testing::ReadAll;
using vt::testing::TempFolder;

TEST(DataFile, ReadsAndWritesAtOffsets) {
    TempFolder dir;
    const std::string path = dir.Write("data", "0123456789");
    DataFile file;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Length(), 0);
    file.Open(path);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Path(), path);
    EXPECT_EQ(file.Length(), 10);

    char buf[8] = {};
    EXPECT_EQ(file.ReadAt(7, buf, 8), 3);  // fewer at the end
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(file.ReadAt(10, buf, 8), 0);

    file.WriteAt(2, std::string("\r\n\0", 3));
    file.WriteByteAt(9, 0xFF);
    file.WriteByteAt(10, 'X');  // just past the end: the file grows
    EXPECT_EQ(file.Length(), 11);
    file.Close();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadAll(path), std::string("01\r\n\0"
                                         "5678\xFFX",
                                         11));

    EXPECT_THROW(file.ReadAt(0, buf, 1), FileError);
}

TEST(DataFile, RefusesWhatCannotBeReadAndWritten) {
    TempFolder dir;
    const std::string readOnly = dir.Write("ro", "abc");
    chmod(readOnly.c_str(), 0444);
    const bool root = geteuid() == 0;  // root writes through 0444

    const struct {
        std::string path;
        FileFault fault;
        bool skip;
    } cases[] = {
        {readOnly, FileFault::ReadOnly, root},
        {dir.MakeFolder("folder"), FileFault::IsDirectory, false},
        {dir / "missing", FileFault::NotFound, false},
        {dir / "missing/deeper", FileFault::NotFound, false},
    };
    for (const auto& c : cases) {
        if (c.skip) continue;
        DataFile file;
        try {
            file.Open(c.path);
            ADD_FAILURE() << "opened " << c.path;
        } catch (const FileError& e) {
            EXPECT_EQ(e.Fault(), c.fault) << c.path;
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        }
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(DataFile, AFailedOpenKeepsTheOpenFile) {
    TempFolder dir;
    const std::string path = dir.Write("data", "abc");
    DataFile file;
    file.Open(path);
    EXPECT_THROW(file.Open(dir / "missing"), FileError);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Path(), path);
    char c = 0;
    EXPECT_EQ(file.ReadAt(1, &c, 1), 1);
    EXPECT_EQ(c, 'b');
}
