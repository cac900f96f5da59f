// The part-naming rules on any base path: the parts keep the base's folder, carry a
// three-digit number from 0 to 999 (the command line's: the width of the trailing
// field), and the first part of a base whose field is all digits is the base itself.

#include <string>

#include "files/file_system.h"
#include "fuzz_check.h"
#include "splitjoin/part_naming.h"

namespace {

std::string folderOf(const std::string& path) {
    return path.substr(0, path.size() - vt::files::NameOfPath(path).size());
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vt::splitjoin;
    const std::string base(vt::fuzz::Input(data, size));
    const Naming split = PartNumberField(base, true);
    const Naming join = PartNumberField(base, false);
    VT_FUZZ_CHECK(split.fault != NamingFault::NoDigit);
    if (split.fault != NamingFault::None) {
        VT_FUZZ_CHECK(join.fault == split.fault);
        return 0;
    }
    const PartNames& n = split.names;
    VT_FUZZ_CHECK(n.start >= 0 && n.start <= kLastPartNumber);
    VT_FUZZ_CHECK(n.capacity() >= 1 && n.capacity() <= kLastPartNumber + 1);
    for (std::int64_t k : {std::int64_t{0}, std::int64_t{n.capacity() - 1}}) {
        const std::string name = n.name(k);
        VT_FUZZ_CHECK(name.size() == n.prefix.size() + 3 + n.suffix.size());
        VT_FUZZ_CHECK(folderOf(name) == folderOf(base));
        VT_FUZZ_CHECK(std::stoi(name.substr(n.prefix.size(), 3)) == n.start + k);
    }
    // The command line's rule: the parts stay in the folder, the field keeps its
    // width, and a first part that ends in a field is the first part itself.
    const Naming trailing = TrailingNumberField(base, true);
    if (trailing.fault == NamingFault::None) {
        const PartNames& t = trailing.names;
        VT_FUZZ_CHECK(t.width >= 3 && t.width <= kWidestField && t.capacity() >= 1);
        for (std::int64_t k : {std::int64_t{0}, t.capacity() - 1}) {
            const std::string name = t.name(k);
            VT_FUZZ_CHECK(name.size() == t.prefix.size() + static_cast<std::size_t>(t.width));
            VT_FUZZ_CHECK(folderOf(name) == folderOf(base));
        }
        VT_FUZZ_CHECK(TrailingNumberField(base, false).fault != NamingFault::None ||
                      t.name(0) == base);
    }
    if (join.fault == NamingFault::None) {
        VT_FUZZ_CHECK(join.names.prefix == n.prefix && join.names.suffix == n.suffix);
        const std::string field = base.substr(n.prefix.size(), 3);
        if (isDigit(field[0]) && isDigit(field[1]) && isDigit(field[2]))
            VT_FUZZ_CHECK(n.name(0) == base);
    } else {
        VT_FUZZ_CHECK(n.name(0) == base + ".000");  // the ".000" added to a name without a field
    }
    return 0;
}
