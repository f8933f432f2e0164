#pragma once

namespace eng {
class Transform;
}

/// The "Container" scene: the container with its letterbox and interface camera, the start screen, the
/// framework object, the dispatcher, the shared resources, the resource manager and the routing; then
/// every registered folder installs its templates, screens and handlers.
class ContainerScene {
public:
    static constexpr const char* NAME = "Container";
    /// Registers the scene's builder with the engine.
    static void Register();
    /// Builds the scene (inside the engine's build scope).
    static void Build();

private:
    static void BuildLetterBox(eng::Transform* parent);
    /// Keeps a screen's background over the whole screen at any shape.
    static void FillScreen(eng::Transform* background);
};
