#pragma once

#include "engine/graphics/Sprite.h"

#include <filesystem>
#include <vector>

class InitScreen;
class CommonResource;
namespace eng {
class Transform;
}

/// The "Container" scene: the container with its letterbox and interface camera, the start screen, the
/// framework object, the dispatcher, the shared resources and the resource manager. Later screens are
/// built under the container's binding list.
class ContainerScene {
public:
    static constexpr const char* NAME = "Container";
    /// Registers the scene's builder with the engine.
    static void Register();
    /// Builds the scene (inside the engine's build scope).
    static void Build();

    /// The finished picture of every level found in the package's picture folder, in level order.
    [[nodiscard]] static std::vector<eng::SpritePtr> LoadPixelResources(const std::filesystem::path& folder);

private:
    static void FillCommonResource(CommonResource* resource);
    static InitScreen* BuildInitScreen(eng::Transform* parent, const std::vector<eng::SpritePtr>& pictures);
    static void BuildLetterBox(eng::Transform* parent);
};
