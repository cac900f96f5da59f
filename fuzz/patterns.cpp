// The three notations of a search pattern: any text in a box gives bytes, and each
// notation written for some bytes reads back as those bytes.

#include <string>

#include "convert/ansi.h"
#include "convert/convert.h"
#include "fuzz_check.h"
#include "search/pattern_notation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(vt::fuzz::Input(data, size));

    // As typed into a box.
    vt::search::BytesOfHexBox(input);
    vt::search::BytesOfDecBox(input);
    vt::search::SearchPattern(input);
    VT_FUZZ_CHECK(vt::convert::Utf8ToAnsi(input).size() <= input.size());

    // As bytes the boxes describe.
    VT_FUZZ_CHECK(vt::search::BytesOfHexBox(vt::search::HexNotation(input)) == input);
    VT_FUZZ_CHECK(vt::search::BytesOfDecBox(vt::search::DecNotation(input)) == input);
    VT_FUZZ_CHECK(vt::search::SearchPattern(vt::search::DecNotation(input)) == input);
    VT_FUZZ_CHECK(vt::convert::Utf8ToAnsi(vt::convert::AnsiToUtf8(input)) == input);
    return 0;
}
