#pragma once

#include <algorithm>
#include <vector>

/// The player's button skins: the skins owned, in the order they were obtained, and the one in use. A
/// local record (file "MyButtonSkin").
struct MyButtonSkin {
    static constexpr const char* RECORD_TYPE = "MyButtonSkin";

    std::vector<int> skinList;
    int currentSkin = 0;

    [[nodiscard]] bool Owns(int nSkin_) const {
        return std::find(skinList.begin(), skinList.end(), nSkin_) != skinList.end();
    }

    template <typename Self, typename Fields> static void RecordFields(Self& self_, Fields& fields_) {
        fields_("skinList", self_.skinList);
        fields_("currentSkin", self_.currentSkin);
    }
};
