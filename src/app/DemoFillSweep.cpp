/*
 * Sets the fill from engine time once a frame while the image reference holds: 6 s at period 2.5
 * gives 0.4.
 */
#include "app/DemoFillSweep.h"

#include "engine/core/Time.h"

#include <cmath>

namespace app {

void DemoFillSweep::Start() {
    StartRoutine(Fill());
}

eng::Routine DemoFillSweep::Fill() {
    while (image) {
        const auto phase = static_cast<float>(std::fmod(eng::Time::time() / period, 1.0));
        image->fillAmount = phase;
        co_await eng::NextFrame{};
    }
}

} // namespace app
