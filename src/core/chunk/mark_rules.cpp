#include "chunk/mark_rules.h"

#include <algorithm>

#include "convert/convert.h"

namespace vt::chunk {

namespace {

/// Below two bytes the file has no room for two distinct marks: both sit on byte 0.
bool tooShort(std::int64_t length) {
    return length < 2;
}

}  // namespace

Marks StartEntry(Marks m, std::int64_t v, std::int64_t length) {
    if (tooShort(length)) return {};
    m.start = std::clamp<std::int64_t>(v, 0, length - 2);
    if (m.start >= m.end) m.end = m.start + 1;
    return m;
}

Marks EndEntry(Marks m, std::int64_t v, std::int64_t length) {
    if (tooShort(length)) return {};
    m.end = std::clamp<std::int64_t>(v, 1, length - 1);
    if (m.end <= m.start) m.start = m.end - 1;
    return m;
}

Marks SizeEntry(Marks m, std::int64_t v, std::int64_t length) {
    if (tooShort(length)) return {};
    // v - 1 first: a size up to INT64_MAX cannot overflow past the file's end.
    m.end = std::max(m.start + 1, std::min(m.start + std::min(v - 1, length), length - 1));
    return m;
}

Marks MarkStartAt(Marks m, std::int64_t b, std::int64_t length) {
    if (tooShort(length)) return {};
    m.start = std::max<std::int64_t>(0, std::min({b, length - 2, m.end - 1}));
    return m;
}

Marks MarkEndAt(Marks m, std::int64_t b, std::int64_t length) {
    if (tooShort(length)) return {};
    m.end = std::min(std::max({b, std::int64_t{1}, m.start + 1}), length - 1);
    return m;
}

Marks DefaultMarks(std::int64_t length) {
    if (tooShort(length)) return {};
    return {0, length - 1};
}

std::int64_t ByteUnderCell(std::int64_t showStart, int row, int col) {
    const int byteCol = ((col - 1) % 16 + 16) % 16;
    return showStart + 16 * static_cast<std::int64_t>(row) + byteCol;
}

std::optional<std::int64_t> ReadMarkBox(std::string_view text, bool hex) {
    // A whole number is one an offset can hold: up to INT64_MAX, which a value past
    // the file is bounded from; one beyond it cannot be held, and is not taken.
    if (hex) {
        const convert::HexReading v = convert::HexValExact(text);
        if (v.saturated) return std::nullopt;
        return v.value;
    }
    const convert::ExactNumber v = convert::DecimalExact(text);
    if (!v.IsWholeNonNegative() || v.saturated) return std::nullopt;
    return v.whole;
}

}  // namespace vt::chunk
