#pragma once

#include <cstdint>

namespace eng {

class Component;

/// What the render system does with a component, by the component's type. The answer depends on the
/// type alone, so it is worked out once per type (with a dynamic_cast) and then read by the type's
/// identity: the frame's walk costs no cast per component, and nothing has to be kept up to date when
/// components come and go. Main thread only.
class DrawRoles {
public:
    enum class Role : std::uint8_t {
        None,        // nothing the renderer reads
        Image,       // an interface image
        Text,        // an interface label
        Graphic,     // another interface element: nothing to draw
        Canvas,      // starts a piece of interface
        CanvasGroup, // fades a subtree of it
        Sprite,      // a world sprite renderer
        Particles,   // a particle system (world or interface)
        Trail,       // a trail renderer (world or interface)
        Camera,      // draws the world
    };

    /// The role of the component's type.
    [[nodiscard]] static Role Of(const Component& component);

private:
    [[nodiscard]] static Role Classify(const Component& component);
};

} // namespace eng
