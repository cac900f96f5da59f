#pragma once
// The split and join tests' fixture: a headless program with a file open, the
// planner's part size, the two windows pressed as a user would, confirmation and
// Timer1's ticks; and the standard tools the results are compared with.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/test_support.h"
#include "files/fault_injection.h"

extern char** environ;

namespace vt::test {

/// Runs a program found on PATH with args, its output into outPath when given;
/// returns its exit status (-1 when it could not be started).
inline int runTool(const std::vector<std::string>& args, const std::string& outPath = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outPath.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// n bytes from a fixed seed.
inline std::string seededBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

/// The names in folder, sorted.
inline std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct SplitJoinFixture : AppFixture {
    ~SplitJoinFixture() override {
        files::faults::Disarm();
        files::faults::LimitFreeSpace(-1);
    }

    /// Starts the program with a file of bytes named name in the temporary folder.
    App& open(const std::string& bytes, const std::string& name = "data.bin") {
        return start(writeFile(tmp.file(name), bytes));
    }
    Divide& divide() { return app->divide; }
    Fsel& fsel() { return app->fsel; }
    Fjoin& fjoin() { return app->fjoin; }

    /// The planner's part size, then its Split, the base name typed and Split pressed.
    void recordSplit(std::int64_t size, const std::string& base) {
        app->divide.CHsize = size;
        app->showSplitTarget();  // what the planner's Split does with a plan
        fsel().Ftext.setText(base);
        fsel().ActionB_Click();
    }
    /// The planner's Join, the list and destination typed and Join pressed.
    void recordJoin(const std::string& list, const std::string& destination) {
        app->divide.Join.fireClick();
        fjoin().Ftext.setText(list);
        fjoin().Dest.setText(destination);
        fjoin().ActionB_Click();
    }
    /// OK in the confirmation window, then Timer1's ticks until the command ran.
    void confirm() {
        app->dialog.OKButton_Click();
        for (int i = 0; i < 3; ++i) f().Timer1.tick();
    }
    /// The messages shown since the last call.
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages) texts.push_back(m.prompt);
        ui.messages.clear();
        return texts;
    }
    /// Sets Break at the first yield whose label is label (the progress window's Cancel).
    void cancelAt(const std::string& label) {
        ui.onDoEvents = [this, label](int) {
            if (app->progform.Lab.caption() == label) app->progform.Break = true;
        };
    }
};

}  // namespace vt::test
