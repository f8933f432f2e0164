#pragma once

#include "engine/graphics/Texture2D.h"
#include "ui/art/Painter.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

/// Where the kit's sprites come from. The build paints each sprite once into the application package, one
/// PNG per sprite named after it (`art/NAME.png`, see tools/art/ArtBaker); the game reads each the first
/// time it is asked for, so a screen costs only the art it shows. The drawing code stays the only place a
/// sprite's pivot, nine-slice and scale are written. With no folder in use (the tools that paint, tests
/// of the drawing code) every sprite is painted. Main thread only.
class BakedArt {
public:
    /// The application package's folder of baked sprites.
    static constexpr std::string_view FOLDER = "art";

    /// Reads baked sprites from the folder from now on; an empty path paints them. Another folder than the
    /// one in use starts its own log and list of what was read; the sprites made so far stay.
    static void UseFolder(std::filesystem::path folder);
    /// The folder in use; empty while painting.
    [[nodiscard]] static const std::filesystem::path& Folder();
    /// The file a sprite of that name is baked into, inside the folder.
    [[nodiscard]] static std::filesystem::path FileName(std::string_view name);

    /// The texture of the sprite of that name, bilinear: the baked one when the folder holds it at that size,
    /// else `draw` painted on a clear texture with its units scaled by `scale` cells. A folder that lacks a
    /// sprite, or holds it at another size, is a broken package: the first such sprite of a run is logged,
    /// and each one is painted, which costs what baking saves.
    [[nodiscard]] static eng::TexturePtr Texture(std::string_view name, int width, int height, float scale,
                                                 const std::function<void(Painter&)>& draw);
    /// The names of the sprites read from the folder in use, in the order they were first asked for.
    [[nodiscard]] static const std::vector<std::string>& Read();
};

} // namespace art
