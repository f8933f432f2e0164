#pragma once

#include <vector>

namespace sfx {

/// Loudness of a short mono clip in LUFS, after the broadcast loudness recipe: K-weighting (a high shelf
/// for the ear's presence boost and a high-pass for its deafness to rumble), mean square over short
/// overlapping blocks, and gates that ignore the silent and the much quieter blocks. Blocks are 50 ms
/// instead of 400 ms because game effects are often shorter than that.
class LoudnessMeter {
public:
    /// A meter for signals sampled at `sampleRate` Hz.
    explicit LoudnessMeter(double sampleRate);

    /// Loudness in LUFS of the sounding part of `samples` (full scale = 1.0); minus infinity for silence.
    [[nodiscard]] double Measure(const std::vector<double>& samples) const;

private:
    [[nodiscard]] std::vector<double> Weighted(const std::vector<double>& samples) const;
    [[nodiscard]] std::vector<double> BlockPowers(const std::vector<double>& weighted) const;

    double _sampleRate;
};

} // namespace sfx
