#pragma once

#include "tools/sfx/Waveform.h"

#include <cstdint>

namespace sfx {

/// One periodic (or noise) source. Square and saw are band-limited with PolyBLEP so high notes do not
/// alias; noise comes from a seeded xorshift generator so every render is identical.
class Oscillator {
public:
    /// An oscillator of the given shape; the seed only matters for noise.
    explicit Oscillator(Waveform wave, std::uint32_t seed = 1);

    /// Duty cycle of the square wave, 0.05..0.95 (0.5 is a plain square).
    void SetPulseWidth(double width);
    /// The next sample in -1..1 at `frequency` Hz; `phaseOffset` (in cycles) is how FM bends the phase.
    [[nodiscard]] double Next(double frequency, double sampleRate, double phaseOffset = 0.0);

private:
    [[nodiscard]] double Shape(double phase, double step);
    [[nodiscard]] double NextNoise();

    Waveform _wave;
    double _phase = 0.0;
    double _pulseWidth = 0.5;
    std::uint32_t _noiseState;
};

} // namespace sfx
