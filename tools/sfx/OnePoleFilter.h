#pragma once

namespace sfx {

/// The gentlest filter there is (6 dB per octave); used to soften square waves, shape noise and block DC.
/// One instance keeps the state of one signal, so use one per signal and per job.
class OnePoleFilter {
public:
    /// Low-passed sample; `cutoff` in Hz may change from sample to sample (filter sweeps).
    [[nodiscard]] double LowPass(double input, double cutoff, double sampleRate);
    /// High-passed sample: what the low-pass at `cutoff` Hz takes away.
    [[nodiscard]] double HighPass(double input, double cutoff, double sampleRate);

private:
    double _state = 0.0;
};

} // namespace sfx
