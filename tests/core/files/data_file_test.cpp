/*
 * Exercises DataFile, which reads and writes at explicit offsets, through its two ways of opening:
 * Open for reading and writing, OpenForReading for reading alone. The tests cover transfers at and
 * past the end of the file, the fault given for each kind of path that cannot be opened, and what
 * state the object is in afterwards. Results on disk are checked separately with ReadAll.
 */
#include "files/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/temp_folder.h"
#include "core/own_process.h"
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

    // The explicit length 3 keeps the NUL, at which the string would otherwise end.
    file.WriteAt(2, std::string("\r\n\0", 3));
    file.WriteByteAt(9, 0xFF);
    file.WriteByteAt(10, 'X');  // just past the end: the file grows
    EXPECT_EQ(file.Length(), 11);
    file.Close();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    // The literal is split because "\05" would be read as one octal escape. Offsets 2 to 4 were
    // replaced, 5 to 8 kept, 9 became 0xFF and 10 was added: 11 bytes.
    EXPECT_EQ(ReadAll(path), std::string("01\r\n\0"
                                         "5678\xFFX",
                                         11));

    EXPECT_THROW(file.ReadAt(0, buf, 1), FileError);
}

TEST(DataFile, RefusesWhatCannotBeReadAndWritten) {
    TempFolder dir;
    const std::string readOnly = dir.Write("ro", "abc");
    const std::string locked = dir.Write("locked", "abc");
    const std::string folder = dir.MakeFolder("folder");
    const std::string fifo = dir / "fifo";
    mkfifo(fifo.c_str(), 0600);
    alarm(60);  // a pipe opened the old way blocks for ever: fail instead
    // Permission bits do not hold back the superuser, so the read-only and locked cases need an
    // ordinary account.
    vt::test::RunAsUser(dir.Path(), [&] {
        chmod(readOnly.c_str(), 0444);
        chmod(locked.c_str(), 0);
        // Each row holds the fault expected from Open, then the one from OpenForReading. Only the
        // read-only file differs: it opens for reading.
        const struct {
            std::string path;
            FileFault fault;
            FileFault forReading;  // None: it opens for reading
        } cases[] = {
            {readOnly, FileFault::ReadOnly, FileFault::None},
            {locked, FileFault::AccessDenied, FileFault::AccessDenied},
            {folder, FileFault::IsDirectory, FileFault::IsDirectory},
            {fifo, FileFault::NotRegular, FileFault::NotRegular},
            {"/dev/zero", FileFault::NotRegular, FileFault::NotRegular},
            {dir / "missing", FileFault::NotFound, FileFault::NotFound},
            {dir / "missing/deeper", FileFault::NotFound, FileFault::NotFound},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            for (const bool reading : {false, true}) {
                const FileFault expected = reading ? c.forReading : c.fault;
                // A fresh object for each attempt, so that IsOpen below reflects this open alone.
                DataFile file;
                try {
                    reading ? file.OpenForReading(c.path) : file.Open(c.path);
                    // Reached only when the open succeeded, so it fails for each case that expects
                    // a fault.
                    EXPECT_EQ(expected, FileFault::None) << "opened " << c.path;
                } catch (const FileError& e) {
                    EXPECT_EQ(e.Fault(), expected);
                    EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
                }
                EXPECT_EQ(file.IsOpen(), expected == FileFault::None);
            }
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    });
    // Cancels the pending alarm, which would otherwise end the test process during a later test.
    alarm(0);
}

TEST(DataFile, OpenedForReadingItReadsAndRefusesWrites) {
    TempFolder dir;
    const std::string path = dir.Write("data", "0123456789");
    DataFile file;
    file.OpenForReading(path);
    EXPECT_FALSE(file.Writable());
    char buf[4] = {};
    EXPECT_EQ(file.ReadAt(6, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "6789");
    try {
        file.WriteByteAt(0, 'X');
        ADD_FAILURE() << "wrote through a file opened for reading";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Fault(), FileFault::ReadOnly);
    }
    EXPECT_EQ(ReadAll(path), "0123456789");
    // Open on an object already open for reading switches it to writing, with no Close in between.
    file.Open(path);
    EXPECT_TRUE(file.Writable());
}

TEST(DataFile, AFailedOpenKeepsTheOpenFile) {
    TempFolder dir;
    const std::string path = dir.Write("data", "abc");
    DataFile file;
    file.Open(path);
    // A failed Open must not give up the file already held: path and contents stay usable, so the
    // old file may be released only once the new one is open.
    EXPECT_THROW(file.Open(dir / "missing"), FileError);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Path(), path);
    char c = 0;
    EXPECT_EQ(file.ReadAt(1, &c, 1), 1);
    EXPECT_EQ(c, 'b');
}
