#pragma once

#include "tools/sfx/SoundRecipe.h"

#include <vector>

namespace sfx {

/// Every sound the game ships, as recipes: the twelve effects and the tap notes of the button skins.
class SoundBank {
public:
    /// Tap notes per skin (one pentatonic set).
    static constexpr int kTapsPerSkin = 5;

    /// The twelve effects, in the order of the game's effect list (button first, stage_clear last).
    [[nodiscard]] static std::vector<SoundRecipe> Effects();
    /// The tap notes "skin{N}_tap{K}", skin by skin, each skin's notes rising.
    [[nodiscard]] static std::vector<SoundRecipe> Taps();
    /// Effects, then taps.
    [[nodiscard]] static std::vector<SoundRecipe> All();
};

} // namespace sfx
