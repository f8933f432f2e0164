#pragma once

#include "engine/core/Behaviour.h"

namespace app {

/// The development entry `--open bonus[:LEVEL]`: once the boot has started its services, removes the
/// start screen and starts the bonus stage in that level's colours; once the stage is ready it starts the
/// rain as a first touch would, then goes away.
class DevOpenBonus : public eng::Behaviour {
public:
    int nLevel = 1;

    /// Makes the entry on an object kept across scene loads.
    static void Start(int nLevel_);

protected:
    void Update() override;

private:
    bool _bOpened = false;
};

} // namespace app
