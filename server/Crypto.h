#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

/// The few cryptographic steps the service needs, over OpenSSL 3.
class Crypto {
public:
    /// Raw 32-byte SHA-256 digest of the text.
    [[nodiscard]] static std::string Sha256(std::string_view text_);
    /// Raw 32-byte HMAC-SHA256 of the text under the key.
    [[nodiscard]] static std::string HmacSha256(std::string_view key_, std::string_view text_);
    /// URL-safe base64 without padding (RFC 4648 section 5).
    [[nodiscard]] static std::string Base64Url(std::string_view bytes_);
    [[nodiscard]] static std::string Hex(std::string_view bytes_);
    /// Bytes from the operating system's generator; throws when it fails.
    [[nodiscard]] static std::string RandomBytes(std::size_t nCount_);
    /// Equality that takes the same time wherever the first difference is.
    [[nodiscard]] static bool ConstantTimeEquals(std::string_view a_, std::string_view b_);
};

} // namespace server
