#pragma once

#include "engine/core/Vector2.h"

/// Where collect streaks fly and what their landing does: the tile game's small picture.
class ICollectTarget {
public:
    /// The world point of pixel `nIndex_`'s cell.
    [[nodiscard]] virtual eng::Vector2 GetPixelPosition(int nIndex_) const = 0;
    /// A streak carrying pixel `nIndex_` landed.
    virtual void OnCollect(int nIndex_) = 0;

protected:
    ~ICollectTarget() = default;
};
