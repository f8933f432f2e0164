#pragma once

struct ModuleContext;

/// The picture and tile game folder: builds the picture model, the tile game and the effects into the
/// "Container" scene, and makes the back key and a loss of focus pause a game.
class GameModule {
public:
    static constexpr const char* NAME = "game";
    /// Sorting orders: the picture under the screens, the effects over the tile game.
    static constexpr int PICTURE_SORTING_ORDER = 50;
    static constexpr int EFFECT_SORTING_ORDER = 150;

    static void Install(ModuleContext& context_);
    /// Opens level `nLevel_`'s picture (made anew when it has no progress) and shows the tile game for
    /// group `nGroup_` ready to play; false (logged) when the level has no such group.
    static bool OpenGame(int nLevel_, int nGroup_);
};
