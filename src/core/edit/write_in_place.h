#pragma once
// Writing bytes over the open file where they stand, as edit-mode Save does (and the
// undo and redo of a Save): through a handle of its own, opened for writing only for
// that, in one write, then forced to disk.

#include <cstdint>
#include <string>
#include <string_view>

#include "state/editor_state.h"

namespace vt::edit {

/// Writes bytes at offset of st's open file and forces them to disk; throws FileError
/// (another file now has its name, it cannot be opened for writing, the write or the
/// flush failed). written is set once the write itself went through.
void WriteInPlace(const EditorState& st, std::int64_t offset, std::string_view bytes,
                  bool& written);

/// WriteInPlace for a change that must reach the disk whole or not at all: when the
/// write went through but could not be forced to disk, was is written back, so the
/// file holds what it held. The open file's identity is measured again either way.
/// Returns "" or the cause of the failure.
std::string WriteInPlaceOrPutBack(EditorState& st, std::int64_t offset, std::string_view bytes,
                                  std::string_view was);

}  // namespace vt::edit
