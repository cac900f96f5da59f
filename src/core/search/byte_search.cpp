// Finding a pattern: a filter on the first and the last byte, then a check of the
// whole candidate.
//
// 1. For every candidate start i the filter tests text[i] against the pattern's
//    first byte and text[i + m - 1] against its last byte. With case folded, the two
//    cases of a letter differ in one or two bits, so one OR and one compare test
//    both (a few non-letters may pass too; the check below rejects them).
//    With AVX2 a pattern of three bytes or more is filtered on its first three bytes
//    instead, two at a time as 16-bit words (the word kernel below), which loads
//    each byte of the text once and needs half the OR steps when case is folded.
// 2. The vector kernels test 64 starts per step (128 with AVX2) and go on at once
//    when none passes; otherwise each passing start is checked byte by byte.
// 3. The last starts of the text (fewer than a step) go through the plain loop.
// Wildcards at the pattern's ends are left out of the scan (the text is cut to
// match); wildcards inside it are skipped by the check and by the choice of the
// three bytes the word kernel filters on.
// On random data few candidates pass the filter, so a scan costs little more than
// reading the text once.

#include "search/byte_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "convert/ansi.h"

#if defined(__SSE2__) || defined(_M_X64)
#define VT_SEARCH_SSE2 1
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define VT_SEARCH_AVX 1
#include <immintrin.h>
#endif

namespace vt::search {

namespace {

using Needle = BytePattern::Needle;
constexpr std::size_t npos = std::string_view::npos;

/// The whole candidate: exact bytes between the first and the last (the filter was
/// exact for those; with whole set it was not, and every byte is compared), or
/// every byte folded.
inline bool confirmed(const unsigned char* at, const Needle& nd, bool whole = false) {
    if (nd.mask) {
        const unsigned char* fold = nd.caseBlind ? convert::AnsiFoldTable() : nullptr;
        for (std::size_t k = 0; k < nd.size; ++k) {
            if (nd.mask[k] == kWildcard) continue;
            if ((fold ? fold[at[k]] : at[k]) != nd.bytes[k]) return false;
        }
        return true;
    }
    if (!nd.caseBlind) {
        if (whole) return std::memcmp(at, nd.bytes, nd.size) == 0;
        return nd.size <= 2 || std::memcmp(at + 1, nd.bytes + 1, nd.size - 2) == 0;
    }
    const unsigned char* fold = convert::AnsiFoldTable();
    for (std::size_t k = 0; k < nd.size; ++k) {
        if (fold[at[k]] != nd.bytes[k]) return false;
    }
    return true;
}

/// Candidates from..end-1 one at a time (end = text length - m + 1): memchr finds
/// the next place of each value the first byte may take.
std::size_t scanScalar(const unsigned char* s, std::size_t end, std::size_t from,
                       const Needle& nd) {
    const std::size_t back = nd.size - 1;
    const auto next = [&](unsigned char value, std::size_t at) {
        if (at >= end) return end;
        const void* p = std::memchr(s + at, value, end - at);
        return p ? static_cast<std::size_t>(static_cast<const unsigned char*>(p) - s) : end;
    };
    const bool two = nd.first[0] != nd.first[1];
    std::size_t a = next(nd.first[0], from);
    std::size_t b = two ? next(nd.first[1], from) : end;
    for (;;) {
        const std::size_t i = std::min(a, b);
        if (i >= end) return npos;
        const unsigned char z = s[i + back];
        if ((z == nd.last[0] || z == nd.last[1]) && confirmed(s + i, nd)) return i;
        if (a == i) a = next(nd.first[0], i + 1);
        if (b == i) b = next(nd.first[1], i + 1);
    }
}

/// Checks the candidates of a mask whose bit j stands for start i + j.
inline std::size_t firstConfirmed(std::uint64_t mask, const unsigned char* s, std::size_t i,
                                  const Needle& nd, bool whole = false) {
    while (mask != 0) {
        const auto j = static_cast<std::size_t>(std::countr_zero(mask));
        if (confirmed(s + i + j, nd, whole)) return i + j;
        mask &= mask - 1;
    }
    return npos;
}

#ifdef VT_SEARCH_SSE2

template <bool kFold>
inline __m128i passes16(__m128i v, __m128i orBits, __m128i is) {
    if constexpr (kFold) v = _mm_or_si128(v, orBits);
    return _mm_cmpeq_epi8(v, is);
}

template <bool kFold>
std::size_t scanSse2(const unsigned char* s, std::size_t end, std::size_t from, const Needle& nd) {
    const std::size_t back = nd.size - 1;
    const __m128i fo = _mm_set1_epi8(static_cast<char>(nd.firstOr));
    const __m128i fi = _mm_set1_epi8(static_cast<char>(nd.firstIs));
    const __m128i lo = _mm_set1_epi8(static_cast<char>(nd.lastOr));
    const __m128i li = _mm_set1_epi8(static_cast<char>(nd.lastIs));
    std::size_t i = from;
    for (; i + 64 <= end; i += 64) {
        __m128i e[4];
        for (int q = 0; q < 4; ++q) {
            const unsigned char* p = s + i + 16 * q;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + back));
            e[q] = _mm_and_si128(passes16<kFold>(a, fo, fi), passes16<kFold>(b, lo, li));
        }
        const __m128i any = _mm_or_si128(_mm_or_si128(e[0], e[1]), _mm_or_si128(e[2], e[3]));
        if (_mm_movemask_epi8(any) == 0) continue;
        std::uint64_t mask = 0;
        for (int q = 0; q < 4; ++q) {
            mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(e[q])))
                    << (16 * q);
        }
        const std::size_t hit = firstConfirmed(mask, s, i, nd);
        if (hit != npos) return hit;
    }
    return scanScalar(s, end, i, nd);
}

#endif

#ifdef VT_SEARCH_AVX

template <bool kFold>
__attribute__((target("avx2"), always_inline)) inline __m256i passes32(__m256i v, __m256i orBits,
                                                                       __m256i is) {
    if constexpr (kFold) v = _mm256_or_si256(v, orBits);
    return _mm256_cmpeq_epi8(v, is);
}

template <bool kFold>
__attribute__((target("avx2"), always_inline)) inline __m256i candidates32(const unsigned char* p,
                                                                           std::size_t back,
                                                                           __m256i fo, __m256i fi,
                                                                           __m256i lo, __m256i li) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + back));
    return _mm256_and_si256(passes32<kFold>(a, fo, fi), passes32<kFold>(b, lo, li));
}

/// Bit j for byte j of the 64 bytes in low then high.
__attribute__((target("avx2"), always_inline)) inline std::uint64_t mask64(__m256i low,
                                                                           __m256i high) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high)))
               << 32;
}

/// The first step of 128 starts from i on in which some start passes the filter
/// (one past the last whole step when none does). It calls nothing, so the four
/// constants stay in registers.
template <bool kFold>
__attribute__((target("avx2"))) std::size_t firstPassingStep(const unsigned char* s,
                                                             std::size_t i, std::size_t end,
                                                             std::size_t back, __m256i fo,
                                                             __m256i fi, __m256i lo, __m256i li) {
    for (; i + 128 <= end; i += 128) {
        const unsigned char* p = s + i;
        const __m256i any = _mm256_or_si256(
            _mm256_or_si256(candidates32<kFold>(p, back, fo, fi, lo, li),
                            candidates32<kFold>(p + 32, back, fo, fi, lo, li)),
            _mm256_or_si256(candidates32<kFold>(p + 64, back, fo, fi, lo, li),
                            candidates32<kFold>(p + 96, back, fo, fi, lo, li)));
        if (_mm256_movemask_epi8(any) != 0) return i;
    }
    return i;
}

template <bool kFold>
__attribute__((target("avx2"))) std::size_t scanAvx2(const unsigned char* s, std::size_t end,
                                                     std::size_t from, const Needle& nd) {
    const std::size_t back = nd.size - 1;
    const __m256i fo = _mm256_set1_epi8(static_cast<char>(nd.firstOr));
    const __m256i fi = _mm256_set1_epi8(static_cast<char>(nd.firstIs));
    const __m256i lo = _mm256_set1_epi8(static_cast<char>(nd.lastOr));
    const __m256i li = _mm256_set1_epi8(static_cast<char>(nd.lastIs));
    std::size_t i = from;
    for (;;) {
        i = firstPassingStep<kFold>(s, i, end, back, fo, fi, lo, li);
        if (i + 128 > end) break;
        // Rare on most data: the step's candidates, checked in order.
        for (std::size_t half = i; half < i + 128; half += 64) {
            const unsigned char* p = s + half;
            const std::uint64_t mask = mask64(candidates32<kFold>(p, back, fo, fi, lo, li),
                                              candidates32<kFold>(p + 32, back, fo, fi, lo, li));
            const std::size_t hit = firstConfirmed(mask, s, half, nd);
            if (hit != npos) return hit;
        }
        i += 128;
    }
    return scanScalar(s, end, i, nd);
}

// The word kernel, for patterns with three bytes in a row that hold no byte twice
// in a row: it loads each byte of the text once. Take the 16-bit words at even
// offsets of the text: a hit at an even start w has the first two of those bytes in
// word w, one at an odd start w - 1 the last two. One compare per word and pair
// tests 16 starts of each parity. A doubled byte would let a run of that byte (a
// zero-filled stretch) pass everywhere: such patterns keep the first and last byte.

/// What the word kernel compares against: the OR bits and the value of each pair.
struct WordFilter {
    __m256i orA, isA, orB, isB;
};

/// How the words are folded: not at all, with one OR for both pairs, or with one each.
enum WordFold { kNoFold, kSharedFold, kOwnFold };

template <int kFold>
__attribute__((target("avx2"), always_inline)) inline void wordPasses(const unsigned char* p,
                                                                      const WordFilter& f,
                                                                      __m256i& a, __m256i& b) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i xa = x, xb = x;
    if constexpr (kFold == kSharedFold) xa = xb = _mm256_or_si256(x, f.orA);
    if constexpr (kFold == kOwnFold) {
        xa = _mm256_or_si256(x, f.orA);
        xb = _mm256_or_si256(x, f.orB);
    }
    a = _mm256_cmpeq_epi16(xa, f.isA);
    b = _mm256_cmpeq_epi16(xb, f.isB);
}

/// The first even i from i on whose step of 128 bytes holds a word passing either
/// pair (one past the last whole step when none does).
template <int kFold>
__attribute__((target("avx2"))) std::size_t firstPassingWords(const unsigned char* s,
                                                              std::size_t i, std::size_t end,
                                                              const WordFilter& f) {
    for (; i + 128 <= end; i += 128) {
        __m256i a0, b0, a1, b1, a2, b2, a3, b3;
        wordPasses<kFold>(s + i, f, a0, b0);
        wordPasses<kFold>(s + i + 32, f, a1, b1);
        wordPasses<kFold>(s + i + 64, f, a2, b2);
        wordPasses<kFold>(s + i + 96, f, a3, b3);
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(a0, b0), _mm256_or_si256(a1, b1)),
                            _mm256_or_si256(_mm256_or_si256(a2, b2), _mm256_or_si256(a3, b3)));
        if (_mm256_movemask_epi8(any) != 0) return i;
    }
    return i;
}

template <int kFold>
__attribute__((target("avx2"))) std::size_t scanAvx2Words(const unsigned char* s,
                                                          std::size_t end, std::size_t from,
                                                          const Needle& nd) {
    const WordFilter f{_mm256_set1_epi16(static_cast<short>(nd.wordOr[0])),
                       _mm256_set1_epi16(static_cast<short>(nd.wordIs[0])),
                       _mm256_set1_epi16(static_cast<short>(nd.wordOr[1])),
                       _mm256_set1_epi16(static_cast<short>(nd.wordIs[1]))};
    constexpr std::uint64_t kEven = 0x5555555555555555ull;
    // The three bytes lie wordAt bytes into the pattern: a start i has them at t + i.
    const unsigned char* t = s + nd.wordAt;
    std::size_t i = from;
    // Loads that straddle two cache lines cost about a fifth of the scan (the window
    // starts where the carried tail does): the plain loop takes the starts before the
    // first whose word lies on a 32-byte boundary.
    if (const auto off = reinterpret_cast<std::uintptr_t>(t + from) % 32; off != 0) {
        const std::size_t aligned = from + (32 - off);
        if (aligned + 128 <= end) {
            const std::size_t hit = scanScalar(s, aligned, from, nd);
            if (hit != npos) return hit;
            i = aligned;
        }
    }
    for (;;) {
        i = firstPassingWords<kFold>(t, i, end, f);
        if (i + 128 > end) break;
        // Bit k of a mask stands for the word at i + k: in A for the start i + k, in B
        // for the start i + k - 2, so B moves two bits down; the start i - 1 (bit 1
        // of B) comes before them all, unless it is before from.
        __m256i a[4], b[4];
        for (int q = 0; q < 4; ++q) wordPasses<kFold>(t + i + 32 * q, f, a[q], b[q]);
        const std::uint64_t aLow = mask64(a[0], a[1]) & kEven, aHigh = mask64(a[2], a[3]) & kEven;
        const std::uint64_t bLow = mask64(b[0], b[1]) & ~kEven,
                            bHigh = mask64(b[2], b[3]) & ~kEven;
        if ((bLow & 2) != 0 && i > from && confirmed(s + i - 1, nd, true)) return i - 1;
        std::size_t hit = firstConfirmed(aLow | bLow >> 2 | bHigh << 62, s, i, nd, true);
        if (hit == npos) hit = firstConfirmed(aHigh | bHigh >> 2, s, i + 64, nd, true);
        if (hit != npos) return hit;
        i += 128;
    }
    // The start i - 1 waits for a word of the next step, which did not come.
    return scanScalar(s, end, i > from ? i - 1 : from, nd);
}

bool cpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

/// The byte values that fold to the same letter as folded (itself twice when none).
void variantsOf(unsigned char folded, bool caseBlind, unsigned char out[2]) {
    out[0] = out[1] = folded;
    if (!caseBlind) return;
    const unsigned char* fold = convert::AnsiFoldTable();
    int found = 0;
    for (int v = 0; v < 256 && found < 2; ++v) {
        if (fold[v] == folded) out[found++] = static_cast<unsigned char>(v);
    }
}

}  // namespace

bool BytePattern::available(ScanKind kind) {
    switch (kind) {
        case ScanKind::Auto:
        case ScanKind::Scalar:
            return true;
        case ScanKind::Sse2:
#ifdef VT_SEARCH_SSE2
            return true;
#else
            return false;
#endif
        case ScanKind::Avx2:
#ifdef VT_SEARCH_AVX
            return cpuHasAvx2();
#else
            return false;
#endif
    }
    return false;
}

Pattern::Pattern(std::string b, std::string m) : bytes(std::move(b)), mask(std::move(m)) {
    if (mask.find(kWildcard) == std::string::npos) mask.clear();
    for (std::size_t k = 0; k < mask.size() && k < bytes.size(); ++k)
        if (mask[k] == kWildcard) bytes[k] = '\0';
}

bool Pattern::wildcardsOnly() const {
    return !bytes.empty() && mask.size() == bytes.size() &&
           mask.find_first_not_of(kWildcard) == std::string::npos;
}

bool Pattern::mayMatchZeros() const {
    for (std::size_t k = 0; k < size(); ++k)
        if (literalAt(k) && bytes[k] != '\0') return false;
    return true;
}

BytePattern::BytePattern(const Pattern& whole, bool caseBlind, ScanKind kind)
    : size_(whole.size()), kind_(kind) {
    wildcardsOnly_ = whole.wildcardsOnly();
    if (whole.hasWildcards() && !wildcardsOnly_) {
        lead_ = whole.mask.find_first_not_of(kWildcard);
        trail_ = whole.size() - 1 - whole.mask.find_last_not_of(kWildcard);
        pattern_ = whole.bytes.substr(lead_, whole.size() - lead_ - trail_);
        mask_ = whole.mask.substr(lead_, pattern_.size());
        if (mask_.find(kWildcard) == std::string::npos) mask_.clear();
    } else if (!wildcardsOnly_) {
        pattern_ = whole.bytes;
    }
    if (caseBlind) {
        const unsigned char* fold = convert::AnsiFoldTable();
        for (char& c : pattern_) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
    }
    if (kind_ == ScanKind::Auto || !available(kind_)) {
        kind_ = ScanKind::Scalar;
        for (ScanKind k : {ScanKind::Avx2, ScanKind::Sse2}) {
            if (available(k)) {
                kind_ = k;
                break;
            }
        }
    }
    needle_.size = pattern_.size();
    needle_.caseBlind = caseBlind;
    if (!pattern_.empty()) {
        variantsOf(static_cast<unsigned char>(pattern_.front()), caseBlind, needle_.first);
        variantsOf(static_cast<unsigned char>(pattern_.back()), caseBlind, needle_.last);
        needle_.firstOr = needle_.first[0] ^ needle_.first[1];
        needle_.firstIs = needle_.first[0] | needle_.firstOr;
        needle_.lastOr = needle_.last[0] ^ needle_.last[1];
        needle_.lastIs = needle_.last[0] | needle_.lastOr;
    }
    needle_.wordAt = npos;
    const auto literal = [this](std::size_t k) { return mask_.empty() || mask_[k] != kWildcard; };
    for (std::size_t k = 0; k + 2 < pattern_.size(); ++k) {
        if (literal(k) && literal(k + 1) && literal(k + 2) && pattern_[k] != pattern_[k + 1] &&
            pattern_[k + 1] != pattern_[k + 2]) {
            needle_.wordAt = k;
            break;
        }
    }
    if (needle_.wordAt != npos) {
        // Bytes 0 and 1, and bytes 1 and 2, of the three, as little-endian words.
        std::uint16_t orBits[3], is[3];
        for (std::size_t k = 0; k < 3; ++k) {
            unsigned char v[2];
            variantsOf(static_cast<unsigned char>(pattern_[needle_.wordAt + k]), caseBlind, v);
            orBits[k] = v[0] ^ v[1];
            is[k] = v[0] | orBits[k];
        }
        for (int pair = 0; pair < 2; ++pair) {
            needle_.wordOr[pair] = static_cast<std::uint16_t>(orBits[pair] | orBits[pair + 1] << 8);
            needle_.wordIs[pair] = static_cast<std::uint16_t>(is[pair] | is[pair + 1] << 8);
        }
    }
}

std::size_t BytePattern::findIn(std::string_view whole, std::size_t from) const {
    if (size_ == 0 || whole.size() < size_ || from > whole.size() - size_) return npos;
    if (wildcardsOnly_) return from;
    // A start of the whole pattern is a start of the scanned part in the text cut so.
    const std::string_view text = whole.substr(lead_, whole.size() - lead_ - trail_);
    const std::size_t m = needle_.size;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t end = text.size() - m + 1;
    // The pattern's bytes are pointed to here, so that copies of this object stay sound.
    Needle nd = needle_;
    nd.bytes = reinterpret_cast<const unsigned char*>(pattern_.data());
    nd.mask = mask_.empty() ? nullptr : mask_.data();
    const bool fold = nd.caseBlind;
    switch (kind_) {
#ifdef VT_SEARCH_AVX
        case ScanKind::Avx2:
            if (nd.wordAt != npos) {
                if (nd.wordOr[0] == 0 && nd.wordOr[1] == 0)
                    return scanAvx2Words<kNoFold>(s, end, from, nd);
                if (nd.wordOr[0] == nd.wordOr[1])
                    return scanAvx2Words<kSharedFold>(s, end, from, nd);
                return scanAvx2Words<kOwnFold>(s, end, from, nd);
            }
            return fold ? scanAvx2<true>(s, end, from, nd) : scanAvx2<false>(s, end, from, nd);
#endif
#ifdef VT_SEARCH_SSE2
        case ScanKind::Sse2:
            return fold ? scanSse2<true>(s, end, from, nd) : scanSse2<false>(s, end, from, nd);
#endif
        default:
            return scanScalar(s, end, from, nd);
    }
}

std::size_t BytePattern::findLastIn(std::string_view text, std::size_t before) const {
    if (size_ == 0 || text.size() < size_) return npos;
    // Starts in [low, high) are looked at, nearest to before first; the hits of a step
    // are taken in order and the last one kept.
    constexpr std::size_t kStep = 1 << 16;
    std::size_t high = std::min(before, text.size() - size_ + 1);
    while (high > 0) {
        const std::size_t low = high > kStep ? high - kStep : 0;
        const std::string_view part = text.substr(0, high + size_ - 1);
        std::size_t last = npos;
        for (std::size_t at = findIn(part, low); at != npos; at = findIn(part, at + 1)) last = at;
        if (last != npos) return last;
        high = low;
    }
    return npos;
}

}  // namespace vt::search
