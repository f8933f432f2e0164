#pragma once

#include <string>

/// Checks a store signature: SHA1withRSA over the purchase data, with the application's public key given
/// as base64 text of its DER form (the store's "license key").
class ReceiptValidator {
public:
    [[nodiscard]] static bool Verify(const std::string& strPublicKeyBase64_, const std::string& strData_,
                                     const std::string& strSignatureBase64_);
};
