#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Sprite.h"
#include "ui/LocalizationText.h"
#include "ui/art/UiSprites.h"

#include <functional>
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
    /// A label showing a string-table text in the current language and that language's font, refreshed
    /// when the language changes.
    static LocalizationText* Label(const std::string& name, eng::Transform* parent, int stringTableID,
                                   int fontSize, eng::Color color, eng::Vector2 position, eng::Vector2 size);
    /// A label showing text set by code, in the current language's font (refreshed when it changes).
    static LocalizationText* Label(const std::string& name, eng::Transform* parent, const std::string& text,
                                   int fontSize, eng::Color color, eng::Vector2 position, eng::Vector2 size);
    /// A label for numbers and signs ("+1", "137", "000"): the same bold face in every language.
    static LocalizationText* NumberLabel(const std::string& name, eng::Transform* parent,
                                         const std::string& text, int fontSize, eng::Color color,
                                         eng::Vector2 position, eng::Vector2 size);
    /// A kit button with a shadow and a centred caption of a string-table text (0 = none), shrunk to fit.
    static eng::Button* TextButton(const std::string& name, eng::Transform* parent, art::E_Button kind,
                                   int captionID, eng::Vector2 position, eng::Vector2 size);
    /// A kit button with a caption set by code (empty = none), shrunk to fit.
    static eng::Button* TextButton(const std::string& name, eng::Transform* parent, art::E_Button kind,
                                   const std::string& caption, eng::Vector2 position, eng::Vector2 size);
    /// Makes an object a kit button pressed through its face (for buttons of another shape than the
    /// text button's): it plays the button sound before its own listeners.
    static eng::Button* MakeButton(eng::SceneObject* root, eng::Image* face);
    /// The button sound of every kit button, read at each click (the sound manager sets
    /// it when it starts, since the kit cannot see it; empty plays nothing).
    static void SetButtonSound(std::function<void()> onButtonSound_);
};
