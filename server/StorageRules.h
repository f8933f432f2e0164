#pragma once

#include <cstdint>
#include <string>

namespace server {

/// What both storage engines do alike before a value reaches the database.
class StorageRules {
public:
    /// E-mail addresses are one account whatever their letter case.
    [[nodiscard]] static std::string NormalEmail(const std::string& strEmail_);

    /// Codes that expired longer ago than this are deleted when a new one is stored.
    static constexpr std::int64_t CODE_KEPT_AFTER_EXPIRY_MS = 3600 * 1000;
};

} // namespace server
