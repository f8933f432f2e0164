/*
 * Builds the sandbox ad's canvas and wires it to an AdPanel. The pictures and labels come first,
 * then the panel component with its countdown and close button, and Begin starts the ad last. The
 * finish callback goes on to the panel, which holds it until the ad ends.
 */
#include "services/AdPanelView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/AdPanel.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {
constexpr eng::Vector2 SCREEN{720, 1280};
constexpr eng::Vector2 CARD{600, 760};
constexpr float CLOSE_SIZE = 84;
} // namespace

AdPanel* AdPanelView::Build(const platform::AdShowRequest& request_, std::function<void(bool)> onFinished_) {
    eng::Canvas* canvas = UiFactory::Canvas("AdPanel", SORTING_ORDER);
    eng::Transform* root = canvas->transform();
    // Opaque and a raycast target: the game beneath sees nothing of the ad's presses.
    UiFactory::Picture("Backdrop", root, nullptr, {0, 0}, SCREEN, art::Theme::INK);
    eng::Image* card = UiFactory::Picture("Card", root, art::UiSprites::Panel(), {0, 20}, CARD);
    // Presses on the card fall through to the backdrop, which stops them.
    card->raycastTarget = false;
    UiFactory::Picture("Picture", card->transform(), art::Icons::Get(art::E_Icon::Picture), {0, 120},
                       {320, 320})
        ->raycastTarget = false;
    UiFactory::Label("Title", card->transform(), "Glintra", art::Theme::FONT_TITLE, art::Theme::TEXT_DARK,
                     {0, -140}, {520, 90});
    UiFactory::Label("Unit", card->transform(), request_.strUnitId, art::Theme::FONT_SMALL,
                     art::Theme::TEXT_DARK, {0, -230}, {540, 40});

    auto* panel = canvas->gameObject()->AddComponent<AdPanel>();
    panel->textCountdown = UiFactory::NumberLabel("Countdown", root, "", art::Theme::FONT_HEADING,
                                                  art::Theme::TEXT_LIGHT, {-290, 580}, {100, 70});
    // Half the screen less half the button less a margin of 16 gives (302, 582); the button's
    // right edge is then at 344, 16 short of 360.
    const eng::Vector2 corner{SCREEN.x * 0.5f - CLOSE_SIZE * 0.5f - 16,
                              SCREEN.y * 0.5f - CLOSE_SIZE * 0.5f - 16};
    eng::Image* close =
        UiFactory::Picture("ButtonClose", root, art::UiSprites::RoundButton(art::E_Button::Warning), corner,
                           {CLOSE_SIZE, CLOSE_SIZE});
    // The icon takes no raycasts, so a press on it reaches the button picture under it.
    UiFactory::Picture("Icon", close->transform(), art::Icons::Get(art::E_Icon::Close), {0, 3},
                       {CLOSE_SIZE * 0.55f, CLOSE_SIZE * 0.55f})
        ->raycastTarget = false;
    panel->buttonClose = close->gameObject()->AddComponent<eng::Button>();
    panel->buttonClose->targetGraphic = close;
    // The listener keeps a Ref and tests it, so a press that comes after the panel has gone does
    // nothing.
    eng::Ref<AdPanel> ref(panel);
    panel->buttonClose->AddListener([ref] {
        if (ref) {
            ref->Close();
        }
    });
    // Begin refreshes the countdown and the close button at once, so both must be set by now; an
    // interstitial's button is hidden here from the start.
    panel->Begin(request_, std::move(onFinished_));
    return panel;
}
