#include "boot/ContainerScene.h"

#include "boot/Container.h"
#include "boot/InitScreen.h"
#include "boot/InitScreenView.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/DynamicScreen.h"
#include "frame/GameConfig.h"
#include "frame/MainThread.h"
#include "frame/ModuleRegistry.h"
#include "frame/NexoSDK.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenBackground.h"
#include "frame/SetupResolution.h"
#include "ui/CommonResource.h"
#include "ui/CommonResourceBuilder.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {

// Under every screen: the bars fill what lies beyond the design area only where no screen's own
// background reaches (the backgrounds cover the whole screen at any shape).
constexpr int kLetterBoxOrder = -1000;

} // namespace

void ContainerScene::Register() {
    eng::SceneManager::RegisterScene(NAME, Build);
}

void ContainerScene::BuildLetterBox(eng::Transform* parent) {
    // Bars just outside the design area, on taller screens.
    eng::Canvas* canvas = UiFactory::Canvas("LetterBox", kLetterBoxOrder, parent);
    constexpr float kBar = 2000.0f;
    for (float side : {1.0f, -1.0f}) {
        UiFactory::Picture(side > 0 ? "Top" : "Bottom", canvas->transform(), art::UiSprites::PlainRect(),
                           {0, side * (GameConfig::HALF_DESIRED_HEIGHT + kBar * 0.5f)}, {kBar, kBar},
                           art::Theme::INK)
            ->raycastTarget = false;
    }
}

void ContainerScene::FillScreen(eng::Transform* background) {
    if (!background) {
        Debug::LogError("the start screen has no background to fill the screen with");
        return;
    }
    // The curtain is made for the screen's shape, so its pattern keeps its size at every edge.
    background->gameObject()->AddComponent<ScreenBackground>()->makePicture = [](eng::Vector2 size_) {
        return art::UiSprites::Curtain(size_);
    };
}

void ContainerScene::Build() {
    MainThread::Instance();
    NexoSDK::Instance();
    // Made through Instance so that a folder asking for them while the scene is built gets these.
    ResourceManager* resources = ResourceManager::Instance();
    CommonResource* common = CommonResourceBuilder::Build();
    ContainerRouting* routing = ContainerRouting::Instance();

    eng::SceneObject* cameraObject = eng::SceneObject::Create(GameConfig::CAMERA_UI);
    cameraObject->SetLayer(eng::Layers::NameToLayer("UI"));
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->backgroundColor = art::Theme::BACKGROUND_TOP;
    cameraObject->AddComponent<DynamicScreen>();
    cameraObject->AddComponent<SetupResolution>();

    auto* container = eng::SceneObject::Create("Container")->AddComponent<Container>();
    container->uiCamera = camera;
    container->goContainerBindingList =
        eng::SceneObject::Create("ContainerBindingList", container->transform());
    BuildLetterBox(container->transform());
    container->goLetterBox = container->transform()->Find("LetterBox")->gameObject();
    InitScreen* screen = InitScreenView::Build(container->transform(), *common);
    FillScreen(screen->transform()->Find("Background"));
    screen->gameObject()->SetActive(false);
    container->initScreen = screen;

    ModuleContext context{*resources, *routing, container->goContainerBindingList->transform()};
    ModuleRegistry::Instance()->InstallAll(context);
}
