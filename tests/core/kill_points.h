#pragma once
// A command in a child process killed with SIGKILL at several points: held at yields
// while it copies, and let go at the last yield and killed a moment later (in the
// flush, the rename or the reopening). After each kill the file must hold the content
// before the command or its complete result, never a mix, or, half way through a
// rewrite in place, a mix beside the complete result kept under its complete name.
// With recover, the file is then opened as the user would and what the killed run
// left is restored or removed: the file holds before or after and nothing is beside it.
// killInPlace holds a run of a file with a second name in its copy in place (half way,
// or just before the first byte) and opens the file by either name with each answer.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/test_support.h"
#include "files/fault_injection.h"
#include "files/file_system.h"
#include "files/temporary_names.h"

namespace vt::test {

/// Reads one byte from fd; -1 at its end.
inline int readByte(int fd) {
    char c = 0;
    for (;;) {
        const ssize_t r = read(fd, &c, 1);
        if (r == 1) return static_cast<unsigned char>(c);
        if (r == 0 || errno != EINTR) return -1;
    }
}

struct KillPoints {
    TempDir& tmp;
    std::string path;
    std::string original;  ///< written to path before each child starts
    std::function<void(App&)> prepare;  ///< in the child, before the watched command
    std::function<void(App&)> command;  ///< the command killed
    std::string before, after;          ///< the file before and after the command
    /// The file gets a second name (u.bin): it is rewritten in place, and one more
    /// child is held half way through that copy.
    bool hardLinked = false;
    /// Opens the file after each kill and restores what the run completed.
    bool recover = false;
    /// Kills that came half way through a copy in place.
    int halfway = 0;

    /// Runs every kill point.
    void run() {
        Child first = startChild(0);
        ASSERT_GT(first.pid, 0);
        int yields = 0, seen = 0;
        for (int c; (c = readByte(first.reports)) != 'E';) {
            ASSERT_NE(c, -1) << "the child ended early";
            ++seen;
            if (c == 'p') yields = seen;
        }
        EXPECT_TRUE(killAndCheck(first));
        ASSERT_GT(yields, 20);

        // Held at a yield: the command is under way, the file must be as before.
        for (int at : {1, yields / 4, yields / 2, yields}) {
            SCOPED_TRACE(at);
            Child child = startChild(at);
            for (int i = 0; i < at; ++i) ASSERT_NE(readByte(child.reports), -1);
            EXPECT_FALSE(killAndCheck(child));
        }
        // Let go at the last yield and killed a moment later: either outcome.
        for (int us : {0, 300, 1000, 3000, 10000, 30000, 100000}) {
            SCOPED_TRACE(us);
            Child child = startChild(yields);
            for (int i = 0; i < yields; ++i) ASSERT_NE(readByte(child.reports), -1);
            const char go = 'g';
            ASSERT_EQ(write(child.go, &go, 1), 1);
            if (us > 0) usleep(static_cast<useconds_t>(us));
            killAndCheck(child);
        }
        if (hardLinked) {
            Child child = startChild(yields, Hold::HalfWay);
            for (int i = 0; i < yields; ++i) ASSERT_NE(readByte(child.reports), -1);
            const char go = 'g';
            ASSERT_EQ(write(child.go, &go, 1), 1);
            // Yields after the copy (the refresh) report too; the child ends or holds.
            int c = 0;
            while ((c = readByte(child.reports)) != 'W' && c != 'E' && c != -1) {
            }
            EXPECT_EQ(c, 'W') << "the copy in place was never reached";
            EXPECT_EQ(killAndCheck(child), recover && c == 'W');
            EXPECT_GT(halfway, 0);
        }
    }

    /// Where killInPlace holds the child.
    enum class Hold {
        None,
        BeforeCopy,  ///< the copy is recorded and complete, the file not yet touched
        HalfWay,     ///< 14 of the 1 MiB blocks are in the file
    };

    /// A child held at hold in the copy in place, killed; then the file is opened by
    /// its own name or (bySecondName) by the other, once per answer. Cancel leaves a
    /// file the copy had begun on mixed, with its complete copy kept and offered again,
    /// and removes the copy of an untouched one; OK restores the complete result.
    void killInPlace(Hold hold, bool bySecondName, const std::vector<int>& answers) {
        ASSERT_TRUE(hardLinked);
        int yields = 0;
        {
            Child first = startChild(0);
            ASSERT_GT(first.pid, 0);
            int seen = 0;
            for (int c; (c = readByte(first.reports)) != 'E';) {
                ASSERT_NE(c, -1) << "the child ended early";
                ++seen;
                if (c == 'p') yields = seen;
            }
        }
        Child child = startChild(yields, hold);
        for (int i = 0; i < yields; ++i) ASSERT_NE(readByte(child.reports), -1);
        const char go = 'g';
        ASSERT_EQ(write(child.go, &go, 1), 1);
        int c = 0;
        while ((c = readByte(child.reports)) != 'W' && c != 'E' && c != -1) {
        }
        ASSERT_EQ(c, 'W') << "the copy in place was never reached";
        kill(child.pid, SIGKILL);
        waitpid(child.pid, nullptr, 0);
        child.pid = -1;
        close(child.reports);
        close(child.go);

        const std::string killed = readFile(path);
        if (hold == Hold::HalfWay) {
            ASSERT_TRUE(killed != before && killed != after) << "the file is not mixed";
        } else {
            ASSERT_TRUE(killed == before);
        }
        const std::string opened = bySecondName ? tmp.file("u.bin") : path;
        for (const int answer : answers) {
            SCOPED_TRACE(answer == forms::vbOK ? "OK" : "Cancel");
            forms::HeadlessUi ui;
            ui.answers.push_back(answer);
            {
                const std::filesystem::path cwd = std::filesystem::current_path();
                std::filesystem::current_path(tmp.dir());
                App app(ui);
                app.start(opened);
                std::filesystem::current_path(cwd);
            }
            ASSERT_EQ(ui.messages.size(), 1u);
            const std::string& asked = ui.messages[0].prompt;
            EXPECT_EQ(asked.find("partly overwritten") != std::string::npos, hold == Hold::HalfWay)
                << asked;
            EXPECT_NE(asked.find(opened), std::string::npos) << asked;
            const std::vector<std::string> left = beside();
            if (answer == forms::vbOK) {
                EXPECT_TRUE(readFile(path) == after);
                EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
            } else if (hold == Hold::HalfWay) {
                EXPECT_TRUE(readFile(path) == killed);
                ASSERT_EQ(left.size(), 1u);
                EXPECT_TRUE(readFile(tmp.file(left[0])) == after);
            } else {
                EXPECT_TRUE(readFile(path) == before);
                EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
            }
            EXPECT_TRUE(readFile(tmp.file("u.bin")) == readFile(path));
        }
    }

  private:
    // A child that a failed assertion leaves behind is ended with the case, not left
    // paused for ever.
    struct Child {
        pid_t pid = -1;
        int reports = -1, go = -1;
        Child(pid_t p, int r, int g) : pid(p), reports(r), go(g) {}
        Child() = default;
        Child(const Child&) = delete;
        Child& operator=(const Child&) = delete;
        ~Child() {
            if (pid <= 0) return;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            close(reports);
            close(go);
        }
    };
    std::vector<std::string> own() const {
        std::vector<std::string> names{files::NameOfPath(path)};
        if (hardLinked) names.push_back("u.bin");
        std::sort(names.begin(), names.end());
        return names;
    }
    /// What is in the folder beside the file's own names.
    std::vector<std::string> beside() const {
        const std::vector<std::string> ownNames = own();
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(tmp.dir())) {
            const std::string entry = e.path().filename().string();
            if (std::find(ownNames.begin(), ownNames.end(), entry) == ownNames.end())
                names.push_back(entry);
        }
        return names;
    }
    // A child that runs the command, reports every yield with a byte ('p' while the
    // progress window shows) and its end with 'E', and waits at yield holdAt (0: never)
    // until told to go on; with holdInPlace it waits instead in the copy in place,
    // reporting 'W': half way (after the rename that marks the new file complete, the
    // reservation and about 14 of the 1 MiB blocks), or just before the rename that
    // says the copy has begun.
    Child startChild(int holdAt, Hold holdInPlace = Hold::None) {
        writeFile(path, original);
        if (hardLinked) {
            std::filesystem::remove(tmp.file("u.bin"));
            std::filesystem::create_hard_link(path, tmp.file("u.bin"));
        }
        int up[2], down[2];
        if (pipe(up) != 0 || pipe(down) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            close(up[0]);
            close(down[1]);
            std::filesystem::current_path(tmp.dir());
            forms::HeadlessUi ui;
            App app(ui);
            app.start(path);
            if (prepare) prepare(app);
            if (readFile(path) != before) _exit(3);
            int count = 0;
            int renames = 0, writes = 0;
            // Watches the calls only once let go at the last yield: whatever else wrote
            // and renamed before (the undo's cache) does not count.
            const auto holdHalfWay = [&](files::faults::Call call) {
                if (call == files::faults::Call::Rename) ++renames;
                const bool there =
                    holdInPlace == Hold::BeforeCopy
                        ? call == files::faults::Call::Rename && renames == 2
                        : call == files::faults::Call::Write && renames > 0 && ++writes == 16;
                if (!there) return;
                const char c = 'W';
                if (write(up[1], &c, 1) != 1) _exit(2);
                pause();
            };
            ui.onDoEvents = [&](int) {
                const char c = app.progform.visible() ? 'p' : 'y';
                if (write(up[1], &c, 1) != 1) _exit(2);
                if (++count != holdAt) return;
                if (readByte(down[0]) < 0) _exit(2);
                if (holdInPlace != Hold::None) files::faults::Observe(holdHalfWay);
            };
            command(app);
            const char end = 'E';
            if (write(up[1], &end, 1) != 1) _exit(2);
            pause();
            _exit(0);
        }
        close(up[1]);
        close(down[0]);
        return {pid, up[0], down[1]};
    }
    // Kills the child, reaps it and checks the file and what is beside it; then either
    // tidies the folder or, with recover, opens the file to restore what the run
    // completed. True when the file holds the result.
    bool killAndCheck(Child& child) {
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        close(child.reports);
        close(child.go);
        child.pid = -1;
        const std::string name = files::NameOfPath(path);
        const std::vector<std::string> ownNames = own();
        const std::string killed = readFile(path);
        bool leftComplete = false;
        for (const auto& e : std::filesystem::directory_iterator(tmp.dir())) {
            const std::string entry = e.path().filename().string();
            if (std::find(ownNames.begin(), ownNames.end(), entry) != ownNames.end()) continue;
            const std::optional<bool> complete = files::TemporaryNameOf(entry, name, 255);
            EXPECT_TRUE(complete) << entry;
            if (complete && *complete) {
                EXPECT_TRUE(readFile(e.path().string()) == after) << entry;
                leftComplete = true;
            }
            if (!recover) std::filesystem::remove(e.path());
        }
        if (killed != before && killed != after) {
            EXPECT_TRUE(hardLinked && leftComplete)
                << "the file holds " << killed.size() << " bytes of neither";
            ++halfway;
        }
        if (!recover) return killed == after;

        forms::HeadlessUi ui;  // answers OK: restore
        {
            const std::filesystem::path cwd = std::filesystem::current_path();
            std::filesystem::current_path(tmp.dir());
            App app(ui);
            app.start(path);
            std::filesystem::current_path(cwd);
        }
        const std::string now = readFile(path);
        std::string said;
        for (const auto& m : ui.messages) said += m.prompt + "\n";
        EXPECT_TRUE(now == (leftComplete ? after : killed)) << now.size() << said;
        if (leftComplete) {
            EXPECT_FALSE(ui.messages.empty());
        }
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(tmp.dir()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, ownNames);
        if (hardLinked) {
            EXPECT_TRUE(readFile(tmp.file("u.bin")) == now);
        }
        return now == after;
    }
};

}  // namespace vt::test
