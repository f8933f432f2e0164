/*
 * Wraps OpenSSL's digest, HMAC, random and comparison calls and writes raw bytes as text. Digests
 * and random bytes come back as raw bytes in a std::string, so they need Base64Url or Hex before
 * they can stand in a URL or JSON. A failing OpenSSL call in the digest, HMAC or random steps
 * throws, so no caller gets a partial result.
 */
#include "server/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace server {

std::string Crypto::Sha256(std::string_view text_) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nLength = 0;
    if (EVP_Digest(text_.data(), text_.size(), digest, &nLength, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    // The buffer fits the largest digest, so the length is passed on; it also keeps zero bytes
    // inside the digest.
    return std::string(reinterpret_cast<const char*>(digest), nLength);
}

std::string Crypto::HmacSha256(std::string_view key_, std::string_view text_) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nLength = 0;
    if (HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
             reinterpret_cast<const unsigned char*>(text_.data()), text_.size(), digest,
             &nLength) == nullptr) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), nLength);
}

std::string Crypto::Base64Url(std::string_view bytes_) {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string strOut;
    // Four thirds of the size, rounded up, which is the exact length: 32 bytes give 130 / 3 = 43.
    strOut.reserve((bytes_.size() * 4 + 2) / 3);
    std::size_t i = 0;
    // Written as i + 2 because size() - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes_.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(bytes_[i]) << 16) |
                           (static_cast<unsigned char>(bytes_[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes_[i + 2]);
        strOut += ALPHABET[(n >> 18) & 63];
        strOut += ALPHABET[(n >> 12) & 63];
        strOut += ALPHABET[(n >> 6) & 63];
        strOut += ALPHABET[n & 63];
    }
    const std::size_t nRest = bytes_.size() - i;
    // One byte left gives two characters and two bytes give three. For the single byte 0x66, n is
    // 0x660000 and the indexes are 25 and 32: "Zg".
    if (nRest > 0) {
        unsigned n = static_cast<unsigned char>(bytes_[i]) << 16;
        if (nRest == 2) {
            n |= static_cast<unsigned char>(bytes_[i + 1]) << 8;
        }
        strOut += ALPHABET[(n >> 18) & 63];
        strOut += ALPHABET[(n >> 12) & 63];
        if (nRest == 2) {
            strOut += ALPHABET[(n >> 6) & 63];
        }
    }
    return strOut;
}

std::string Crypto::Hex(std::string_view bytes_) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string strOut;
    strOut.reserve(bytes_.size() * 2);
    for (const char c : bytes_) {
        // Without the cast a byte above 0x7F could be negative where char is signed. 0xAF becomes
        // "af".
        strOut += DIGITS[(static_cast<unsigned char>(c) >> 4) & 15];
        strOut += DIGITS[static_cast<unsigned char>(c) & 15];
    }
    return strOut;
}

std::string Crypto::RandomBytes(std::size_t nCount_) {
    std::string strOut(nCount_, '\0');
    // RAND_bytes reports failure as 0 or as -1, so anything but 1 counts.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(strOut.data()), static_cast<int>(nCount_)) != 1) {
        throw std::runtime_error("the random generator failed");
    }
    return strOut;
}

bool Crypto::ConstantTimeEquals(std::string_view a_, std::string_view b_) {
    // The sizes must match first, since CRYPTO_memcmp reads the same number of bytes from both.
    return a_.size() == b_.size() && CRYPTO_memcmp(a_.data(), b_.data(), a_.size()) == 0;
}

} // namespace server
