#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The cipher of the working copies of the data bundles: AES-128-CBC with PKCS#7 padding (OpenSSL EVP).
/// Key and initialisation vector are both the password's characters as UTF-16 little-endian bytes, so an
/// 8-character password gives the 16 bytes; no salt, no key derivation, no header in the files.
class WorkingCopyCipher {
public:
    static constexpr std::size_t KEY_SIZE = 16;
    using Key = std::array<std::uint8_t, KEY_SIZE>;

    /// The key of a password given as UTF-8; none when it is not valid UTF-8 or does not give 16 bytes.
    [[nodiscard]] static std::optional<Key> KeyFromPassword(std::string_view strPassword_);

    /// A cipher with that key (also the vector).
    explicit WorkingCopyCipher(const Key& key_) : _key(key_) {}

    /// The ciphertext of the bytes (a multiple of 16 bytes, at least one block); none (`strError_`) when
    /// OpenSSL refuses.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> Encrypt(std::span<const std::uint8_t> plain_,
                                                                   std::string& strError_) const;
    /// The plain bytes of a ciphertext; none (`strError_`) when its length or padding is wrong.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> cipher_,
                                                                   std::string& strError_) const;

private:
    [[nodiscard]] std::optional<std::vector<std::uint8_t>>
    Run(bool bEncrypt_, std::span<const std::uint8_t> in_, std::string& strError_) const;

    Key _key;
};
