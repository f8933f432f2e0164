#include "boot/InitScreenView.h"

#include "boot/InitScreen.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/GameConfig.h"
#include "ui/CommonResource.h"
#include "ui/LoadingIndicator.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {

constexpr int kInitScreenOrder = 900;

} // namespace

InitScreen* InitScreenView::Build(eng::Transform* parent, CommonResource& resources_) {
    eng::Canvas* canvas = UiFactory::Canvas("InitScreen", kInitScreenOrder, parent);
    eng::Transform* root = canvas->transform();
    auto* screen = canvas->gameObject()->AddComponent<InitScreen>();
    UiFactory::Picture("Background", root, art::UiSprites::Curtain(), {0, 0},
                       {GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT});

    // The motif: a few of the game's own pictures on a card.
    UiFactory::Picture("MotifCard", root, art::UiSprites::Panel(), {0, 40}, {520, 280});
    // Only these three pictures are read at start-up.
    const int levels = static_cast<int>(resources_.arrPixelResource.size());
    for (int i = 0; i < 3 && i < levels; ++i) {
        const int picks[3] = {1, 15, 27};
        const int level = picks[i] <= levels ? picks[i] : i + 1;
        UiFactory::Picture("Motif" + std::to_string(i), root, resources_.GetPixelResource(level),
                           {static_cast<float>(i - 1) * 160.0f, 40}, {140, 140});
    }

    eng::SceneObject* title = UiFactory::Node("Title", root, {0, 360}, {680, 140});
    UiFactory::Label("Shadow", title->transform(), "Glintra", 120, art::Theme::INK, {0, -7}, {680, 140}, "en",
                     true);
    UiFactory::Label("Text", title->transform(), "Glintra", 120, art::Theme::TEXT_LIGHT, {0, 0}, {680, 140},
                     "en", true);
    UiFactory::Label("Subtitle", root, "pixel puzzle", art::Theme::FONT_HEADING, art::Theme::INK, {0, 250},
                     {600, 60});

    // The loading picture: nine squares lit in a chasing pattern.
    eng::SceneObject* loading = UiFactory::Node("Loading", root, {0, -330}, {120, 120});
    auto* indicator = loading->AddComponent<LoadingIndicator>();
    indicator->palette = [](int frame) { return art::UiSprites::LoadingColors(frame); };
    for (int i = 0; i < 9; ++i) {
        indicator->arrCell[static_cast<std::size_t>(i)] =
            UiFactory::Picture("Cell" + std::to_string(i), loading->transform(),
                               art::UiSprites::LoadingCell(), art::UiSprites::LoadingCellOffset(i), {32, 32});
    }
    screen->goLoading = loading;

    // When a boot step fails: the reason, retry and quit.
    eng::SceneObject* error = UiFactory::Node("Error", root, {0, -330}, {620, 360});
    UiFactory::Picture("Panel", error->transform(), art::UiSprites::Panel(), {0, 0}, {620, 360});
    screen->textError = UiFactory::Label("Message", error->transform(), "", art::Theme::FONT_BODY,
                                         art::Theme::TEXT_DARK, {0, 70}, {540, 200});
    screen->buttonRetry = UiFactory::TextButton("Retry", error->transform(), art::E_Button::Primary, "Retry",
                                                {-135, -110}, {240, 96});
    screen->buttonQuit = UiFactory::TextButton("Quit", error->transform(), art::E_Button::Secondary, "Quit",
                                               {135, -110}, {240, 96});
    screen->textRetry = screen->buttonRetry->gameObject()->GetComponentInChildren<eng::Text>();
    screen->textQuit = screen->buttonQuit->gameObject()->GetComponentInChildren<eng::Text>();
    screen->goError = error;

    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Build());
    controller->AddState("init_screen", eng::AnimationClipBuilder("init_screen")
                                            .Length(0.7f)
                                            .Scale("Title", {{0.0f, 0.6f}, {0.45f, 1.08f}, {0.7f, 1.0f}})
                                            .GroupAlpha("", {{0.0f, 0.0f}, {0.35f, 1.0f}})
                                            .Build());
    canvas->gameObject()->AddComponent<eng::CanvasGroup>();
    auto* animator = canvas->gameObject()->AddComponent<eng::Animator>();
    animator->SetController(controller);
    screen->aniInitScreen = animator;
    return screen;
}
