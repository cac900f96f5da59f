// The checksum list as read from disk: any text gives entries with 64 lower-case
// hexadecimal digits and a name, or the number of a bad line; the entries written
// back as lines read back as the same entries.

#include "splitjoin/checksum_list.h"

#include <string>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vt::splitjoin;
    const std::string text(vt::fuzz::Input(data, size));
    const ChecksumList list = ParseChecksumList(text);
    VT_FUZZ_CHECK(list.badLine >= 0);
    if (list.badLine != 0) return 0;
    std::string written;
    for (const ChecksumEntry& e : list.entries) {
        VT_FUZZ_CHECK(e.digest.size() == 64 && !e.name.empty());
        for (char c : e.digest) VT_FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        written += ChecksumLine(e.digest, e.name);
    }
    const ChecksumList back = ParseChecksumList(written);
    VT_FUZZ_CHECK(back.badLine == 0 && back.entries.size() == list.entries.size());
    for (std::size_t i = 0; i < back.entries.size(); ++i) {
        VT_FUZZ_CHECK(back.entries[i].name == list.entries[i].name);
        VT_FUZZ_CHECK(back.entries[i].digest == list.entries[i].digest);
    }
    return 0;
}
