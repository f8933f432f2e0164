/*
 * Stores templates in an array indexed by the enum's value and looks them up there. Set fills a
 * slot only while it is empty, and a bad index is logged before the array is touched.
 */
#include "frame/ResourceManager.h"

#include "frame/Debug.h"

const ObjectTemplate& ResourceManager::Get(E_Resource eResource_) const {
    // Static, so the reference returned for an out-of-range value stays valid after the call.
    static const ObjectTemplate kEmpty;
    // A negative value would become a huge index here, so the upper-bound check rejects it too.
    const auto index = static_cast<std::size_t>(eResource_);
    if (index >= arrResource.size() || !arrResource[index].IsSet()) {
        Debug::LogError("no template for resource " + std::to_string(index));
        return index < arrResource.size() ? arrResource[index] : kEmpty;
    }
    return arrResource[index];
}

void ResourceManager::Set(E_Resource eResource_, ObjectTemplate template_) {
    const auto index = static_cast<std::size_t>(eResource_);
    if (index >= arrResource.size()) {
        Debug::LogError("no such resource: " + std::to_string(index));
        return;
    }
    if (arrResource[index].IsSet()) {
        Debug::LogError("resource " + std::to_string(index) + " already has a template");
        return;
    }
    arrResource[index] = std::move(template_);
}

const ObjectTemplate* ResourceManager::Get(const std::string& /*strClass_*/) const {
    Debug::LogError("resources are asked for by their E_Resource value");
    return nullptr;
}
