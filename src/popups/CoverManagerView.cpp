/*
 * Builds the cover's objects in code: a canvas that carries the manager, a dimming picture, and a
 * plate with the loading cells. The manager's references are filled in here, so it never looks its
 * parts up by name.
 */
#include "popups/CoverManagerView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "popups/CoverManager.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

ObjectTemplate CoverManagerView::Template() {
    return ObjectTemplate::Of<CoverManager>("CanvasCoverManager", [](eng::Transform* parent_) {
        eng::Canvas* canvas = UiFactory::Canvas("CanvasCoverManager", SORTING_ORDER, parent_);
        eng::Transform* root = canvas->transform();
        // Added before its references are set; its NexoAwake touches only its own object and so
        // does not need them.
        auto* cover = canvas->gameObject()->AddComponent<CoverManager>();
        // Larger than any screen, so nothing beyond the design area takes a press either.
        constexpr float kOversize = 4.0f;
        eng::Image* dim = UiFactory::Picture(
            "BlackBg", root, art::UiSprites::PlainRect(), {0, 0},
            {GameConfig::DESIRED_WIDTH * kOversize, GameConfig::DESIRED_HEIGHT * kOversize}, art::Theme::DIM);
        cover->goBlackBg = dim->gameObject();

        constexpr float kPlate = 180.0f;
        eng::Image* plate =
            UiFactory::Picture("Icon", root, art::UiSprites::Plate(), {0, 0}, {kPlate, kPlate});
        constexpr float kCell = 40.0f;
        // The count has to match the size of arrImage; the index also picks the offset and the
        // name, Cell0 to Cell8.
        for (int i = 0; i < 9; ++i) {
            cover->arrImage[static_cast<std::size_t>(i)] = UiFactory::Picture(
                "Cell" + std::to_string(i), plate->transform(), art::UiSprites::LoadingCell(),
                art::UiSprites::LoadingCellOffset(i), {kCell, kCell});
        }
        // The cells are the plate's children, so switching the plate off hides them too.
        cover->goIcon = plate->gameObject();
        return cover;
    });
}
