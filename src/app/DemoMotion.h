#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace app {

/// Moves its object back and forth between two local positions and spins it, in a frame routine.
class DemoMotion : public eng::Behaviour {
public:
    eng::Vector3 from;
    eng::Vector3 to;
    /// Seconds for one way.
    float period = 1.5f;
    /// Degrees per second.
    float spin = 90.0f;

protected:
    void Start() override;

private:
    eng::Routine Sweep();
};

} // namespace app
