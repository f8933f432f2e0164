#pragma once

#include "data/localization/LocalizationTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/Button.h"
#include "frame/ContainerRouting.h"
#include "frame/ModuleContext.h"
#include "frame/ResourceManager.h"
#include "popups/AnimatorPopup.h"
#include "popups/CoverManager.h"
#include "popups/PopupManager.h"
#include "popups/PopupsModule.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace popup_test {

/// Gives the back key to the routing each frame, as the container does.
class BackKeyRouter : public eng::Behaviour {
protected:
    void Update() override {
        if (eng::Input::BackKeyDown()) {
            ContainerRouting::Instance()->HandleBackKey();
        }
    }
};

/// An animated popup without an animator, that reports when it is shown.
class ProbePopup : public AnimatorPopup {
public:
    std::function<void()> onShowCalled;
    void Show() override {
        if (onShowCalled) {
            onShowCalled();
        }
        AnimatorPopup::Show();
    }
};

/// The popups folder installed into a small scene over the real engine: the routing, the shipped string
/// table, the bound fonts and a probe popup under a key of its own.
class PopupFixture : public localization_test::LocalizationFixture {
protected:
    static constexpr const char* SCENE = "PopupTest";
    /// The probe's key: one no popup of this folder uses.
    static constexpr E_Resource PROBE = E_Resource::ResourceManager;
    static constexpr E_Resource OTHER_PROBE = E_Resource::TutorialManager;
    /// Long enough for any open or close animation.
    static constexpr double ANIMATION_SECONDS = 0.5;

    void SetUp() override {
        LocalizationFixture::SetUp();
        eng::SceneManager::RegisterScene(SCENE, [] {
            ResourceManager* resources = ResourceManager::Instance();
            ContainerRouting* routing = ContainerRouting::Instance();
            eng::SceneObject* binding = eng::SceneObject::Create("ContainerBindingList");
            binding->AddComponent<BackKeyRouter>();
            ModuleContext context{*resources, *routing, binding->transform()};
            PopupsModule::Install(context);
            for (E_Resource key : {PROBE, OTHER_PROBE}) {
                resources->Set(key, ObjectTemplate::Of<ProbePopup>("Probe", [](eng::Transform* parent_) {
                                   auto* root = UiFactory::Node("Probe", parent_, {0, 0}, {200, 200});
                                   return root->AddComponent<ProbePopup>();
                               }));
            }
        });
        eng::SceneManager::LoadScene(SCENE);
        test.StepFrames(1);
        // The font manager lives in the scene, as the boot's does.
        FontManager::Instance()->arrFont = FontManager::LoadBoundFonts();
        FontManager::Instance()->Initialize();
        ASSERT_TRUE(table_test::LoadShippedTables());
    }

    static PopupManager& popups() { return *PopupManager::Instance(); }
    static CoverManager& cover() { return *CoverManager::Instance(); }
    /// Shows a popup and lets its open animation finish.
    template <typename T = AbstractPopup> T* ShowOpened(E_Resource eResource_) {
        T* popup = popups().Show<T>(eResource_);
        test.StepSeconds(ANIMATION_SECONDS);
        return popup;
    }
    /// A button's caption.
    static std::string Caption(eng::Button* button_) {
        auto* label = button_->gameObject()->GetComponentInChildren<LocalizationText>(true);
        return label ? label->text() : std::string();
    }

    eng::testing::SceneDriver driver{test};
};

} // namespace popup_test
