#pragma once

#include "game/ColorRecord.h"

#include <vector>

/// One group of a level not yet completed, as the level's progress record keeps it.
struct PixelGroupSaveData {
    static constexpr const char* RECORD_TYPE = "PixelGroupSaveData";

    /// Pixel numbers of the group, in the group's order.
    std::vector<int> pixelIndexList;
    /// Group number within the level (0, 1, 2, … in order of making).
    int index = 0;
    /// Local position of the group's thumbnail button.
    float thumbX = 0.0f;
    float thumbY = 0.0f;
    /// Always written empty; kept so the record keeps its fields.
    std::vector<ColorRecord> thumbColorList;

    template <typename Self, typename Fields> static void RecordFields(Self& self_, Fields& fields_) {
        fields_("pixelIndexList", self_.pixelIndexList);
        fields_("index", self_.index);
        fields_("thumbX", self_.thumbX);
        fields_("thumbY", self_.thumbY);
        fields_("thumbColorList", self_.thumbColorList);
    }
};
