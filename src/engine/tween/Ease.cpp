/*
 * Turns a share of time into a share of the way, without any state. `EaseFunction` clamps the time
 * and picks a curve; for powers and back eases only the ease-in shape is computed directly. The
 * out form is that shape mirrored, and the in-out form joins a half-sized copy of each at the
 * middle.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Makes `InBack` dip to about -0.1, near t = 0.42.
constexpr float kOvershoot = 1.70158f;
// In-out back scales the overshoot so that each half overshoots by the same share as the plain eases.
constexpr float kInOutOvershoot = kOvershoot * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

float InPower(float t, int power) {
    float result = 1.0f;
    for (int i = 0; i < power; ++i) {
        result *= t;
    }
    return result;
}

float OutPower(float t, int power) {
    return 1.0f - InPower(1.0f - t, power);
}

// Both halves meet at 0.5. With power 2, t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
float InOutPower(float t, int power) {
    return t < 0.5f ? InPower(2.0f * t, power) / 2.0f : 1.0f - InPower(2.0f - 2.0f * t, power) / 2.0f;
}

// Negative while t is below s / (s + 1), about 0.63 for the plain overshoot.
float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

} // namespace

float EaseFunction(Ease ease, float t) {
    // Limits the time only, so back eases can still leave 0..1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(2.0f * kHalfPi * t));
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InBack:
        return InBack(t, kOvershoot);
    case Ease::OutBack:
        return 1.0f - InBack(1.0f - t, kOvershoot);
    case Ease::InOutBack:
        return t < 0.5f ? InBack(2.0f * t, kInOutOvershoot) / 2.0f
                        : 1.0f - InBack(2.0f - 2.0f * t, kInOutOvershoot) / 2.0f;
    }
    // Reached only by a value that is no enumerator, which then moves linearly.
    return t;
}

} // namespace eng
