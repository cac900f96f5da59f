// The part-naming rule on any base path: the parts keep the base's folder, carry a
// three-digit number from 0 to 999, and the first part of a base whose field is
// three digits is the base itself.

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
