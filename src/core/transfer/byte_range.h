#pragma once
// The byte-range primitives every bulk command moves data with. Each moves a
// counted run in blocks of at most kTransferBlock bytes; after every block it sets
// the progress bar, yields once to the event loop (where Cancel can set Break) and
// stops once Break is set. Called with Break already set, a primitive does nothing.
// The primitives never clear Break; the operation that called them does.
//
// A source that ends before count bytes were moved is an error (FileError), never
// a short success: the callers count on their runs fitting the file.

#include <cstdint>
#include <optional>
#include <string>

#include "app/progform.h"
#include "files/byte_stream.h"
#include "forms/ui_services.h"

namespace vt::transfer {

class BlockHasher;

/// Bytes moved per Read, Write or Skip.
inline constexpr std::int64_t kTransferBlock = 1048576;

/// Moves the next count bytes of source to the end of destination; both stay open,
/// positioned after the run. Yields once before the first block. The system copies
/// between the two files itself where it can (no block in memory then). Throws
/// FileError when source ends first or a stream fails.
void CopyBytes(files::ByteStream& source, files::ByteStream& destination, std::int64_t count,
               Progform& progress, forms::UiServices& ui);

/// Reads the next count bytes of source into hasher and, when destination is given,
/// appends them to it as well: one read both hashes and copies them. Yields once
/// before the first block; throws FileError as CopyBytes does.
void HashBytes(files::ByteStream& source, files::ByteStream* destination, std::int64_t count,
               BlockHasher& hasher, Progform& progress, forms::UiServices& ui);

/// Advances stream by count bytes in one seek (one yield after it, the bar at 100);
/// throws FileError when that passes its end.
void SkipBytes(files::ByteStream& stream, std::int64_t count, Progform& progress,
               forms::UiServices& ui);

/// text := the next count bytes of stream (only the blocks read when cancelled);
/// throws FileError when the stream ends first.
void ReadBytes(files::ByteStream& stream, std::string& text, std::int64_t count, Progform& progress,
               forms::UiServices& ui);

/// Writes every byte of text to stream (the blocks before a cancel).
void WriteBytes(files::ByteStream& stream, const std::string& text, Progform& progress,
                forms::UiServices& ui);

/// SkipBytes while Lab shows its text followed by ", seeking start at " and count; Lab
/// gets its text back afterwards, also when the skip fails.
void SkipBytesUnderLabel(files::ByteStream& stream, std::int64_t count, Progform& progress,
                         forms::UiServices& ui);

/// Creates or overwrites destination with count bytes of source from the 1-based
/// position start (count defaults to the rest of the file); closes both streams.
/// With Break set on entry no file is opened or created. While the start is sought
/// Lab shows its text followed by ", seeking start at " and start - 1. Throws
/// FileError when a file cannot be opened, read or written, or source is too short.
void CopyFileRange(const std::string& source, const std::string& destination, Progform& progress,
                   forms::UiServices& ui, std::int64_t start = 1,
                   std::optional<std::int64_t> count = std::nullopt);

}  // namespace vt::transfer
