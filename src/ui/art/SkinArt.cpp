/*
 * Builds the pictures of one button skin from its column colours and optional icons.
 * DrawColumnButton lays the icon found by ColumnIcon over a coloured button, and Thumb calls it
 * four times to compose a preview. Finished previews stay in a map that all SkinArt objects share.
 */
#include "ui/art/SkinArt.h"

#include "engine/core/Log.h"
#include "ui/art/BakedArt.h"
#include "ui/art/Painter.h"
#include "ui/art/UiSprites.h"

#include <map>

namespace art {

namespace {

constexpr int THUMB_SIZE = 144;

bool KnownColumn(int column) {
    return column >= 0 && column < 4;
}

} // namespace

eng::SpritePtr SkinArt::ColumnIcon(int column) const {
    if (!KnownColumn(column)) {
        eng::Log::Error("art.SkinArt",
                        "skin " + std::to_string(id) + " has no column " + std::to_string(column));
        return nullptr;
    }
    return columnPictures ? SkinIcons::Get((*columnPictures)[static_cast<size_t>(column)]) : nullptr;
}

eng::SpritePtr SkinArt::Thumb() const {
    // Keyed by id alone, so a second skin with the same id gets the first one's picture even if
    // its colours differ.
    static std::map<int, eng::SpritePtr> thumbs;
    eng::SpritePtr& thumb = thumbs[id];
    if (!thumb) {
        constexpr float GAP = 4.0f;
        // Three gaps and two cells fill the side: (144 - 12) / 2 = 66, so cells start at 4 and 74.
        constexpr float CELL = (THUMB_SIZE - 3 * GAP) * 0.5f;
        const std::string name = "skin_thumb_" + std::to_string(id);
        thumb = eng::Sprite::Create(BakedArt::Texture(name, THUMB_SIZE, THUMB_SIZE, 1.0f, [this](Painter& p) {
            for (int i = 0; i < 4; ++i) {
                const float x = GAP + static_cast<float>(i % 2) * (CELL + GAP);
                // y grows upwards: columns 0 and 1 get y = 74, the top row, and 2 and 3 get y = 4.
                const float y = GAP + static_cast<float>(1 - i / 2) * (CELL + GAP);
                DrawColumnButton(p, i, {x, y, CELL, CELL});
            }
        }));
        thumb->name = name;
    }
    return thumb;
}

// The picture sits a little above the button's middle, on its raised face.
void SkinArt::DrawColumnButton(Painter& painter, int column, eng::Rect rect) const {
    // Must precede the indexing of columnColors; a bad column draws nothing and logs nothing here.
    if (!KnownColumn(column)) {
        return;
    }
    painter.DrawSprite(*UiSprites::ColumnButton(columnColors[static_cast<size_t>(column)]), rect);
    if (const eng::SpritePtr icon = ColumnIcon(column)) {
        const float side = rect.width * 0.72f;
        const float lift = rect.height * 0.035f;
        painter.DrawSprite(*icon, {rect.x + (rect.width - side) * 0.5f,
                                   rect.y + (rect.height - side) * 0.5f + lift, side, side});
    }
}

} // namespace art
