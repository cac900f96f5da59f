#pragma once
// The UI services on Qt: message boxes, the event-loop yield, starting programs,
// the mounted volumes, the locale's decimal separator and the system clipboard.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ui_services.h"

class QMessageBox;
class QObject;

namespace vt::qt {

class QtUi : public forms::UiServices {
  public:
    struct Message {
        std::string prompt;
        int style = 0;
        std::string title;
    };

    /// Shows a modal QMessageBox (OK, or OK and Cancel; icon from the style), or asks
    /// answerer when it is set; every message is recorded in messages.
    int MsgBox(std::string_view prompt, int style = forms::vbOKOnly,
               std::string_view title = {}) override;
    /// The box MsgBox shows: its buttons, icon and a width that fits its title and lines.
    static std::unique_ptr<QMessageBox> messageBox(std::string_view prompt, int style,
                                                   std::string_view title);
    /// Runs the events the program posted; polls the system at most once a millisecond.
    void DoEvents() override;
    /// Starts the program with an argument list (never through a shell): detached, or,
    /// when ended is given, watched from the event loop until it ends. A program still
    /// running when these services go is left running, unwatched.
    bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                      std::function<void(bool succeeded)> ended = {}) override;
    /// Root paths of the mounted volumes that are valid and ready.
    std::vector<std::string> Volumes() override;
    /// Hides every hosted window and ends the event loop.
    void Quit() override;
    /// The locale's decimal point when it is a single ASCII character, else '.'.
    char DecimalSeparator() override;
    /// The system clipboard's plain text.
    void SetClipboardText(const std::string& text) override;
    std::optional<std::string> ClipboardText() override;

    /// When set, answers message boxes instead of showing them (tests).
    std::function<int(std::string_view prompt, int style, std::string_view title)> answerer;
    std::vector<Message> messages;
    bool quitCalled = false;

    QtUi();
    ~QtUi() override;

  private:
    static constexpr std::chrono::microseconds kPollInterval{1000};
    /// The context of the watched programs' reports: they end with it.
    std::unique_ptr<QObject> watchers_;
    std::chrono::steady_clock::time_point nextPoll_{};
};

}  // namespace vt::qt
