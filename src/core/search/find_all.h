#pragma once
// The window "Find All": every hit of the search pattern in the open file, listed
// as the search finds them (overlapping hits included, as Find/Next finds them),
// with their count. A row shows the hit's offset in hexadecimal and in decimal and
// the 16 bytes from it; a double click or Enter on a row shows that hit in the
// main window as Find/Next shows one.

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "files/file_identity.h"
#include "forms/controls.h"
#include "forms/table.h"
#include "forms/window.h"

namespace vt {

class App;

class FindAll : public forms::Window {
  public:
    explicit FindAll(App& app);

    App& app;

    forms::Label Pattern{"Pattern"};
    forms::Label Count{"Count"};
    forms::Table Hits{"Hits"};
    forms::CommandButton CloseButton{"CloseButton", "Close"};

    /// The most hits a run lists; the run stops once it has them.
    static constexpr int kMaxHits = 100000;
    /// Bytes a row shows from the hit on.
    static constexpr int kRowBytes = 16;

    /// Searches the open file for the pattern of the main window's search boxes,
    /// from its first byte, under the progress window; lists the hits as they are
    /// found. Cancel keeps the hits found so far.
    void Run();
    /// Shows the hit of row in the main window (as Find/Next shows a hit); refused
    /// with a message when the open file is no longer the one the list is of.
    void showRow(int row);

    struct Hit {
        std::int64_t offset;
        std::array<unsigned char, kRowBytes> bytes;
    };
    const std::deque<Hit>& hits() const { return hits_; }

  private:
    // An offset and the bytes a row shows per hit: rows are formatted as they are shown.
    std::deque<Hit> hits_;
    // What the list is of: the pattern's length, the file as it was searched.
    std::int64_t patternLength_ = 0;
    std::int64_t fileLength_ = 0;
    std::string fileName_;
    files::FileIdentity identity_{};

    std::string cellText(int row, int col) const;
    /// Adds the hit at offset, its bytes read from the open file.
    void addHit(std::int64_t offset);
    void layout();
};

}  // namespace vt
