/*
 * Derives position and rotation from the time since the routine began, so the frame rate does not
 * change the path.
 */
#include "app/DemoMotion.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace app {

void DemoMotion::Start() {
    StartRoutine(Sweep());
}

eng::Routine DemoMotion::Sweep() {
    const double start = eng::Time::time();
    while (true) {
        // Subtracted in double first, so a large clock value costs no precision in the float.
        const auto elapsed = static_cast<float>(eng::Time::time() - start);
        // Eased ping-pong: 0 at `from`, 1 at `to`, slowing at both ends.
        const float t = 0.5f - 0.5f * std::cos(elapsed / period * std::numbers::pi_v<float>);
        transform()->SetLocalPosition(eng::Vector3::Lerp(from, to, t));
        transform()->SetLocalRotation(elapsed * spin);
        co_await eng::NextFrame{};
    }
}

} // namespace app
