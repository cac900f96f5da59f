#pragma once
// The two streaming steps of Replace: Replace All itself (one pass: find the hits
// left to right without overlaps, write the file with each one replaced) and the
// undo and redo of a Replace (write the file with the bytes at known places put
// back or replaced again). Both read and write in blocks of 1 MiB with the progress
// bar, a yield and Cancel after each, and hold at most two blocks in memory.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/progform.h"
#include "files/byte_stream.h"
#include "forms/ui_services.h"
#include "search/byte_search.h"

namespace vt::search {

/// Copies the next count bytes of in to the end of out with every hit of find,
/// taken left to right without overlaps as a byte string's replace takes them,
/// replaced by with; onHit(offset in in, the hit's bytes) runs for each in order
/// and may throw FileError or set Break. Returns the bytes written; throws
/// FileError when a stream fails or in ends first.
std::int64_t ReplaceInStream(files::ByteStream& in, files::ByteStream& out, std::int64_t count,
                             const Pattern& find, bool caseBlind, std::string_view with,
                             const std::function<void(std::int64_t, std::string_view)>& onHit,
                             Progform& progress, forms::UiServices& ui);

/// Copies the next count bytes of in (starting at offset 0 of the file) to out;
/// where next says (offsets ascending, each at or after the end of the last place),
/// drop bytes of in are left out and next's bytes written instead. next gives false
/// after the last place and may throw FileError. Returns the bytes written.
std::int64_t SpliceStream(files::ByteStream& in, files::ByteStream& out, std::int64_t count,
                          std::int64_t drop,
                          const std::function<bool(std::int64_t& at, std::string& bytes)>& next,
                          Progform& progress, forms::UiServices& ui);

}  // namespace vt::search
