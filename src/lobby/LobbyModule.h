#pragma once

struct ModuleContext;

/// The lobby folder: builds the lobby (world map with the picture screen, tabs) and the goods bar into the
/// "Container" scene and makes the back key shrink an open picture. At the boot's world-map step it seats
/// the picture model in the picture screen and ties the loading curtain's swaps to the lobby.
class LobbyModule {
public:
    static constexpr const char* NAME = "lobby";
    /// Under the picture model's own canvas and the tile game.
    static constexpr int SORTING_ORDER = 20;

    static void Install(ModuleContext& context_);
    /// The boot's world-map step, once the tables and the player's progress are loaded: the picture model
    /// and the curtain tied in, the page of the reached section, the current level's picture, the arrows,
    /// and the coins on the goods bar.
    static void OnBoot();
};
