#pragma once
// The Windows-1252 code page, the single-byte page whose codes the editor's rules
// speak of. Texts in the core are UTF-8; file bytes shown as characters and the
// junk and case rules go through this page. The five codes the page leaves
// undefined (81, 8D, 8F, 90, 9D) map to the C1 controls of the same number, so
// every byte survives a round trip.

#include <cstddef>
#include <string>
#include <string_view>

namespace vt::convert {

/// The UTF-8 text of the page's character for byte b (one to three bytes long).
std::string AnsiCharToUtf8(unsigned char b);

/// Decodes every byte of bytes through the page into UTF-8.
std::string AnsiToUtf8(std::string_view bytes);

/// Encodes UTF-8 text into page bytes; characters outside the page and malformed
/// sequences become '?'.
std::string Utf8ToAnsi(std::string_view utf8);

/// Decodes the UTF-8 character at pos and moves pos past it (one byte for a
/// malformed sequence); returns its page code, or -1 when it is outside the page,
/// malformed, or pos is at the end (pos then stays).
int AnsiCodeOfUtf8Char(std::string_view utf8, std::size_t& pos);

/// The page's upper-case letter for byte b (a-z, the accented lower-case letters,
/// š œ ž ÿ); any other byte unchanged.
unsigned char AnsiFoldCase(unsigned char b);

/// The 256 results of AnsiFoldCase, indexed by byte, for case-blind scans.
const unsigned char* AnsiFoldTable();

}  // namespace vt::convert
