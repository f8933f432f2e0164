/*
 * Chooses, separately for coins and hearts, between a registered target and a built-in fallback,
 * both for the point a reward flies to and for the way it is credited.
 */
#include "game/GoodsTarget.h"

#include "data/LifeManager.h"
#include "data/UserInfo.h"
#include "engine/core/Transform.h"

void GoodsTarget::Set(bool bHeart_, Target target_) {
    (bHeart_ ? _heart : _coin) = std::move(target_);
}

eng::Vector2 GoodsTarget::GetPosition(bool bHeart_) const {
    const Target& target = bHeart_ ? _heart : _coin;
    // The icon is resolved on each call, so once it is gone the default point takes over.
    if (const eng::Transform* icon = target.transIcon.Get()) {
        const eng::Vector3 position = icon->position();
        return {position.x, position.y};
    }
    return bHeart_ ? DEFAULT_HEART_POSITION : DEFAULT_COIN_POSITION;
}

void GoodsTarget::Credit(bool bHeart_, int nQuantity_) const {
    const Target& target = bHeart_ ? _heart : _coin;
    if (target.onCredit) {
        target.onCredit(nQuantity_);
    } else if (bHeart_) {
        LifeManager::Instance()->Increase(nQuantity_);
    } else {
        UserInfo::Instance()->AddCoin(nQuantity_);
    }
}
