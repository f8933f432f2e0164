#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace server {

/// Access tokens "<user id>.<expiry, unix seconds>.<HMAC-SHA256 of the two, base64url>": any process that
/// holds the same key checks them without asking the database.
class TokenSigner {
public:
    explicit TokenSigner(std::string strKey_);

    /// Reads the key file, or makes one of 32 random bytes readable only by its owner (0600) when it is
    /// missing. Throws when the file cannot be made, is shorter than 32 bytes or others may read it.
    [[nodiscard]] static TokenSigner FromKeyFile(const std::filesystem::path& file_);

    [[nodiscard]] std::string Issue(const std::string& strUserId_, std::int64_t nExpiresSeconds_) const;
    /// The user id of a well-formed, correctly signed token that has not expired at the given time.
    [[nodiscard]] std::optional<std::string> Verify(const std::string& strToken_,
                                                    std::int64_t nNowSeconds_) const;

    static constexpr std::size_t KEY_BYTES = 32;

private:
    [[nodiscard]] std::string Sign(const std::string& strSigned_) const;

    std::string _strKey;
};

} // namespace server
