/*
 * Verifies a signature in three steps: decode both base64 texts, read the key from its DER bytes,
 * and check the digest signature over the data exactly as given. Failure at any step gives false,
 * with no reason reported. The OpenSSL objects are held by unique_ptr, so the early returns free
 * them too.
 */
#include "services/ReceiptValidator.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>
#include <vector>

namespace {
struct KeyDeleter {
    void operator()(EVP_PKEY* key_) const { EVP_PKEY_free(key_); }
};
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context_) const { EVP_MD_CTX_free(context_); }
};

std::optional<std::vector<unsigned char>> DecodeBase64(const std::string& strText_) {
    if (strText_.empty() || strText_.size() % 4 != 0) {
        return std::nullopt;
    }
    // Four characters give three bytes: eight characters ending in "==" decode to 6, and dropping
    // the 2 padding bytes leaves 4.
    std::vector<unsigned char> arrByte(strText_.size() / 4 * 3);
    const int nLength =
        EVP_DecodeBlock(arrByte.data(), reinterpret_cast<const unsigned char*>(strText_.data()),
                        static_cast<int>(strText_.size()));
    if (nLength < 0) {
        return std::nullopt;
    }
    // The block decoder counts the padding as zero bytes.
    const std::size_t nPadding = strText_.ends_with("==") ? 2 : strText_.ends_with("=") ? 1 : 0;
    arrByte.resize(static_cast<std::size_t>(nLength) - nPadding);
    return arrByte;
}
} // namespace

bool ReceiptValidator::Verify(const std::string& strPublicKeyBase64_, const std::string& strData_,
                              const std::string& strSignatureBase64_) {
    const auto keyBytes = DecodeBase64(strPublicKeyBase64_);
    const auto signature = DecodeBase64(strSignatureBase64_);
    if (!keyBytes || !signature) {
        return false;
    }
    // d2i_PUBKEY advances the pointer it is given, so it gets a separate one.
    const unsigned char* pKey = keyBytes->data();
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(
        d2i_PUBKEY(nullptr, &pKey, static_cast<long>(keyBytes->size())));
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (!key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) {
        return false;
    }
    // Only 1 means a match; the call can also return a negative error, which would pass as true
    // without the comparison.
    return EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                            reinterpret_cast<const unsigned char*>(strData_.data()), strData_.size()) == 1;
}
