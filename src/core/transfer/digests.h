#pragma once
// The digests the program computes: CRC-32 from zlib, MD5 and the SHA family from
// libcrypto; no hash code of our own. Values are written as the usual tools print
// them (sha256sum, md5sum, ...): lower-case hexadecimal, CRC-32 as 8 digits.

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace vt::transfer {

enum class DigestKind { Crc32, Md5, Sha1, Sha256, Sha512 };

/// Every kind, in the order the Checksums window and --checksum show them.
inline constexpr std::array<DigestKind, 5> kAllDigests = {
    DigestKind::Crc32, DigestKind::Md5, DigestKind::Sha1, DigestKind::Sha256, DigestKind::Sha512};

/// "CRC-32", "MD5", "SHA-1", "SHA-256" or "SHA-512".
const char* DigestName(DigestKind kind);

/// One running digest; not shared between threads while it runs.
class Digest {
  public:
    /// A fresh digest of kind; throws std::bad_alloc when the library cannot make one.
    static std::unique_ptr<Digest> Make(DigestKind kind);
    virtual ~Digest() = default;
    virtual void update(const char* data, std::size_t n) = 0;
    /// The value of everything updated since the last finish, in hexadecimal; the
    /// digest then starts again from nothing.
    virtual std::string finish() = 0;
};

/// Bytes as lower-case hexadecimal, two digits a byte.
std::string HexDigits(const unsigned char* bytes, std::size_t n);

}  // namespace vt::transfer
