#pragma once
// The services a window needs that are not controls: message boxes, the yield to
// the event loop, starting another program, and the list of volumes. One instance
// is handed to every window; there is no global.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::forms {

/// Button and icon flags of MsgBox, combined by addition as in the original runtime.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

/// What MsgBox returns.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2 };

class UiServices {
  public:
    virtual ~UiServices() = default;

    /// Shows a message and waits for the answer; returns vbOK or vbCancel.
    virtual int MsgBox(std::string_view prompt, int style = vbOKOnly,
                       std::string_view title = {}) = 0;

    /// Lets queued events (input, timers, repaints) run once, then returns.
    virtual void DoEvents() = 0;

    /// Starts a program without waiting for it; true when it was started. When ended
    /// is given it is called later, from the event loop, with false when the program
    /// could not run after all or ended with a status other than 0, true when it ended
    /// well; never when this returned false, nor once the services are gone.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                              std::function<void(bool succeeded)> ended = {}) = 0;

    /// The volumes the drive lists offer (drive letters or mount points).
    virtual std::vector<std::string> Volumes() = 0;

    /// Ends the program: every window closes and no further handler runs.
    virtual void Quit() {}

    /// The decimal separator of the user's locale, for sizes in the title line.
    virtual char DecimalSeparator() { return '.'; }

    /// Puts UTF-8 text on the clipboard. Without a system clipboard (tests, the
    /// console) the clipboard is the process's own.
    virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
    /// The clipboard's text in UTF-8; none when it holds no text at all.
    virtual std::optional<std::string> ClipboardText() { return clipboard_; }

  private:
    std::optional<std::string> clipboard_;
};

}  // namespace vt::forms
