/*
 * Pins the PKCE helpers to published and hand-made values: base64url text, the challenge made from
 * a verifier, and the form of new verifiers. The first test feeds the encoder's own output into
 * the challenge, so a wrong encoding fails both of its checks.
 */
#include "platform/Pkce.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using platform::Pkce;

TEST(Pkce, TheChallengeOfTheStandardsExample) {
    // RFC 7636, appendix B: the verifier's octets, the verifier, its challenge.
    const std::vector<std::uint8_t> octets{116, 24,  223, 180, 151, 153, 224, 37,  79,  250, 96,
                                           125, 216, 173, 187, 186, 22,  212, 37,  77,  105, 214,
                                           191, 240, 91,  88,  5,   88,  83,  132, 141, 121};
    const std::string verifier = Pkce::Base64Url(octets);
    EXPECT_EQ(verifier, "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
    EXPECT_EQ(Pkce::ChallengeOf(verifier), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(Pkce, Base64UrlUsesTheUrlAlphabetWithoutPadding) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string text;
    };
    // The bytes are chosen to reach the two URL-only characters and each length of remainder. 0xFB
    // is 111110 11, so it gives 62, then 11 filled up to 110000, which is 48: "-w", with no "="
    // after it.
    for (const Case& c : std::vector<Case>{{{}, ""},
                                           {{0xFB}, "-w"},
                                           {{0xFB, 0xFF}, "-_8"},
                                           {{0xFB, 0xFF, 0xBF}, "-_-_"},
                                           {{'a', 'b', 'c', 'd'}, "YWJjZA"}}) {
        EXPECT_EQ(Pkce::Base64Url(c.bytes), c.text);
    }
}

TEST(Pkce, VerifiersAreFreshAndOfTheAllowedAlphabetAndLength) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string verifier = Pkce::NewVerifier();
        // 32 octets are 256 bits, which take 43 characters of six bits.
        ASSERT_EQ(verifier.size(), 43u) << "43 to 128 characters are allowed";
        EXPECT_EQ(
            verifier.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"),
            std::string::npos);
        seen.insert(verifier);
    }
    EXPECT_EQ(seen.size(), 20u);
}

} // namespace
