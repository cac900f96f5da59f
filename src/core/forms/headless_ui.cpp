#include "forms/headless_ui.h"

namespace vt::forms {

int HeadlessUi::MsgBox(std::string_view prompt, int style, std::string_view title) {
    messages.push_back({std::string(prompt), style, std::string(title)});
    if (answers.empty()) return vbOK;
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

void HeadlessUi::DoEvents() {
    ++doEventsCount;
    if (onDoEvents) onDoEvents(doEventsCount);
    // Actions posted while these run wait for the next call, as real events would.
    std::deque<std::function<void()>> now;
    now.swap(posted);
    for (auto& action : now) action();
}

bool HeadlessUi::StartProgram(const std::string& program, const std::vector<std::string>& args,
                              std::function<void(bool succeeded)> ended) {
    started.push_back({program, args, startSucceeds ? std::move(ended) : nullptr});
    return startSucceeds;
}

}  // namespace vt::forms
