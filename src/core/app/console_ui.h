#pragma once
// The UI services of the command-line verbs: no window, no display. Messages go to
// standard error; while standard error is a terminal the progress window is one
// line there, redrawn with its percentage; SIGINT, SIGTERM and SIGHUP ask the running
// command to stop at its next yield, as the progress window's Cancel does.

#include <cstdio>
#include <string>

#include "forms/ui_services.h"

namespace vt {

class Progform;

class ConsoleUi : public forms::UiServices {
  public:
    /// Messages (and the progress line, when terminal is true) go to out.
    ConsoleUi(std::FILE* out, bool terminal);
    /// Puts back the signal handling that was there before.
    ~ConsoleUi() override;
    ConsoleUi(const ConsoleUi&) = delete;
    ConsoleUi& operator=(const ConsoleUi&) = delete;

    /// The progress window whose caption, label and bar the line shows, and whose
    /// Cancel a signal presses.
    void watch(Progform& progress) { progress_ = &progress; }

    /// Prints the message on its own lines; a question is answered with Cancel, so
    /// nothing is replaced that the command line did not ask for.
    int MsgBox(std::string_view prompt, int style = forms::vbOKOnly,
               std::string_view title = {}) override;
    /// Cancels when a signal came since the last call, then redraws the progress line.
    void DoEvents() override;
    bool StartProgram(const std::string&, const std::vector<std::string>&,
                      std::function<void(bool)> = {}) override {
        return false;
    }
    std::vector<std::string> Volumes() override { return {}; }

    /// True once SIGINT, SIGTERM or SIGHUP arrived.
    static bool cancelRequested();

  protected:
    Progform* watched() const { return progress_; }

  private:
    void clearLine();

    std::FILE* out_;
    bool terminal_;
    Progform* progress_ = nullptr;
    std::string line_;
};

}  // namespace vt
