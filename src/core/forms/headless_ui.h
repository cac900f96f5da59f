#pragma once
// UI services without a display, for tests and benchmarks: message boxes are
// answered from a script and recorded, DoEvents runs what the test queued.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "forms/ui_services.h"

namespace vt::forms {

class HeadlessUi : public UiServices {
  public:
    struct Message {
        std::string prompt;
        int style = 0;
        std::string title;
    };
    struct Started {
        std::string program;
        std::vector<std::string> args;
        /// What the caller asked to be told when the program ends; a test calls it.
        std::function<void(bool succeeded)> ended;
    };

    /// Records the message; answers with the next scripted answer, else vbOK.
    int MsgBox(std::string_view prompt, int style = vbOKOnly, std::string_view title = {}) override;
    /// Counts the call, runs the hook, then every action posted before this call.
    void DoEvents() override;
    /// Records the start; succeeds unless startSucceeds is false.
    bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                      std::function<void(bool succeeded)> ended = {}) override;
    std::vector<std::string> Volumes() override { return volumes; }
    char DecimalSeparator() override { return decimalSeparator; }
    void Quit() override { quitCalled = true; }

    /// Queues an action for the next DoEvents.
    void post(std::function<void()> action) { posted.push_back(std::move(action)); }

    std::vector<Message> messages;
    std::deque<int> answers;
    std::deque<std::function<void()>> posted;
    /// Called at every DoEvents with the number of calls so far (1 for the first).
    std::function<void(int)> onDoEvents;
    int doEventsCount = 0;
    std::vector<Started> started;
    std::vector<std::string> volumes{"/"};
    char decimalSeparator = '.';
    bool startSucceeds = true;
    bool quitCalled = false;
};

}  // namespace vt::forms
