#pragma once

class ContainerRouting;
class ResourceManager;
namespace eng {
class Transform;
}

/// What a folder of screens or services is handed when the "Container" scene is built: the resource
/// manager for its templates, the routing for its back-key and focus handlers, and the binding list its
/// long-lived screens are built under.
struct ModuleContext {
    ResourceManager& resources;
    ContainerRouting& routing;
    eng::Transform* bindingList;
};
