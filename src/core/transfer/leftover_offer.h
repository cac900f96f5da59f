#pragma once
// What the editor does with the temporary files a killed run left beside files it
// opens, splits into or joins into (files/leftovers.h finds them): an unfinished one
// is removed with a short notice; a complete one is offered, to be restored over its
// file or removed.

#include <string>
#include <vector>

namespace vt {
class App;
}

namespace vt::transfer {

/// Handles the leftovers of targets, asking about each complete one (OK restores it
/// over its file through a file replacement, under the progress window; Cancel keeps
/// the file as it is and removes the leftover). Returns true when a file was restored.
bool OfferLeftovers(App& app, const std::vector<std::string>& targets);

}  // namespace vt::transfer
