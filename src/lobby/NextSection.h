#pragma once

#include "lobby/PixelShower.h"

/// The world map's next-section entry: due once the reached section is completed and its bonus stage
/// played.
class NextSection : public PixelShower {
public:
    /// The page's first thumbnail and the bonus entry: neither may be marked.
    eng::Ref<LevelThumb> levelThumbFirst;
    eng::Ref<PixelShower> pixelShower;

    [[nodiscard]] bool IsCurrent() const override;
    /// The entry answers taps (false during a page slide).
    void EnableButton(bool b_);
};
