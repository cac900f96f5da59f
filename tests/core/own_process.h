#pragma once
// Cases that need a process of their own: a case of permissions, which must run as an
// unprivileged user even when the suite runs as root (root ignores permission bits),
// and a case under a limit (a file-size limit) that must not reach the other tests.
//
// 1. The test's process forks; the child sets itself up (drops to "nobody", sets a
//    limit) and runs the case with the test's own objects, copied by the fork.
// 2. The case's failures are printed by the child; its exit code carries the verdict
//    back, and a signal that ended it (SIGXFSZ, a crash) fails the test by name.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace vt::test {

/// Runs body in a forked child, after prepare (run there first; false aborts the case
/// with its reason printed), and expects it to pass. Headless cases only: the child
/// has the calling thread alone.
inline void ExpectPassesInOwnProcess(const std::function<void()>& body,
                                     const std::function<bool()>& prepare = nullptr) {
    std::fflush(nullptr);
    // A fork does not inherit the alarm a case set against a hang: the child sets it again.
    const unsigned alarmLeft = alarm(0);
    alarm(alarmLeft);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << std::strerror(errno);
    if (pid == 0) {
        if (alarmLeft > 0) alarm(alarmLeft);
        int code = 0;
        try {
            if (prepare && !prepare()) {
                code = 3;
            } else {
                body();
                code = ::testing::Test::HasFailure() ? 1 : 0;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "The case threw: %s\n", e.what());
            code = 2;
        }
        std::fflush(nullptr);
        _exit(code);  // no exit handlers: the parent's objects are the parent's to end
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        ADD_FAILURE() << "The case was ended by signal " << WTERMSIG(status) << " ("
                      << strsignal(WTERMSIG(status)) << ")";
    } else {
        const int exitCode = WEXITSTATUS(status);
        EXPECT_EQ(exitCode, 0) << "The case failed in its own process (see above)";
    }
}

/// Runs body as an unprivileged user who owns folder and what is in it: directly when
/// the suite already runs as one, else in a child process that drops to "nobody"
/// (HOME is then folder). Skips the case when there is no such user to become.
inline void RunAsUser(const std::string& folder, const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "no unprivileged user to run the case as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    std::error_code ec;
    lchown(folder.c_str(), uid, gid);
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
        lchown(e.path().c_str(), uid, gid);
    ExpectPassesInOwnProcess(body, [uid, gid, folder] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0) {
            std::fprintf(stderr, "Cannot become an unprivileged user: %s\n", std::strerror(errno));
            return false;
        }
        setenv("HOME", folder.c_str(), 1);
        return true;
    });
}

}  // namespace vt::test
