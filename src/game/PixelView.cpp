/*
 * Builds a pixel as one image with the Pixel component on the same object, and gives that
 * component its image.
 */
#include "game/PixelView.h"

#include "engine/ui/Image.h"
#include "game/Pixel.h"
#include "game/PixelManager.h"
#include "ui/UiFactory.h"

ObjectTemplate PixelView::Template() {
    return ObjectTemplate::Of<Pixel>("Pixel", [](eng::Transform* parent_) {
        constexpr float side = PixelManager::PIXEL_UNIT;
        eng::Image* image =
            UiFactory::Picture("Pixel", parent_, art::UiSprites::PlainRect(), {0, 0}, {side, side});
        // Keeps pixels from catching taps meant for what lies beneath them.
        image->raycastTarget = false;
        auto* pixel = image->gameObject()->AddComponent<Pixel>();
        pixel->image = image;
        return pixel;
    });
}
