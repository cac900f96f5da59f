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

#include <cstdint>
#include <string>
#include <string_view>

namespace vt::splitjoin {

/// The highest number the three-character field holds.
inline constexpr int kLastPartNumber = 999;

/// The parts' names of one base path.
struct PartNames {
    /// Everything before the number field, folder included.
    std::string prefix;
    /// Everything after the field.
    std::string suffix;
    /// The number of the first part, 0 to 999.
    int start = 0;

    /// How many parts the field can number from start: 1000 - start.
    int capacity() const { return kLastPartNumber + 1 - start; }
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
};

struct Naming {
    PartNames names;
    NamingFault fault = NamingFault::None;
};

/// The rule above for base; appendFallback chooses step 2's ".000" (a split) or
/// NoDigit (a join's single source). On a fault the names are empty.
Naming PartNumberField(std::string_view base, bool appendFallback = true);

/// How many parts a file of length bytes gives in parts of size bytes: the whole
/// parts, and one more for a remainder. Expects length >= 0 and size >= 1.
std::int64_t PartCount(std::int64_t length, std::int64_t size);

}  // namespace vt::splitjoin
