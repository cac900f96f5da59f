// The editor as the system starts it: the built program, given a file name that Qt
// would take for one of its own options or could not decode, or one named like an
// option of ours after "--", opens that very file.
// The test sees the file opened in the list of files the process holds open.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/test_support.h"

extern char** environ;

namespace vt::qt {
namespace {

/// The editor built beside this test program.
std::string editorProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vantrope").string();
}

/// Starts the editor in folder with args and the offscreen platform; returns its pid.
pid_t startEditor(const std::string& folder, const std::vector<std::string>& args,
                  const std::string& home) {
    const std::string program = editorProgram();
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "HOME=" + home};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("HOME=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

/// True when the process holds path open.
bool holdsOpen(pid_t pid, const std::string& path) {
    std::error_code ec;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& e : std::filesystem::directory_iterator(fds, ec)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(e.path(), unreadable).string() == path) return true;
    }
    return false;
}

TEST(CommandLine, TheEditorOpensFilesNamedLikeQtOptionsOrNotInUtf8OrAfterDashDash) {
    vt::test::TempDir tmp;
    std::filesystem::create_directory(tmp.file("home"));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-reverse"}, "-reverse"},
        {{"-style"}, "-style"},
        {{"caf\xe9.bin"}, "caf\xe9.bin"},
        {{"--", "--frobnicate"}, "--frobnicate"},
        {{"./--frobnicate"}, "--frobnicate"},
    };
    for (const auto& [args, name] : cases) {
        SCOPED_TRACE(args.back());
        const std::string path = vt::test::writeFile(tmp.file(name), vt::test::patternBytes(64));
        const pid_t pid = startEditor(tmp.dir(), args, tmp.file("home"));
        ASSERT_GT(pid, 0);
        // Start-up takes a moment, longer under the sanitizers; it ends once the file is open.
        QElapsedTimer clock;
        clock.start();
        bool opened = false;
        int status = 0;
        while (!opened && clock.elapsed() < 60000 && waitpid(pid, &status, WNOHANG) == 0) {
            opened = holdsOpen(pid, path);
            if (!opened) QThread::msleep(20);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        EXPECT_TRUE(opened);
    }
}

}  // namespace
}  // namespace vt::qt
