#pragma once
// The Checksums window (Tools, Checksums...): CRC-32, MD5, SHA-1, SHA-256 and SHA-512
// of the Chunk or of the whole open file (or device), computed in one read under the
// progress window, each value with a Copy button for the clipboard.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/window.h"

namespace vt {

class App;

class Checksums : public forms::Window {
  public:
    explicit Checksums(App& app);

    App& app;

    forms::OptionButton ChunkRange{"ChunkRange", "Chunk"};
    forms::OptionButton FileRange{"FileRange", "Whole file"};
    forms::CommandButton Compute{"Compute", "Compute"};
    /// What the values shown were computed over.
    forms::Label Over{"Over"};
    forms::Label Crc32Label{"Crc32Label", "CRC-32"};
    forms::Label Md5Label{"Md5Label", "MD5"};
    forms::Label Sha1Label{"Sha1Label", "SHA-1"};
    forms::Label Sha256Label{"Sha256Label", "SHA-256"};
    forms::Label Sha512Label{"Sha512Label", "SHA-512"};
    forms::TextBox Crc32{"Crc32"};
    forms::TextBox Md5{"Md5"};
    forms::TextBox Sha1{"Sha1"};
    forms::TextBox Sha256{"Sha256"};
    forms::TextBox Sha512{"Sha512"};
    forms::CommandButton CopyCrc32{"CopyCrc32", "Copy"};
    forms::CommandButton CopyMd5{"CopyMd5", "Copy"};
    forms::CommandButton CopySha1{"CopySha1", "Copy"};
    forms::CommandButton CopySha256{"CopySha256", "Copy"};
    forms::CommandButton CopySha512{"CopySha512", "Copy"};

    /// A run of the open file: its first offset and its length.
    struct Range {
        std::int64_t start = 0, length = 0;
    };

    /// Shows the window, a range chosen (the Chunk the first time).
    void ShowChecksums();
    /// Computes the five values over the chosen range of the open file; a file
    /// changed on disk, a failed read or Cancel leaves the boxes empty and says why.
    void Compute_Click();
    /// Puts the value of box on the clipboard.
    void copyValue(const forms::TextBox& box);

  private:
    /// The range options in the order shown: each button and the range it stands for.
    struct RangeOption {
        forms::OptionButton* button;
        std::function<Range()> range;
    };
    std::vector<RangeOption> ranges_;
    /// The value rows in the order of kAllDigests.
    struct ValueRow {
        forms::Label* label;
        forms::TextBox* box;
        forms::CommandButton* copy;
    };
    std::vector<ValueRow> rows_;
    /// Empties the boxes and Over.
    void clearValues();
};

}  // namespace vt
