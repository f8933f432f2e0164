#pragma once

#include "data/MyButtonSkin.h"

#include <optional>
#include <string>

class UserInfo;

/// The player's progress as the cloud save stores it: the JSON object
/// {"lv":…,"sec":…,"cbs":…,"coin":…,"skin":{"skinList":[…],"currentSkin":…}}, members in that order.
struct UserData {
    /// The level the player is on (cleared level + 1).
    int lv = 0;
    /// The reached world-map section.
    int sec = 0;
    /// The bonus-stage progress.
    int cbs = 0;
    int coin = 0;
    MyButtonSkin skin;

    UserData() = default;
    UserData(int nLevel_, int nSection_, int nClearedBonusStage_, int nCoin_, MyButtonSkin skin_)
        : lv(nLevel_), sec(nSection_), cbs(nClearedBonusStage_), coin(nCoin_), skin(std::move(skin_)) {}

    /// The record of the player's progress now.
    [[nodiscard]] static UserData FromUserInfo(UserInfo& userInfo_);

    /// The compact JSON text.
    [[nodiscard]] std::string ToJson() const;
    /// The record a JSON text holds; a member it lacks keeps its default. Nothing (logged) when the text
    /// is not a JSON object or a member has the wrong kind.
    [[nodiscard]] static std::optional<UserData> FromJson(const std::string& strJson_);
};
