/*
 * Cuts a path into prefix, number field and suffix, and builds the numbered names from those
 * pieces. Both field rules look only behind the last separator; one takes the first digit from the
 * left, the other the run of digits at the end.
 */
#include "splitjoin/part_naming.h"

#include "files/file_system.h"

namespace vt::splitjoin {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Where the file name of path starts (path.size() when it ends with a separator).
std::size_t nameStartOf(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && !files::IsPathSeparator(path[start - 1])) --start;
    return start;
}

}  // namespace

std::int64_t PartNames::last() const {
    std::int64_t highest = 1;
    for (int i = 0; i < width; ++i) highest *= 10;
    return highest - 1;
}

std::string PartNames::name(std::int64_t k) const {
    std::string number = std::to_string(start + k);
    const auto digits = static_cast<std::size_t>(width);
    // Only short numbers are padded; a number past the field would come out wider, not cut, so
    // callers keep k below capacity().
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    return prefix + number + suffix;
}

Naming PartNumberField(std::string_view base, bool appendFallback) {
    const std::size_t nameStart = nameStartOf(base);
    if (nameStart == base.size()) return {{}, NamingFault::NoName};

    std::size_t digit = nameStart;
    while (digit + 1 < base.size() && !isDigit(base[digit])) ++digit;
    if (digit + 1 == base.size()) {
        if (!appendFallback) return {{}, NamingFault::NoDigit};
        return {{std::string(base) + ".", "", 0}, NamingFault::None};
    }
    if (digit + 2 == base.size()) return {{}, NamingFault::FieldCut};

    // At least three characters remain from digit on, so both cuts are in range. "a5x.b" gives
    // prefix "a", start 5 and suffix "b", and its part 1 is "a006b".
    PartNames names{std::string(base.substr(0, digit)), std::string(base.substr(digit + 3)), 0};
    for (std::size_t i = digit; i < digit + 3 && isDigit(base[i]); ++i)
        names.start = names.start * 10 + (base[i] - '0');
    return {names, NamingFault::None};
}

Naming TrailingNumberField(std::string_view firstPart, bool appendFallback) {
    const std::size_t nameStart = nameStartOf(firstPart);
    if (nameStart == firstPart.size()) return {{}, NamingFault::NoName};
    std::size_t digit = firstPart.size();
    while (digit > nameStart && isDigit(firstPart[digit - 1])) --digit;
    const std::size_t width = firstPart.size() - digit;
    if (width < 3) {
        if (!appendFallback) return {{}, NamingFault::NoDigit};
        return {{std::string(firstPart) + ".", "", 0}, NamingFault::None};
    }
    // At 18 digits last() still works with 10^18, which fits in 64 bits; 19 digits would overflow
    // there.
    if (width > kWidestField) return {{}, NamingFault::FieldTooWide};
    PartNames names{std::string(firstPart.substr(0, digit)), "", 0, static_cast<int>(width)};
    for (std::size_t i = digit; i < firstPart.size(); ++i)
        names.start = names.start * 10 + (firstPart[i] - '0');
    return {names, NamingFault::None};
}

std::int64_t PartCount(std::int64_t length, std::int64_t size) {
    // Adding size - 1 before dividing could overflow for huge lengths; the remainder cannot. 10
    // bytes in parts of 4 give 2 + 1 = 3.
    return length / size + (length % size > 0 ? 1 : 0);
}

}  // namespace vt::splitjoin
