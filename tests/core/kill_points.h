#pragma once
// A command in a child process killed with SIGKILL at several points: held at yields
// while it copies, and let go at the last yield and killed a moment later (in the
// flush, the rename or the reopening). After each kill the file must hold the content
// before the command or its complete result, never a mix.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "core/test_support.h"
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

    /// Runs every kill point.
    void run() {
        const Child first = startChild(0);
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
            const Child child = startChild(at);
            for (int i = 0; i < at; ++i) ASSERT_NE(readByte(child.reports), -1);
            EXPECT_FALSE(killAndCheck(child));
        }
        // Let go at the last yield and killed a moment later: either outcome.
        for (int us : {0, 300, 1000, 3000, 10000, 30000, 100000}) {
            SCOPED_TRACE(us);
            const Child child = startChild(yields);
            for (int i = 0; i < yields; ++i) ASSERT_NE(readByte(child.reports), -1);
            const char go = 'g';
            ASSERT_EQ(write(child.go, &go, 1), 1);
            if (us > 0) usleep(static_cast<useconds_t>(us));
            killAndCheck(child);
        }
    }

  private:
    struct Child {
        pid_t pid = -1;
        int reports = -1, go = -1;
    };
    // A child that runs the command, reports every yield with a byte ('p' while the
    // progress window shows) and its end with 'E', and waits at yield holdAt (0: never)
    // until told to go on.
    Child startChild(int holdAt) {
        writeFile(path, original);
        int up[2], down[2];
        if (pipe(up) != 0 || pipe(down) != 0) return Child{};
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
            ui.onDoEvents = [&](int) {
                const char c = app.progform.visible() ? 'p' : 'y';
                if (write(up[1], &c, 1) != 1) _exit(2);
                if (++count == holdAt && readByte(down[0]) < 0) _exit(2);
            };
            command(app);
            const char end = 'E';
            if (write(up[1], &end, 1) != 1) _exit(2);
            pause();
            _exit(0);
        }
        close(up[1]);
        close(down[0]);
        return Child{pid, up[0], down[1]};
    }
    // Kills the child, reaps it, checks the file and tidies the folder (a killed
    // rewrite leaves its new file behind); true when the file holds the result.
    bool killAndCheck(const Child& child) {
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        close(child.reports);
        close(child.go);
        const std::string now = readFile(path);
        EXPECT_TRUE(now == before || now == after)
            << "the file holds " << now.size() << " bytes of neither";
        for (const auto& e : std::filesystem::directory_iterator(tmp.dir())) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "data.bin" || files::TemporaryNameOf(name, "data.bin", 255)) << name;
            if (name != "data.bin") std::filesystem::remove(e.path());
        }
        return now == after;
    }
};

}  // namespace vt::test
