#pragma once
// Shared fixtures: a fresh temporary folder, files of known bytes, and a headless
// App started in that folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/app.h"
#include "core/remove_tree.h"
#include "forms/headless_ui.h"

namespace vt::test {

/// A new folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vantrope-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() { RemoveTree(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    /// The folder, ending with the separator.
    std::string dir() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

/// A cache folder of the test's own ($XDG_CACHE_HOME) for its lifetime, so that no
/// test writes into the user's cache and each starts with an empty one.
class CacheHome {
  public:
    CacheHome() {
        const char* old = std::getenv("XDG_CACHE_HOME");
        if (old) old_ = old;
        hadOld_ = old != nullptr;
        setenv("XDG_CACHE_HOME", dir_.file("cache").c_str(), 1);
    }
    ~CacheHome() {
        if (hadOld_)
            setenv("XDG_CACHE_HOME", old_.c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }
    /// The program's folder in it.
    std::string folder() const { return dir_.file("cache") + "/vantrope"; }
    std::string home() const { return dir_.file("cache"); }

  private:
    TempDir dir_;
    std::string old_;
    bool hadOld_ = false;
};

/// Byte i of the test pattern: every value occurs, runs do not repeat quickly.
inline unsigned char patternByte(std::int64_t i) {
    return static_cast<unsigned char>((i * 7 + i / 256) & 0xFF);
}

inline std::string patternBytes(std::int64_t n) {
    std::string s(static_cast<std::size_t>(n), '\0');
    for (std::int64_t i = 0; i < n; ++i) s[i] = static_cast<char>(patternByte(i));
    return s;
}

inline std::string writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A headless App whose working folder is a fresh temporary folder.
struct AppFixture : ::testing::Test {
    CacheHome cacheHome;
    TempDir tmp;
    forms::HeadlessUi ui;
    std::unique_ptr<App> app;
    std::string oldCwd = std::filesystem::current_path().string();

    AppFixture() { std::filesystem::current_path(tmp.dir()); }
    ~AppFixture() override { std::filesystem::current_path(oldCwd); }

    /// Starts the program with this command tail; the configuration is the folder's.
    App& start(const std::string& tail = {}) {
        app = std::make_unique<App>(ui);
        app->start(tail);
        return *app;
    }
    /// Starts with a file of n pattern bytes (named name) on the command line.
    App& startWith(std::int64_t n, const std::string& name = "data.bin") {
        return start(writeFile(tmp.file(name), patternBytes(n)));
    }
    MainWindow& f() { return app->f; }
    EditorState& st() { return app->st; }
};

}  // namespace vt::test
