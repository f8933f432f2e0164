/*
 * Turns label text into white textures and keeps one run per label handle, so a run is drawn again
 * only when something it depends on changed. `Get` compares the stored key with the label and on a
 * difference calls `Render`, which chooses a size, breaks the text into lines and draws them one
 * by one. Best fit measures trial sizes with the same layout code that the drawing uses, so a size
 * that passed the test also fits when drawn. `Get` removes nothing, so `ReleaseUnused` has to be
 * called to drop the entries of destroyed labels.
 */
#include "engine/text/TextRunCache.h"

#include "engine/core/Transform.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {

namespace {

// Index in the upper half, generation in the lower: index 2 with generation 3 gives
// 0x0000000200000003. A reused index under a new generation therefore gets an entry of its own.
std::uint64_t KeyOf(ObjectHandle handle) {
    return (static_cast<std::uint64_t>(handle.index) << 32) | handle.generation;
}

// The lines are views into the text given to `LayOut`, so a layout must not outlive that text.
// `widths[i]` belongs to `lines[i]`.
struct Layout {
    std::vector<std::string_view> lines;
    std::vector<int> widths;
    int width = 0;
    int height = 0;
    /// No word had to be cut to fit the width.
    bool whole = true;
};

Layout LayOut(Font& font, std::string_view text, int pixelSize, int wrapWidth, float lineSpacing) {
    Layout layout;
    const auto measure = [&font, pixelSize](std::string_view run) {
        return font.MeasureWidth(run, pixelSize);
    };
    layout.whole = TextLayout::Wrap(text, wrapWidth, measure, layout.lines);
    for (std::string_view line : layout.lines) {
        layout.widths.push_back(measure(line));
        layout.width = std::max(layout.width, layout.widths.back());
    }
    // Line spacing stretches only the steps between lines, and the last line adds its full height:
    // three lines with a skip of 20 and a line height of 24 give 2 * 20 + 24 = 64.
    const float skip = static_cast<float>(font.LineSkip(pixelSize)) * lineSpacing;
    const int lines = static_cast<int>(layout.lines.size());
    layout.height =
        static_cast<int>(std::lround(skip * static_cast<float>(lines - 1))) + font.LineHeight(pixelSize);
    return layout;
}

// A box side of zero or less sets no limit in that direction.
bool Fits(const Layout& layout, Vector2 box, bool wholeWords) {
    return (!wholeWords || layout.whole) && (box.x <= 0.0f || static_cast<float>(layout.width) <= box.x) &&
           (box.y <= 0.0f || static_cast<float>(layout.height) <= box.y);
}

// The largest size from half to full whose lines fit the box (with every word whole when asked); none
// when no size does.
std::optional<int> LargestFit(Font& font, std::string_view text, int pixelSize, int wrapWidth,
                              float lineSpacing, Vector2 box, bool wholeWords) {
    // Binary search, which relies on smaller sizes fitting whenever a larger one does. Half is
    // rounded up, so 25 searches 13 to 25. From 20 it tries 15 first, then 18 if that fits or 12
    // if not.
    int low = std::max(1, (pixelSize + 1) / 2);
    int high = pixelSize;
    std::optional<int> best;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (Fits(LayOut(font, text, middle, wrapWidth, lineSpacing), box, wholeWords)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

} // namespace

// Needs the anchors numbered row by row from the top left, three to a row: index 5 is column 2 of
// row 1, which gives x 1 and y 0.5.
Vector2 TextRunCache::AnchorPoint(TextAnchor alignment) {
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

// Compares field by field because building a `Key` would copy the text on each call. The string
// comes last, so it is compared only when everything else is equal.
bool TextRunCache::Matches(const Key& key, const Text& label, float pixelsPerUnit) {
    return key.font == label.font().get() && key.fontSize == label.fontSize &&
           key.rectSize == label.transform()->sizeDelta() && key.lineSpacing == label.lineSpacing &&
           key.alignment == label.alignment && key.bestFit == label.bestFit &&
           key.pixelsPerUnit == pixelsPerUnit && key.text == label.text();
}

const TextRun* TextRunCache::Get(const Text& label, float pixelsPerUnit) {
    if (label.text().empty() || !label.font() || pixelsPerUnit <= 0.0f) {
        return nullptr;
    }
    // A new label gets a default entry whose scale of 0 cannot match the positive scale checked
    // above, so it is rendered at once. The pointer returned leads into this map: it survives the
    // adding of other labels but not the erasing of its entry.
    Entry& entry = _entries[KeyOf(label.Handle())];
    if (entry.label != label.Handle() || !Matches(entry.key, label, pixelsPerUnit)) {
        entry.label = label.Handle();
        entry.key = {label.text(),      label.font().get(), label.fontSize, label.transform()->sizeDelta(),
                     label.lineSpacing, label.alignment,    label.bestFit,  pixelsPerUnit};
        // The key holds only a raw font pointer. Owning the font here also keeps its address from
        // passing to another font, which would then match the old key.
        entry.font = label.font();
        const int pixelSize = std::max(1, static_cast<int>(std::lround(label.fontSize * pixelsPerUnit)));
        entry.run =
            Render(*entry.font, label.text(), pixelSize, label.transform()->sizeDelta() * pixelsPerUnit,
                   label.lineSpacing, label.alignment, label.bestFit, pixelsPerUnit);
        ++_renders;
    }
    // A run without a texture stays cached too, so a label that draws nothing is not laid out
    // again on each call.
    return entry.run.texture ? &entry.run : nullptr;
}

void TextRunCache::ReleaseUnused() {
    std::erase_if(_entries, [](const auto& item) { return Object::Resolve(item.second.label) == nullptr; });
}

TextRun TextRunCache::Render(Font& font, std::string_view text, int pixelSize, Vector2 boxPixels,
                             float lineSpacing, TextAnchor alignment, bool bestFit, float pixelsPerUnit) {
    // Rounded down so that a line cannot pass the box by a fraction of a pixel: 99.8 wraps at 99.
    const int wrapWidth = static_cast<int>(std::floor(boxPixels.x));
    int size = pixelSize;
    if (bestFit) {
        // Shrinking to keep words whole comes first; a word too long for any size is cut, and failing
        // even that the smallest size is drawn.
        std::optional<int> fit = LargestFit(font, text, pixelSize, wrapWidth, lineSpacing, boxPixels, true);
        if (!fit) {
            fit = LargestFit(font, text, pixelSize, wrapWidth, lineSpacing, boxPixels, false);
        }
        size = fit.value_or(std::max(1, (pixelSize + 1) / 2));
    }
    const Layout layout = LayOut(font, text, size, wrapWidth, lineSpacing);
    TextRun run;
    run.pixelSize = size;
    run.lineCount = static_cast<int>(layout.lines.size());
    // Nothing to draw, for example when no line has any width. The run keeps its size and line
    // count but has no texture, which `Get` reports as null.
    if (layout.width <= 0 || layout.height <= 0) {
        return run;
    }
    // The background is white with zero alpha, not black, so bilinear filtering at glyph edges
    // blends only the alpha and leaves no dark rim.
    auto texture = std::make_shared<Texture2D>(layout.width, layout.height, Color32{255, 255, 255, 0});
    texture->filterMode = FilterMode::Bilinear;
    const float across = AnchorPoint(alignment).x;
    const float skip = static_cast<float>(font.LineSkip(size)) * lineSpacing;
    // The line's spare width is shared out by the anchor: 60 pixels in a texture of 100, centred,
    // start at 20. Each top is rounded from the line's number, not summed, so errors do not add up
    // and the last line ends at the height `LayOut` computed.
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const int left =
            static_cast<int>(std::lround(static_cast<float>(layout.width - layout.widths[i]) * across));
        const int top = static_cast<int>(std::lround(skip * static_cast<float>(i)));
        font.DrawRun(layout.lines[i], size, *texture, left, top);
    }
    texture->Apply();
    run.texture = std::move(texture);
    // Back from pixels to design units, so `pixelsPerUnit` must not be zero; `Get` has ruled that
    // out, direct callers must do so themselves.
    run.size = Vector2{static_cast<float>(layout.width), static_cast<float>(layout.height)} / pixelsPerUnit;
    return run;
}

} // namespace eng
