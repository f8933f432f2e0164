#pragma once

#include "engine/routine/Routine.h"

#include <unordered_map>

/// Shared wait objects for frame routines, so that routines waiting in a loop allocate nothing.
class YieldInstructionCache {
public:
    static inline const eng::WaitForEndOfFrame WaitForEndOfFrame{};
    static inline const eng::WaitForFixedUpdate WaitForFixedUpdate{};

    /// The shared wait for exactly this many seconds (keys compare by exact float equality).
    [[nodiscard]] static const eng::WaitForSeconds& WaitForSeconds(float seconds);

private:
    static std::unordered_map<float, eng::WaitForSeconds>& TimeInterval();
};
