#pragma once

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "frame/ContainerRouting.h"
#include "frame/ModuleContext.h"
#include "frame/ResourceManager.h"
#include "ui/CommonResourceBuilder.h"

#include <functional>

namespace test_support {

/// Registers a small scene with what the "Container" scene gives every folder (resource manager, common
/// resources, routing, binding list), then lets `install_` install the folders a test needs.
inline void RegisterModuleScene(const char* name_, std::function<void(ModuleContext&)> install_) {
    eng::SceneManager::RegisterScene(name_, [install_ = std::move(install_)] {
        ResourceManager* resources = ResourceManager::Instance();
        (void)CommonResourceBuilder::Build();
        ContainerRouting* routing = ContainerRouting::Instance();
        eng::SceneObject* binding = eng::SceneObject::Create("ContainerBindingList");
        ModuleContext context{*resources, *routing, binding->transform()};
        install_(context);
    });
}

} // namespace test_support
