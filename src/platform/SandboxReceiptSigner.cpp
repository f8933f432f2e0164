/*
 * Reads a PEM private key through OpenSSL and makes base64 SHA-1 signatures with it. LoadKey has
 * to succeed before Sign returns anything but an empty string, and the key is held until the next
 * LoadKey or the end of the object.
 */
#include "platform/SandboxReceiptSigner.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <vector>

namespace platform {

namespace {
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context_) const { EVP_MD_CTX_free(context_); }
};
} // namespace

// The header holds the key as void*, which keeps OpenSSL out of it, so the type is restored here
// before freeing.
void SandboxReceiptSigner::KeyDeleter::operator()(void* key_) const {
    EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
}

SandboxReceiptSigner::SandboxReceiptSigner() = default;
SandboxReceiptSigner::~SandboxReceiptSigner() = default;

bool SandboxReceiptSigner::LoadKey(const std::filesystem::path& keyFile_) {
    // The old key goes first, so a failed load leaves the signer without a key, not with the
    // previous one.
    _key.reset();
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(keyFile_.c_str(), "rb"), &std::fclose);
    if (!file) {
        eng::Log::Error("platform.Store", "no sandbox signing key at " + keyFile_.string());
        return false;
    }
    _key.reset(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr));
    if (!_key) {
        eng::Log::Error("platform.Store", "not a private key: " + keyFile_.string());
    }
    return hasKey();
}

std::string SandboxReceiptSigner::Sign(const std::string& strData_) const {
    if (!_key) {
        return {};
    }
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    std::size_t nLength = 0;
    // With a null output buffer EVP_DigestSign only reports the largest length the signature can
    // have; the second call signs and sets the real length.
    if (!context ||
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, static_cast<EVP_PKEY*>(_key.get())) !=
            1 ||
        EVP_DigestSign(context.get(), nullptr, &nLength,
                       reinterpret_cast<const unsigned char*>(strData_.data()), strData_.size()) != 1) {
        return {};
    }
    std::vector<unsigned char> arrSignature(nLength);
    if (EVP_DigestSign(context.get(), arrSignature.data(), &nLength,
                       reinterpret_cast<const unsigned char*>(strData_.data()), strData_.size()) != 1) {
        return {};
    }
    // Base64 takes 4 characters for every 3 bytes begun: a 256-byte signature needs 4 * 86 = 344.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string strBase64(4 * ((nLength + 2) / 3), '\0');
    const int nWritten = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(strBase64.data()),
                                         arrSignature.data(), static_cast<int>(nLength));
    strBase64.resize(static_cast<std::size_t>(nWritten));
    return strBase64;
}

} // namespace platform
