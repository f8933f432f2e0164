/*
 * Lays out the bar from pictures, labels and animators and stores the parts GameState writes to in
 * its public references. The root holds the body, with the panel and both bars, and beside it the
 * hurry-up text, so the body, kept as goState, can be switched without that text. Parts are added
 * in drawing order, later ones over earlier ones. The pictures are not raycast targets, so they do
 * not catch presses.
 */
#include "game/GameStateView.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/GameConfig.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"

namespace {

constexpr float BAR_WIDTH = 1040.0f;
constexpr float BAR_HEIGHT = 300.0f;
// Shifts the body against the root; the hurry-up text is placed from the root, so this does not
// move it.
constexpr float BODY_Y = -56.0f;
// Centre of both bars; the icon and the labels are offsets from it, so changing it moves the whole
// column.
constexpr float INFO_X = 60.0f;
constexpr float INFO_WIDTH = 520.0f;
constexpr float TRACK_HEIGHT = 56.0f;
constexpr int HURRY_UP_TEXT = 1600;

// The state name has to be the one GameState plays, remain_count or hurry_up. The idle state
// animates nothing.
eng::Animator* AddAnimator(eng::SceneObject* object_, const std::string& strState_,
                           eng::AnimationClipPtr clip_) {
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Build());
    controller->AddState(strState_, std::move(clip_));
    auto* animator = object_->AddComponent<eng::Animator>();
    animator->SetController(controller);
    return animator;
}

// A track with a fill that a filled image covers from the left.
eng::Image* FilledBar(const std::string& strName_, eng::Transform* parent_, eng::Vector2 position_,
                      eng::Color fill_) {
    const eng::Vector2 size(INFO_WIDTH, TRACK_HEIGHT);
    UiFactory::Picture(strName_ + "Track", parent_, art::UiSprites::ProgressFrame(), position_, size)
        ->raycastTarget = false;
    // The fill is smaller than its track by 2 * BORDER + 6 each way, which leaves BORDER + 3 of
    // the frame visible on each side.
    eng::Image* image = UiFactory::Picture(
        strName_, parent_, art::UiSprites::PlainRect(), position_,
        size - eng::Vector2(2 * art::Theme::BORDER + 6, 2 * art::Theme::BORDER + 6), fill_);
    image->type = eng::Image::Type::Filled;
    image->fillMethod = eng::Image::FillMethod::Horizontal;
    image->raycastTarget = false;
    return image;
}

} // namespace

GameState* GameStateView::Build(eng::Transform* parent_) {
    eng::SceneObject* root =
        UiFactory::Node("GameState", parent_, {0, Game::STATE_Y}, {BAR_WIDTH, BAR_HEIGHT});
    auto* state = root->AddComponent<GameState>();
    eng::SceneObject* body = UiFactory::Node("Body", root->transform(), {0, BODY_Y}, {BAR_WIDTH, BAR_HEIGHT});
    state->goState = body;
    eng::Transform* bar = body->transform();
    UiFactory::Picture("Shadow", bar, art::UiSprites::Shadow(), {0, -10}, {BAR_WIDTH, BAR_HEIGHT})
        ->raycastTarget = false;
    UiFactory::Picture("Panel", bar, art::UiSprites::Panel(), {0, 0}, {BAR_WIDTH, BAR_HEIGHT})
        ->raycastTarget = false;
    // The well is 24 units larger than the small picture, a margin of 12 on each side.
    UiFactory::Picture("PictureWell", bar, art::UiSprites::PanelInset(), {PICTURE_X, 0},
                       {Game::SMALL_PICTURE_SIZE + 24, Game::SMALL_PICTURE_SIZE + 24})
        ->raycastTarget = false;

    // Pixels left: a counter over the goal bar.
    UiFactory::Picture("PixelIcon", bar, art::Icons::Get(art::E_Icon::Picture), {INFO_X - 220, 70}, {64, 64})
        ->raycastTarget = false;
    eng::Text* remain = UiFactory::NumberLabel("RemainPixel", bar, "0", art::Theme::FONT_TITLE,
                                               art::Theme::TEXT_DARK, {INFO_X - 60, 72}, {220, 80});
    state->textRemainPixel = remain;
    // A short pop, up to 1.25 times the size at 0.08 s and back at 0.16 s, played when GameState
    // rewrites the counter in ShowRemainCount.
    state->aniRemainCount = AddAnimator(remain->gameObject(), "remain_count",
                                        eng::AnimationClipBuilder("remain_count")
                                            .Length(0.16f)
                                            .Scale("", {{0.0f, 1.0f}, {0.08f, 1.25f}, {0.16f, 1.0f}})
                                            .Build());
    state->imageGoal = FilledBar("Goal", bar, {INFO_X, 10}, art::Theme::ACCENT);

    // Time: a green bar that drains from the right as the used share grows over it.
    eng::Image* time = FilledBar("TimeLeft", bar, {INFO_X, -80}, art::Theme::POSITIVE);
    time->fillAmount = 1.0f;
    // FilledBar serves here for its track and its sizes; as a Simple image the green part stays
    // whole, and the TimeUsed cover makes it seem to shrink.
    time->type = eng::Image::Type::Simple;
    eng::Image* used = UiFactory::Picture("TimeUsed", bar, art::UiSprites::PlainRect(), {INFO_X, -80},
                                          time->transform()->sizeDelta(), art::Theme::PANEL_INSET);
    used->type = eng::Image::Type::Filled;
    used->fillMethod = eng::Image::FillMethod::Horizontal;
    // Origin 1 is the right end, so with a quarter of the time gone the right quarter is covered.
    used->fillOrigin = 1;
    used->raycastTarget = false;
    state->imageRemainSeconds = used;
    // Drawn over the bar but under the digits added next; at 0.45 alpha the bar shows through. It
    // is active when built, and SetData switches it off.
    eng::Image* warning = UiFactory::Picture(
        "TimeWarning", bar, art::UiSprites::PlainRect(), {INFO_X, -80}, time->transform()->sizeDelta(),
        eng::Color(art::Theme::WARNING.r, art::Theme::WARNING.g, art::Theme::WARNING.b, 0.45f));
    warning->raycastTarget = false;
    state->goTimeWarning = warning->gameObject();
    state->textRestTimeSec = UiFactory::NumberLabel("RestTimeSec", bar, "0", art::Theme::FONT_HEADING,
                                                    art::Theme::TEXT_LIGHT, {INFO_X - 30, -78}, {120, 56});
    // Seconds end and thousandths begin at the gap between the two labels, so going from 10 to 9
    // does not move the thousandths.
    state->textRestTimeSec->alignment = eng::TextAnchor::MiddleRight;
    state->textRestTimeMilli = UiFactory::NumberLabel("RestTimeMilli", bar, "000", art::Theme::FONT_SMALL,
                                                      art::Theme::TEXT_LIGHT, {INFO_X + 62, -84}, {64, 40});
    state->textRestTimeMilli->alignment = eng::TextAnchor::MiddleLeft;

    // The hurry-up text pops over the bar in the last seconds.
    eng::SceneObject* hurry = UiFactory::Node("HurryUp", root->transform(), {0, -240}, {700, 110});
    UiFactory::Picture("Ribbon", hurry->transform(), art::UiSprites::Ribbon(), {0, 0}, {640, 110})
        ->raycastTarget = false;
    eng::SceneObject* hurryText = UiFactory::Node("Text", hurry->transform(), {0, 6}, {560, 90});
    auto* label = hurryText->AddComponent<LocalizationText>();
    label->stringTableID = HURRY_UP_TEXT;
    label->fontSize = art::Theme::FONT_TITLE;
    label->SetColor(art::Theme::TEXT_LIGHT);
    label->bestFit = true;
    // Grows past full size to 1.15 at 0.25 s, settles at 0.4 s, holds until 1.3 s and shrinks to
    // nothing at 1.6 s, after which OnPlayHurryUpText hides the object.
    state->aniHurryUpText =
        AddAnimator(hurry, "hurry_up",
                    eng::AnimationClipBuilder("hurry_up")
                        .Length(1.6f)
                        .Scale("", {{0.0f, 0.3f}, {0.25f, 1.15f}, {0.4f, 1.0f}, {1.3f, 1.0f}, {1.6f, 0.0f}})
                        .Build());
    // Update activates it just before it plays the clip.
    hurry->SetActive(false);
    return state;
}
