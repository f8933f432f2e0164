#pragma once

#include "engine/audio/AudioClip.h"
#include "ui/art/SkinArt.h"

#include <utility>
#include <vector>

struct Table_skinRow;

/// One button skin as the game uses it: its drawings (the pictures and colours of the tile game's four
/// column buttons, the tap particles' colour, the skin screen's cell picture), its tap sounds and its row
/// in the skin table (price and name). Making one reads nothing: the pictures and the sounds are read from
/// the application package the first time they are asked for.
struct ButtonSkinInfo {
    explicit ButtonSkinInfo(art::SkinArt skinArt_) : skinArt(std::move(skinArt_)) {}

    /// The drawings; `skinArt.id` is the skin number.
    art::SkinArt skinArt;

    /// The tap sounds, read from the package on the first call (a sound that cannot be read is logged and
    /// left out): a correct tap plays one at random, or the first when there are fewer than two.
    [[nodiscard]] const std::vector<eng::AudioClipPtr>& audioClip() const;
    /// Whether the tap sounds have been read.
    [[nodiscard]] bool IsAudioClipLoaded() const { return _bAudioClipLoaded; }

    /// The skin's price and name, looked up on each call: the tables load after the common resources are
    /// made, and again after a reconnect. Null (logged) while they are not loaded or lack this skin.
    [[nodiscard]] const Table_skinRow* row() const;

private:
    mutable std::vector<eng::AudioClipPtr> _listAudioClip;
    mutable bool _bAudioClipLoaded = false;
};
