#pragma once

#include <cstdint>

namespace eng {

/// Shape of a tween's progress over its duration (Robert Penner's curves). Back eases overshoot by 1.70158.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
};

/// The eased share of the way at time share `t` (clamped to 0..1): 0 at 0 and 1 at 1; back eases leave
/// 0..1 on the way (in-back dips below 0, out-back rises above 1).
[[nodiscard]] float EaseFunction(Ease ease, float t);

} // namespace eng
