/*
 * Enciphers and deciphers whole buffers with AES-128 in CBC mode through OpenSSL's EVP interface.
 * KeyFromPassword turns a UTF-8 password into the key by writing it out as UTF-16, low byte first,
 * and accepts only a password that fills the key exactly. Encrypt and Decrypt differ just in a
 * flag passed to Run, which makes a fresh context per call, so calls share nothing but the key.
 */
#include "content/WorkingCopyCipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// The oldest queued OpenSSL error as text (the queue is emptied, so errors never leak into later calls).
std::string OpenSslError(const char* step) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    // With nothing queued, the name of the failed step is all there is to report.
    if (code == 0) {
        return step;
    }
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(step) + ": " + text;
}

// Decodes one UTF-8 character at `at`; none for a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    // Needs `at` inside the text. The lead byte's high bits tell how many bytes follow: C3 A9 has
    // one, and 3 << 6 | 0x29 gives U+00E9.
    const auto lead = static_cast<unsigned char>(text[at]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is malformed; `at` moves only after success.
    if (at + extra >= text.size()) {
        return std::nullopt;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += 1 + extra;
    return code;
}

} // namespace

std::optional<WorkingCopyCipher::Key> WorkingCopyCipher::KeyFromPassword(std::string_view strPassword_) {
    std::vector<std::uint8_t> utf16;
    for (std::size_t at = 0; at < strPassword_.size();) {
        const std::optional<char32_t> code = NextCodePoint(strPassword_, at);
        // Surrogate values and those above U+10FFFF are not characters, and UTF-16 could not carry
        // them unambiguously.
        if (!code || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF)) {
            return std::nullopt;
        }
        auto push = [&utf16](char32_t unit) {
            utf16.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            utf16.push_back(static_cast<std::uint8_t>(unit >> 8));
        };
        // Characters beyond 16 bits become a surrogate pair: U+1F600 gives D83D DE00, stored as 3D
        // D8 00 DE.
        if (*code >= 0x10000) {
            push(0xD800 + ((*code - 0x10000) >> 10));
            push(0xDC00 + ((*code - 0x10000) & 0x3FF));
        } else {
            push(*code);
        }
    }
    // Nothing is padded or cut. An ASCII character takes two bytes, so the password needs half as
    // many of them as KEY_SIZE.
    if (utf16.size() != KEY_SIZE) {
        return std::nullopt;
    }
    Key key{};
    std::copy(utf16.begin(), utf16.end(), key.begin());
    return key;
}

std::optional<std::vector<std::uint8_t>> WorkingCopyCipher::Encrypt(std::span<const std::uint8_t> plain_,
                                                                    std::string& strError_) const {
    return Run(true, plain_, strError_);
}

std::optional<std::vector<std::uint8_t>> WorkingCopyCipher::Decrypt(std::span<const std::uint8_t> cipher_,
                                                                    std::string& strError_) const {
    return Run(false, cipher_, strError_);
}

std::optional<std::vector<std::uint8_t>>
WorkingCopyCipher::Run(bool bEncrypt_, std::span<const std::uint8_t> in_, std::string& strError_) const {
    // EVP takes and returns lengths as int; the margin leaves room for the output to be longer
    // than the input.
    if (in_.size() > static_cast<std::size_t>(INT_MAX) - EVP_MAX_BLOCK_LENGTH) {
        strError_ = "input too large";
        return std::nullopt;
    }
    const CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, _key.data(), _key.data(),
                                      bEncrypt_ ? 1 : 0) != 1) {
        strError_ = OpenSslError("cipher set-up failed");
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(in_.size() + EVP_MAX_BLOCK_LENGTH);
    int written = 0;
    int last = 0;
    // Update may hold back a partial block, and Final adds or checks the padding, writing after
    // what Update produced.
    if (EVP_CipherUpdate(context.get(), out.data(), &written, in_.data(), static_cast<int>(in_.size())) !=
            1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
        strError_ =
            OpenSslError(bEncrypt_ ? "encipher failed" : "decipher failed (wrong length, key or padding)");
        return std::nullopt;
    }
    // Cuts the buffer to the real length: 20 plain bytes encipher to 32, 16 from each step.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}
