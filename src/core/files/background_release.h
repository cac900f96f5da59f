#pragma once
// Letting go of an open file away from the user interface. Closing the last handle of
// a file that a rewrite has replaced frees all of its blocks, which for a file of
// hundreds of MiB takes a noticeable while; nothing the user does depends on it, so
// another thread does it and the command returns at once. The thread shares nothing:
// it owns the handles it closes.

#include <memory>

#include "files/byte_stream.h"
#include "files/data_file.h"

namespace vt::files {

/// Closes file and stream on a thread of their own (at once when neither is open);
/// failures are ignored, as nothing was left to write through either.
void ReleaseInBackground(DataFile file, std::unique_ptr<ByteStream> stream);

/// Returns once every release started so far has finished (for benchmarks and tests).
void WaitForReleases();

}  // namespace vt::files
