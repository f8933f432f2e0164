#pragma once

#include "engine/core/Behaviour.h"

namespace app {

/// Quits the program when the back key (Escape, Android's back) goes down.
class DemoBackKey : public eng::Behaviour {
protected:
    void Update() override;
};

} // namespace app
