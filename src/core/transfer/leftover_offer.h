#pragma once
// What the editor does with the temporary files a killed run left beside files it
// opens, splits into or joins into (files/leftovers.h finds them): an unfinished one
// is removed with a short notice; a complete one is offered, to be restored over its
// file or removed (never while its file is mixed); another user's are only named.

#include <string>
#include <vector>

namespace vt {
class App;
}

namespace vt::transfer {

/// Handles the leftovers of targets, asking about each complete one (OK restores it
/// over its file through a file replacement, under the progress window; Cancel keeps
/// the file as it is and removes the leftover). Returns true when a file was restored.
/// A complete one whose copy into its file had begun (the file is mixed) is never
/// removed: Cancel leaves it to be offered again. Another user's are named in a
/// notice and never touched. On the command line (App::batch) it does nothing: the
/// verbs call LeftoversStopCommand.
bool OfferLeftovers(App& app, const std::vector<std::string>& targets);

/// The command line's handling of the leftovers of targets (its destination, its part
/// names): an unfinished one is removed with a line saying so, another user's are
/// named; true, after a message naming each and saying that opening its file in the
/// editor offers to restore it, when a complete one is there: the command stops, and
/// the complete ones stay.
bool LeftoversStopCommand(App& app, const std::vector<std::string>& targets);

}  // namespace vt::transfer
