// The join list as typed: any text gives names without double quotes and never
// reads past its end; a list built from names reads back as those names.

#include "splitjoin/join_list.h"

#include <string>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vt::splitjoin;
    const std::string text(vt::fuzz::Input(data, size));
    const std::string stored = StoredJoinList(text);
    VT_FUZZ_CHECK(stored.size() >= 2 && stored.front() == '"' && stored.back() == '"');
    for (const std::string& list : {text, stored}) {
        const JoinList parsed = ParseJoinList(list);
        std::size_t quotes = 0;
        for (char c : list) quotes += c == '"';
        VT_FUZZ_CHECK(parsed.unpaired == (quotes % 2 == 1));
        for (const std::string& name : parsed.names)
            VT_FUZZ_CHECK(!name.empty() && name.find('"') == std::string::npos);
        const JoinList back = ParseJoinList(JoinListText(parsed.names));
        VT_FUZZ_CHECK(!back.unpaired && back.names == parsed.names);
        VT_FUZZ_CHECK(ParseJoinList(StoredJoinList(JoinListText(parsed.names))).names ==
                      parsed.names);
    }
    return 0;
}
