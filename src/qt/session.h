#pragma once
// The graphical session the window needs. Started without one (a terminal over ssh,
// a service), the program says so in one line and exits, instead of Qt's abort.

#include <QApplication>
#include <memory>
#include <string>

namespace vt::qt {

/// The line to print when the environment names no display Qt could use (on systems
/// with X11 or Wayland: none of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is set);
/// "" otherwise.
std::string missingSessionMessage();

/// Makes the QApplication. Qt's messages meanwhile are held back: when its platform
/// cannot start (a display that does not answer), one line says so and the process
/// exits with status 1; otherwise the messages are printed as Qt prints them.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

}  // namespace vt::qt
