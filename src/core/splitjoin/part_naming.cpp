/*
 * Splits a base name into prefix, start number and suffix, from which the name of part k is put
 * together, and counts the parts a length needs.
 */
#include "splitjoin/part_naming.h"

#include "files/file_system.h"

namespace vt::splitjoin {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string PartNames::name(std::int64_t k) const {
    // Padded to three digits but never cut: start 998 gives 998, 999, then 1000.
    std::string number = std::to_string(start + k);
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return prefix + number + suffix;
}

Naming PartNumberField(std::string_view base, bool appendFallback) {
    std::size_t nameStart = base.size();
    while (nameStart > 0 && !files::IsPathSeparator(base[nameStart - 1])) --nameStart;
    if (nameStart == base.size()) return {{}, NamingFault::NoName};

    std::size_t digit = nameStart;
    while (digit + 1 < base.size() && !isDigit(base[digit])) ++digit;
    if (digit + 1 == base.size()) {
        if (!appendFallback) return {{}, NamingFault::NoDigit};
        return {{std::string(base) + ".", "", 0}, NamingFault::None};
    }
    if (digit + 2 == base.size()) return {{}, NamingFault::FieldCut};

    // At least three characters remain from digit here, so substr cannot throw. x012.bin gives
    // prefix x, start 12 and suffix .bin, so part 1 is x013.bin.
    PartNames names{std::string(base.substr(0, digit)), std::string(base.substr(digit + 3)), 0};
    for (std::size_t i = digit; i < digit + 3 && isDigit(base[i]); ++i)
        names.start = names.start * 10 + (base[i] - '0');
    return {names, NamingFault::None};
}

std::int64_t PartCount(std::int64_t length, std::int64_t size) {
    // size must not be zero. 10 bytes by 4 give 2 + 1 = 3 parts, 8 give 2, and an empty file gives
    // 0.
    return length / size + (length % size > 0 ? 1 : 0);
}

}  // namespace vt::splitjoin
