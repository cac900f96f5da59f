#pragma once
// How the parts of a split are named. A base path is cut into a prefix, a
// three-character number field and a suffix; part k is the prefix, the start
// number plus k written with three digits, and the suffix:
//
// 1. The file name (what follows the last separator) is scanned from its first
//    character for a decimal digit; the folder is never scanned, so the parts stay
//    in the chosen folder whatever digits its path holds.
// 2. The scan stops before the name's last character: a name whose only digit is
//    its last, or that has none, gets ".000" appended and the field is those zeros.
// 3. The field is the three characters from the digit found, whatever the second
//    and third are; the start number is its leading digits ("5x." starts at 5).
// The same rule finds the parts that follow a file chosen alone for a join, but
// without the ".000" of step 2: such a name has no parts after it.
//
// The command line numbers by a trailing field instead, as split(1) users expect:
// a first part that ends in a run of three or more digits numbers from that run and
// keeps its width ("x.017" starts at 17, "x.0017" goes on with "x.0018"); any other
// name gets ".000" appended, whatever digits it holds ("disk1.iso" gives
// "disk1.iso.000").

#include <cstdint>
#include <string>
#include <string_view>

namespace vt::splitjoin {

/// The highest number the three-character field holds.
inline constexpr int kLastPartNumber = 999;
/// The widest trailing field the command line numbers: its numbers stay in 64 bits.
inline constexpr int kWidestField = 18;

/// The parts' names of one base path.
struct PartNames {
    /// Everything before the number field, folder included.
    std::string prefix;
    /// Everything after the field.
    std::string suffix;
    /// The number of the first part, 0 to 999 for a field of three digits.
    std::int64_t start = 0;
    /// The digits of the field: 3, or the trailing run's on the command line.
    int width = 3;

    /// The highest number the field holds (999 for three digits).
    std::int64_t last() const;
    /// How many parts the field can number from start: last() + 1 - start.
    std::int64_t capacity() const { return last() + 1 - start; }
    /// The name of part k (0 is the first); expects 0 <= k < capacity().
    std::string name(std::int64_t k) const;
};

enum class NamingFault {
    None,
    /// The base path names a folder only (it ends with a separator, or is empty).
    NoName,
    /// Only without the fallback: no digit before the file name's last character.
    NoDigit,
    /// The first digit is the last-but-one character: the field would have two.
    FieldCut,
    /// The trailing run of digits is wider than kWidestField.
    FieldTooWide,
};

struct Naming {
    PartNames names;
    NamingFault fault = NamingFault::None;
};

/// The rule above for base; appendFallback chooses step 2's ".000" (a split) or
/// NoDigit (a join's single source). On a fault the names are empty.
Naming PartNumberField(std::string_view base, bool appendFallback = true);

/// The command line's rule above for firstPart; appendFallback chooses the ".000"
/// for a name without a trailing run of three digits (a split) or NoDigit (a join).
Naming TrailingNumberField(std::string_view firstPart, bool appendFallback = true);

/// How many parts a file of length bytes gives in parts of size bytes: the whole
/// parts, and one more for a remainder. Expects length >= 0 and size >= 1.
std::int64_t PartCount(std::int64_t length, std::int64_t size);

}  // namespace vt::splitjoin
