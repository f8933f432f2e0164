#pragma once

#include <array>

/// The sound effects. The value is the effect's place in the effect clip list and its file is
/// "Sounds/<name>.wav" of the package, so the names are the file names.
enum class E_SFX : int {
    NONE = -1,
    button = 0,            // any button tap
    game_clear = 1,        // the clear popup opens
    game_continue = 2,     // the fail popup offers a continue
    game_fail = 3,         // the fail popup opens
    incorrect = 4,         // a wrong tap in the tile game
    lack = 5,              // the lack popup is filled
    next_section = 6,      // the world map moves to the next section
    pixel_earn = 7,        // a pixel settles back into the picture
    shower_game_clear = 8, // the bonus-stage clear popup is filled
    shower_o = 9,          // a coin tile is caught in the bonus stage
    shower_x = 10,         // a bomb tile is caught in the bonus stage
    stage_clear = 11       // a picture is completed
};

inline constexpr int SFX_COUNT = 12;

/// The clip file of each effect, in value order.
inline constexpr std::array<const char*, SFX_COUNT> SFX_FILE_NAMES = {
    "button",       "game_clear", "game_continue",     "game_fail", "incorrect", "lack",
    "next_section", "pixel_earn", "shower_game_clear", "shower_o",  "shower_x",  "stage_clear"};
