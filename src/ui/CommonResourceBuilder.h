#pragma once

#include "engine/graphics/Sprite.h"

#include <filesystem>

class CommonResource;

/// Makes the "Container" scene's shared resources: the plain rectangle, the finished picture of every
/// level, the heart-spending animation's template and the button skins. It reads no art and no sound
/// itself: it points the art kit at the package's baked sprites, and pictures, skins' art and tap sounds are
/// each read on first use.
class CommonResourceBuilder {
public:
    /// Makes the common-resource object and fills it (inside the scene's build scope).
    static CommonResource* Build();
    /// Gives the resource the finished pictures of a folder, "1.png", "2.png" … up to the first level
    /// missing; each is read only when first asked for.
    static void SetUpPixelResources(CommonResource* resource_, const std::filesystem::path& folder_);
    /// A finished picture from its PNG file, one texel per cell; null when the file is unreadable (logged).
    [[nodiscard]] static eng::SpritePtr LoadPixelResource(const std::filesystem::path& file_);

private:
    static void Fill(CommonResource* resource);
};
