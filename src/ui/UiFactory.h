#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/art/UiSprites.h"

#include <string>

namespace eng {
class Button;
class Canvas;
class Image;
class SceneObject;
class Transform;
} // namespace eng

/// Builds the pieces every screen is made of, in the kit's look: canvases, panels, pictures, labels and
/// buttons with their shadows. Positions are design units from the parent's centre.
class UiFactory {
public:
    /// A full-screen interface root drawn at the sorting order.
    static eng::Canvas* Canvas(const std::string& name, int sortingOrder, eng::Transform* parent = nullptr);
    /// An empty interface object of a size.
    static eng::SceneObject* Node(const std::string& name, eng::Transform* parent, eng::Vector2 position,
                                  eng::Vector2 size);
    /// A picture; nine-sliced when the sprite has a border.
    static eng::Image* Picture(const std::string& name, eng::Transform* parent, eng::SpritePtr sprite,
                               eng::Vector2 position, eng::Vector2 size,
                               eng::Color color = eng::Color::White());
    /// A label in the font that covers the language ("en", "ko", …), its bold face when asked and installed.
    static eng::Text* Label(const std::string& name, eng::Transform* parent, const std::string& text,
                            int fontSize, eng::Color color, eng::Vector2 position, eng::Vector2 size,
                            const std::string& language = "en", bool bold = false);
    /// A kit button with a shadow and a centred caption (empty caption = none).
    static eng::Button* TextButton(const std::string& name, eng::Transform* parent, art::E_Button kind,
                                   const std::string& caption, eng::Vector2 position, eng::Vector2 size);
};
