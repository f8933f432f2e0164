/*
 * Assembles the curtain under its own canvas: one root carries GameLoading and the Animator, with
 * the Curtain node and the thumbnail copy as its children. Build hands the animator and the copy
 * to GameLoading, which plays the two fade clips by name and moves the copy.
 */
#include "game/GameLoadingView.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "game/GameLoading.h"
#include "game/PixelGroup.h"
#include "game/PixelGroupView.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

GameLoading* GameLoadingView::Build(eng::Transform* parent_) {
    eng::Canvas* canvas = UiFactory::Canvas("GameLoadingCanvas", SORTING_ORDER, parent_);
    eng::SceneObject* root = UiFactory::Node("GameLoading", canvas->transform(), {0, 0},
                                             {GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT});
    auto* loading = root->AddComponent<GameLoading>();

    // The curtain covers any window shape: a fill beyond the design area, the pattern over it. It
    // swallows every press while it stands.
    eng::SceneObject* curtain = UiFactory::Node("Curtain", root->transform(), {0, 0},
                                                {GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT});
    // Four times the design size each way, so a window wider or taller than the design shape still
    // shows colour beyond the pattern.
    UiFactory::Picture("Fill", curtain->transform(), art::UiSprites::PlainRect(), {0, 0},
                       {GameConfig::DESIRED_WIDTH * 4, GameConfig::DESIRED_HEIGHT * 4},
                       art::Theme::BACKGROUND_TOP);
    UiFactory::Picture("Pattern", curtain->transform(), art::UiSprites::Curtain(), {0, 0},
                       {GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT});
    // The fade clips change this group's alpha through the node name Curtain; the thumbnail copy
    // is outside the group, so it does not fade with the curtain.
    curtain->AddComponent<eng::CanvasGroup>();

    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Build());
    // The state names are the strings GameLoading plays. Each clip starts where the other ends:
    // alpha 0 to 1, then 1 to 0.
    controller->AddState("game_loading_show", eng::AnimationClipBuilder("game_loading_show")
                                                  .Length(FADE_SECONDS)
                                                  .GroupAlpha("Curtain", {{0.0f, 0.0f}, {FADE_SECONDS, 1.0f}})
                                                  .Build());
    controller->AddState("game_loading_hide", eng::AnimationClipBuilder("game_loading_hide")
                                                  .Length(FADE_SECONDS)
                                                  .GroupAlpha("Curtain", {{0.0f, 1.0f}, {FADE_SECONDS, 0.0f}})
                                                  .Build());
    auto* animator = root->AddComponent<eng::Animator>();
    animator->SetController(controller);
    loading->aniShow = animator;

    // Added after the curtain, as its sibling, so it is drawn over it. GameLoading::NexoAwake
    // dereferences this reference, so it must be set before that runs.
    loading->pixelGroup = PixelGroupView::Template().Instantiate<PixelGroup>(root->transform());
    return loading;
}
