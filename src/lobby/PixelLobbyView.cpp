/*
 * Assembles the picture screen in code: it creates the scene nodes and hands the parts that change
 * later to the PixelLobby component, which is therefore added before the helpers run. Everything
 * but the background hangs under one root node, so the contents can be switched while the
 * background stays. Siblings made later are meant to lie over earlier ones, so the order of the
 * calls is also the layering, with the start balloon last and in front. The pictures, the stage
 * name and the real counts are left empty or at zero here.
 */
#include "lobby/PixelLobbyView.h"

#include "data/Table_stringtableRow.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "game/PixelManager.h"
#include "lobby/LobbyAnimation.h"
#include "lobby/PixelLobby.h"
#include "lobby/PixelLobbyStartBalloon.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {

using Row = Table_stringtableRow;
using art::Theme;

constexpr float PICTURE_Y = PixelManager::PIXEL_IMAGE_Y;
// The 56 is shared by two opposite edges, so the frame reaches 28 units past the picture on every
// side.
constexpr float FRAME_SIZE = PixelLobby::IMAGE_SIZE + 56.0f;
// Measured from the frame's top edge: the ribbon is 76 high, so with its centre 52 above that edge
// it clears the frame by 52 - 38 = 14.
constexpr float TITLE_Y = PICTURE_Y + FRAME_SIZE * 0.5f + 52.0f;
// Measured from the frame's bottom edge: half of the 48 high plate uses 24 of the 34 units and
// leaves a gap of 10.
constexpr float PROGRESS_Y = PICTURE_Y - FRAME_SIZE * 0.5f - 34.0f;

// The caption id is 0 because an icon takes the place of a text; the picture is hung under the
// button, so it moves and hides with it.
eng::Button* RoundIconButton(const std::string& name_, eng::Transform* parent_, art::E_Button kind_,
                             art::E_Icon icon_, eng::Vector2 position_) {
    eng::Button* button = UiFactory::TextButton(name_, parent_, kind_, 0, position_,
                                                {Theme::ROUND_BUTTON * 0.8f, Theme::ROUND_BUTTON * 0.8f});
    // The icon gives up pointer input, so a press on it is left to the button underneath.
    UiFactory::Picture("Icon", button->transform(), art::Icons::Get(icon_), {0, 3}, {52, 52})->raycastTarget =
        false;
    return button;
}

// Lays out "placed / total (percent)" as four separate labels, so each number can be rewritten
// without moving its neighbours. Their boxes run from -140 to 145 and stay inside the plate, which
// reaches from -150 to 150.
void BuildProgress(PixelLobby& screen_, eng::Transform* root_) {
    eng::SceneObject* progress = UiFactory::Node("Progress", root_, {0, PROGRESS_Y}, {300, 48});
    UiFactory::Picture("Plate", progress->transform(), art::UiSprites::Plate(), {0, 0}, {300, 48})
        ->raycastTarget = false;
    screen_.textCountChild = UiFactory::NumberLabel("Placed", progress->transform(), "0", Theme::FONT_BODY,
                                                    Theme::TEXT_LIGHT, {-95, 0}, {90, 44});
    UiFactory::NumberLabel("Slash", progress->transform(), "/", Theme::FONT_BODY, Theme::TEXT_LIGHT, {-45, 0},
                           {20, 44});
    screen_.textCountParent = UiFactory::NumberLabel("Total", progress->transform(), "0", Theme::FONT_BODY,
                                                     Theme::TEXT_LIGHT, {5, 0}, {90, 44});
    screen_.textPercent = UiFactory::NumberLabel("Percent", progress->transform(), "(0%)", Theme::FONT_SMALL,
                                                 Theme::STAR, {95, 0}, {100, 44});
    // The node that holds the plate and all four labels is kept, so the whole line can be shown or
    // hidden at once.
    screen_.goProgressText = progress;
}

// Close and share are children of the badge and not of the screen's root, so they appear, hide and
// animate together with it.
void BuildBadge(PixelLobby& screen_, eng::Transform* root_) {
    eng::SceneObject* badge = UiFactory::Node("Awesome", root_, {0, -200}, {600, 360});
    UiFactory::Picture("Badge", badge->transform(), art::Icons::Get(art::E_Icon::LevelClear), {0, 60},
                       {150, 150})
        ->raycastTarget = false;
    eng::Image* ribbon =
        UiFactory::Picture("Ribbon", badge->transform(), art::UiSprites::Ribbon(), {0, -40}, {400, 76});
    ribbon->raycastTarget = false;
    UiFactory::Label("Text", ribbon->transform(), Row::AWESOME, Theme::FONT_HEADING, Theme::TEXT_LIGHT,
                     {0, 4}, {360, 64})
        ->bestFit = true;
    // Each button is 230 wide and centred 130 from the middle, which leaves a gap of 30 between
    // the two and keeps both inside the badge's 600.
    screen_.buttonClose = UiFactory::TextButton("Close", badge->transform(), art::E_Button::Secondary,
                                                Row::CLOSE, {-130, -140}, {230, Theme::BUTTON_HEIGHT});
    screen_.buttonShare = UiFactory::TextButton("Share", badge->transform(), art::E_Button::Positive,
                                                Row::SHARE, {130, -140}, {230, Theme::BUTTON_HEIGHT});
    // The clip is put on the badge node itself, so one animation moves the picture, the ribbon and
    // both buttons.
    screen_.aniAwesome = LobbyAnimation::Add(badge, {LobbyAnimation::Pop("stage_awesome", 0.6f)});
}

// Only sets up the effect. It neither loops nor starts by itself, so nothing is seen until the
// particle system kept in the screen is played.
void BuildFireworks(PixelLobby& screen_, eng::Transform* root_) {
    eng::SceneObject* object = UiFactory::Node("Fireworks", root_, {0, PICTURE_Y}, {0, 0});
    auto* particle = object->AddComponent<eng::ParticleSystem>();
    particle->loop = false;
    particle->playOnAwake = false;
    particle->duration = 1.2f;
    // The burst of 60 and 30 a second over 1.2 seconds come to about 96 stars. One born at the
    // very end can live 1.1 seconds more, so the effect needs up to 2.3 seconds to clear.
    particle->burstCount = 60;
    particle->rateOverTime = 30.0f;
    particle->startLifetime = {0.6f, 1.1f};
    particle->startSpeed = {220.0f, 520.0f};
    particle->startSize = {14.0f, 26.0f};
    particle->endSizeMultiplier = 0.3f;
    particle->spread = 360.0f;
    particle->gravity = 300.0f;
    particle->shapeRadius = 160.0f;
    // The end colour has an alpha of 0, so the stars fade out while they shrink instead of
    // vanishing at full strength.
    particle->colorOverLifetimeEnd = eng::Color(1, 1, 1, 0);
    particle->sprite = art::Icons::Get(art::E_Icon::Star);
    screen_.particleFireworks = particle;
}

// Unlike the other helpers it does not write to the screen: the balloon has a component of its
// own, which receives the two buttons and the animator, and the caller stores the result.
PixelLobbyStartBalloon* BuildBalloon(eng::Transform* root_) {
    // The balloon's origin is the tip of its tail, which points at the group.
    eng::SceneObject* object = UiFactory::Node("StartBalloon", root_, {0, 0}, {0, 0});
    auto* balloon = object->AddComponent<PixelLobbyStartBalloon>();
    // The parts hang under a body node inside the balloon's node. The clip runs on the body, so it
    // does not compete with whoever moves the outer node to a group.
    eng::SceneObject* body = UiFactory::Node("Body", object->transform(), {0, 0}, {0, 0});
    UiFactory::Picture("Shadow", body->transform(), art::UiSprites::Shadow(), {0, 118}, {260, 190});
    // The panel covers 29 to 219 above the tip and the tail picture -5 to 65, so the two overlap
    // and read as one shape. The shadow lies 6 lower.
    UiFactory::Picture("Panel", body->transform(), art::UiSprites::Panel(), {0, 124}, {260, 190});
    UiFactory::Picture("Tail", body->transform(), art::Icons::Get(art::E_Icon::StartBalloon), {0, 30},
                       {70, 70})
        ->raycastTarget = false;
    balloon->buttonStart = UiFactory::TextButton("Start", body->transform(), art::E_Button::Primary,
                                                 Row::START, {0, 160}, {220, Theme::BUTTON_HEIGHT_SMALL + 8});
    UiFactory::Picture("Heart", balloon->buttonStart->transform(), art::Icons::Get(art::E_Icon::Heart),
                       {-88, 4}, {40, 40})
        ->raycastTarget = false;
    balloon->buttonJump = UiFactory::TextButton("Jump", body->transform(), art::E_Button::Disabled,
                                                Row::WATCH_AD, {0, 78}, {220, Theme::BUTTON_HEIGHT_SMALL});
    UiFactory::Picture("Ad", balloon->buttonJump->transform(), art::Icons::Get(art::E_Icon::Ad), {-88, 4},
                       {38, 38})
        ->raycastTarget = false;
    balloon->aniShow = LobbyAnimation::Add(body, {LobbyAnimation::Pop("start_balloon", 0.25f)});
    // Starts hidden, as no group is selected on a screen that has just been built.
    object->SetActive(false);
    return balloon;
}

} // namespace

PixelLobby* PixelLobbyView::Build(eng::Transform* parent_) {
    const eng::Vector2 full{GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT};
    eng::SceneObject* object = UiFactory::Node("PixelLobby", parent_, {0, 0}, full);
    auto* screen = object->AddComponent<PixelLobby>();

    // The whole screen is its background: a tap there cancels a selection, and nothing under it reacts.
    eng::Image* background =
        UiFactory::Picture("Background", object->transform(), art::UiSprites::Panel(), {0, 0}, full);
    // A tap there is silent: it only cancels.
    auto* bgButton = background->gameObject()->AddComponent<eng::Button>();
    // The button is added by hand, so it has to be told which image is its face.
    bgButton->targetGraphic = background;
    screen->buttonBG = bgButton;

    eng::SceneObject* root = UiFactory::Node("Root", object->transform(), {0, 0}, full);
    eng::Transform* rootTrans = root->transform();
    screen->goRoot = root;
    UiFactory::Picture("FrameShadow", rootTrans, art::UiSprites::Shadow(),
                       {0, PICTURE_Y - Theme::SHADOW_OFFSET}, {FRAME_SIZE, FRAME_SIZE});
    UiFactory::Picture("Frame", rootTrans, art::UiSprites::PanelInset(), {0, PICTURE_Y},
                       {FRAME_SIZE, FRAME_SIZE});
    // Both pictures start without a sprite and share one place and size, so the completed one
    // covers the plain one exactly. Neither takes pointer input.
    screen->imagePixel = UiFactory::Picture("ImagePixel", rootTrans, nullptr, {0, PICTURE_Y},
                                            {PixelLobby::IMAGE_SIZE, PixelLobby::IMAGE_SIZE});
    screen->imagePixel->raycastTarget = false;
    screen->imagePixelCompleted =
        UiFactory::Picture("ImagePixelCompleted", rootTrans, nullptr, {0, PICTURE_Y},
                           {PixelLobby::IMAGE_SIZE, PixelLobby::IMAGE_SIZE});
    screen->imagePixelCompleted->raycastTarget = false;
    // These two holders have no size and sit at the root's origin, so positions given to their
    // children are measured from the centre of the root.
    screen->goPictureModel = UiFactory::Node("PictureModel", rootTrans, {0, 0}, {0, 0});
    screen->transPixelGroupParent = UiFactory::Node("PixelGroups", rootTrans, {0, 0}, {0, 0})->transform();

    eng::Image* title =
        UiFactory::Picture("Title", rootTrans, art::UiSprites::Ribbon(), {0, TITLE_Y}, {320, 76});
    title->raycastTarget = false;
    screen->textStage = UiFactory::Label("Text", title->transform(), "", Theme::FONT_HEADING,
                                         Theme::TEXT_LIGHT, {0, 4}, {280, 64});
    // Centred 6 units inside the frame's right edge and level with the title, so it follows when
    // the frame size changes.
    screen->buttonX = RoundIconButton("ButtonX", rootTrans, art::E_Button::Warning, art::E_Icon::Close,
                                      {FRAME_SIZE * 0.5f - 6, TITLE_Y});
    BuildProgress(*screen, rootTrans);
    BuildBadge(*screen, rootTrans);
    BuildFireworks(*screen, rootTrans);
    screen->startBalloon = BuildBalloon(rootTrans);
    return screen;
}
