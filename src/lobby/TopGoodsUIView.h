#pragma once

namespace eng {
class Transform;
}
class TopGoodsUI;

/// Builds the goods bar: hearts with the next heart's countdown, and coins, each with its shop button.
class TopGoodsUIView {
public:
    static constexpr float BAR_Y = 588.0f;

    static TopGoodsUI* Build(eng::Transform* parent_);
};
