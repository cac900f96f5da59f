#include "search/byte_search.h"

#include <gtest/gtest.h>

#include <random>

#include "convert/ansi.h"

namespace vt::search {
namespace {

using namespace std::string_literals;

const ScanKind kKinds[] = {ScanKind::Scalar, ScanKind::Sse2, ScanKind::Avx2};

/// Every start of pattern in text, by a plain scan.
std::vector<std::size_t> plainScan(const std::string& text, const std::string& pattern,
                                   bool caseBlind) {
    std::vector<std::size_t> hits;
    auto eq = [&](char a, char b) {
        if (!caseBlind) return a == b;
        return convert::AnsiFoldCase(static_cast<unsigned char>(a)) ==
               convert::AnsiFoldCase(static_cast<unsigned char>(b));
    };
    for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < pattern.size() && eq(text[i + k], pattern[k])) ++k;
        if (k == pattern.size()) hits.push_back(i);
    }
    return hits;
}

std::vector<std::size_t> allHits(const BytePattern& p, const std::string& text) {
    std::vector<std::size_t> hits;
    for (std::size_t at = p.findIn(text, 0); at != std::string::npos; at = p.findIn(text, at + 1))
        hits.push_back(at);
    return hits;
}

TEST(BytePattern, AgreesWithAPlainScanForEveryKind) {
    // A small alphabet with letters of both cases, accented ones and the edge values,
    // so that hits, near misses and case pairs are frequent.
    const std::string alphabet = "aAbB\xe9\xc9\xff\x9f[{ \x00\x80"s;
    std::mt19937 rng(20240607);
    auto pick = [&](std::size_t n) {
        std::string s(n, '\0');
        for (char& c : s) c = alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 400; ++round) {
        const std::string text = pick(rng() % 300);
        std::string pattern = pick(1 + rng() % (round % 4 == 0 ? 40 : 5));
        // Often take the pattern from the text, so that long ones occur too.
        if (round % 2 == 0 && text.size() > pattern.size()) {
            pattern = text.substr(rng() % (text.size() - pattern.size()), pattern.size());
        }
        for (bool caseBlind : {false, true}) {
            const auto want = plainScan(text, pattern, caseBlind);
            for (ScanKind kind : kKinds) {
                if (!BytePattern::available(kind)) continue;
                SCOPED_TRACE(testing::Message()
                             << "round " << round << " kind " << static_cast<int>(kind)
                             << " caseBlind " << caseBlind);
                ASSERT_EQ(allHits(BytePattern(pattern, caseBlind, kind), text), want);
            }
        }
    }
}

TEST(BytePattern, FoldsTheLettersOfThePageOnly) {
    struct Case {
        std::string text, pattern;
        bool exact, folded;  // found with exact comparison, with folding
    };
    const Case cases[] = {
        {"ABC", "abc", false, true},
        {"abc", "abc", true, true},
        {"\xc9t\xc9", "\xe9t\xe9", false, true},  // ÉtÉ / été
        {"\x9f", "\xff", false, true},            // Ÿ / ÿ
        {"\x8a", "\x9a", false, true},            // Š / š
        {"[", "{", false, false},                 // not letters, 20h apart all the same
        {"@", "`", false, false},
        {"\xd7", "\xf7", false, false},  // × and ÷ are no letter pair
        {"\xdf", "\xdf", true, true},    // ß has no capital on the page
        // Lower-case letters of the upper half in the text, the capital in the pattern.
        {"\xe9t\xe9", "\xc9T\xc9", false, true},  // été / ÉTÉ
        {"\xe4", "\xc4", false, true},              // ä / Ä
        {"\xfe", "\xde", false, true},              // þ / Þ
        {"\xff", "\x9f", false, true},              // ÿ / Ÿ
        {"\xe0\xfd", "\xc0\xdd", false, true},      // àý / ÀÝ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        for (ScanKind kind : kKinds) {
            if (!BytePattern::available(kind)) continue;
            // Padding of every length up to a whole step of the widest vector scan
            // (128 starts) puts the case at every place inside a step and in the tail.
            for (std::size_t pad = 0; pad <= 128; ++pad) {
                SCOPED_TRACE(pad);
                const std::string text = std::string(pad, '.') + c.text + std::string(100, '.');
                EXPECT_EQ(BytePattern(c.pattern, false, kind).findIn(text, 0) != std::string::npos,
                          c.exact);
                EXPECT_EQ(BytePattern(c.pattern, true, kind).findIn(text, 0) == pad, c.folded);
            }
        }
    }
}

TEST(BytePattern, FindsAHitAtEveryPlaceOfTheVectorSteps) {
    // The vector scans treat even and odd starts, the first and the last starts of a
    // step and a start just before where the search begins each in their own way.
    // qqXYZ is filtered on XYZ, ZZZA on its first and last byte.
    for (const std::string& pattern : {"xYz"s, "WXYZ"s, "qqXYZ"s, "ZZZA"s, "VantropeSearchQx"s}) {
        for (ScanKind kind : kKinds) {
            if (!BytePattern::available(kind)) continue;
            for (bool caseBlind : {false, true}) {
                const BytePattern p(pattern, caseBlind, kind);
                for (std::size_t at = 0; at < 300; ++at) {
                    SCOPED_TRACE(testing::Message() << pattern << " kind " << static_cast<int>(kind)
                                                    << " caseBlind " << caseBlind << " at " << at);
                    std::string text(420, '.');
                    text.replace(at, pattern.size(), pattern);
                    if (caseBlind) text[at + pattern.size() - 1] = '.';  // one byte short of a hit
                    const std::size_t want = caseBlind ? std::string::npos : at;
                    ASSERT_EQ(p.findIn(text, 0), want);
                    if (caseBlind) {
                        text.replace(at, pattern.size(), pattern);
                        for (std::size_t k = at; k < at + pattern.size(); ++k)
                            text[k] = static_cast<char>(text[k] ^ 0x20);  // the other case
                        ASSERT_EQ(p.findIn(text, 0), at);
                    }
                    EXPECT_EQ(p.findIn(text, at), at);
                    EXPECT_EQ(p.findIn(text, at + 1), std::string::npos);
                    if (at > 0) {
                        EXPECT_EQ(p.findIn(text, at - 1), at);
                    }
                }
            }
        }
    }
}

TEST(BytePattern, StartAndEndOfTheText) {
    const std::string text(200, 'x');
    for (ScanKind kind : kKinds) {
        if (!BytePattern::available(kind)) continue;
        const BytePattern xx("xx", false, kind);
        EXPECT_EQ(xx.findIn(text, 0), 0u);
        EXPECT_EQ(xx.findIn(text, 198), 198u);
        EXPECT_EQ(xx.findIn(text, 199), std::string::npos);
        EXPECT_EQ(xx.findIn(text, 5000), std::string::npos);
        EXPECT_EQ(BytePattern("", false, kind).findIn(text, 0), std::string::npos);
        EXPECT_EQ(BytePattern(std::string(201, 'x'), false, kind).findIn(text, 0),
                  std::string::npos);
        EXPECT_EQ(BytePattern(text, false, kind).findIn(text, 0), 0u);
    }
}

/// Every start of pattern in text by a plain scan, a wildcard matching any byte.
std::vector<std::size_t> maskedScan(const std::string& text, const Pattern& pattern,
                                    bool caseBlind) {
    std::vector<std::size_t> hits;
    const auto fold = [&](char c) {
        return caseBlind ? convert::AnsiFoldCase(static_cast<unsigned char>(c))
                         : static_cast<unsigned char>(c);
    };
    for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < pattern.size() &&
               (!pattern.literalAt(k) || fold(text[i + k]) == fold(pattern.bytes[k])))
            ++k;
        if (k == pattern.size()) hits.push_back(i);
    }
    return hits;
}

TEST(BytePattern, WildcardsAnywhereAgreeWithAPlainScanBothWays) {
    const std::string alphabet = "aAbB\xe9\xc9 \x00"s;
    std::mt19937 rng(777);
    for (int round = 0; round < 300; ++round) {
        std::string text(rng() % 1200, '\0');
        for (char& c : text) c = alphabet[rng() % alphabet.size()];
        std::string bytes(1 + rng() % 7, '\0'), mask(bytes.size(), kLiteral);
        for (char& c : bytes) c = alphabet[rng() % alphabet.size()];
        // The wildcard at the first byte, at the last, inside, or at random places.
        const std::size_t m = bytes.size();
        switch (round % 4) {
            case 0:
                mask[0] = kWildcard;
                break;
            case 1:
                mask[m - 1] = kWildcard;
                break;
            case 2:
                mask[m / 2] = kWildcard;
                break;
            default:
                for (char& c : mask) c = rng() % 3 == 0 ? kWildcard : kLiteral;
        }
        const Pattern pattern(bytes, mask);
        for (bool caseBlind : {false, true}) {
            const auto want = maskedScan(text, pattern, caseBlind);
            for (ScanKind kind : kKinds) {
                if (!BytePattern::available(kind)) continue;
                SCOPED_TRACE(testing::Message() << "round " << round << " kind "
                                                << static_cast<int>(kind) << " fold " << caseBlind);
                const BytePattern p(pattern, caseBlind, kind);
                EXPECT_EQ(allHits(p, text), want);
                // The last hit before a few places, as Find Previous asks.
                for (std::size_t before :
                     {std::size_t{0}, text.size() / 3, text.size(), text.size() + 5}) {
                    std::size_t last = std::string::npos;
                    for (std::size_t h : want)
                        if (h < before) last = h;
                    EXPECT_EQ(p.findLastIn(text, before), last) << "before " << before;
                }
            }
        }
    }
}

TEST(BytePattern, APatternOfLiteralsTakesThePlainPath) {
    // A mask of literals only is dropped, so such a pattern is the pattern of its bytes.
    EXPECT_EQ(Pattern("AB"s, std::string(2, kLiteral)), Pattern("AB"));
    EXPECT_FALSE(Pattern("AB"s, std::string(2, kLiteral)).hasWildcards());
    EXPECT_TRUE(Pattern("\0\0"s, std::string(2, kWildcard)).wildcardsOnly());
    // Wildcards only fit everywhere; a long run of hits is found back from its end.
    const BytePattern any(Pattern("\0\0"s, std::string(2, kWildcard)), false);
    EXPECT_EQ(any.findIn("abc", 1), 1u);
    EXPECT_EQ(any.findIn("abc", 2), std::string::npos);
    const std::string zeros(300000, 'A');
    EXPECT_EQ(BytePattern("AA", false).findLastIn(zeros, zeros.size()), zeros.size() - 2);
}

}  // namespace
}  // namespace vt::search
