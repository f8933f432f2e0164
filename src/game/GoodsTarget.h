#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "frame/Singleton.h"

#include <functional>

namespace eng {
class Transform;
}

/// Where rewards fly and who credits them. The goods bar registers its coin and heart icons and its
/// credit; until one does, rewards fly to a point at the top of the design area and are credited to the
/// player's progress (coins) and hearts directly.
class GoodsTarget : public Singleton<GoodsTarget> {
public:
    static constexpr eng::Vector2 DEFAULT_COIN_POSITION{-200.0f, 600.0f};
    static constexpr eng::Vector2 DEFAULT_HEART_POSITION{-40.0f, 600.0f};

    struct Target {
        eng::Ref<eng::Transform> transIcon;
        std::function<void(int nQuantity_)> onCredit;
    };
    /// Registers the icon and credit of hearts (true) or coins (false); an empty target removes it.
    void Set(bool bHeart_, Target target_);
    /// The world point a reward of that kind flies to.
    [[nodiscard]] eng::Vector2 GetPosition(bool bHeart_) const;
    /// Credits a landed reward.
    void Credit(bool bHeart_, int nQuantity_) const;

private:
    Target _coin;
    Target _heart;
};
