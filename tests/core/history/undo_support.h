#pragma once
// The fixture of the undo tests: the Transfer fixture with the undo entries, edit-mode
// typing and the Show Window and marks as one value.

#include <tuple>

#include "core/transfer/transfer_support.h"
#include "forms/keys.h"
#include "forms/typing.h"
#include "transfer/byte_range.h"

namespace vt::test {

struct UndoFixture : Transfer {
    using Place = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
    Place place() { return {st().ShowStart, st().MarkStart, st().MarkEnd}; }
    void undo() { f().menuundo.choose(); }
    void redo() { f().menuredo.choose(); }
    std::string undoCaption() { return f().menuundo.caption(); }
    std::string redoCaption() { return f().menuredo.caption(); }
    /// Shows the window from start (bounded by the refresh), marks start to end.
    void placeAt(std::int64_t show, std::int64_t start, std::int64_t end) {
        st().ShowStart = show;
        mark(start, end);
        f().RefreshShowWindow();
    }
    /// Enters edit mode with the cursor on the byte at offset (in the window shown).
    void editAt(std::int64_t offset) {
        const std::int64_t at = offset - st().ShowStart;
        f().MSrow = static_cast<int>(at / 16);
        f().MScol = static_cast<int>(at % 16) + 1;
        f().popedit.choose();
    }
    void type(const std::string& keys) {
        for (char c : keys) forms::pressChar(f(), f().tabe, static_cast<unsigned char>(c));
    }
    /// Saves edit mode's typing, answering OK.
    void save() {
        ui.answers.push_back(forms::vbOK);
        f().edit.fireClick();
    }
    /// A new, private cache folder's files.
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> n;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(cacheHome.folder(), ec))
            n.push_back(e.path().string());
        return n;
    }
};

}  // namespace vt::test
