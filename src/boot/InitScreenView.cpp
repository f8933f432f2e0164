/*
 * Assembles the start screen in code and hands the parts that change later to InitScreen: the
 * loading node, the error node, the message, the buttons and the animator. The loading picture and
 * the error panel share one centre, and InitScreen decides which of them shows. The fonts are
 * bound before the labels are made, and the entrance clip finds the title by the node name given
 * here.
 */
#include "boot/InitScreenView.h"

#include "boot/InitScreen.h"
#include "data/FontManager.h"
#include "data/Table_stringtableRow.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "ui/CommonResource.h"
#include "ui/LoadingIndicator.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

#include <tuple>

namespace {

constexpr int kInitScreenOrder = 900;
constexpr int kTitleSize = 120;
// The loading picture and, in its place, the error panel.
constexpr float kPanelY = -340.0f;
constexpr eng::Vector2 kPanelSize{640.0f, 420.0f};
constexpr float kPanelPadding = 36.0f;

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
    // The second test keeps the fallback i + 1 within the table when it holds fewer than three
    // pictures; with none, the card stays empty.
    for (int i = 0; i < 3 && i < levels; ++i) {
        const int picks[3] = {1, 15, 27};
        // A pick past the last level falls back to a low one: with 20 levels the three are 1, 15
        // and 3, with 10 levels 1, 2 and 3.
        const int level = picks[i] <= levels ? picks[i] : i + 1;
        // Centres at -160, 0 and 160 with a width of 140 leave gaps of 20, and the outer edges at
        // 230 stay inside the card's 260.
        UiFactory::Picture("Motif" + std::to_string(i), root, resources_.GetPixelResource(level),
                           {static_cast<float>(i - 1) * 160.0f, 40}, {140, 140});
    }

    // The scene binds the fonts, and the start screen needs them first; its labels follow the font
    // manager, so it exists before they are first enabled.
    FontManager* fonts = FontManager::Instance();
    // SdkInitializer makes the same test, so whichever of the two comes first binds the fonts and
    // the other leaves them alone.
    if (fonts->arrFont.empty()) {
        fonts->arrFont = FontManager::LoadBoundFonts();
    }
    // The game's name is a brand: one face in every language.
    const eng::FontPtr brandFont =
        fonts->GetBoldFont(fonts->GetFontForLanguage(eng::SystemLanguage::English));
    using Row = Table_stringtableRow;
    eng::SceneObject* title = UiFactory::Node("Title", root, {0, 360}, {680, 140});
    // The dark copy is made first and sits 7 units lower, so the light text lies over it and the
    // copy shows as a shadow.
    for (const auto& [name, color, offset] :
         {std::tuple{"Shadow", art::Theme::INK, -7.0f}, std::tuple{"Text", art::Theme::TEXT_LIGHT, 0.0f}}) {
        LocalizationText* label = UiFactory::Label(name, title->transform(), Row::GAME_TITLE, kTitleSize,
                                                   color, {0, offset}, {680, 140});
        label->eFontType = LocalizationText::E_FontType::STATIC;
        label->SetFont(brandFont);
    }
    UiFactory::Label("Subtitle", root, Row::GAME_SUBTITLE, art::Theme::FONT_HEADING, art::Theme::INK,
                     {0, 250}, {600, 60})
        ->bestFit = true;

    // The loading picture: nine squares lit in a chasing pattern.
    eng::SceneObject* loading = UiFactory::Node("Loading", root, {0, kPanelY}, {120, 120});
    auto* indicator = loading->AddComponent<LoadingIndicator>();
    indicator->palette = [](int frame) { return art::UiSprites::LoadingColors(frame); };
    for (int i = 0; i < 9; ++i) {
        indicator->arrCell[static_cast<std::size_t>(i)] =
            UiFactory::Picture("Cell" + std::to_string(i), loading->transform(),
                               art::UiSprites::LoadingCell(), art::UiSprites::LoadingCellOffset(i), {32, 32});
    }
    screen->goLoading = loading;

    // When a boot step fails: what went wrong, retry and quit. The message fills the panel above the
    // buttons and shrinks when it must.
    eng::SceneObject* error = UiFactory::Node("Error", root, {0, kPanelY}, kPanelSize);
    UiFactory::Picture("Panel", error->transform(), art::UiSprites::Panel(), {0, 0}, kPanelSize);
    // Heights are measured from the panel's centre: its bottom edge is at -210, the padding lifts
    // that to -174, and half a button height more gives the buttons' centre.
    const float buttonY = -kPanelSize.y * 0.5f + kPanelPadding + art::Theme::BUTTON_HEIGHT * 0.5f;
    const float messageBottom = buttonY + art::Theme::BUTTON_HEIGHT * 0.5f + art::Theme::SPACE_M;
    // The text box takes what is left, from one SPACE_M above the buttons up to 210 - 36 = 174.
    const float messageTop = kPanelSize.y * 0.5f - kPanelPadding;
    // The text given here is only the first one; ShowError sets the text for the kind of failure
    // before it activates the panel.
    LocalizationText* message =
        UiFactory::Label("Message", error->transform(), Row::BOOT_DAMAGED_FILES, art::Theme::FONT_BODY,
                         art::Theme::TEXT_DARK, {0, (messageTop + messageBottom) * 0.5f},
                         {kPanelSize.x - 2 * kPanelPadding, messageTop - messageBottom});
    message->bestFit = true;
    screen->textError = message;
    // Two buttons and one gap share the inner width of 640 - 72 = 568. With a gap of 20, say, each
    // button is 274 wide and centred 147 from the middle, so the outer edges fall at 284, level
    // with the message's.
    const eng::Vector2 buttonSize{(kPanelSize.x - 2 * kPanelPadding - art::Theme::SPACE_M) * 0.5f,
                                  art::Theme::BUTTON_HEIGHT};
    const float buttonX = (buttonSize.x + art::Theme::SPACE_M) * 0.5f;
    screen->buttonRetry = UiFactory::TextButton("Retry", error->transform(), art::E_Button::Primary,
                                                Row::RETRY, {-buttonX, buttonY}, buttonSize);
    screen->buttonQuit = UiFactory::TextButton("Quit", error->transform(), art::E_Button::Secondary,
                                               Row::QUIT, {buttonX, buttonY}, buttonSize);
    // Not hidden here: InitScreen::Awake does that, unless an error has already been shown.
    screen->goError = error;

    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Build());
    // The title grows from 0.6, overshoots to 1.08 at 0.45 seconds and settles at 1, while the
    // screen fades in over the first 0.35. The empty path means the animator's own object, so the
    // canvas group has to sit on the same object as the animator. "Title" must match the node's
    // name above, and PlayAni asks for this state by its name.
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
