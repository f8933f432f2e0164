/*
 * Checks the easing curves in three ways: values at chosen times, the shared rule that each runs
 * from 0 to 1 with time clamped to that range, and the size of the overshoot of the back curves.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using eng::Ease;
using eng::EaseFunction;

// The endpoint and clamping test walks this list, so an ease that is not added here goes unchecked
// there.
constexpr Ease kAllEases[] = {Ease::Linear,     Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                              Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                              Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
                              Ease::InOutQuart, Ease::InBack,     Ease::OutBack,   Ease::InOutBack};

TEST(Ease, ValuesAtSamplePoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked out by hand from the curves (back: s = 1.70158, in-out back s × 1.525).
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},         {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},  {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.8f, 1.0464506f},    {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
    };
    // For example, out-back at 0.5 is 1 + 2.70158 × (-0.5)³ + 1.70158 × (-0.5)² = 1 - 0.3376975 +
    // 0.425395 = 1.0876975.
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseFunction(c.ease, c.t), c.expected, 2e-6f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, EveryEaseRunsFromZeroToOneAndClampsTime) {
    for (const Ease ease : kAllEases) {
        EXPECT_NEAR(EaseFunction(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(EaseFunction(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
        // Exact equality is right here: once clamped, both calls work on the same time. The
        // endpoints above get a tolerance because the curves may round.
        EXPECT_EQ(EaseFunction(ease, -0.5f), EaseFunction(ease, 0.0f)) << static_cast<int>(ease);
        EXPECT_EQ(EaseFunction(ease, 1.5f), EaseFunction(ease, 1.0f)) << static_cast<int>(ease);
    }
}

TEST(Ease, BackOvershootIsTenPercent) {
    // The constant 1.70158 is chosen so that out-back peaks at 1.1 and in-back dips to -0.1.
    float peak = 0.0f;
    float dip = 0.0f;
    // Steps of 0.0001 land close to the extremes, near t = 0.58 for out-back and 0.42 for in-back.
    // The curves are flat there, so the sampling error stays far below the tolerance.
    for (int i = 0; i <= 10000; ++i) {
        const float t = static_cast<float>(i) / 10000.0f;
        peak = std::max(peak, EaseFunction(Ease::OutBack, t));
        dip = std::min(dip, EaseFunction(Ease::InBack, t));
    }
    EXPECT_NEAR(peak, 1.1f, 1e-4f);
    EXPECT_NEAR(dip, -0.1f, 1e-4f);
}

} // namespace
