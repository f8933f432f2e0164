/*
 * Maps between screen pixels and world units around the camera's position, and picks the main
 * camera. Both conversions share UnitsPerPixel, so they use the same zoom.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"

namespace eng {

float Camera::UnitsPerPixel() const {
    // Twice the half height spans the screen: size 640 on 1280 pixels gives 1 unit per pixel.
    return 2.0f * orthographicSize / static_cast<float>(Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 centre = transform()->position();
    const float units = UnitsPerPixel();
    // The middle of the screen lands on the camera's own position.
    return {centre.x + (screen.x - Screen::width() * 0.5f) * units,
            centre.y + (screen.y - Screen::height() * 0.5f) * units, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 centre = transform()->position();
    const float units = UnitsPerPixel();
    return {(world.x - centre.x) / units + Screen::width() * 0.5f,
            (world.y - centre.y) / units + Screen::height() * 0.5f, world.z - centre.z};
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        // The strict comparison keeps the first camera found when depths are equal.
        if (camera->enabled() && (!best || camera->depth < best->depth)) {
            best = camera;
        }
    }
    return best;
}

} // namespace eng
