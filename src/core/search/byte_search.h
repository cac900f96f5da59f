#pragma once
// Finding a byte pattern in a run of bytes held in memory, exactly or with the
// letters of the Windows-1252 page folded (the page the character columns show:
// a matches A, é matches É, ÿ matches Ÿ). A byte of the pattern may be a wildcard,
// which matches any byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt::search {

/// Which code looks for candidates. Auto takes the fastest this processor runs;
/// the others exist so that tests and benchmarks can compare them.
enum class ScanKind { Auto, Scalar, Sse2, Avx2 };

/// Byte values of a pattern's mask: the byte must match, or any byte matches.
inline constexpr char kLiteral = '\xFF', kWildcard = '\0';

/// The bytes to look for, and which of them are wildcards.
struct Pattern {
    Pattern() = default;
    /// Every byte literal.
    Pattern(std::string_view literal) : bytes(literal) {}
    Pattern(const std::string& literal) : bytes(literal) {}
    Pattern(const char* literal) : bytes(literal) {}
    /// mask holds kLiteral or kWildcard per byte (the same size as bytes); a mask of
    /// literals only is dropped, so such a pattern takes the plain path.
    Pattern(std::string bytes, std::string mask);

    std::string bytes;  ///< a wildcard's byte is 0
    std::string mask;   ///< empty when every byte is literal

    std::size_t size() const { return bytes.size(); }
    bool empty() const { return bytes.empty(); }
    bool hasWildcards() const { return !mask.empty(); }
    bool literalAt(std::size_t k) const { return mask.empty() || mask[k] != kWildcard; }
    /// True when the pattern has bytes and every one of them is a wildcard.
    bool wildcardsOnly() const;
    /// True when a run of zeros (a hole of a sparse file) may hold a hit: no literal
    /// byte is other than 0.
    bool mayMatchZeros() const;
    bool operator==(const Pattern&) const = default;
};

/// A pattern prepared for repeated scans.
class BytePattern {
  public:
    /// caseBlind folds the page's letters on both sides; a kind this processor cannot
    /// run gives Auto. An empty pattern is found nowhere; one of wildcards only
    /// everywhere it fits.
    BytePattern(const Pattern& pattern, bool caseBlind, ScanKind kind = ScanKind::Auto);

    std::size_t size() const { return size_; }

    /// Index of the first occurrence in text that starts at from or later; npos
    /// when there is none.
    std::size_t findIn(std::string_view text, std::size_t from) const;

    /// Index of the last occurrence in text that starts before before; npos when
    /// there is none. Scans back from before in steps, so a hit near it costs little.
    std::size_t findLastIn(std::string_view text, std::size_t before) const;

    /// True when this build and processor can run kind (Auto and Scalar always).
    static bool available(ScanKind kind);

    /// What a scan compares against, shared with the scanning code.
    struct Needle {
        const unsigned char* bytes;  ///< folded when caseBlind; set for each scan
        const char* mask;            ///< nullptr when every byte is literal; set likewise
        std::size_t size;
        unsigned char first[2];  ///< the byte values that match the first byte
        unsigned char last[2];   ///< the byte values that match the last byte
        // The vector filter: byte x may match the first byte when (x | firstOr) ==
        // firstIs (the two cases of a letter differ in these bits), likewise the last.
        unsigned char firstOr, firstIs, lastOr, lastIs;
        // The same for two pairs of bytes as little-endian 16-bit words: bytes
        // wordAt and wordAt + 1, and wordAt + 1 and wordAt + 2 (wordAt is npos when
        // the pattern has no three literal bytes in a row without a byte twice in a row).
        std::size_t wordAt;
        std::uint16_t wordOr[2], wordIs[2];
        bool caseBlind;
    };

  private:
    // The scan looks for the part from the first literal byte to the last (its first
    // and last bytes are literal, as the filter needs); lead_ and trail_ wildcards
    // stand before and after it.
    std::string pattern_, mask_;
    std::size_t size_ = 0, lead_ = 0, trail_ = 0;
    bool wildcardsOnly_ = false;
    Needle needle_{};
    ScanKind kind_;
};

}  // namespace vt::search
