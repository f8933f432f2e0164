/*
 * Builds the object tree of a pixel group through the template's builder function. The root
 * carries the PixelGroup component and has two children, the thumbnail button and the pixel
 * holder; the well, cells, count plate and selection frame hang under the button. The builder
 * stores the parts the group works with later in the group's own references, and turns off
 * raycasts on the well, cells, plate and frame so that they do not take taps meant for the button.
 */
#include "game/PixelGroupView.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/PixelGroup.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"

namespace {

// The loop starts and ends at scale 1 and peaks at 1.1 halfway through its 0.8 length, so it
// repeats without a jump.
std::shared_ptr<eng::AnimatorController> SelectController() {
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Build());
    controller->AddState("pixelgroup_select", eng::AnimationClipBuilder("pixelgroup_select")
                                                  .Length(0.8f)
                                                  .Loop()
                                                  .Scale("", {{0.0f, 1.0f}, {0.4f, 1.1f}, {0.8f, 1.0f}})
                                                  .Build());
    return controller;
}

} // namespace

// Column and row are measured from the middle of the patch, 1.5 cells in. Cell 0 gives (-22.5,
// 22.5) and cell 6, column 2 of row 1, gives (7.5, 7.5).
eng::Vector2 PixelGroupView::CellOffset(int nIndex_) {
    const float column = static_cast<float>(nIndex_ % 4);
    const float row = static_cast<float>(nIndex_ / 4);
    return {(column - 1.5f) * CELL, (1.5f - row) * CELL};
}

ObjectTemplate PixelGroupView::Template() {
    return ObjectTemplate::Of<PixelGroup>("PixelGroup", [](eng::Transform* parent_) {
        eng::SceneObject* root = UiFactory::Node("PixelGroup", parent_, {0, 0}, {0, 0});
        auto* group = root->AddComponent<PixelGroup>();

        eng::Button* thumb = UiFactory::TextButton("Thumbnail", root->transform(), art::E_Button::Secondary,
                                                   "", {0, 0}, {THUMB_SIZE, THUMB_SIZE});
        eng::Transform* thumbTransform = thumb->transform();
        // The well is 4 × 15 + 8 = 68 wide, a rim of 4 round the cells. Its centre and the cells
        // are raised by the same 2 units, so change both together.
        UiFactory::Picture("Well", thumbTransform, art::UiSprites::PanelInset(), {0, 2},
                           {4 * CELL + 8, 4 * CELL + 8})
            ->raycastTarget = false;
        for (int i = 0; i < PixelGroup::THUMB_PIXEL_COUNT; ++i) {
            eng::Image* cell =
                UiFactory::Picture("Cell" + std::to_string(i), thumbTransform, art::UiSprites::PlainRect(),
                                   CellOffset(i) + eng::Vector2(0, 2), {CELL, CELL});
            cell->raycastTarget = false;
            group->arrImagePixel[static_cast<std::size_t>(i)] = cell;
        }
        eng::Image* plate = UiFactory::Picture("CountPlate", thumbTransform, art::UiSprites::Plate(),
                                               {0, -THUMB_SIZE * 0.5f - 14}, {64, 30});
        plate->raycastTarget = false;
        group->textCount = UiFactory::NumberLabel("Count", plate->transform(), "0", art::Theme::FONT_SMALL,
                                                  art::Theme::TEXT_LIGHT, {0, 0}, {64, 30});

        eng::Image* frame =
            UiFactory::Picture("Select", thumbTransform, art::Icons::Get(art::E_Icon::SelectionFrame), {0, 0},
                               {THUMB_SIZE + 24, THUMB_SIZE + 24});
        frame->raycastTarget = false;
        auto* animator = frame->gameObject()->AddComponent<eng::Animator>();
        animator->SetController(SelectController());
        group->aniSelect = animator;
        frame->gameObject()->SetActive(false);

        group->buttonThumbnail = thumb;
        // A sibling of the thumbnail, not its child, so moving the button does not drag the pixels
        // along.
        group->transPixelParent = UiFactory::Node("Pixels", root->transform(), {0, 0}, {0, 0})->transform();
        return group;
    });
}
