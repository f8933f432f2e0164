/*
 * Assembles the object tree of the bonus stage and connects it to the game component. Build adds
 * the game to the stage node before the helpers run, because most of them store the buttons,
 * animators and texts they make in its public fields. Later siblings are drawn over earlier ones,
 * so the order of the calls in Build is also the layering: backdrop, pixels, ground, catcher with
 * its offer, hint, top bar.
 */
#include "bonus/PixelShowerGameView.h"

#include "bonus/PixelReceiver.h"
#include "bonus/PixelShowerGame.h"
#include "bonus/ShowerArt.h"
#include "bonus/ShowerGamePixelView.h"
#include "data/Table_stringtableRow.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"

#include <initializer_list>

namespace {

using Row = Table_stringtableRow;
// Positions count from the parent's centre, so the stage reaches from -WIDTH / 2 to WIDTH / 2 and
// from -HEIGHT / 2 to HEIGHT / 2.
constexpr float WIDTH = GameConfig::DESIRED_WIDTH;
constexpr float HEIGHT = GameConfig::DESIRED_HEIGHT;
/// The top of the ground band the catcher runs in (presses below it start the stage).
constexpr float GROUND_TOP = PixelReceiver::PRESS_LIMIT_Y;
// The bar is 160 high, so centred here it covers 480 to 640, the top of a stage 1280 high.
constexpr float TOP_BAR_Y = 560.0f;
constexpr float PAUSE_SIZE = art::Theme::ROUND_BUTTON;

// A clip becomes a state under its own name, so the name given to the builder, such as
// "wide_offer", is the one to play it by. "idle" has no tracks and so moves nothing.
eng::Animator* AddShowerAnimator(eng::SceneObject* object_,
                                 std::initializer_list<eng::AnimationClipPtr> clips_) {
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Build());
    for (const auto& clip : clips_) {
        controller->AddState(clip->name(), clip);
    }
    auto* animator = object_->AddComponent<eng::Animator>();
    animator->SetController(controller);
    return animator;
}

// Turns the raycast target off, so a decoration does not take a press meant for what lies behind
// it.
eng::Image* Decor(const std::string& strName_, eng::Transform* parent_, eng::SpritePtr sprite_,
                  eng::Vector2 position_, eng::Vector2 size_, eng::Color color_ = eng::Color::White()) {
    eng::Image* image = UiFactory::Picture(strName_, parent_, std::move(sprite_), position_, size_, color_);
    image->raycastTarget = false;
    return image;
}

// The ground band the catcher runs on; drawn over the falling pixels, so those missed sink into it.
void BuildGround(eng::Transform* stage_) {
    // The band fills the stage from its bottom edge, -HEIGHT / 2, up to GROUND_TOP. With a height
    // of 1280 and a top at, say, -400 it would be 240 high and centred at -520.
    const float height = GROUND_TOP + HEIGHT * 0.5f;
    const float centreY = -HEIGHT * 0.5f + height * 0.5f;
    Decor("Ground", stage_, art::UiSprites::PlainRect(), {0, centreY}, {WIDTH + 40, height},
          art::Theme::PANEL_INSET);
    Decor("GroundEdge", stage_, art::UiSprites::PlainRect(), {0, GROUND_TOP - 3}, {WIDTH + 40, 6},
          art::Theme::PANEL_BORDER);
    // The two limits are 660 apart; the catcher's width on top adds half a catcher at either end,
    // so one centred on a limit still stands on the lane.
    Decor("Lane", stage_, art::UiSprites::PlainRect(), {0, PixelReceiver::HOME_Y - 34},
          {PixelShowerGame::LIMIT_RIGHT_X * 2 + PixelReceiver::SIZE.x, 8},
          art::Theme::Darker(art::Theme::PANEL_INSET, 0.1f));
}

PixelReceiver* BuildReceiver(eng::Transform* stage_) {
    eng::SceneObject* root =
        UiFactory::Node("PixelReceiver", stage_, {0, PixelReceiver::HOME_Y}, PixelReceiver::SIZE);
    auto* receiver = root->AddComponent<PixelReceiver>();
    receiver->image = Decor("Image", root->transform(), ShowerArt::Catcher(), {0, 0}, PixelReceiver::SIZE);
    // A trigger reports the overlap without pushing the pixel away, which is what
    // ShowerGamePixel::OnTriggerEnter2D waits for. The box has the picture's size, so catches
    // agree with what the player sees.
    auto* box = root->AddComponent<eng::BoxCollider2D>();
    box->size = PixelReceiver::SIZE;
    box->isTrigger = true;
    receiver->collider = box;

    // The widen offer floats above the band, so pressing it never starts the stage.
    eng::Button* wide =
        UiFactory::TextButton("ButtonWide", stage_, art::E_Button::Positive, Row::WIDEN_CATCHER, {0, -330},
                              {420, art::Theme::BUTTON_HEIGHT});
    Decor("Ad", wide->transform(), art::Icons::Get(art::E_Icon::Ad), {-166, 0}, {60, 60});
    receiver->buttonWide = wide;
    // The empty path scales the button itself. The first and last keys are both 1.0, so the loop
    // repeats without a jump.
    receiver->aniWide =
        AddShowerAnimator(wide->gameObject(), {eng::AnimationClipBuilder("wide_offer")
                                                   .Length(1.2f)
                                                   .Loop()
                                                   .Scale("", {{0.0f, 1.0f}, {0.6f, 1.06f}, {1.2f, 1.0f}})
                                                   .Build()});
    return receiver;
}

void BuildDragHint(eng::Transform* stage_, PixelShowerGame* game_) {
    eng::SceneObject* hint = UiFactory::Node("DragHere", stage_, {0, -540}, {WIDTH, 140});
    game_->buttonDragHere = hint->AddComponent<eng::Button>();
    UiFactory::Label("Text", hint->transform(), Row::DRAG_HERE, art::Theme::FONT_BODY, art::Theme::TEXT_DARK,
                     {0, -50}, {640, 48})
        ->bestFit = true;
    // The clip below finds this child by its name "Hand" and starts at the same {0, 70}; change
    // them together.
    Decor("Hand", hint->transform(), art::Icons::Get(art::E_Icon::Hand), {0, 70}, {110, 110});
    Decor("ArrowLeft", hint->transform(), art::Icons::Get(art::E_Icon::ArrowLeft), {-150, 90}, {64, 64});
    Decor("ArrowRight", hint->transform(), art::Icons::Get(art::E_Icon::ArrowRight), {150, 90}, {64, 64});
    // The key times keep the hand's average pace even: 110 units in 0.4 s, 220 in 0.8 s and 110 in
    // 0.4 s are all 275 units a second.
    game_->aniDrag = AddShowerAnimator(
        hint, {eng::AnimationClipBuilder("drag_here")
                   .Length(1.6f)
                   .Loop()
                   .LocalPosition(
                       "Hand",
                       {{0.0f, {0, 70, 0}}, {0.4f, {-110, 70, 0}}, {1.2f, {110, 70, 0}}, {1.6f, {0, 70, 0}}})
                   .Build()});
}

void BuildTopBar(eng::Transform* stage_, PixelShowerGame* game_) {
    eng::SceneObject* bar = UiFactory::Node("TopBar", stage_, {0, TOP_BAR_Y}, {WIDTH, 160});
    eng::Transform* at = bar->transform();
    Decor("Ribbon", at, art::UiSprites::Ribbon(), {0, 6}, {440, 104});
    UiFactory::Label("Title", at, Row::BONUS_STAGE, art::Theme::FONT_HEADING, art::Theme::TEXT_LIGHT, {0, 14},
                     {340, 64})
        ->bestFit = true;
    UiFactory::Label("Goal", at, Row::BONUS_GOAL, art::Theme::FONT_SMALL, art::Theme::TEXT_DARK, {0, -76},
                     {600, 40})
        ->bestFit = true;

    // The coins caught, on a plate at the left.
    Decor("CoinPlate", at, art::UiSprites::Plate(), {-262, 6}, {170, 76});
    Decor("CoinIcon", at, art::Icons::Get(art::E_Icon::Coin), {-318, 8}, {64, 64});
    game_->textCoin = UiFactory::NumberLabel("Coin", at, "0", art::Theme::FONT_HEADING,
                                             art::Theme::TEXT_LIGHT, {-240, 6}, {100, 60});

    eng::SceneObject* pause = UiFactory::Node("Pause", at, {300, 6}, {PAUSE_SIZE, PAUSE_SIZE});
    Decor("Shadow", pause->transform(), art::UiSprites::Shadow(), {0, -art::Theme::SHADOW_OFFSET},
          {PAUSE_SIZE, PAUSE_SIZE});
    // Made with Picture and not Decor, so its raycast target is not switched off like that of the
    // shadow and the icon; it is also the button's target graphic.
    eng::Image* face =
        UiFactory::Picture("Face", pause->transform(), art::UiSprites::RoundButton(art::E_Button::Secondary),
                           {0, 0}, {PAUSE_SIZE, PAUSE_SIZE});
    Decor("Icon", pause->transform(), art::Icons::Get(art::E_Icon::Pause), {0, 4},
          {PAUSE_SIZE * 0.55f, PAUSE_SIZE * 0.55f});
    auto* button = pause->AddComponent<eng::Button>();
    button->targetGraphic = face;
    game_->buttonPause = button;
}

} // namespace

PixelShowerGame* PixelShowerGameView::Build(eng::Transform* parent_) {
    eng::Canvas* canvas = UiFactory::Canvas("BonusCanvas", SORTING_ORDER, parent_);
    eng::SceneObject* stage =
        UiFactory::Node("PixelShowerGame", canvas->transform(), {0, 0}, {WIDTH, HEIGHT});
    auto* game = stage->AddComponent<PixelShowerGame>();
    Decor("Background", stage->transform(), ShowerArt::Backdrop(), {0, 0}, {WIDTH, HEIGHT});
    // Centred on the stage and without a size of its own, so a pixel's local position is also its
    // stage position. It must be made before the ground, which hides the missed pixels.
    game->transPixelParent = UiFactory::Node("Pixels", stage->transform(), {0, 0}, {0, 0})->transform();
    BuildGround(stage->transform());
    game->prefabShowerGamePixel = ShowerGamePixelView::Template();
    game->pixelReceiver = BuildReceiver(stage->transform());
    BuildDragHint(stage->transform(), game);
    BuildTopBar(stage->transform(), game);
    return game;
}
