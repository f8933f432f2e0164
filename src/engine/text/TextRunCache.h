#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

/// A label's text drawn once into a texture: white glyphs whose coverage is the alpha, so the label's
/// colour tints it when it is drawn. Lines are aligned inside the texture; the texture is as wide as the
/// widest line and as tall as the lines.
struct TextRun {
    TexturePtr texture;
    /// Size of the texture in design units.
    Vector2 size;
    /// Pixel size the glyphs were drawn at (smaller than asked when best fit shrank them).
    int pixelSize = 0;
    int lineCount = 0;
};

/// The runs of the labels on screen. A label is laid out and drawn again only when its text, font,
/// size, rectangle, line spacing, alignment, best fit or the screen's scale changed; colour changes
/// cost nothing.
class TextRunCache {
public:
    /// The label's run at `pixelsPerUnit` screen pixels per design unit; null when it shows nothing.
    [[nodiscard]] const TextRun* Get(const Text& label, float pixelsPerUnit);
    /// Forgets the runs of labels that no longer exist.
    void ReleaseUnused();
    /// Runs laid out and drawn so far.
    [[nodiscard]] std::uint64_t RenderCount() const { return _renders; }

    /// Lays out and draws text into a run (what `Get` does on a change). Wraps at `boxPixels.x` when
    /// positive; with `bestFit` shrinks down to half the size until the lines fit `boxPixels`, keeping
    /// every word whole when some size allows it.
    [[nodiscard]] static TextRun Render(Font& font, std::string_view text, int pixelSize, Vector2 boxPixels,
                                        float lineSpacing, TextAnchor alignment, bool bestFit,
                                        float pixelsPerUnit);

    /// Where an anchor sits in a box: x 0 left … 1 right, y 0 bottom … 1 top.
    [[nodiscard]] static Vector2 AnchorPoint(TextAnchor alignment);

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        Vector2 rectSize;
        float lineSpacing = 1.0f;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool bestFit = false;
        float pixelsPerUnit = 0.0f;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        ObjectHandle label;
        Key key;
        FontPtr font; // keeps the font of the run alive
        TextRun run;
    };

    [[nodiscard]] static bool Matches(const Key& key, const Text& label, float pixelsPerUnit);

    std::unordered_map<std::uint64_t, Entry> _entries; // by the label's handle
    std::uint64_t _renders = 0;
};

} // namespace eng
