#pragma once
// The values that more than one window needs, and the open file. One instance,
// owned by the App; windows reach it through the App, never through a global.

#include <cstdint>
#include <memory>
#include <string>

#include "files/byte_stream.h"
#include "files/data_file.h"
#include "files/cache_file.h"
#include "files/file_identity.h"
#include "history/history.h"

namespace vt {

/// The largest file the editor handles: any length a signed 64-bit number holds.
inline constexpr std::int64_t kMaxFileLength = INT64_MAX;
/// Bytes in the Show Window: 32 rows of 16.
inline constexpr std::int64_t kShowBytes = 512;

struct EditorState {
    bool DisplayHex = true;
    /// Full path of the open file; empty when none is open.
    std::string FileName;
    /// Folder the dialogs start in; ends with the path separator.
    std::string CurrentDir;
    /// Working folder at start-up, ending with the separator; holds the configuration.
    std::string AppDir;
    std::int64_t MarkStart = 0;
    std::int64_t MarkEnd = 0;
    std::int64_t SelStart = 0;
    std::int64_t SelLength = 0;
    std::int64_t ShowStart = 0;
    std::int64_t LastDrawnStart = 0;
    /// The Buffer: one char per byte.
    std::string BufferData;
    std::int64_t FileLength = 0;
    /// The open file for random access (reading the Show Window, writing edits).
    files::DataFile DataFile;
    /// Who the open file was on disk when it was opened: device and inode, length and
    /// modification time. A command that writes or rewrites it checks this first.
    files::FileIdentity OpenIdentity;
    /// The open file may only be read (no write permission, a read-only disk): it is
    /// shown, and every command that would write it is refused (MainWindow::refuseReadOnly).
    bool ReadOnly = false;
    /// The open file as a sequential stream (search, copy, cut, insert, split).
    std::unique_ptr<files::ByteStream> ReadStream;
    /// The changes made to the open file, for undo and redo; cleared with every other
    /// file opened.
    history::History UndoHistory{files::CacheFolder()};

    bool ContinuousScroll = false;
    bool InputPending = false;
    bool KeyScrolling = false;
    bool SearchActive = false;
    std::int64_t ScrollStep = 0;
    int ScrollAccel = 4;
    std::int64_t AccelThreshold = 0;
    std::int64_t ScrolledBytes = 0;
};

}  // namespace vt
