/*
 * Hands out level pictures, loading each through the stored function when first asked for, and
 * button skins by number. Numbers out of range are logged and give null.
 */
#include "ui/CommonResource.h"

#include "frame/Debug.h"

#include <algorithm>

void CommonResource::SetPixelResources(int nLevelCount_, DelegatePixelResourceLoad load_) {
    // Drops pictures loaded earlier; a negative count becomes an empty list.
    arrPixelResource.assign(static_cast<std::size_t>(std::max(nLevelCount_, 0)), nullptr);
    _pixelResourceLoad = std::move(load_);
}

eng::SpritePtr CommonResource::GetPixelResource(int nLevel_) {
    // Levels count from 1: with three entries, levels 1 to 3 use indices 0 to 2.
    if (nLevel_ < 1 || nLevel_ > static_cast<int>(arrPixelResource.size())) {
        Debug::LogError("no finished picture for level " + std::to_string(nLevel_));
        return nullptr;
    }
    eng::SpritePtr& picture = arrPixelResource[static_cast<std::size_t>(nLevel_ - 1)];
    // A failed load leaves the entry null, so the next request tries again.
    if (!picture && _pixelResourceLoad) {
        picture = _pixelResourceLoad(nLevel_);
    }
    return picture;
}

const ButtonSkinInfo* CommonResource::GetButtonSkin(int nSkin_) const {
    if (nSkin_ < 0 || nSkin_ >= static_cast<int>(arrButtonSkin.size())) {
        Debug::LogError("no button skin " + std::to_string(nSkin_));
        return nullptr;
    }
    // Points into the vector, so it stays valid only until arrButtonSkin is changed.
    return &arrButtonSkin[static_cast<std::size_t>(nSkin_)];
}
