#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace eng {

/// An orthographic camera looking down -z at the world objects of the layers in its mask. Cameras draw
/// in ascending depth; the one with the lowest depth clears the screen with its background colour.
/// The orthographic size is half the visible height in world units (640 shows the 1280-unit design).
class Camera : public Behaviour {
public:
    float orthographicSize = 640.0f;
    /// Bit n set = layer n drawn.
    unsigned cullingMask = 0xFFFFFFFFu;
    float depth = 0.0f;
    Color backgroundColor = Color::Black();
    /// Whether this camera clears what earlier cameras drew.
    bool clearsScreen = true;

    /// Screen pixels (origin lower left) to world and back, at the camera's place.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    /// World units per screen pixel.
    [[nodiscard]] float UnitsPerPixel() const;

    /// The enabled camera with the lowest depth, or null.
    [[nodiscard]] static Camera* main();
};

} // namespace eng
