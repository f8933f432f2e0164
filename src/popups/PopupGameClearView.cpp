/*
 * Builds the clear popup's tree and the animation that carries the copied time display into the
 * coin icon. Template adds the component to the root first, and the helpers then store what they
 * make in its public fields, which PopupGameClear later fills with numbers and colours. The number
 * labels start with placeholder digits, while the captions take string-table ids. The kCoinIcon
 * constant both places the icon and ends the flight, so the two move together.
 */
#include "popups/PopupGameClearView.h"

#include "data/Table_stringtableRow.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupKit.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"

#include <string>

namespace {

constexpr eng::Vector2 kFrame{620, 900};
constexpr eng::Vector2 kButton{270, art::Theme::BUTTON_HEIGHT};
constexpr float kButtonRow = -352.0f;
constexpr float kCell = 40.0f;
constexpr eng::Vector2 kThumbCentre{-150, 206};
constexpr eng::Vector2 kCoinIcon{-110, -14};
/// Where the time display starts its flight: the tile game's clock, near the top of the screen.
constexpr eng::Vector2 kTimeStart{0, 520};
constexpr float kTimeSeconds = 0.9f;

// Makes the controller for the time display's own animator. The empty paths in the clip address
// the object that carries the animator, so position, scale and alpha act on the display as a
// whole. The alpha falls from 0.65 to 0.8 seconds, during the last part of the drop, and reaches 0
// exactly on arrival.
std::shared_ptr<eng::AnimatorController> TimeController() {
    const eng::Vector3 start{kTimeStart.x, kTimeStart.y, 0};
    // The icon is placed relative to the frame, the display relative to the root. The coordinates
    // agree only because the frame sits at {0, 0} in the root; moving the frame alone would make
    // the flight miss the coin.
    const eng::Vector3 end{kCoinIcon.x, kCoinIcon.y, 0};
    auto controller = std::make_shared<eng::AnimatorController>();
    // This state has no keys, so it leaves the display as built until the flight is played by
    // name.
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Build());
    // The time left holds a moment where the game showed it, then drops into the coin and turns into it.
    controller->AddState(PopupGameClear::TIME_CLEAR_STATE,
                         eng::AnimationClipBuilder(PopupGameClear::TIME_CLEAR_STATE)
                             .Length(kTimeSeconds)
                             .LocalPosition("", {{0.0f, start}, {0.3f, start}, {0.8f, end}})
                             .Scale("", {{0.0f, 0.8f}, {0.15f, 1.1f}, {0.3f, 1.0f}, {0.8f, 0.25f}})
                             .GroupAlpha("", {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.65f, 1.0f}, {0.8f, 0.0f}})
                             .Build());
    return controller;
}

/// The flying copy of the tile game's time display: its bar and its seconds and thousandths.
void BuildTime(PopupGameClear& popup_, eng::Transform* root_) {
    eng::SceneObject* time = UiFactory::Node("Time", root_, kTimeStart, {360, 96});
    // The flight's alpha curve works on this group and so fades the plate, bar and digits
    // together.
    time->AddComponent<eng::CanvasGroup>();
    eng::Image* plate =
        UiFactory::Picture("Plate", time->transform(), art::UiSprites::Plate(), {0, 0}, {360, 96});
    plate->raycastTarget = false;
    const eng::Vector2 bar{320, 28};
    UiFactory::Picture("TimeLeft", plate->transform(), art::UiSprites::PlainRect(), {0, -26}, bar,
                       art::Theme::POSITIVE)
        ->raycastTarget = false;
    // Created after the TimeLeft bar with the same position and size, so its filled part covers
    // that bar: a fillAmount of 0.25 hides a quarter and lets the rest show.
    eng::Image* used = UiFactory::Picture("TimeUsed", plate->transform(), art::UiSprites::PlainRect(),
                                          {0, -26}, bar, art::Theme::PANEL_INSET);
    used->type = eng::Image::Type::Filled;
    used->fillMethod = eng::Image::FillMethod::Horizontal;
    used->fillOrigin = 1;
    used->raycastTarget = false;
    popup_.imageTime = used;
    LocalizationText* seconds =
        UiFactory::NumberLabel("Seconds", plate->transform(), "0", art::Theme::FONT_HEADING,
                               art::Theme::TEXT_LIGHT, {-30, 16}, {120, 52});
    // The seconds' box ends at -30 + 60 = 30 and the thousandths' box begins at 62 - 32 = 30.
    // Aligning one right and the other left makes the digits meet there, whether the seconds have
    // one digit or two.
    seconds->alignment = eng::TextAnchor::MiddleRight;
    popup_.textSeconds = seconds;
    LocalizationText* mill = UiFactory::NumberLabel("Mill", plate->transform(), "000", art::Theme::FONT_SMALL,
                                                    art::Theme::TEXT_LIGHT, {62, 10}, {64, 36});
    mill->alignment = eng::TextAnchor::MiddleLeft;
    popup_.textMill = mill;
    auto* animator = time->AddComponent<eng::Animator>();
    animator->SetController(TimeController());
    popup_.aniMoveTime = animator;
    popup_.goTime = time;
    // Stays hidden until OnShow turns it on; OnTimeCleared turns it off again after the flight.
    time->SetActive(false);
}

void BuildThumbnail(PopupGameClear& popup_, eng::Transform* frame_) {
    // Four cells of 40 make 160, and the extra 16 leaves a rim of 8 on each side of the grid.
    eng::Image* well = UiFactory::Picture("Thumb", frame_, art::UiSprites::PanelInset(), kThumbCentre,
                                          {4 * kCell + 16, 4 * kCell + 16});
    well->raycastTarget = false;
    for (int i = 0; i < 16; ++i) {
        // Cells run row by row from the top left: 0 lands at (-60, 60), 6 is column 2 of row 1 at
        // (20, 20), and 15 lands at (60, -60). SetData copies colours by index, so this order has
        // to match that of the thumbnail it receives.
        const eng::Vector2 offset{(static_cast<float>(i % 4) - 1.5f) * kCell,
                                  (1.5f - static_cast<float>(i / 4)) * kCell};
        eng::Image* cell = UiFactory::Picture("Cell" + std::to_string(i), well->transform(),
                                              art::UiSprites::PlainRect(), offset, {kCell, kCell});
        cell->raycastTarget = false;
        popup_.arrImagePixel[static_cast<std::size_t>(i)] = cell;
    }
}

} // namespace

ObjectTemplate PopupGameClearView::Template() {
    return ObjectTemplate::Of<PopupGameClear>("PopupGameClear", [](eng::Transform* parent_) {
        using Row = Table_stringtableRow;
        // The name "Frame" ties the show and hide scaling to the panel made below, so both strings
        // must stay equal.
        eng::SceneObject* root = PopupKit::Root("PopupGameClear", parent_, "Frame");
        auto* popup = root->AddComponent<PopupGameClear>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame = PopupKit::Frame("Frame", root->transform(), {0, 0}, kFrame)->transform();
        PopupKit::Title(frame, kFrame, Row::CLEAR_TITLE);

        BuildThumbnail(*popup, frame);
        PopupKit::Label("PixelsLabel", frame, Row::PIXELS, art::Theme::FONT_BODY, art::Theme::TEXT_DARK,
                        {110, 256}, {260, 52});
        popup->textPixelCount = UiFactory::NumberLabel("PixelCount", frame, "0", art::Theme::FONT_TITLE,
                                                       art::Theme::TEXT_DARK, {110, 180}, {260, 84});

        PopupKit::Label("CoinsLabel", frame, Row::COINS_EARNED, art::Theme::FONT_BODY, art::Theme::TEXT_DARK,
                        {0, 64}, {540, 52});
        popup->transIcon = PopupKit::Icon("CoinIcon", frame, art::E_Icon::Coin, kCoinIcon, 84)->transform();
        LocalizationText* coin = UiFactory::NumberLabel("Coin", frame, "0", art::Theme::FONT_TITLE,
                                                        art::Theme::COIN_DARK, {50, -14}, {220, 88});
        // The label's box starts at 50 - 110 = -60 and the icon's right edge is at -110 + 42 =
        // -68. Left alignment keeps the amount 8 units from the coin while it counts up and gains
        // digits.
        coin->alignment = eng::TextAnchor::MiddleLeft;
        popup->textCoin = coin;

        // The advertisement's bonus: one coin per pixel of the group.
        eng::Image* bonus =
            UiFactory::Picture("Bonus", frame, art::UiSprites::PanelInset(), {0, -176}, {560, 130});
        bonus->raycastTarget = false;
        PopupKit::Label("BonusLabel", bonus->transform(), Row::BONUS_COINS_WITH_AD, art::Theme::FONT_BODY,
                        art::Theme::TEXT_DARK, {-90, 0}, {340, 110});
        PopupKit::Icon("BonusCoin", bonus->transform(), art::E_Icon::Coin, {110, 0}, 48);
        LocalizationText* adCoin =
            UiFactory::NumberLabel("ADCoin", bonus->transform(), "+0", art::Theme::FONT_HEADING,
                                   art::Theme::COIN_DARK, {210, 0}, {130, 60});
        adCoin->alignment = eng::TextAnchor::MiddleLeft;
        // The box runs from 145 to 275 in a panel that ends at 280, so a long amount has to shrink
        // instead of growing to the right.
        adCoin->bestFit = true;
        popup->textADCoin = adCoin;

        // The two buttons are centred at -147 and 147: half of 270 plus 12. That leaves a gap of
        // 24 between them and puts the outer edges at 282, inside the frame's half width of 310.
        PopupKit::LabelledButton ad =
            PopupKit::Button("ButtonAD", frame, art::E_Button::Positive, Row::WATCH_AD,
                             {-kButton.x * 0.5f - 12, kButtonRow}, kButton);
        popup->buttonAD = ad.button;
        popup->buttonOK = PopupKit::Button("ButtonOK", frame, art::E_Button::Primary, Row::OK,
                                           {kButton.x * 0.5f + 12, kButtonRow}, kButton)
                              .button;
        // Over the frame, so it flies above the panel's contents.
        BuildTime(*popup, root->transform());
        return popup;
    });
}
