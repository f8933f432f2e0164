#include "ui/CommonResource.h"

#include "frame/Debug.h"

eng::SpritePtr CommonResource::GetPixelResource(int nLevel_) const {
    if (nLevel_ < 1 || nLevel_ > static_cast<int>(arrPixelResource.size())) {
        Debug::LogError("no finished picture for level " + std::to_string(nLevel_));
        return nullptr;
    }
    return arrPixelResource[static_cast<std::size_t>(nLevel_ - 1)];
}

const ButtonSkinInfo* CommonResource::GetButtonSkin(int nSkin_) const {
    if (nSkin_ < 0 || nSkin_ >= static_cast<int>(arrButtonSkin.size())) {
        Debug::LogError("no button skin " + std::to_string(nSkin_));
        return nullptr;
    }
    return &arrButtonSkin[static_cast<std::size_t>(nSkin_)];
}
