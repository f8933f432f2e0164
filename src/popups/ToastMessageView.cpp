/*
 * Builds the toast's canvas, plate and label, stores the last two in the ToastMessage component
 * and returns it hidden.
 */
#include "popups/ToastMessageView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "popups/PopupKit.h"
#include "popups/ToastMessage.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

ToastMessage* ToastMessageView::Build(eng::Transform* parent_) {
    eng::Canvas* canvas = UiFactory::Canvas("ToastMessage", SORTING_ORDER, parent_);
    auto* toast = canvas->gameObject()->AddComponent<ToastMessage>();
    constexpr eng::Vector2 kPlate{600, 110};
    eng::Image* plate =
        UiFactory::Picture("Plate", canvas->transform(), art::UiSprites::Plate(), {0, -470}, kPlate);
    plate->raycastTarget = false;
    toast->goPlate = plate->gameObject();
    // The label is 552 by 86, which leaves 24 free at each side of the plate and 12 above and
    // below.
    toast->textToast = PopupKit::Label("Text", plate->transform(), 0, art::Theme::FONT_BODY,
                                       art::Theme::TEXT_LIGHT, {0, 0}, kPlate - eng::Vector2{48, 24});
    // Only the plate is switched off. The component sits on the canvas, which stays active for
    // ShowToast.
    plate->gameObject()->SetActive(false);
    return toast;
}
