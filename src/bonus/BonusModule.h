#pragma once

#include <functional>

struct ModuleContext;

/// The bonus stage folder: builds the stage into the "Container" scene, hands its end and its pause to
/// the bonus popups, is what the curtain shows for the world map's bonus entry (a cleared stage marks the
/// world map, a closed one brings the goods bar back), and shares the GAME place with the tile game: while
/// the stage shows, the back key and a loss of focus pause the stage (only while it plays), otherwise the
/// tile game.
class BonusModule {
public:
    static constexpr const char* NAME = "bonus";

    static void Install(ModuleContext& context_);
    /// Opens level `nLevel_`'s picture in the model (made anew when it has no progress) and starts a bonus
    /// stage in its colours over whatever shows (the development entry).
    static void OpenBonus(int nLevel_);
};
