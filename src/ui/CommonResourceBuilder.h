#pragma once

#include "engine/graphics/Sprite.h"

#include <filesystem>
#include <vector>

class CommonResource;

/// Makes the "Container" scene's shared resources: the plain rectangle, the finished picture of every
/// level, the heart-spending animation's template and the button skins with their tap sounds.
class CommonResourceBuilder {
public:
    /// Makes the common-resource object and fills it (inside the scene's build scope).
    static CommonResource* Build();
    /// The finished picture of every level found in the package's picture folder, in level order.
    [[nodiscard]] static std::vector<eng::SpritePtr> LoadPixelResources(const std::filesystem::path& folder);

private:
    static void Fill(CommonResource* resource);
};
