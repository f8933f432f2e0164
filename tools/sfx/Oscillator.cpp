/*
 * Produces one sample per call by reading the waveform at a running phase, counted in cycles, and
 * then advancing it by frequency over sample rate. Noise skips the phase and steps a 32-bit
 * generator instead. Each call moves the state, so samples have to be drawn in order.
 */
#include "tools/sfx/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

namespace {

// Residual that smooths a unit step at phase 0 over one sample on each side.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

} // namespace

// Xorshift never leaves zero, so a zero seed would give a constant -1; it is replaced by 1.
Oscillator::Oscillator(Waveform wave, std::uint32_t seed) : _wave(wave), _noiseState(seed == 0 ? 1 : seed) {}

void Oscillator::SetPulseWidth(double width) {
    _pulseWidth = std::clamp(width, 0.05, 0.95);
}

double Oscillator::Next(double frequency, double sampleRate, double phaseOffset) {
    if (_wave == Waveform::Noise) {
        return NextNoise();
    }
    // The lower bound keeps PolyBlep from dividing by zero, and the upper one keeps its two edge
    // ranges from overlapping.
    const double step = std::clamp(frequency / sampleRate, 1e-9, 0.5);
    // The offset shifts only this reading and is not added to the stored phase, so modulation does
    // not build up into drift.
    const double value = Shape(Wrap(_phase + phaseOffset), step);
    _phase = Wrap(_phase + step);
    return value;
}

double Oscillator::Shape(double phase, double step) {
    switch (_wave) {
    case Waveform::Sine:
        return std::sin(2.0 * std::numbers::pi * phase);
    case Waveform::Triangle:
        // Starts at zero and rises, like the sine, so a note never begins on a jump.
        return 1.0 - 4.0 * std::abs(Wrap(phase + 0.25) - 0.5);
    case Waveform::Square: {
        const double naive = phase < _pulseWidth ? 1.0 : -1.0;
        // The rise is at phase 0 and the fall at the pulse width. The second Wrap moves the fall
        // to 0 for PolyBlep: with width 0.3, phase 0.3 becomes 0.
        return naive + PolyBlep(phase, step) - PolyBlep(Wrap(phase + 1.0 - _pulseWidth), step);
    }
    case Waveform::Saw:
        return 2.0 * phase - 1.0 - PolyBlep(phase, step);
    case Waveform::Noise:
        break;
    }
    return 0.0;
}

double Oscillator::NextNoise() {
    _noiseState ^= _noiseState << 13;
    _noiseState ^= _noiseState >> 17;
    _noiseState ^= _noiseState << 5;
    // Dividing by 2^31 maps the non-zero 32-bit state to just inside -1..1.
    return static_cast<double>(_noiseState) / 2147483648.0 - 1.0;
}

} // namespace sfx
