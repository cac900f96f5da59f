/*
 * Follows the program from start to exit against files in a temporary folder: the settings line is
 * read, a path from the command line is opened, and choosing Exit or closing the window writes the
 * settings back. The first tests check the settings text alone; the rest run the application with
 * a user interface object that records messages and started programs. Opening a file moves the
 * process's current folder, so tests that start repeatedly with relative paths return to the
 * temporary folder first. The write tests also check what stays on disk when saving fails or is
 * refused.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "core/test_support.h"
#include "files/fault_injection.h"
#include "state/config.h"

namespace vt::test {
namespace {

struct Startup : AppFixture {};

TEST(Config, FormatAndParseRoundTrip) {
    Config c{false, 2, "/data/work dir, old/"};
    std::string line = FormatConfig(c);
    // The comma in the path stands inside the quotes and must not end the field when the line is
    // read back.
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
    // Each field falls back by itself: in the third row x7 is no number, so 4 stays, while #FALSE#
    // before it and "/tmp/" after it are taken. A path without its closing quote, or without
    // quotes, is dropped. 99999 is refused but 9 is kept, so the number read here may lie outside
    // the menu's 0 to 4.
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
    // The saved number counts the items of the scroll menu from 0: 4 checks 16X here, and the
    // tests below use 0 for no acceleration and 2 for 4X.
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
    // The folder of the opened file takes the place of the one in the settings, which was the
    // temporary folder itself.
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
    // Left is the tail as typed, right the file it must open. Quotes around the whole tail are
    // dropped, "." and doubled slashes vanish, and "sub dir/.." leads back, so the stored name is
    // the plain full path.
    const std::pair<const char*, const char*> cases[] = {
        {"sub dir/rel.bin", "sub dir/rel.bin"},      {"\"sub dir/rel.bin\"", "sub dir/rel.bin"},
        {"./sub dir//./rel.bin", "sub dir/rel.bin"}, {"bare.bin", "bare.bin"},
        {"sub dir/../bare.bin", "bare.bin"},
    };
    for (const auto& [tail, file] : cases) {
        SCOPED_TRACE(tail);
        // The file opened in the previous round left the process in that file's folder; without
        // the way back, "bare.bin" would be looked for in "sub dir".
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
    // Which folder is used instead is left open; it must differ from the vanished one and exist.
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

TEST_F(Startup, ExitThatCannotWriteTheSettingsKeepsTheOldOnes) {
    using files::faults::Call;
    const std::string cfg = tmp.file("vantrope.cfg");
    const std::string old = "#FALSE#,0,\"" + tmp.dir() + "\"\r\n";
    // For each kind of call the fault is set on the first, then the second and so on, until a
    // round passes in which it does not fire. That covers the calls of that kind made on exit
    // without a fixed count here; the round without a fault must save the new settings and ends
    // the inner loop.
    for (Call kind : {Call::Create, Call::Write, Call::Flush, Call::Rename}) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(testing::Message()
                         << "call kind " << static_cast<int>(kind) << " #" << nth);
            writeFile(cfg, old);
            ui.messages.clear();
            start();
            // The start read #FALSE#; switching to hexadecimal makes the new line differ from the
            // old, so the file's text tells below whether it was replaced.
            f().hexop.setValue(true);
            // Armed after the start, so that calls made while starting are not counted.
            files::faults::Arm(kind, nth, files::faults::Cause::NoSpace);
            f().MenuExit.choose();
            const bool fired = files::faults::Fired();
            files::faults::Disarm();
            EXPECT_TRUE(app->ended());
            const std::vector<std::string> left = {"vantrope.cfg"};
            std::vector<std::string> names;
            for (const auto& e : std::filesystem::directory_iterator(tmp.dir()))
                names.push_back(e.path().filename().string());
            // A single name must be left: a temporary file from a failed save would show up here.
            EXPECT_EQ(names, left);
            if (!fired) {
                EXPECT_TRUE(ui.messages.empty());
                EXPECT_EQ(readFile(cfg), "#TRUE#,0,\"" + tmp.dir() + "\"\r\n");
                break;
            }
            // Either the new settings are complete (the fault came after the rename) or
            // the old ones are there as they were, and the user was told.
            if (readFile(cfg) == old) {
                ASSERT_EQ(ui.messages.size(), 1u);
                EXPECT_NE(ui.messages[0].prompt.find("could not be saved"), std::string::npos);
                EXPECT_NE(ui.messages[0].prompt.find(cfg), std::string::npos);
            } else {
                EXPECT_EQ(readFile(cfg), "#TRUE#,0,\"" + tmp.dir() + "\"\r\n");
            }
        }
    }
}

// Another user's link planted under the settings file's name in a shared folder: the
// file it leads to is never written, nor one of another user or with another name.
TEST_F(Startup, TheSettingsAreNeverWrittenThroughAPlantedLinkOrOverAnotherUsersFile) {
    const std::string cfg = tmp.file("vantrope.cfg");
    const std::string victim = tmp.file("victim");
    const struct {
        const char* name;
        std::function<void()> plant;
        const char* why;
    } cases[] = {
        {"link", [&] { symlink(victim.c_str(), cfg.c_str()); }, "link"},
        {"dangling link", [&] { symlink(tmp.file("nowhere").c_str(), cfg.c_str()); }, "link"},
        {"hard link", [&] { link(victim.c_str(), cfg.c_str()); }, "hard links"},
        {"another user's", [&] {
             writeFile(cfg, "theirs");
             // Only root can give a file away; an ordinary user's run leaves the case out.
             if (geteuid() != 0 || chown(cfg.c_str(), 65534, 65534) != 0)
                 std::filesystem::remove(cfg);
         },
         "another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing takes away a link itself and leaves the file it leads to. It comes before the
        // planting because a link or file from the previous round would still hold the name.
        std::filesystem::remove(cfg);
        writeFile(victim, "your own file");
        c.plant();
        // exists() follows links and is false for the dangling one, so the link test has to be
        // asked as well. Neither is true when the ownership could not be given away, and that case
        // is left out.
        if (!std::filesystem::is_symlink(cfg) && !std::filesystem::exists(cfg)) continue;
        const std::string planted = std::filesystem::is_symlink(cfg) ? "" : readFile(cfg);
        ui.messages.clear();
        std::filesystem::current_path(tmp.dir());  // a start moves to the settings' folder
        start();
        f().MenuExit.choose();
        EXPECT_TRUE(app->ended());
        EXPECT_EQ(readFile(victim), "your own file");
        EXPECT_FALSE(std::filesystem::exists(tmp.file("nowhere")));
        if (!planted.empty()) {
            EXPECT_EQ(readFile(cfg), planted);
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].prompt.find(cfg), std::string::npos) << ui.messages[0].prompt;
        EXPECT_NE(ui.messages[0].prompt.find(c.why), std::string::npos) << ui.messages[0].prompt;
    }
    // Where there is none, a new one is made, and only the settings file.
    std::filesystem::remove(cfg);
    std::filesystem::current_path(tmp.dir());
    start();
    f().MenuExit.choose();
    EXPECT_EQ(readFile(cfg), "#TRUE#,4,\"" + st().CurrentDir + "\"\r\n");
    EXPECT_EQ(readFile(victim), "your own file");
}

TEST_F(Startup, ASettingsFileThatIsAPipeNeitherHangsNorIsWritten) {
    const std::string cfg = tmp.file("vantrope.cfg");
    // Opening a pipe for reading normally waits until some process opens it for writing, and here
    // none does.
    ASSERT_EQ(mkfifo(cfg.c_str(), 0600), 0);
    alarm(60);  // a regression blocks in open() for ever: fail instead
    start(writeFile(tmp.file("data.bin"), patternBytes(100)));
    EXPECT_TRUE(st().DisplayHex);
    EXPECT_EQ(st().ScrollAccel, 4);
    EXPECT_EQ(st().FileLength, 100);
    f().MenuExit.choose();
    // Cancelled before the next check that can leave the test early, or the signal could end the
    // run during a later test.
    alarm(0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find(cfg), std::string::npos);
    EXPECT_NE(ui.messages[0].prompt.find("not a regular file"), std::string::npos);
    // Saving by a rename over this name would have left a regular file here.
    EXPECT_TRUE(std::filesystem::is_fifo(cfg));
}

TEST_F(Startup, TheArgumentIsThePathAsItStandsAsBytes) {
    std::filesystem::create_directory(tmp.file("my dir"));
    // Arguments are taken as bytes, unlike the tail given to start(): quotes here belong to the
    // name and stay. Several arguments are joined with one space, so "my", "dir/two" and "words"
    // name "my dir/two words", and a leading "--" is dropped.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"-reverse"}, "-reverse"},
        {{"-style"}, "-style"},
        {{"caf\xe9.bin"}, "caf\xe9.bin"},                  // not valid UTF-8
        {{"\"quoted\""}, "\"quoted\""},                    // quotes that are part of the name
        {{"my dir/two words"}, "my dir/two words"},        // one argument: spaces and all
        {{"my", "dir/two", "words"}, "my dir/two words"},  // an unquoted path the shell split
        {{"--", "--frobnicate"}, "--frobnicate"},          // after "--", any name is a file
        {{"--", "my", "dir/two", "words"}, "my dir/two words"},
    };
    for (const auto& [args, name] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::current_path(tmp.dir());
        const std::string path = writeFile(tmp.file(name), patternBytes(40));
        ui.messages.clear();
        app = std::make_unique<App>(ui);
        app->startWithArguments(args);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(st().FileName, path);
        EXPECT_EQ(st().FileLength, 40);
        std::filesystem::remove(path);
    }
}

TEST_F(Startup, DotDotInThePathLeavesTheFolderALinkLeadsTo) {
    // The system follows the link first, so link/.. is a/b, the parent of a/b/c; cancelling the
    // two names as text would give the temporary folder. A file of the same name lies in both, 40
    // bytes and 30, and the length tells which was opened.
    std::filesystem::create_directories(tmp.file("a/b/c"));
    std::filesystem::create_directory_symlink(tmp.file("a/b/c"), tmp.file("link"));
    writeFile(tmp.file("a/b/x.bin"), patternBytes(40));
    writeFile(tmp.file("x.bin"), patternBytes(30));  // where the letters of the name lead
    for (const std::string& arg : {std::string("link/../x.bin"), tmp.file("link/../x.bin")}) {
        SCOPED_TRACE(arg);
        std::filesystem::current_path(tmp.dir());
        app = std::make_unique<App>(ui);
        app->startWithArguments({arg});
        EXPECT_EQ(st().FileName, tmp.file("a/b/x.bin"));
        EXPECT_EQ(st().FileLength, 40);
        EXPECT_EQ(st().CurrentDir, tmp.file("a/b") + "/");
    }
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
    // A read-me in the program's folder wins over the installed one; the installed one is used
    // when there is none, and when neither exists nothing is started.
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

TEST_F(Startup, AboutTellsWhereTheReadmeIsWhenTheViewerCannotStartOrFailsLater) {
    start();
    const std::string readme = writeFile(st().AppDir + "readme.txt", "local\n");
    const std::string told =
        "The read-me could not be shown: no program to show it could be started, or it failed. "
        "It is a plain text file; open it with any text viewer:\r\n" +
        readme;
    struct Case {
        bool starts;
        std::optional<bool> ends;  // none: still running
        bool toldWhere;
    };
    // A viewer that cannot start is reported at once; one that started is reported when it ends
    // with failure. Success, or a viewer still running, brings no message.
    for (const Case& c : {Case{false, std::nullopt, true}, Case{true, false, true},
                          Case{true, true, false}, Case{true, std::nullopt, false}}) {
        SCOPED_TRACE(std::to_string(c.starts) + " " + (c.ends ? std::to_string(*c.ends) : "-"));
        ui.messages.clear();
        ui.started.clear();
        ui.startSucceeds = c.starts;
        f().Menuabout.choose();
        ASSERT_EQ(ui.started.size(), 1u);
        EXPECT_EQ(ui.started[0].args, std::vector<std::string>{readme});
        EXPECT_EQ(ui.messages.empty(), c.starts);  // nothing is told while it runs
        // Calling the stored function plays the end of the viewer, which is when the second case
        // gets its message.
        if (c.ends) ui.started[0].ended(*c.ends);
        ASSERT_EQ(ui.messages.size(), c.toldWhere ? 1u : 0u);
        if (c.toldWhere) {
            EXPECT_EQ(ui.messages[0].prompt, told);
        }
    }
}

}  // namespace
}  // namespace vt::test
