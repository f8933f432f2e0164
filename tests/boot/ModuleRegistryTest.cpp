/*
 * Registers a small folder of its own with the module registry, loads the container scene, and
 * checks that the folder's template, screen and back-key handler arrive there, both on the first
 * load and after a reconnect. Registration comes before the scene loads, because the install
 * function runs while the scene is being built. Static counters record how often the install
 * function and the handler ran, which shows a missing call as well as a doubled one.
 */
#include "frame/ModuleRegistry.h"
#include "boot/Container.h"
#include "boot/ContainerScene.h"
#include "boot/ReconnectScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/ResetRegistry.h"
#include "frame/ResourceManager.h"

#include <gtest/gtest.h>

namespace {

// Empty on purpose: the tests need a type of their own to ask the resource manager for, not any
// behaviour.
struct ReviewPopup : eng::Behaviour {};

// A folder of its own, as a screen folder would be: one template, one screen under the binding list
// and one back-key handler, all from its install function.
class TestFolder {
public:
    static constexpr const char* NAME = "test-folder";
    // Static because Install is handed over as a plain function without an object. The counters
    // therefore outlive a test, and SetUp sets them back to zero.
    static inline int installs = 0;
    static inline int backKeys = 0;

    static void Install(ModuleContext& context_) {
        ++installs;
        context_.resources.Set(
            E_Resource::PopupReview,
            ObjectTemplate::Of<ReviewPopup>("PopupReview", [](eng::Transform* parent) {
                return eng::SceneObject::Create("PopupReview", parent)->AddComponent<ReviewPopup>();
            }));
        (void)eng::SceneObject::Create("TestScreen", context_.bindingList);
        context_.routing.SetPlaceBackKey(E_Place::PIXEL_LOBBY, [] { ++backKeys; });
    }
};

class Modules : public ::testing::Test {
protected:
    void SetUp() override {
        TestFolder::installs = 0;
        TestFolder::backKeys = 0;
        ModuleRegistry::Instance()->Add(TestFolder::NAME, TestFolder::Install);
        ContainerScene::Register();
        ReconnectScene::Register();
        eng::SceneManager::LoadScene(ContainerScene::NAME);
        test.StepFrames(2);
    }
    // The registry is shared by the whole process, so the folder is taken out again; otherwise
    // later tests that load the container scene would install it too.
    void TearDown() override { ModuleRegistry::Instance()->Remove(TestFolder::NAME); }

    static bool HasScreen() {
        return Container::Instance()->goContainerBindingList->transform()->Find("TestScreen") != nullptr;
    }

    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
};

TEST_F(Modules, AFolderInstallsItsTemplateScreenAndBackKeyIntoTheContainerScene) {
    EXPECT_EQ(TestFolder::installs, 1);
    EXPECT_NE(ResourceManager::Instance()->Get<ReviewPopup>(E_Resource::PopupReview), nullptr);
    EXPECT_TRUE(HasScreen());
    // The handler was set for this one place, so the place has to be current before the back key
    // is pressed.
    ContainerRouting::Instance()->ePlace = E_Place::PIXEL_LOBBY;
    driver.PressBack();
    EXPECT_EQ(TestFolder::backKeys, 1);
}

TEST_F(Modules, AReconnectRunsTheResetsAndInstallsEveryFolderIntoTheFreshScene) {
    int resets = 0;
    ResetRegistry::Instance()->Add("test-service", [&resets] { ++resets; });
    Debug::StartRun({});
    Container::Instance()->Reconnect();
    test.StepFrames(8);
    // The registered lambda refers to the local `resets`, so an empty function takes its place
    // before that variable goes out of scope.
    ResetRegistry::Instance()->Add("test-service", {});

    EXPECT_EQ(resets, 1);
    // One install from the load in SetUp and one from the reconnect.
    EXPECT_EQ(TestFolder::installs, 2);
    EXPECT_TRUE(HasScreen());
    EXPECT_NE(ResourceManager::Instance()->Get<ReviewPopup>(E_Resource::PopupReview), nullptr);
    for (const std::string& line : Debug::logList()) {
        EXPECT_EQ(line.find("already has a template"), std::string::npos) << line;
    }
    ContainerRouting::Instance()->ePlace = E_Place::PIXEL_LOBBY;
    driver.PressBack();
    EXPECT_EQ(TestFolder::backKeys, 1) << "the fresh scene's handler, once";
}

} // namespace
