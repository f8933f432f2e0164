#pragma once

#include "engine/graphics/Sprite.h"
#include "ui/ButtonSkinInfo.h"
#include "frame/ObjectTemplate.h"
#include "frame/SingletonForSceneObject.h"

#include <vector>

/// The shared art the scene fills in: a plain rectangle sprite, the finished picture of every level
/// (index level − 1), the template of the heart-spending animation and the button skins.
class CommonResource : public SingletonForSceneObject<CommonResource> {
public:
    eng::SpritePtr spritePublicRect;
    std::vector<eng::SpritePtr> arrPixelResource;
    ObjectTemplate prefabDecreaseHeart;
    std::vector<ButtonSkinInfo> arrButtonSkin;

    /// The finished picture of a level, or null (logged) when the level has none.
    [[nodiscard]] eng::SpritePtr GetPixelResource(int nLevel_) const;
    /// The skin of that number, or null (logged).
    [[nodiscard]] const ButtonSkinInfo* GetButtonSkin(int nSkin_) const;
};
