/*
 * Carries signals and progress between the terminal and a running command. The handler only sets a
 * flag; DoEvents polls it and presses Cancel on the watched window. Messages and the progress line
 * share one stream, and line_ holds what is drawn there so that it can be erased first. The flag
 * and the saved handlers are global, so only one ConsoleUi should exist at a time.
 */
#include "app/console_ui.h"

#include <csignal>
#include <string>

#include "app/progform.h"

namespace vt {

namespace {

volatile std::sig_atomic_t gCancel = 0;
struct sigaction gOldInt, gOldTerm, gOldHup;

extern "C" void onCancelSignal(int) {
    gCancel = 1;
}

}  // namespace

ConsoleUi::ConsoleUi(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {
    // Cleared before the handlers go in, so a signal arriving right after them is not lost.
    gCancel = 0;
    struct sigaction action = {};
    action.sa_handler = onCancelSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes go on: the command stops between blocks instead.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &gOldInt);
    sigaction(SIGTERM, &action, &gOldTerm);
    // A closed terminal, or a logout, would otherwise kill the command mid-part.
    sigaction(SIGHUP, &action, &gOldHup);
}

ConsoleUi::~ConsoleUi() {
    clearLine();
    sigaction(SIGINT, &gOldInt, nullptr);
    sigaction(SIGTERM, &gOldTerm, nullptr);
    sigaction(SIGHUP, &gOldHup, nullptr);
}

bool ConsoleUi::cancelRequested() {
    return gCancel != 0;
}

int ConsoleUi::MsgBox(std::string_view prompt, int style, std::string_view) {
    clearLine();
    std::string text;
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] == '\r' && i + 1 < prompt.size() && prompt[i + 1] == '\n') continue;
        text += prompt[i];
    }
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
    // The low three bits choose the buttons; anything but OK-only counts as a question.
    return (style & 7) == forms::vbOKOnly ? forms::vbOK : forms::vbCancel;
}

void ConsoleUi::DoEvents() {
    if (!progress_) return;
    // Comes before the terminal test so that signals also work with redirected output. The flag
    // stays set, so each later call presses Cancel again.
    if (gCancel != 0) progress_->Cancel_Click();
    if (!terminal_) return;
    if (!progress_->visible()) {
        clearLine();
        return;
    }
    const int percent = static_cast<int>(progress_->Bar.value());
    std::string line = progress_->caption();
    if (!progress_->Lab.caption().empty()) line += ": " + progress_->Lab.caption();
    line += "  " + std::to_string(percent) + "%";
    if (line == line_) return;
    line_ = line;
    // The escape erases what a longer previous line left behind.
    std::fprintf(out_, "\r%s\033[K", line.c_str());
    std::fflush(out_);
}

void ConsoleUi::clearLine() {
    if (line_.empty()) return;
    line_.clear();
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
}

}  // namespace vt
