#pragma once

#include "engine/audio/AudioClip.h"
#include "ui/art/SkinArt.h"

#include <vector>

struct Table_skinRow;

/// One button skin as the game uses it: its drawings (the pictures and colours of the tile game's four
/// column buttons, the tap particles' colour, the skin screen's cell picture), its tap sounds loaded, and
/// its row in the skin table (price and name).
struct ButtonSkinInfo {
    /// The drawings; `skinArt.id` is the skin number.
    art::SkinArt skinArt;
    /// The tap sounds: a correct tap plays one at random, or the first when there are fewer than two.
    std::vector<eng::AudioClipPtr> audioClip;

    /// The skin's price and name, looked up on each call: the tables load after the common resources are
    /// made, and again after a reconnect. Null (logged) while they are not loaded or lack this skin.
    [[nodiscard]] const Table_skinRow* row() const;
};
