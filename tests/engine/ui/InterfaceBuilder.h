// Small builders for interface scenes in tests: canvases, images and buttons placed in design units.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace uitest {

inline eng::Canvas* MakeCanvas(const char* name, int sortingOrder = 0, eng::Transform* parent = nullptr) {
    eng::SceneObject* object = eng::SceneObject::Create(name, parent);
    object->transform()->SetRect({eng::Screen::kDesignWidth, eng::Screen::kDesignHeight});
    auto* canvas = object->AddComponent<eng::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

inline eng::Image* MakeImage(const char* name, eng::Component* parent, eng::Vector2 centre,
                             eng::Vector2 size) {
    eng::SceneObject* object = eng::SceneObject::Create(name, parent->transform());
    object->transform()->SetRect(size);
    object->transform()->SetLocalPosition({centre.x, centre.y, 0.0f});
    return object->AddComponent<eng::Image>();
}

/// A button with its image; every click adds one to `clicks`.
inline eng::Button* MakeButton(const char* name, eng::Component* parent, eng::Vector2 centre,
                               eng::Vector2 size, int& clicks) {
    eng::Image* image = MakeImage(name, parent, centre, size);
    auto* button = image->gameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    button->AddListener([&clicks] { ++clicks; });
    return button;
}

/// Screen pixel of a point in design units.
inline eng::Vector2 ScreenAt(eng::Vector2 canvasPoint) {
    return eng::Screen::CanvasToScreen(canvasPoint);
}

/// A screen whose aspect differs from the design's, so that conversions are not the identity.
inline void UseLetterboxedScreen() {
    eng::Screen::SetSize(1080, 2340);
}

} // namespace uitest
