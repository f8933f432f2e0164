#pragma once

#include "engine/graphics/Sprite.h"
#include "frame/ObjectTemplate.h"
#include "frame/SingletonForSceneObject.h"
#include "ui/ButtonSkinInfo.h"

#include <functional>
#include <vector>

/// The shared art the scene fills in: a plain rectangle sprite, the finished picture of every level
/// (index level − 1), the template of the heart-spending animation and the button skins.
class CommonResource : public SingletonForSceneObject<CommonResource> {
public:
    /// Loads the finished picture of a level; null when it cannot.
    using DelegatePixelResourceLoad = std::function<eng::SpritePtr(int nLevel_)>;

    eng::SpritePtr spritePublicRect;
    /// One entry per level that has a finished picture; each stays null until it is first asked for.
    std::vector<eng::SpritePtr> arrPixelResource;
    ObjectTemplate prefabDecreaseHeart;
    std::vector<ButtonSkinInfo> arrButtonSkin;

    /// Levels 1 to `nLevelCount_` have a finished picture, which `load_` makes on first use.
    void SetPixelResources(int nLevelCount_, DelegatePixelResourceLoad load_);
    /// The finished picture of a level, loaded the first time; null (logged) when the level has none.
    [[nodiscard]] eng::SpritePtr GetPixelResource(int nLevel_);
    /// The skin of that number, or null (logged).
    [[nodiscard]] const ButtonSkinInfo* GetButtonSkin(int nSkin_) const;

private:
    DelegatePixelResourceLoad _pixelResourceLoad;
};
