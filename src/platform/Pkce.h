#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

/// Proof key for a sign-in by authorization code (RFC 7636, method S256): a secret verifier made from the
/// system's random source, and the challenge the sign-in page is shown instead of it.
class Pkce {
public:
    /// Bytes of randomness behind a verifier: 43 characters once encoded, the shortest allowed.
    static constexpr std::size_t VERIFIER_BYTES = 32;

    /// A fresh verifier; empty (logged) when the random source fails.
    [[nodiscard]] static std::string NewVerifier();
    /// BASE64URL(SHA-256(verifier)).
    [[nodiscard]] static std::string ChallengeOf(const std::string& strVerifier_);
    /// A random text of `nBytes_` bytes for the request's state; empty when the random source fails.
    [[nodiscard]] static std::string RandomText(std::size_t nBytes_);
    /// Base64 with the URL alphabet and no padding.
    [[nodiscard]] static std::string Base64Url(std::span<const std::uint8_t> bytes_);
};

} // namespace platform
