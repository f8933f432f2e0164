#pragma once

#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace eng {

class Font;
/// A loaded font face, shared by the labels that use it (made by the text backend).
using FontPtr = std::shared_ptr<Font>;

/// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A text label (UTF-8) drawn in its object's rectangle with a font, a pixel size and a colour.
/// Lines wrap at the rectangle's width; "\n" breaks lines.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    [[nodiscard]] const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    [[nodiscard]] const FontPtr& font() const { return _font; }
    void SetFont(FontPtr font) { _font = std::move(font); }

    /// Size in design pixels.
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Multiplier of the font's line height.
    float lineSpacing = 1.0f;
    /// Shrinks the size (down to half) until the text fits its rectangle.
    bool bestFit = false;

private:
    std::string _text;
    FontPtr _font;
};

} // namespace eng
