#pragma once
// The fixture of the Copy, Cut and Insert tests: a file of pattern bytes opened in a
// headless App, the progress texts seen at every yield, and the folder's names.

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/test_support.h"
#include "files/fault_injection.h"

namespace vt::test {

/// bytes without the bytes start to end (both included).
inline std::string cutModel(const std::string& bytes, std::int64_t start, std::int64_t end) {
    return bytes.substr(0, static_cast<std::size_t>(start)) +
           bytes.substr(static_cast<std::size_t>(end + 1));
}

struct Transfer : AppFixture {
    std::string path;
    std::string bytes;
    /// (caption, Lab) of the progress window at every yield while it is shown, with
    /// repeats of the same pair left out.
    std::vector<std::pair<std::string, std::string>> steps;

    Transfer() { watchSteps(); }
    ~Transfer() override {
        files::faults::Disarm();
        files::faults::LimitFreeSpace(-1);
    }

    /// Starts on a file of these bytes named data.bin.
    void open(std::string content) {
        bytes = std::move(content);
        path = writeFile(tmp.file("data.bin"), bytes);
        start(path);
    }
    void open(std::int64_t n) { open(patternBytes(n)); }
    void mark(std::int64_t start, std::int64_t end) {
        st().MarkStart = start;
        st().MarkEnd = end;
    }
    Progform& pf() { return app->progform; }
    void watchSteps(std::function<void()> more = nullptr) {
        ui.onDoEvents = [this, more](int) {
            if (app && pf().visible()) {
                std::pair<std::string, std::string> now{pf().caption(), pf().Lab.caption()};
                if (steps.empty() || steps.back() != now) steps.push_back(now);
            }
            if (more) more();
        };
    }
    /// Presses Cancel at the first yield after some progress of the step whose Lab
    /// starts with label.
    void cancelDuring(const std::string& label) {
        watchSteps([this, label] {
            if (pf().visible() && pf().Bar.value() > 0 && pf().Lab.caption().rfind(label, 0) == 0)
                pf().Cancel.fireClick();
        });
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> p;
        for (const auto& m : ui.messages) p.push_back(m.prompt);
        return p;
    }
    /// The names in the test folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : std::filesystem::directory_iterator(tmp.dir()))
            n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    std::string onDisk() const { return readFile(path); }
};

}  // namespace vt::test
