#include "tools/sfx/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kRate = 44100.0;

std::vector<double> Sine(double hz, double amplitude, double seconds) {
    std::vector<double> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate);
    }
    return samples;
}

TEST(LoudnessMeter, ReadsTheReferenceToneAndIgnoresSilence) {
    const sfx::LoudnessMeter meter(kRate);
    // The reference point of the scale: a full-scale 997 Hz sine reads -3.01 LUFS.
    EXPECT_NEAR(meter.Measure(Sine(997.0, 1.0, 1.0)), -3.01, 0.1);
    EXPECT_NEAR(meter.Measure(Sine(997.0, 0.1, 1.0)), -23.01, 0.1);

    // The gate: a short tone followed by a long silence is about as loud as the tone (the blocks that
    // straddle its end pull it down a little), not as quiet as its average over the clip (-33).
    std::vector<double> burst = Sine(997.0, 0.1, 0.2);
    burst.resize(static_cast<std::size_t>(2.0 * kRate), 0.0);
    EXPECT_NEAR(meter.Measure(burst), -23.01, 1.0);

    // Clips shorter than one block are still measured.
    EXPECT_NEAR(meter.Measure(Sine(997.0, 0.1, 0.03)), -23.01, 0.5);

    EXPECT_TRUE(std::isinf(meter.Measure(std::vector<double>(4410, 0.0))));
    EXPECT_TRUE(std::isinf(meter.Measure({})));
}

TEST(LoudnessMeter, WeightsLikeTheEar) {
    const sfx::LoudnessMeter meter(kRate);
    const double mid = meter.Measure(Sine(997.0, 0.1, 1.0));
    // Rumble counts for much less, presence frequencies for a little more.
    EXPECT_LT(meter.Measure(Sine(30.0, 0.1, 1.0)), mid - 3.0);
    EXPECT_GT(meter.Measure(Sine(4000.0, 0.1, 1.0)), mid + 2.0);
}

} // namespace
