/*
 * Provides the recipe for a tile: a function that stacks four pictures, from shadow to face, under
 * one `InGamePixel` and returns that component.
 */
#include "game/InGamePixelView.h"

#include "engine/ui/Image.h"
#include "game/Game.h"
#include "game/InGamePixel.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"

namespace {

// Both values are split over two sides: the outline picture is 10 larger than the white one and
// shows 5 per side, and the face is 6 smaller and leaves 3 per side.
constexpr float OUTLINE = 10.0f;
constexpr float INNER_LINE = 6.0f;

} // namespace

ObjectTemplate InGamePixelView::Template() {
    return ObjectTemplate::Of<InGamePixel>("InGamePixel", [](eng::Transform* parent_) {
        constexpr float size = Game::PIXEL_SIZE - 2 * OUTLINE;
        eng::SceneObject* root = UiFactory::Node("InGamePixel", parent_, {0, 0}, {size, size});
        auto* tile = root->AddComponent<InGamePixel>();
        UiFactory::Picture("Shadow", root->transform(), art::UiSprites::Shadow(), {0, -9},
                           {size + 6, size + 6})
            ->raycastTarget = false;
        UiFactory::Picture("Outline", root->transform(), art::UiSprites::Tile(), {0, 0},
                           {size + OUTLINE, size + OUTLINE}, art::Theme::INK)
            ->raycastTarget = false;
        UiFactory::Picture("Line", root->transform(), art::UiSprites::Tile(), {0, 0}, {size, size})
            ->raycastTarget = false;
        eng::Image* face = UiFactory::Picture("Face", root->transform(), art::UiSprites::Tile(), {0, 0},
                                              {size - INNER_LINE, size - INNER_LINE});
        face->raycastTarget = false;
        // Only the face is handed to the tile, so `SetData` tints it and leaves outline and line
        // as they are.
        tile->image = face;
        return tile;
    });
}
