#pragma once

#include "engine/graphics/Sprite.h"

#include <string_view>

namespace art {

/// The interface icons, drawn by code in the kit's sticker style (fill, plum ink rim, soft shadow).
enum class E_Icon {
    Heart,
    Coin,
    Ad,
    Lock,
    Star,
    Gear,
    Shop,
    Palette,
    Cloud,
    Globe,
    SoundOn,
    SoundOff,
    Pause,
    Play,
    Close,
    ArrowLeft,
    ArrowRight,
    Share,
    SelectionFrame,
    StartBalloon,
    Fireworks,
    LevelClear,
    Plus,
    Check,
    Home,
    Retry,
    Hand,
    Picture,
    COUNT
};

/// Factory of the icon sprites. Icons are square; the selection frame is nine-sliced to fit any cell,
/// the start balloon's pivot is the tip of its tail and the hand's is its fingertip.
class Icons {
public:
    /// The icon at the kit's size (`Theme::ICON` cells, one unit per cell), read baked (`BakedArt`) on first
    /// use and shared.
    [[nodiscard]] static eng::SpritePtr Get(E_Icon icon);
    /// A fresh copy drawn at `size` cells; null (logged) for a size below 8 or an unknown icon.
    [[nodiscard]] static eng::SpritePtr Render(E_Icon icon, int size);
    /// The icon's name, for logs and tools.
    [[nodiscard]] static std::string_view Name(E_Icon icon);
};

} // namespace art
