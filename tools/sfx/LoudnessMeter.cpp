/*
 * Measures a clip by passing it through two weighting filters, taking the mean square of
 * overlapping blocks and averaging the blocks that pass two gates. Averages are taken on powers;
 * LUFS values serve only for comparing with a gate and for the final result. Each measurement
 * builds new filters, so no filter history carries over from one clip to the next.
 */
#include "tools/sfx/LoudnessMeter.h"

#include "tools/sfx/Biquad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace sfx {

namespace {

constexpr double kBlockSeconds = 0.05;
constexpr int kBlockOverlap = 4;
constexpr double kAbsoluteGateLufs = -70.0;
constexpr double kRelativeGateLu = -10.0;

// The two weighting stages from their analogue design parameters through the bilinear transform; at
// 48 kHz this gives the published coefficients to the last digit, and it works for any other rate.
Biquad PresenceShelf(double sampleRate) {
    constexpr double kCutoff = 1681.974450955533, kQ = 0.7071752369554196, kGainDb = 3.999843853973347;
    // The tangent grows without bound as the cutoff nears half the sample rate, so the rate has to
    // be well above twice the cutoff, about 3364 Hz here.
    const double k = std::tan(std::numbers::pi * kCutoff / sampleRate);
    const double high = std::pow(10.0, kGainDb / 20.0);
    const double band = std::pow(high, 0.4996667741545416);
    const double a0 = 1.0 + k / kQ + k * k;
    return Biquad((high + band * k / kQ + k * k) / a0, 2.0 * (k * k - high) / a0,
                  (high - band * k / kQ + k * k) / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / kQ + k * k) / a0);
}

Biquad RumbleCut(double sampleRate) {
    constexpr double kCutoff = 38.13547087602444, kQ = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * kCutoff / sampleRate);
    const double a0 = 1.0 + k / kQ + k * k;
    return Biquad(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / kQ + k * k) / a0);
}

double ToLufs(double power) {
    return -0.691 + 10.0 * std::log10(power);
}

double MeanAbove(const std::vector<double>& powers, double gateLufs) {
    double sum = 0.0;
    int count = 0;
    for (double power : powers) {
        if (power > 0.0 && ToLufs(power) > gateLufs) {
            sum += power;
            ++count;
        }
    }
    // Zero means that no block passed the gate, which Measure reports as silence.
    return count == 0 ? 0.0 : sum / count;
}

} // namespace

LoudnessMeter::LoudnessMeter(double sampleRate) : _sampleRate(sampleRate) {}

double LoudnessMeter::Measure(const std::vector<double>& samples) const {
    const std::vector<double> powers = BlockPowers(Weighted(samples));
    const double ungated = MeanAbove(powers, kAbsoluteGateLufs);
    if (ungated <= 0.0) {
        return -std::numeric_limits<double>::infinity();
    }
    // The second gate depends on the first mean. Powers 0.1 and 0.001 average 0.0505, or -13.7
    // LUFS, so the gate is -23.7; the quiet block at -30.7 drops out and the result is -10.7. The
    // loudest block is never below the mean, so at least one block remains.
    return ToLufs(MeanAbove(powers, ToLufs(ungated) + kRelativeGateLu));
}

std::vector<double> LoudnessMeter::Weighted(const std::vector<double>& samples) const {
    Biquad shelf = PresenceShelf(_sampleRate);
    Biquad rumble = RumbleCut(_sampleRate);
    std::vector<double> weighted;
    weighted.reserve(samples.size());
    for (double sample : samples) {
        weighted.push_back(rumble.Process(shelf.Process(sample)));
    }
    return weighted;
}

std::vector<double> LoudnessMeter::BlockPowers(const std::vector<double>& weighted) const {
    // A clip shorter than a block is measured as one block of its own length, and an empty one
    // gives no powers. At 48 kHz a block is 2400 samples and the hop 600, so 3100 samples give
    // blocks starting at 0 and 600.
    const auto block = std::min(weighted.size(), static_cast<std::size_t>(kBlockSeconds * _sampleRate));
    if (block == 0) {
        return {};
    }
    // Blocks of fewer than four samples would give a hop of zero and an endless loop.
    const std::size_t hop = std::max<std::size_t>(1, block / kBlockOverlap);
    std::vector<double> powers;
    for (std::size_t begin = 0; begin + block <= weighted.size(); begin += hop) {
        double sum = 0.0;
        for (std::size_t i = begin; i < begin + block; ++i) {
            sum += weighted[i] * weighted[i];
        }
        powers.push_back(sum / static_cast<double>(block));
    }
    return powers;
}

} // namespace sfx
