#pragma once
// The program as the desktop knows it: its name, version, desktop entry and icon,
// and the files an installed copy keeps beside it.

#include <string>

namespace vt::qt {

/// Gives the running QApplication the program's name, version, desktop entry (which
/// a Wayland compositor matches the windows to) and window icon.
void identifyApplication();

/// Where an installed copy keeps its read-me, found from the program's own folder, so
/// that a copy installed under any prefix (or moved with it) finds it.
std::string installedReadme();

}  // namespace vt::qt
