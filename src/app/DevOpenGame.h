#pragma once

#include "engine/core/Behaviour.h"

namespace app {

/// The development entry `--open game:LEVEL[:GROUP]`: once the boot has started its services, removes
/// the start screen and shows the tile game of that level's group, then goes away.
class DevOpenGame : public eng::Behaviour {
public:
    int nLevel = 1;
    int nGroup = 0;

    /// Makes the entry on an object kept across scene loads.
    static void Start(int nLevel_, int nGroup_);

protected:
    void Update() override;
};

} // namespace app
