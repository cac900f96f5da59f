#include <filesystem>
#include <utility>

#include "core/test_support.h"
#include "state/config.h"

namespace vt::test {
namespace {

struct Startup : AppFixture {};

TEST(Config, FormatAndParseRoundTrip) {
    Config c{false, 2, "/data/work dir, old/"};
    std::string line = FormatConfig(c);
    EXPECT_EQ(line, "#FALSE#,2,\"/data/work dir, old/\"\r\n");
    Config back = ParseConfig(line, Config{});
    EXPECT_EQ(back.displayHex, false);
    EXPECT_EQ(back.scrollAccel, 2);
    EXPECT_EQ(back.currentDir, c.currentDir);
}

TEST(Config, DamagedFieldsKeepTheirDefaults) {
    const Config d{true, 4, "/home/"};
    struct Case {
        const char* text;
        bool hex;
        int accel;
        const char* dir;
    };
    const Case cases[] = {
        {"", true, 4, "/home/"},
        {"#FALSE#", false, 4, "/home/"},
        {"#FALSE#,x7,\"/tmp/\"\r\n", false, 4, "/tmp/"},
        {"#TRUE#,3,\"/unclosed\r\n", true, 3, "/home/"},
        {"garbage,99999,/noquotes/", true, 4, "/home/"},
        {"#FALSE#,9,\"/x/\"", false, 9, "/x/"},  // kept, selects no menu item
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Config got = ParseConfig(c.text, d);
        EXPECT_EQ(got.displayHex, c.hex);
        EXPECT_EQ(got.scrollAccel, c.accel);
        EXPECT_EQ(got.currentDir, c.dir);
    }
}

TEST_F(Startup, FirstRunUsesDefaultsAndExitWritesThem) {
    start();
    EXPECT_TRUE(st().DisplayHex);
    EXPECT_TRUE(f().hexop.value());
    EXPECT_EQ(st().ScrollAccel, 4);
    EXPECT_TRUE(f().MenuA16X.checked());
    EXPECT_TRUE(f().visible());
    EXPECT_EQ(f().NoCase.value(), 1);
    f().MenuExit.choose();
    EXPECT_TRUE(app->ended());
    EXPECT_TRUE(ui.quitCalled);
    EXPECT_EQ(readFile(tmp.file("vantrope.cfg")), "#TRUE#,4,\"" + st().CurrentDir + "\"\r\n");
}

TEST_F(Startup, SavedDecimalSettingAndQuotedPathOpenTheFile) {
    std::filesystem::create_directory(tmp.file("my dir"));
    std::string path = writeFile(tmp.file("my dir/some file.bin"), patternBytes(700));
    writeFile(tmp.file("vantrope.cfg"), "#FALSE#,0,\"" + tmp.dir() + "\"\r\n");
    start("\"" + path + "\"");
    EXPECT_FALSE(st().DisplayHex);
    EXPECT_TRUE(f().decop.value());
    EXPECT_TRUE(f().MenuNAcc.checked());
    EXPECT_FALSE(f().MenuA16X.checked());
    EXPECT_EQ(st().FileName, path);
    EXPECT_EQ(st().CurrentDir, tmp.file("my dir") + "/");
    EXPECT_EQ(f().tabe.textMatrix(1, 0), "16");
    EXPECT_EQ(std::filesystem::current_path().string() + "/", st().CurrentDir);
    // Closing the window saves the display base, the acceleration and the folder.
    f().close();
    EXPECT_EQ(readFile(tmp.file("vantrope.cfg")), "#FALSE#,0,\"" + st().CurrentDir + "\"\r\n");
}

TEST_F(Startup, RelativePathsNameFilesInTheStartingFolder) {
    std::filesystem::create_directory(tmp.file("sub dir"));
    writeFile(tmp.file("sub dir/rel.bin"), patternBytes(40));
    writeFile(tmp.file("bare.bin"), patternBytes(30));
    const std::pair<const char*, const char*> cases[] = {
        {"sub dir/rel.bin", "sub dir/rel.bin"},      {"\"sub dir/rel.bin\"", "sub dir/rel.bin"},
        {"./sub dir//./rel.bin", "sub dir/rel.bin"}, {"bare.bin", "bare.bin"},
        {"sub dir/../bare.bin", "bare.bin"},
    };
    for (const auto& [tail, file] : cases) {
        SCOPED_TRACE(tail);
        std::filesystem::current_path(tmp.dir());
        ui.messages.clear();
        start(tail);
        const std::string path = tmp.file(file);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(st().FileName, path);
        EXPECT_EQ(st().CurrentDir, path.substr(0, path.rfind('/') + 1));
        EXPECT_GT(st().FileLength, 0);
    }
}

TEST_F(Startup, MissingPathAndVanishedFolderStartWithoutAFile) {
    writeFile(tmp.file("vantrope.cfg"), "#TRUE#,2,\"" + tmp.file("gone") + "/\"\r\n");
    start(tmp.file("nothing-here.bin"));
    EXPECT_TRUE(st().FileName.empty());
    EXPECT_EQ(f().caption(), "Vantrope");
    EXPECT_TRUE(f().MenuA4X.checked());
    EXPECT_NE(st().CurrentDir, tmp.file("gone") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(st().CurrentDir));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("nothing-here.bin")));
}

TEST_F(Startup, RelativeFolderInTheConfigurationIsBesideIt) {
    std::filesystem::create_directory(tmp.file("projects"));
    writeFile(tmp.file("vantrope.cfg"), "#TRUE#,4,\"./projects/\"\r\n");
    start();
    EXPECT_EQ(st().CurrentDir, tmp.file("projects") + "/");
    EXPECT_EQ(app->loader.Dlist.path(), tmp.file("projects"));
}

TEST_F(Startup, UnwritableConfigurationIsReportedAndTheProgramStillEnds) {
    start();
    st().AppDir = tmp.file("no-such-folder") + "/";
    f().MenuExit.choose();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("settings"), std::string::npos);
    EXPECT_TRUE(app->ended());
}

TEST_F(Startup, AboutOpensTheReadmeOfTheWorkingFolderElseTheInstalledOne) {
    start();
    const std::string local = st().AppDir + "readme.txt";
    const std::string installed = writeFile(tmp.file("installed-readme.txt"), "read me\n");
    struct Case {
        bool localExists;
        std::string installed;
        std::string opened;  // empty: nothing started, a message names where it looked
    };
    const Case cases[] = {
        {true, installed, local},
        {false, installed, installed},
        {false, tmp.file("gone/readme.txt"), ""},
        {false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed + (c.localExists ? " beside a local one" : ""));
        std::filesystem::remove(local);
        if (c.localExists) writeFile(local, "local\n");
        app->installedReadme = c.installed;
        ui.started.clear();
        ui.messages.clear();
        f().Menuabout.choose();
        if (c.opened.empty()) {
            EXPECT_TRUE(ui.started.empty());
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_NE(ui.messages[0].prompt.find(local), std::string::npos);
            EXPECT_NE(ui.messages[0].prompt.find(c.installed), std::string::npos);
        } else {
            ASSERT_EQ(ui.started.size(), 1u);
            EXPECT_EQ(ui.started[0].args, std::vector<std::string>{c.opened});
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST_F(Startup, AboutReportsAViewerThatCannotStart) {
    start();
    writeFile(st().AppDir + "readme.txt", "local\n");
    ui.startSucceeds = false;
    f().Menuabout.choose();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("viewer"), std::string::npos);
}

}  // namespace
}  // namespace vt::test
