#pragma once

#include "engine/core/Vector2.h"

namespace app {

/// The engine's demonstration scene, shown until the game's scenes exist: images (plain, sprite,
/// nine-sliced, rotated), filled images at several amounts, a world sprite under a camera, a button that
/// counts its clicks (through the event system), routine-driven motion with a trail, particles, a faded
/// canvas group, an overlay canvas, and a line of text in each of the nine languages in the installed
/// font that covers it, the system language's line marked.
class DemoScene {
public:
    /// Name the scene is registered under.
    static constexpr const char* kName = "Demo";
    /// Centre of the button in design coordinates (tests click it there).
    static constexpr eng::Vector2 kButtonCentre{-180.0f, 110.0f};

    /// Builds the scene into the current engine.
    static void Build();
};

} // namespace app
