/*
 * Describes how a falling pixel is built, as a template whose lambda makes the object tree. The
 * square and the bomb are siblings under one root, so ShowerGamePixel switches between them by
 * activating one node and deactivating the other, while the trigger box on the root serves both.
 */
#include "bonus/ShowerGamePixelView.h"

#include "bonus/ShowerArt.h"
#include "bonus/ShowerGamePixel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"

namespace {

// Added to the outline's side and taken from the face's: a face of 35 on an outline of 45 leaves a
// rim of 5 all round.
constexpr float PIXEL_OUTLINE = 5.0f;
constexpr float PIXEL_BOMB_SIZE = 62.0f;

eng::Image* Flat(const std::string& strName_, eng::Transform* parent_, eng::Vector2 position_, float nSize_,
                 eng::Color color_) {
    eng::Image* image =
        UiFactory::Picture(strName_, parent_, art::UiSprites::Tile(), position_, {nSize_, nSize_}, color_);
    image->raycastTarget = false;
    return image;
}

} // namespace

ObjectTemplate ShowerGamePixelView::Template() {
    return ObjectTemplate::Of<ShowerGamePixel>("ShowerGamePixel", [](eng::Transform* parent_) {
        eng::SceneObject* root = UiFactory::Node("ShowerGamePixel", parent_, {0, 0}, {SIZE, SIZE});
        auto* pixel = root->AddComponent<ShowerGamePixel>();
        eng::SceneObject* square = UiFactory::Node("Pixel", root->transform(), {0, 0}, {SIZE, SIZE});
        Flat("Shadow", square->transform(), {0, -4}, SIZE + PIXEL_OUTLINE, art::Theme::SHADOW);
        Flat("Outline", square->transform(), {0, 0}, SIZE + PIXEL_OUTLINE, art::Theme::INK);
        pixel->imagePixel =
            Flat("Face", square->transform(), {0, 0}, SIZE - PIXEL_OUTLINE, eng::Color::White());
        pixel->goPixel = square;
        eng::Image* bomb = UiFactory::Picture("Bomb", root->transform(), ShowerArt::Bomb(), {0, 6},
                                              {PIXEL_BOMB_SIZE, PIXEL_BOMB_SIZE});
        bomb->raycastTarget = false;
        pixel->goBomb = bomb->gameObject();
        auto* box = root->AddComponent<eng::BoxCollider2D>();
        // The bomb's picture is 62 wide but the box stays 40, so the picture can overlap the
        // catcher by up to 11 units at a side without a catch.
        box->size = {SIZE, SIZE};
        box->isTrigger = true;
        pixel->collider = box;
        return pixel;
    });
}
