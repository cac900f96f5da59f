#pragma once
// Checksums of any run of a file or device: one read, every block handed to all five
// digests (CRC-32, MD5, SHA-1, SHA-256, SHA-512), each on a thread of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/progform.h"
#include "forms/ui_services.h"

namespace vt::transfer {

/// The values of kAllDigests (in that order) over count bytes of path from start,
/// read in transfer blocks under the progress bar; nullopt when Cancel stopped it.
/// Throws FileError when path cannot be opened or read, or ends before the run does.
std::optional<std::vector<std::string>> RangeChecksums(const std::string& path, std::int64_t start,
                                                       std::int64_t count, Progform& progress,
                                                       forms::UiServices& ui);

}  // namespace vt::transfer
