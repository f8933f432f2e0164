#pragma once

/// The screen that owns the player's attention; screens set it when they take over.
enum class E_Place {
    NONE = 0,
    PIXEL_WORLDMAP = 1,
    SHOP = 2,
    SKIN = 3,
    SETTING = 4,
    PIXEL_LOBBY = 5,
    GAME_LOADING = 6,
    GAME = 7
};
