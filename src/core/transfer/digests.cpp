/*
 * Turns bytes fed in pieces into a checksum written as lowercase hex, using OpenSSL for MD5 and
 * the SHA kinds and zlib for CRC-32. A caller gets an object from Digest::Make, passes the pieces
 * to update in stream order and calls finish, which returns the text and leaves the object ready
 * for a new stream. The running state lives in each object, so several can work on the same bytes
 * side by side. A digest that cannot be started or finished throws std::bad_alloc.
 */
#include "transfer/digests.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <new>

namespace vt::transfer {

namespace {

class EvpDigest : public Digest {
  public:
    explicit EvpDigest(const EVP_MD* md) : md_(md), context_(EVP_MD_CTX_new()) {
        if (context_ == nullptr || EVP_DigestInit_ex(context_, md_, nullptr) != 1) {
            // The destructor does not run when a constructor throws, so the context is freed here;
            // EVP_MD_CTX_free accepts null.
            EVP_MD_CTX_free(context_);
            throw std::bad_alloc();
        }
    }
    ~EvpDigest() override { EVP_MD_CTX_free(context_); }
    EvpDigest(const EvpDigest&) = delete;
    EvpDigest& operator=(const EvpDigest&) = delete;

    void update(const char* data, std::size_t n) override { EVP_DigestUpdate(context_, data, n); }
    std::string finish() override {
        unsigned char bytes[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        // A finalised context takes no more data until it is initialised again, so the second call
        // readies it for the next stream. size receives the digest's real length, 32 bytes for
        // SHA-256.
        if (EVP_DigestFinal_ex(context_, bytes, &size) != 1 ||
            EVP_DigestInit_ex(context_, md_, nullptr) != 1)
            throw std::bad_alloc();
        return HexDigits(bytes, size);
    }

  private:
    const EVP_MD* md_;
    EVP_MD_CTX* context_;
};

class Crc32Digest : public Digest {
  public:
    void update(const char* data, std::size_t n) override {
        // crc_ carries the value from piece to piece; crc32_z takes a size_t length, so a large n
        // is not cut.
        crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(data), n);
    }
    std::string finish() override {
        // Highest byte first, so the text reads as the number does: 0x0000ABCD gives "0000abcd",
        // leading zeros kept.
        const unsigned char bytes[4] = {
            static_cast<unsigned char>(crc_ >> 24), static_cast<unsigned char>(crc_ >> 16),
            static_cast<unsigned char>(crc_ >> 8), static_cast<unsigned char>(crc_)};
        // With a null buffer zlib returns the CRC's starting value.
        crc_ = crc32_z(0, nullptr, 0);
        return HexDigits(bytes, 4);
    }

  private:
    uLong crc_ = crc32_z(0, nullptr, 0);
};

}  // namespace

const char* DigestName(DigestKind kind) {
    switch (kind) {
        case DigestKind::Crc32:
            return "CRC-32";
        case DigestKind::Md5:
            return "MD5";
        case DigestKind::Sha1:
            return "SHA-1";
        case DigestKind::Sha256:
            return "SHA-256";
        case DigestKind::Sha512:
            // Leaves the switch for the return below it, so every path returns a name; Make is
            // built the same way.
            break;
    }
    return "SHA-512";
}

std::unique_ptr<Digest> Digest::Make(DigestKind kind) {
    switch (kind) {
        case DigestKind::Crc32:
            return std::make_unique<Crc32Digest>();
        case DigestKind::Md5:
            return std::make_unique<EvpDigest>(EVP_md5());
        case DigestKind::Sha1:
            return std::make_unique<EvpDigest>(EVP_sha1());
        case DigestKind::Sha256:
            return std::make_unique<EvpDigest>(EVP_sha256());
        case DigestKind::Sha512:
            break;
    }
    return std::make_unique<EvpDigest>(EVP_sha512());
}

std::string HexDigits(const unsigned char* bytes, std::size_t n) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: 0xA5 gives "a5".
        hex += kHex[bytes[i] >> 4];
        hex += kHex[bytes[i] & 0xF];
    }
    return hex;
}

}  // namespace vt::transfer
