/*
 * Builds the "Container" scene in code. Register hands Build to the scene manager under the
 * scene's name; Build then creates the managers, fills the shared resources from the package's
 * files, and adds the interface camera, the container, the letterbox and the start screen. The
 * order matters, as the start screen shows level pictures that must already be loaded into the
 * shared resources. References between the objects are passed as pointers and stored in fields of
 * Container and InitScreen.
 */
#include "scene/ContainerScene.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/CommonResource.h"
#include "frame/Container.h"
#include "frame/Debug.h"
#include "frame/DynamicScreen.h"
#include "frame/GameConfig.h"
#include "frame/InitScreen.h"
#include "frame/LoadingIndicator.h"
#include "frame/MainThread.h"
#include "frame/NexoSDK.h"
#include "frame/ResourceManager.h"
#include "scene/UiFactory.h"
#include "scene/art/ButtonSkinCatalog.h"
#include "scene/art/Icons.h"
#include "scene/art/Theme.h"
#include "scene/art/UiSprites.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// Above the start screen's order, so the bars cover its edges as well.
constexpr int kLetterBoxOrder = 1000;
constexpr int kInitScreenOrder = 900;

// A level colour text (bottom row first) as a texture with one cell per picture cell.
eng::SpritePtr PictureSprite(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that can't be opened gives null without a log entry; one that opens but has wrong
    // content is logged in the catch below.
    if (!in) {
        return nullptr;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        const int w = json.at("w").get<int>();
        const int h = json.at("h").get<int>();
        const auto& pixels = json.at("pixels");
        // The signs are checked first, so the product in size_t can't come from a negative number.
        // A count that differs from w * h is refused, since the loop below reads exactly that many
        // cells.
        if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * h) {
            throw std::runtime_error("size does not match the cells");
        }
        auto texture = std::make_shared<eng::Texture2D>(w, h);
        for (int i = 0; i < w * h; ++i) {
            const auto& cell = pixels[static_cast<std::size_t>(i)];
            // The channels are stored as text, not as JSON numbers, hence the detour over a
            // string. A missing key or a text that is no number throws and ends in the catch
            // below.
            auto channel = [&cell](const char* key) { return std::stof(cell.at(key).get<std::string>()); };
            // Cells run row by row from the bottom: with w = 10, cell 23 lands in column 3 of row
            // 2.
            texture->SetPixel(i % w, i / w, {channel("r"), channel("g"), channel("b"), channel("a")});
        }
        // The pixels are all set before Apply, and the sprite is made from the finished texture.
        texture->Apply();
        return eng::Sprite::Create(texture);
    } catch (const std::exception& e) {
        Debug::LogError(file.string() + " is not a level picture: " + e.what());
        return nullptr;
    }
}

ObjectTemplate DecreaseHeartTemplate() {
    return ObjectTemplate::Of<eng::Animator>("decrease_heart", [](eng::Transform* parent) {
        eng::Image* heart = UiFactory::Picture("decrease_heart", parent, art::Icons::Get(art::E_Icon::Heart),
                                               {0, 0}, {64, 64});
        auto controller = std::make_shared<eng::AnimatorController>();
        // The heart rises 90 units in 0.6 seconds. It swells to 1.3 within the first 0.15 and
        // shrinks to 0.8 by the end, and it stays opaque for 0.3 seconds before fading out, so the
        // swell is seen in full.
        controller->AddState("decrease_heart", eng::AnimationClipBuilder("decrease_heart")
                                                   .Length(0.6f)
                                                   .LocalPosition("", {{0.0f, {0, 0, 0}}, {0.6f, {0, 90, 0}}})
                                                   .Scale("", {{0.0f, 1.0f}, {0.15f, 1.3f}, {0.6f, 0.8f}})
                                                   .Alpha("", {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.6f, 0.0f}})
                                                   .Build());
        auto* animator = heart->gameObject()->AddComponent<eng::Animator>();
        animator->SetController(controller);
        return animator;
    });
}

} // namespace

void ContainerScene::Register() {
    // Only the builder is handed over here; no object of the scene is created yet.
    eng::SceneManager::RegisterScene(NAME, Build);
}

std::vector<eng::SpritePtr> ContainerScene::LoadPixelResources(const std::filesystem::path& folder) {
    std::vector<eng::SpritePtr> sprites;
    // Levels are numbered from 1 without gaps, and the first missing number ends the search: with
    // 1.json, 2.json and 4.json, only two pictures are loaded.
    for (int level = 1;; ++level) {
        const std::filesystem::path file = folder / (std::to_string(level) + ".json");
        if (!std::filesystem::exists(file)) {
            break;
        }
        // A file that fails to load still adds its null entry, so level n stays at index n - 1.
        // Users of the list must expect null entries.
        sprites.push_back(PictureSprite(file));
    }
    return sprites;
}

void ContainerScene::FillCommonResource(CommonResource* resource) {
    resource->spritePublicRect = art::UiSprites::PlainRect();
    // BuildInitScreen takes its motif from this list, so it has to be filled before that call.
    resource->arrPixelResource = LoadPixelResources(eng::Platform::packagePath() / "pictures");
    resource->prefabDecreaseHeart = DecreaseHeartTemplate();
    for (const art::ButtonSkin& skin : art::ButtonSkinCatalog::All()) {
        ButtonSkinInfo info;
        info.coin = skin.coin;
        info.spriteIcon = skin.columnIcons;
        info.buttonColor = skin.columnColors;
        // The field called material receives the skin's particle colour.
        info.material = skin.particleColor;
        info.spriteThumb = skin.thumb;
        for (const std::string& sound : skin.tapSounds) {
            // A sound that fails to load is left out, so the clips can be fewer than the skin's
            // sounds and their indices can shift: if the second of three fails, the third becomes
            // clip 1.
            if (auto clip = eng::AudioClip::LoadWav((eng::Platform::packagePath() / sound).string())) {
                info.audioClip.push_back(std::move(clip));
            }
        }
        resource->arrButtonSkin.push_back(std::move(info));
    }
}

void ContainerScene::BuildLetterBox(eng::Transform* parent) {
    // Bars just outside the design area; on taller screens they hide what lies beyond it.
    eng::Canvas* canvas = UiFactory::Canvas("LetterBox", kLetterBoxOrder, parent);
    // Bars are this long in both directions. Each centre lies half a bar beyond the design area's
    // edge, so the inner edge falls exactly on HALF_DESIRED_HEIGHT and the bar reaches 2000 units
    // outward.
    constexpr float kBar = 2000.0f;
    for (float side : {1.0f, -1.0f}) {
        // A side of 1 gives the top bar and -1 the bottom one. Neither takes presses.
        UiFactory::Picture(side > 0 ? "Top" : "Bottom", canvas->transform(), art::UiSprites::PlainRect(),
                           {0, side * (GameConfig::HALF_DESIRED_HEIGHT + kBar * 0.5f)}, {kBar, kBar},
                           art::Theme::INK)
            ->raycastTarget = false;
    }
}

InitScreen* ContainerScene::BuildInitScreen(eng::Transform* parent,
                                            const std::vector<eng::SpritePtr>& pictures) {
    eng::Canvas* canvas = UiFactory::Canvas("InitScreen", kInitScreenOrder, parent);
    eng::Transform* root = canvas->transform();
    auto* screen = canvas->gameObject()->AddComponent<InitScreen>();
    UiFactory::Picture("Background", root, art::UiSprites::Curtain(), {0, 0},
                       {GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT});

    // The motif: a few of the game's own pictures on a card.
    UiFactory::Picture("MotifCard", root, art::UiSprites::Panel(), {0, 40}, {520, 280});
    // With fewer than three pictures the loop ends early, so an empty list leaves the card blank.
    for (int i = 0; i < 3 && i < static_cast<int>(pictures.size()); ++i) {
        const int picks[3] = {0, 14, 26};
        // The preferred pictures are spread over the levels, and an index past the end falls back
        // to i. With 20 pictures the picks are 0, 14 and 2. The loop's own bound keeps i inside
        // the list.
        const int index = picks[i] < static_cast<int>(pictures.size()) ? picks[i] : i;
        // The centres lie at x -160, 0 and 160, so pictures 140 wide have gaps of 20 and span 460
        // of the card's 520.
        UiFactory::Picture("Motif" + std::to_string(i), root, pictures[static_cast<std::size_t>(index)],
                           {static_cast<float>(i - 1) * 160.0f, 40}, {140, 140});
    }

    eng::SceneObject* title = UiFactory::Node("Title", root, {0, 360}, {680, 140});
    // The shadow is the same text 7 units lower. It is built first so that the light text lies
    // over it. Both hang on one node, which lets the clip below scale them together.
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
        // Cell i goes into slot i and to offset i, so the array order and the places on screen
        // have to stay in step for the pattern to run correctly.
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
    // TextButton returns only the button, so its label is found among the children and kept, which
    // lets the screen change the wording.
    screen->textRetry = screen->buttonRetry->gameObject()->GetComponentInChildren<eng::Text>();
    screen->textQuit = screen->buttonQuit->gameObject()->GetComponentInChildren<eng::Text>();
    screen->goError = error;

    auto controller = std::make_shared<eng::AnimatorController>();
    // The idle clip has no curves and so moves nothing.
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Build());
    // The title grows from 0.6 past its size to 1.08 and settles at 1, while the whole screen
    // fades in during the first 0.35 seconds. "Title" is the name of the node made above; renaming
    // one without the other would break the link.
    controller->AddState("init_screen", eng::AnimationClipBuilder("init_screen")
                                            .Length(0.7f)
                                            .Scale("Title", {{0.0f, 0.6f}, {0.45f, 1.08f}, {0.7f, 1.0f}})
                                            .GroupAlpha("", {{0.0f, 0.0f}, {0.35f, 1.0f}})
                                            .Build());
    // The group holds the alpha that the init_screen clip fades for the whole screen.
    canvas->gameObject()->AddComponent<eng::CanvasGroup>();
    auto* animator = canvas->gameObject()->AddComponent<eng::Animator>();
    animator->SetController(controller);
    screen->aniInitScreen = animator;
    return screen;
}

void ContainerScene::Build() {
    // The returned objects are not used; these two calls are made for their effect alone.
    MainThread::Instance();
    NexoSDK::Instance();
    eng::SceneObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    // Scene singletons made here register when the build ends, so keep the pointer rather than ask Instance.
    auto* resource = eng::SceneObject::Create("CommonResource")->AddComponent<CommonResource>();
    // Must come before BuildInitScreen below, which is given the pictures loaded here.
    FillCommonResource(resource);

    eng::SceneObject* cameraObject = eng::SceneObject::Create(GameConfig::CAMERA_UI);
    cameraObject->SetLayer(eng::Layers::NameToLayer("UI"));
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->backgroundColor = art::Theme::BACKGROUND_TOP;
    cameraObject->AddComponent<DynamicScreen>();

    auto* container = eng::SceneObject::Create("Container")->AddComponent<Container>();
    container->uiCamera = camera;
    // Created under the container, so what is later built beneath it belongs to the container's
    // tree.
    container->goContainerBindingList =
        eng::SceneObject::Create("ContainerBindingList", container->transform());
    BuildLetterBox(container->transform());
    // The name has to match the one BuildLetterBox gives its canvas, as the bars are found by it.
    container->goLetterBox = container->transform()->Find("LetterBox")->gameObject();
    InitScreen* screen = BuildInitScreen(container->transform(), resource->arrPixelResource);
    // The start screen is complete but hidden when the build ends; the container keeps the pointer
    // to it.
    screen->gameObject()->SetActive(false);
    container->initScreen = screen;
}
