/*
 * Converts between the quoted text of a join list and its names, and completes typed text so that
 * it can be parsed.
 */
#include "splitjoin/join_list.h"

namespace vt::splitjoin {

JoinList ParseJoinList(std::string_view list) {
    JoinList out;
    std::size_t at = 0;
    while ((at = list.find('"', at)) != std::string_view::npos) {
        const std::size_t close = list.find('"', at + 1);
        if (close == std::string_view::npos) {
            out.unpaired = true;
            break;
        }
        // An empty pair has its closing quote at at + 1 and adds no name.
        if (close > at + 1) out.names.emplace_back(list.substr(at + 1, close - at - 1));
        at = close + 1;
    }
    return out;
}

std::string JoinListText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += "\"" + name + "\" ";
    return text;
}

std::string StoredJoinList(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    std::string s;
    if (first != std::string_view::npos)
        s = std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
    if (s.empty() || s.front() != '"') s.insert(0, 1, '"');
    // The size test catches a lone quote, which would otherwise count as its own closing one:
    // blank input becomes "" and parses to no names.
    if (s.size() == 1 || s.back() != '"') s += '"';
    return s;
}

}  // namespace vt::splitjoin
