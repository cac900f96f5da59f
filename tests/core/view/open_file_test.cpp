#include <sys/stat.h>

#include <filesystem>

#include "core/test_support.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

struct OpenFile : AppFixture {};

TEST_F(OpenFile, SecondFileResetsPositionMarksAndSearch) {
    startWith(10000);
    st().ShowStart = 4000;
    st().MarkStart = 10;
    st().MarkEnd = 20;
    f().NSearch = false;
    std::string second = writeFile(tmp.file("second.bin"), patternBytes(3000));
    ASSERT_TRUE(f().TryOpenFile(second));
    EXPECT_EQ(st().ShowStart, 0);
    EXPECT_EQ(st().MarkStart, 0);
    EXPECT_EQ(st().MarkEnd, 2999);
    EXPECT_TRUE(f().NSearch);
    EXPECT_EQ(st().FileLength, 3000);
    EXPECT_EQ(st().ReadStream->Read(3), patternBytes(3));
}

TEST_F(OpenFile, ThumbGeometryFollowsTheFileLength) {
    startWith(100000);
    const double h = f().VSBack.scaleHeight();
    EXPECT_DOUBLE_EQ(f().VSB.height(), 200);  // never thinner than 200
    EXPECT_DOUBLE_EQ(f().VSMax, h - 200);
    EXPECT_DOUBLE_EQ(f().DScroll, (h - 200) / 99488);
    ASSERT_TRUE(f().TryOpenFile(writeFile(tmp.file("mid"), patternBytes(10000))));
    EXPECT_DOUBLE_EQ(f().VSB.height(), h * 512 / 10000);
    ASSERT_TRUE(f().TryOpenFile(writeFile(tmp.file("small"), patternBytes(300))));
    EXPECT_DOUBLE_EQ(f().VSB.height(), h);
    EXPECT_DOUBLE_EQ(f().VSMax, 0);
    EXPECT_DOUBLE_EQ(f().DScroll, 1);
}

TEST_F(OpenFile, FilesThatCannotBeOpenedLeaveTheOpenFileShown) {
    startWith(1000, "good.bin");
    std::filesystem::create_directory(tmp.file("folder"));
    std::string big = tmp.file("big.bin");
    writeFile(big, "x");
    std::filesystem::resize_file(big, 2147483648LL);  // sparse: no disk used
    std::vector<std::string> bad = {tmp.file("folder"), tmp.file("missing.bin"), big};
    std::string readOnly = writeFile(tmp.file("ro.bin"), "abc");
    chmod(readOnly.c_str(), 0444);
    if (geteuid() != 0) bad.push_back(readOnly);  // root writes to read-only files

    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        ui.messages.clear();
        EXPECT_FALSE(f().TryOpenFile(path));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(st().FileName, tmp.file("good.bin"));
        EXPECT_EQ(st().FileLength, 1000);
        EXPECT_TRUE(st().DataFile.IsOpen());
        EXPECT_FALSE(std::filesystem::exists(tmp.file("missing.bin")));
    }
    EXPECT_NE(ui.messages.back().prompt.find(big), std::string::npos);
}

TEST_F(OpenFile, DropOpensTheFirstFileAndMovesTheDialogFolder) {
    start();
    std::filesystem::create_directory(tmp.file("sub"));
    std::string a = writeFile(tmp.file("sub/a.bin"), patternBytes(100));
    std::string b = writeFile(tmp.file("b.bin"), patternBytes(200));
    f().dropFiles({a, b, b});
    EXPECT_EQ(st().FileName, a);
    EXPECT_EQ(st().CurrentDir, tmp.file("sub") + "/");
    EXPECT_EQ(f().tabe.textMatrix(0, 1), "00");
}

TEST_F(OpenFile, EmptyFileIsShownAsItselfNotAsWhatWasLeftOfTheLastOne) {
    startWith(100000);
    st().ShowStart = 30000;
    st().MarkStart = 40000;
    f().RefreshShowWindow();
    // Typing pending in a box is not applied to the new file, nor does it stop the
    // window from showing it.
    forms::typeText(f(), f().Dstart, "123");
    std::string empty = writeFile(tmp.file("empty.bin"), "");
    f().dropFiles({empty});
    EXPECT_EQ(st().FileLength, 0);
    EXPECT_EQ(st().FileName, empty);
    EXPECT_EQ(st().ReadStream->Read(10), "");
    EXPECT_FALSE(st().InputPending);
    EXPECT_EQ(st().ShowStart, 0);
    EXPECT_DOUBLE_EQ(f().VSB.top(), 0);
    EXPECT_DOUBLE_EQ(f().VSB.height(), f().VSBack.scaleHeight());
    EXPECT_TRUE(f().caption().starts_with("Vantrope | Filename: empty.bin (0 Bytes)"));
    for (forms::TextBox* box : {&f().Dstart, &f().Dend, &f().mdstart, &f().mdend, &f().Mdsize})
        EXPECT_EQ(box->text(), "0") << box->name();
    for (int r = 0; r < 32; ++r)
        for (int c = 1; c <= 32; ++c) {
            EXPECT_EQ(f().tabe.textMatrix(r, c), "");
            // No byte, so no mark colour either.
            EXPECT_EQ(f().tabe.cellBack(r, c), c <= 16 ? forms::kWhite : forms::kGreen);
        }
}

}  // namespace
}  // namespace vt::test
