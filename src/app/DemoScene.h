#pragma once

#include "engine/core/Vector2.h"

#include <string>
#include <string_view>

namespace app {

/// The engine's demonstration scene, shown until the game's scenes exist: images (plain, sprite,
/// nine-sliced, rotated), filled images at several amounts, a world sprite under a camera, a button that
/// counts its clicks, routine-driven motion, a faded canvas group, an overlay canvas, and a line of
/// text in each of the nine languages in the installed font that covers it.
class DemoScene {
public:
    /// Name the scene is registered under.
    static constexpr const char* kName = "Demo";
    /// Centre of the button in design coordinates (tests click it there).
    static constexpr eng::Vector2 kButtonCentre{-180.0f, 110.0f};
    /// Path of the button's label.
    static constexpr const char* kButtonLabelPath = "Interface/Button/Label";

    /// Builds the scene into the current engine. The row of `highlightLanguage` ("ko", "zh-Hant"…) is
    /// marked.
    static void Build(std::string_view highlightLanguage);
};

} // namespace app
