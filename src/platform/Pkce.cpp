/*
 * Builds the random secrets and the hashed challenge for a sign-in; both go through Base64Url, so
 * they can stand in a URL unescaped.
 */
#include "platform/Pkce.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <vector>

namespace platform {

std::string Pkce::NewVerifier() {
    return RandomText(VERIFIER_BYTES);
}

std::string Pkce::ChallengeOf(const std::string& strVerifier_) {
    std::uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(strVerifier_.data()), strVerifier_.size(), digest);
    return Base64Url(digest);
}

std::string Pkce::RandomText(std::size_t nBytes_) {
    std::vector<std::uint8_t> bytes(nBytes_);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        eng::Log::Error("platform.Pkce", "the random source failed");
        return {};
    }
    return Base64Url(bytes);
}

std::string Pkce::Base64Url(std::span<const std::uint8_t> bytes_) {
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // writes. For 32 bytes that is 4 * 11 + 1 = 45; the call returns 44, and dropping one '='
    // leaves 43.
    std::string text(4 * ((bytes_.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes_.data(),
                                       static_cast<int>(bytes_.size()));
    text.resize(static_cast<std::size_t>(length));
    while (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    for (char& c : text) {
        c = c == '+' ? '-' : (c == '/' ? '_' : c);
    }
    return text;
}

} // namespace platform
