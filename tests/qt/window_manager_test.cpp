// The windows under a real X server with a window manager (Xvfb and openbox), where
// activation is the window manager's to give and arrives late: after a short
// operation flashes the progress window, the window that started it is the active one
// again, and its keys work at once.
//
// The test starts its own Xvfb on a free display and openbox on it, then runs itself
// again there on the xcb platform (the suite's Qt runs offscreen), as a child process
// that holds the scenario; both servers are ended with the test.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "qt/divide_look.h"
#include "qt/qt_test_support.h"
#include "window_with_progress.h"

namespace vt::qt::test {
namespace {

constexpr const char* kChildVariable = "VANTROPE_WINDOW_MANAGER_CHILD";

/// The program called name on the PATH; "" when there is none.
std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t end = std::min(rest.find(':', at), rest.size());
        const std::string candidate = rest.substr(at, end - at) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return {};
}

/// A process started with an argument list; ended (TERM, then KILL) and reaped with
/// the object.
class Process {
  public:
    /// Starts program with args and the extra environment; output (when given) takes
    /// its standard output and error; keep stays open in it.
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& output = {}, int keep = -1) {
        pid_ = fork();
        if (pid_ != 0) return;
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        const int out = output.empty() ? open("/dev/null", O_WRONLY)
                                       : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(out, 2);
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != keep) close(fd);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    ~Process() { end(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// Waits up to seconds for the process to end by itself; its exit status, or -1
    /// (and it is ended) when it did not.
    int wait(int seconds) {
        for (int i = 0; i < seconds * 20 && pid_ > 0; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        end();
        return -1;
    }
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  private:
    void end() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 40; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
};

/// Runs until done() holds, up to ms; true when it held.
bool pollFor(const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

struct UnderAWindowManager : WindowWithProgress {
    /// In the parent: runs this test again as a child on a display of its own with a
    /// window manager; what the child asserted decides.
    void runInChild() {
        const std::string xvfb = onPath("Xvfb"), openbox = onPath("openbox"),
                          xdotool = onPath("xdotool");
        if (xvfb.empty() || openbox.empty() || xdotool.empty()) {
            const std::string missing = xvfb.empty()      ? "Xvfb"
                                        : openbox.empty() ? "openbox"
                                                          : "xdotool";
            std::printf("skipped: %s is not installed (scripts/setup installs it)\n",
                        missing.c_str());
            GTEST_SKIP() << missing << " is not installed (scripts/setup installs it)";
        }
        int displayPipe[2];
        ASSERT_EQ(pipe(displayPipe), 0);
        Process server({xvfb, "-displayfd", std::to_string(displayPipe[1]), "-screen", "0",
                        "1280x1024x24", "-nolisten", "tcp"},
                       {}, {}, displayPipe[1]);
        close(displayPipe[1]);
        std::string number;
        pollfd wait{displayPipe[0], POLLIN, 0};
        for (char c; poll(&wait, 1, 10000) > 0 && read(displayPipe[0], &c, 1) == 1 && c != '\n';)
            number += c;
        close(displayPipe[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        const std::string display = "DISPLAY=:" + number;

        const std::string ready = tmp.file("openbox-ready");
        Process manager({openbox, "--sm-disable", "--startup", "touch " + ready}, {display});
        ASSERT_TRUE(pollFor([&] { return std::filesystem::exists(ready); }, 10000))
            << "openbox did not start";

        const std::string log = tmp.file("child.log");
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Under the sanitizers the child runs without two checks that system libraries
        // of the X platform fail: the X keyboard library hands strndup buffers without
        // a final NUL, and D-Bus keeps a buffer to the end. The offscreen runs check our
        // own code for both.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                        ":strict_string_checks=0:detect_leaks=0";
        Process child(
            {self, std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()},
            {display, "QT_QPA_PLATFORM=xcb", std::string(kChildVariable) + "=1", asanOptions},
            log);
        const int status = child.wait(120);
        EXPECT_EQ(status, 0) << "the child on the display said:\n" << vt::test::readFile(log);
    }

    /// Presses keys through the X server, to the window it gives the focus.
    static void pressKeys(const std::string& keys) {
        QProcess::execute(QString::fromStdString(onPath("xdotool")),
                          {"key", "--clearmodifiers", QString::fromStdString(keys)});
    }
    /// Activates top as a user would (through the window manager).
    static bool activateForReal(QWidget* top) {
        top->show();
        top->raise();
        top->activateWindow();
        return waitFor([top] { return top->isActiveWindow(); }, 5000);
    }
};

TEST_F(UnderAWindowManager, AShortCutLeavesTheKeysWithTheMainWindow) {
    if (!qEnvironmentVariableIsSet(kChildVariable)) {
        runInChild();
        return;
    }
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    original = vt::test::patternBytes(5000);
    path = vt::test::writeFile(tmp.file("data.bin"), original);
    app->start(path);
    QWidget* main = host->topLevel();
    ASSERT_TRUE(activateForReal(main));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        st().MarkStart = 10;
        st().MarkEnd = 19;
        f().Cut.fireClick();  // shows and hides the progress window at once
        ASSERT_EQ(st().FileLength, 4990);
        settle(300);  // the window manager's late activations land
        pressKeys("ctrl+z");
        EXPECT_TRUE(waitFor([&] { return st().FileLength == 5000; }, 3000))
            << "Ctrl+Z did not reach the main window; the active window is "
            << (QApplication::activeWindow()
                    ? QApplication::activeWindow()->windowTitle().toStdString()
                    : std::string("none"));
        // The undo flashed the progress window too.
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == main; }, 3000));
        EXPECT_TRUE(vt::test::readFile(path) == original);
    }
}

// A dialog that is active when an operation flashes the progress window gets the
// activation back, and its own keys work: Escape is its Cancel.
TEST_F(UnderAWindowManager, AShortOperationLeavesTheKeysWithTheDialogThatWasActive) {
    if (!qEnvironmentVariableIsSet(kChildVariable)) {
        runInChild();
        return;
    }
    original = vt::test::patternBytes(5000);
    path = vt::test::writeFile(tmp.file("data.bin"), original);
    app->start(path);
    ASSERT_TRUE(activateForReal(host->topLevel()));
    FormHost divideHost(app->divide);
    applyDivideLook(divideHost, app->divide, host->topLevel());
    app->divide.Show();
    QWidget* dialog = divideHost.topLevel();
    ASSERT_TRUE(waitFor([&] { return dialog->isActiveWindow(); }, 5000));
    st().MarkStart = 10;
    st().MarkEnd = 19;
    f().Cut.fireClick();
    ASSERT_EQ(st().FileLength, 4990);
    settle(300);  // the window manager's late activations land
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == dialog; }, 3000));
    pressKeys("Escape");
    EXPECT_TRUE(waitFor([&] { return !app->divide.visible(); }, 3000))
        << "Escape did not reach the dialog";
}

}  // namespace
}  // namespace vt::qt::test
