#include "frame/ResourceManager.h"

#include "frame/Debug.h"

const ObjectTemplate& ResourceManager::Get(E_Resource eResource_) const {
    static const ObjectTemplate kEmpty;
    const auto index = static_cast<std::size_t>(eResource_);
    if (index >= arrResouce.size() || !arrResouce[index].IsSet()) {
        Debug::LogError("리소스 템플릿이 없습니다: " + std::to_string(index));
        return index < arrResouce.size() ? arrResouce[index] : kEmpty;
    }
    return arrResouce[index];
}

const ObjectTemplate* ResourceManager::Get(const std::string& /*strClass_*/) const {
    Debug::LogError("Get(eResource_) 함수를 사용해주세요");
    return nullptr;
}
