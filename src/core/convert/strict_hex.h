#pragma once
// The one strict reader of hex bytes for the windows beyond the pattern boxes (the
// replacement bytes, a fill pattern): every token is two hex digits, or "??" where a
// wildcard is allowed; a bad token is named, never skipped.

#include <string>
#include <string_view>

namespace vt::convert {

/// A mask byte of a literal byte; a wildcard's mask byte is '\0'.
inline constexpr char kLiteral = '\xFF';

struct StrictHex {
    bool ok = false;
    /// The bytes read (a wildcard's byte is 0).
    std::string bytes;
    /// One mask byte per byte: kLiteral, or '\0' for a wildcard.
    std::string mask;
    /// When not ok: the first token that is neither two hex digits nor an allowed
    /// "??", at most 16 characters of it (never a cut UTF-8 sequence).
    std::string badToken;
};

/// Up to count characters of utf8 from its start, never cutting a UTF-8 sequence: how
/// a message quotes a bad token.
std::string LeadingCharacters(std::string_view utf8, std::size_t count);

/// Reads tokens separated by spaces, tabs, line breaks and non-breaking spaces (a text
/// of none gives ok with no bytes). Each token is two hex digits in either case, or
/// "??" when allowWildcards.
StrictHex ReadStrictHex(std::string_view utf8, bool allowWildcards);

}  // namespace vt::convert
