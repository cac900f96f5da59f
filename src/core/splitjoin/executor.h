#pragma once
// The split and join commands that Timer1's dispatcher runs once the user has
// confirmed them. Each checks its plan again first (the files may have changed
// since it was recorded) and refuses with a message when it must not run.

namespace vt {
class App;
}

namespace vt::splitjoin {

/// "split": the open file, read once from its first byte, into the parts named by
/// BSfile, each of CHsize bytes but the last. Every part is written as a new file
/// and appears under its name only when complete; a cancel or a failure stops the
/// split after the parts already complete. Once every part is in place their
/// checksum list is written beside them. True when the parts and the list are all
/// in place.
bool RunSplit(App& app);

/// "del&split": deletes the parts of an earlier split (from the first number up to
/// the first missing one), then records and confirms "split" for the next tick. A
/// part that cannot be deleted is reported and nothing is split (false then).
bool RunDelSplit(App& app);

/// "join": the sources of BSfile (a single one with the parts its checksum list
/// names, or without a list the parts after it), in list order, into DSfile. The destination is replaced only by the complete result; a
/// cancel or a failure leaves it as it was. With a checksum list beside the first
/// source every source must match it. Then the editor opens it (not from the command
/// line). True when the result replaced the destination.
bool RunJoin(App& app);

/// "del&join": the join over an existing destination; it is replaced, not deleted
/// first, so it records and confirms "join" for the next tick.
void RunDelJoin(App& app);

}  // namespace vt::splitjoin
