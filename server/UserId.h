#pragma once

#include <string>

namespace server {

/// A player's id: 32 lower-case hex digits (128 random bits), the name of their node under "users".
class UserId {
public:
    [[nodiscard]] static std::string Make();
    [[nodiscard]] static bool IsWellFormed(const std::string& strId_);

    static constexpr std::size_t LENGTH = 32;
};

} // namespace server
