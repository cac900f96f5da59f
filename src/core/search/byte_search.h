#pragma once
// Finding a byte pattern in a run of bytes held in memory, exactly or with the
// letters of the Windows-1252 page folded (the page the character columns show:
// a matches A, é matches É, ÿ matches Ÿ).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt::search {

/// Which code looks for candidates. Auto takes the fastest this processor runs;
/// the others exist so that tests and benchmarks can compare them.
enum class ScanKind { Auto, Scalar, Sse2, Avx2 };

/// A pattern prepared for repeated scans.
class BytePattern {
  public:
    /// caseBlind folds the page's letters on both sides; a kind this processor cannot
    /// run gives Auto. An empty pattern is found nowhere.
    BytePattern(std::string_view pattern, bool caseBlind, ScanKind kind = ScanKind::Auto);

    std::size_t size() const { return pattern_.size(); }

    /// Index of the first occurrence in text that starts at from or later; npos
    /// when there is none.
    std::size_t findIn(std::string_view text, std::size_t from) const;

    /// True when this build and processor can run kind (Auto and Scalar always).
    static bool available(ScanKind kind);

    /// What a scan compares against, shared with the scanning code.
    struct Needle {
        const unsigned char* bytes;  ///< folded when caseBlind; set for each scan
        std::size_t size;
        unsigned char first[2];  ///< the byte values that match the first byte
        unsigned char last[2];   ///< the byte values that match the last byte
        // The vector filter: byte x may match the first byte when (x | firstOr) ==
        // firstIs (the two cases of a letter differ in these bits), likewise the last.
        unsigned char firstOr, firstIs, lastOr, lastIs;
        // The same for two pairs of bytes as little-endian 16-bit words: bytes
        // wordAt and wordAt + 1, and wordAt + 1 and wordAt + 2 (wordAt is npos when
        // the pattern has no three bytes in a row without a byte twice in a row).
        std::size_t wordAt;
        std::uint16_t wordOr[2], wordIs[2];
        bool caseBlind;
    };

  private:
    std::string pattern_;
    Needle needle_{};
    ScanKind kind_;
};

}  // namespace vt::search
