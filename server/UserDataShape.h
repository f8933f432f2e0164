#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace server {

/// The one shape a player's saved record may have, exactly as the game writes it:
/// {"lv":int,"sec":int,"cbs":int,"coin":int,"skin":{"skinList":[int,…],"currentSkin":int}}, every number a
/// 32-bit integer, no other members. Anything else would be applied by a game that cannot read it.
class UserDataShape {
public:
    /// Empty when the value has the shape; otherwise what is wrong, for the error answer.
    [[nodiscard]] static std::string Check(const nlohmann::json& value_);

    static constexpr std::size_t MAX_SKINS = 1024;
};

} // namespace server
