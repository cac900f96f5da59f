#pragma once
// What the search tests share: files of planted patterns, and the plain scan the
// search is checked against.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vt::test {

/// size bytes of '.' with pattern written at each offset.
inline std::string planted(std::int64_t size, const std::string& pattern,
                           std::initializer_list<std::int64_t> at) {
    std::string s(static_cast<std::size_t>(size), '.');
    for (std::int64_t a : at) s.replace(static_cast<std::size_t>(a), pattern.size(), pattern);
    return s;
}

/// Every offset where pattern starts in bytes, overlapping ones included; ASCII
/// letters compared without regard to case when caseBlind.
inline std::vector<std::int64_t> plainScan(const std::string& bytes, const std::string& pattern,
                                           bool caseBlind = false) {
    auto same = [caseBlind](char a, char b) {
        return caseBlind ? std::tolower(static_cast<unsigned char>(a)) ==
                               std::tolower(static_cast<unsigned char>(b))
                         : a == b;
    };
    std::vector<std::int64_t> hits;
    for (std::size_t i = 0; i + pattern.size() <= bytes.size(); ++i)
        if (std::equal(pattern.begin(), pattern.end(), bytes.begin() + static_cast<long>(i), same))
            hits.push_back(static_cast<std::int64_t>(i));
    return hits;
}

}  // namespace vt::test
