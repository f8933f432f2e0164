#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

/// Signs purchase data as the store does: SHA1withRSA with the sandbox's private key (a PEM file made at
/// build time), the signature written as base64 text.
class SandboxReceiptSigner {
public:
    SandboxReceiptSigner();
    ~SandboxReceiptSigner();
    SandboxReceiptSigner(const SandboxReceiptSigner&) = delete;
    SandboxReceiptSigner& operator=(const SandboxReceiptSigner&) = delete;

    /// False (logged) when the file cannot be read as a private key; the signer then has no key.
    bool LoadKey(const std::filesystem::path& keyFile_);
    [[nodiscard]] bool hasKey() const { return _key != nullptr; }
    /// The base64 signature of the text; empty without a key or when signing fails.
    [[nodiscard]] std::string Sign(const std::string& strData_) const;

private:
    struct KeyDeleter {
        void operator()(void* key_) const;
    };
    std::unique_ptr<void, KeyDeleter> _key;
};

} // namespace platform
