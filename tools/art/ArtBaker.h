#pragma once

#include "engine/graphics/Sprite.h"

#include <filesystem>
#include <string>
#include <vector>

namespace art {

/// The build step that paints the art kit once, so the game reads its sprites instead of painting them
/// at start-up: one PNG per sprite, named as `BakedArt` reads them.
class ArtBaker {
public:
    /// Every sprite the kit keeps for a run, each once: the interface sprites, the icons, the skin
    /// pictures, the column buttons in every skin's colours and the skins' cell pictures. The plain
    /// rectangle is left out: it is four white cells made in no time, never read.
    [[nodiscard]] static std::vector<eng::SpritePtr> KitSprites();
    /// Paints the kit into the folder (made when missing) and removes the PNGs there that no sprite
    /// names any more. Refused while the kit reads a baked folder: it must paint. False with the reason.
    [[nodiscard]] static bool Bake(const std::filesystem::path& folder, std::string& error);
};

} // namespace art
