#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

/// The behaviour of the one-frame relay scene "Reconnect": it loads "Container" again, which boots from
/// the start with fresh state.
class Reconnect : public eng::Behaviour {
protected:
    void Start() override;

private:
    eng::Routine CoLoadContainer();
};
