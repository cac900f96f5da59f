// The offset and size boxes: the text typed into a position or Chunk box, read in
// either base, moves the Show Window and the marks only inside the file; a count
// typed into Insert Bytes is one the file has room for, or none.
//
// Input: 8 bytes of file length (little-endian, bounded to the largest file), one
// byte of choices (bit 0: a hexadecimal box; bits 1-2: which box), then the text.

#include <cstring>
#include <string>

#include "chunk/mark_rules.h"
#include "convert/convert.h"
#include "cursor/selection.h"
#include "fuzz_check.h"
#include "navigation/position.h"

namespace {

bool Valid(const vt::chunk::Marks& m, std::int64_t length) {
    if (length < 2) return m.start == 0 && m.end == 0;
    return 0 <= m.start && m.start < m.end && m.end <= length - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    std::uint64_t raw = 0;
    std::memcpy(&raw, data, 8);
    const auto length = static_cast<std::int64_t>(raw & 0x7FFFFFFFFFFFFFFF);
    const bool hex = (data[8] & 1) != 0;
    const int box = (data[8] >> 1) & 3;
    const std::string text(vt::fuzz::Input(data + 9, size - 9));

    // The Show Window position boxes.
    const std::int64_t v =
        hex ? vt::convert::HexVal(text) : vt::convert::DecimalExact(text).Rounded();
    VT_FUZZ_CHECK(vt::convert::HexVal(text) >= 0);
    // A whole number typed in decimal reads back exactly, however large.
    const vt::convert::ExactNumber exact = vt::convert::DecimalExact(text);
    if (exact.IsWholeNonNegative() && exact.whole < INT64_MAX)
        VT_FUZZ_CHECK(vt::convert::DecimalExact(std::to_string(exact.whole)).whole == exact.whole);
    const std::int64_t highest = vt::navigation::HighestShowStart(length);
    const std::int64_t start = box & 1 ? vt::navigation::StartForEndEntry(v, length)
                                       : vt::navigation::StartForStartEntry(v, length);
    VT_FUZZ_CHECK(0 <= start && start <= highest);
    const std::int64_t end = vt::navigation::ShowEnd(start, length);
    VT_FUZZ_CHECK(start <= end && end <= length);

    // The Chunk boxes, from the whole file and from a Chunk of two bytes.
    const std::optional<std::int64_t> value = vt::chunk::ReadMarkBox(text, hex);
    if (value) {
        VT_FUZZ_CHECK(*value >= 0);
        for (const vt::chunk::Marks from :
             {vt::chunk::DefaultMarks(length),
              vt::chunk::MarkStartAt(vt::chunk::DefaultMarks(length), length / 2, length)}) {
            VT_FUZZ_CHECK(Valid(from, length));
            const vt::chunk::Marks next = box == 0   ? vt::chunk::StartEntry(from, *value, length)
                                          : box == 1 ? vt::chunk::EndEntry(from, *value, length)
                                                     : vt::chunk::SizeEntry(from, *value, length);
            VT_FUZZ_CHECK(Valid(next, length));
        }
    }

    const std::int64_t room = INT64_MAX - length;
    if (const std::optional<std::int64_t> count = vt::cursor::ReadCount(text, room))
        VT_FUZZ_CHECK(1 <= *count && *count <= room);

    // The junk rule only ever takes characters off the ends.
    VT_FUZZ_CHECK(text.find(vt::convert::TrimJunk(text)) != std::string::npos);
    vt::convert::IsDigits(text, hex);
    return 0;
}
