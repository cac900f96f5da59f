// Finding a pattern: a filter on the first and the last byte, then a check of the
// bytes between.
//
// 1. For every candidate start i the filter tests text[i] against the values that
//    match the pattern's first byte and text[i + m - 1] against those that match its
//    last byte (one value each for an exact scan, up to two when case is folded).
// 2. The vector kernels test 64 starts per step and turn the result into a bit
//    mask; each set bit is a candidate whose middle bytes are then compared.
// 3. The last starts of the text (fewer than 64) go through the plain loop.
// On random data few candidates survive the filter, so a scan costs little more
// than reading the text once.

#include "search/byte_search.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "convert/ansi.h"

#if defined(__SSE2__) || defined(_M_X64)
#define VT_SEARCH_SSE2 1
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define VT_SEARCH_AVX2 1
#include <immintrin.h>
#endif

namespace vt::search {

namespace {

using Needle = BytePattern::Needle;

/// Compares the bytes between the first and the last of a candidate.
inline bool middleMatches(const unsigned char* at, const Needle& nd) {
    if (nd.size <= 2) return true;
    if (!nd.caseBlind) return std::memcmp(at + 1, nd.bytes + 1, nd.size - 2) == 0;
    const unsigned char* fold = convert::AnsiFoldTable();
    for (std::size_t k = 1; k + 1 < nd.size; ++k) {
        if (fold[at[k]] != nd.bytes[k]) return false;
    }
    return true;
}

inline bool isFirst(unsigned char b, const Needle& nd) {
    return b == nd.first[0] || b == nd.first[1];
}
inline bool isLast(unsigned char b, const Needle& nd) {
    return b == nd.last[0] || b == nd.last[1];
}

/// Candidates from..end-1 one at a time (end = text length - m + 1).
std::size_t scanScalar(const unsigned char* s, std::size_t end, std::size_t from,
                       const Needle& nd) {
    const std::size_t m = nd.size;
    if (!nd.caseBlind) {
        std::size_t i = from;
        while (i < end) {
            const void* hit = std::memchr(s + i, nd.first[0], end - i);
            if (hit == nullptr) return std::string_view::npos;
            i = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - s);
            if (s[i + m - 1] == nd.last[0] && middleMatches(s + i, nd)) return i;
            ++i;
        }
        return std::string_view::npos;
    }
    for (std::size_t i = from; i < end; ++i) {
        if (isFirst(s[i], nd) && isLast(s[i + m - 1], nd) && middleMatches(s + i, nd)) return i;
    }
    return std::string_view::npos;
}

/// Checks the candidates of a 64-bit mask whose bit j stands for start i + j.
inline std::size_t firstConfirmed(std::uint64_t mask, const unsigned char* s, std::size_t i,
                                  const Needle& nd) {
    while (mask != 0) {
        const std::size_t j = static_cast<std::size_t>(std::countr_zero(mask));
        if (middleMatches(s + i + j, nd)) return i + j;
        mask &= mask - 1;
    }
    return std::string_view::npos;
}

#ifdef VT_SEARCH_SSE2

template <bool kFold>
inline __m128i matches16(__m128i v, __m128i a, __m128i b) {
    if constexpr (kFold) return _mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b));
    return _mm_cmpeq_epi8(v, a);
}

template <bool kFold>
std::size_t scanSse2(const unsigned char* s, std::size_t end, std::size_t from, const Needle& nd) {
    const std::size_t back = nd.size - 1;
    const __m128i f0 = _mm_set1_epi8(static_cast<char>(nd.first[0]));
    const __m128i f1 = _mm_set1_epi8(static_cast<char>(nd.first[1]));
    const __m128i l0 = _mm_set1_epi8(static_cast<char>(nd.last[0]));
    const __m128i l1 = _mm_set1_epi8(static_cast<char>(nd.last[1]));
    std::size_t i = from;
    for (; i + 64 <= end; i += 64) {
        std::uint64_t mask = 0;
        for (int q = 0; q < 4; ++q) {
            const unsigned char* p = s + i + 16 * q;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + back));
            const __m128i both =
                _mm_and_si128(matches16<kFold>(a, f0, f1), matches16<kFold>(b, l0, l1));
            mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(both)))
                    << (16 * q);
        }
        if (mask != 0) {
            const std::size_t hit = firstConfirmed(mask, s, i, nd);
            if (hit != std::string_view::npos) return hit;
        }
    }
    return scanScalar(s, end, i, nd);
}

#endif

#ifdef VT_SEARCH_AVX2

template <bool kFold>
__attribute__((target("avx2"))) inline __m256i matches32(__m256i v, __m256i a, __m256i b) {
    if constexpr (kFold) return _mm256_or_si256(_mm256_cmpeq_epi8(v, a), _mm256_cmpeq_epi8(v, b));
    return _mm256_cmpeq_epi8(v, a);
}

template <bool kFold>
__attribute__((target("avx2"))) std::size_t scanAvx2(const unsigned char* s, std::size_t end,
                                                     std::size_t from, const Needle& nd) {
    const std::size_t back = nd.size - 1;
    const __m256i f0 = _mm256_set1_epi8(static_cast<char>(nd.first[0]));
    const __m256i f1 = _mm256_set1_epi8(static_cast<char>(nd.first[1]));
    const __m256i l0 = _mm256_set1_epi8(static_cast<char>(nd.last[0]));
    const __m256i l1 = _mm256_set1_epi8(static_cast<char>(nd.last[1]));
    std::size_t i = from;
    for (; i + 64 <= end; i += 64) {
        const unsigned char* p = s + i;
        const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + back));
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + back + 32));
        const __m256i e0 =
            _mm256_and_si256(matches32<kFold>(a0, f0, f1), matches32<kFold>(b0, l0, l1));
        const __m256i e1 =
            _mm256_and_si256(matches32<kFold>(a1, f0, f1), matches32<kFold>(b1, l0, l1));
        const std::uint64_t mask =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(e0)) |
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(e1)))
             << 32);
        if (mask != 0) {
            const std::size_t hit = firstConfirmed(mask, s, i, nd);
            if (hit != std::string_view::npos) return hit;
        }
    }
    return scanScalar(s, end, i, nd);
}

bool cpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

/// The byte values that fold to the same letter as b (b itself twice when none).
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
#ifdef VT_SEARCH_AVX2
            return cpuHasAvx2();
#else
            return false;
#endif
    }
    return false;
}

BytePattern::BytePattern(std::string_view pattern, bool caseBlind, ScanKind kind)
    : pattern_(pattern), kind_(kind) {
    if (caseBlind) {
        const unsigned char* fold = convert::AnsiFoldTable();
        for (char& c : pattern_) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
    }
    if (kind_ == ScanKind::Auto || !available(kind_)) {
        kind_ = available(ScanKind::Avx2)   ? ScanKind::Avx2
                : available(ScanKind::Sse2) ? ScanKind::Sse2
                                            : ScanKind::Scalar;
    }
    needle_.size = pattern_.size();
    needle_.caseBlind = caseBlind;
    if (!pattern_.empty()) {
        variantsOf(static_cast<unsigned char>(pattern_.front()), caseBlind, needle_.first);
        variantsOf(static_cast<unsigned char>(pattern_.back()), caseBlind, needle_.last);
    }
}

std::size_t BytePattern::findIn(std::string_view text, std::size_t from) const {
    const std::size_t m = needle_.size;
    if (m == 0 || text.size() < m || from > text.size() - m) return std::string_view::npos;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t end = text.size() - m + 1;
    // The pattern's bytes are pointed to here, so that copies of this object stay sound.
    Needle nd = needle_;
    nd.bytes = reinterpret_cast<const unsigned char*>(pattern_.data());
    const bool fold = nd.caseBlind;
    switch (kind_) {
#ifdef VT_SEARCH_AVX2
        case ScanKind::Avx2:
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

}  // namespace vt::search
