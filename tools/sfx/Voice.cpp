/*
 * Renders one note by running an oscillator through optional filters and an envelope, and adding
 * the result to a shared mix. The setters only store values, and a zero ratio, cutoff, glide
 * target or vibrato depth leaves that stage out. RenderInto keeps oscillator and filter state in
 * locals, so the same voice can be rendered repeatedly, each time from a fresh start.
 */
#include "tools/sfx/Voice.h"

#include "tools/sfx/OnePoleFilter.h"
#include "tools/sfx/Oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sfx {

namespace {

// Exponential move from `from` to `to` as `progress` goes 0..1; a missing end keeps the start.
double Sweep(double from, double to, double progress) {
    // A ratio needs two positive ends. With both, 6000 to 2500 passes about 3873 at half way, the
    // geometric mean.
    if (from <= 0.0 || to <= 0.0) {
        return from;
    }
    return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

} // namespace

// Negative times become 0, so RenderInto never converts a negative start to an unsigned index.
Voice::Voice(Waveform wave, double frequency, double start, double gate)
    : _wave(wave), _frequency(frequency), _start(std::max(start, 0.0)), _gate(std::max(gate, 0.0)) {}

Voice& Voice::Shape(const Envelope& envelope) {
    _envelope = envelope;
    return *this;
}

Voice& Voice::Glide(double frequency, double seconds) {
    _glideTo = frequency;
    _glideSeconds = seconds;
    return *this;
}

Voice& Voice::Gain(double gain) {
    _gain = gain;
    return *this;
}

Voice& Voice::Fm(double ratio, double index, double indexEnd) {
    _fmRatio = ratio;
    _fmIndex = index;
    _fmIndexEnd = indexEnd;
    return *this;
}

Voice& Voice::LowPass(double cutoff, double cutoffEnd) {
    _lowPass = cutoff;
    _lowPassEnd = cutoffEnd;
    return *this;
}

Voice& Voice::HighPass(double cutoff) {
    _highPass = cutoff;
    return *this;
}

Voice& Voice::Vibrato(double rate, double cents) {
    _vibratoRate = rate;
    _vibratoCents = cents;
    return *this;
}

Voice& Voice::PulseWidth(double width) {
    _pulseWidth = width;
    return *this;
}

Voice& Voice::Seed(std::uint32_t seed) {
    _seed = seed;
    return *this;
}

double Voice::End() const {
    return _start + _gate + _envelope.Release();
}

// Takes seconds since the note's start, not the sound's. Vibrato multiplies the glided pitch, so
// its depth in cents stays the same along the glide.
double Voice::FrequencyAt(double time) const {
    double frequency = _frequency;
    if (_glideTo > 0.0) {
        // A glide time of zero or less jumps straight to the target, which also avoids dividing by
        // zero.
        frequency = _glideSeconds > 0.0 ? Sweep(_frequency, _glideTo, time / _glideSeconds) : _glideTo;
    }
    if (_vibratoCents != 0.0) {
        const double wobble = std::sin(2.0 * std::numbers::pi * _vibratoRate * time);
        frequency *= std::pow(2.0, _vibratoCents * wobble / 1200.0);
    }
    return frequency;
}

void Voice::RenderInto(std::vector<double>& mix, double sampleRate) const {
    const auto first = static_cast<std::size_t>(std::lround(_start * sampleRate));
    const auto count = static_cast<std::size_t>(std::ceil((End() - _start) * sampleRate));
    // Start and length are rounded separately, so the note may reach a sample past a buffer sized
    // from the recipe's length.
    if (mix.size() < first + count) {
        mix.resize(first + count, 0.0);
    }
    Oscillator carrier(_wave, _seed);
    carrier.SetPulseWidth(_pulseWidth);
    Oscillator modulator(Waveform::Sine);
    // Filters carry state from sample to sample, so each low-pass stage needs its own.
    std::array<OnePoleFilter, 2> lowPass;
    OnePoleFilter highPass;
    const double length = End() - _start;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / sampleRate;
        const double progress = time / length;
        const double frequency = FrequencyAt(time);
        double phaseOffset = 0.0;
        if (_fmRatio > 0.0) {
            const double index = Sweep(_fmIndex, _fmIndexEnd, progress);
            // The modulator follows the glided pitch, which keeps the ratio constant. Dividing by
            // 2π turns the index from radians into cycles: index 2.2 shifts the phase by 0.35 at a
            // modulator value of 1.
            phaseOffset = index * modulator.Next(frequency * _fmRatio, sampleRate) / (2.0 * std::numbers::pi);
        }
        double sample = carrier.Next(frequency, sampleRate, phaseOffset);
        if (_lowPass > 0.0) {
            const double cutoff = Sweep(_lowPass, _lowPassEnd, progress);
            for (OnePoleFilter& stage : lowPass) {
                sample = stage.LowPass(sample, cutoff, sampleRate);
            }
        }
        if (_highPass > 0.0) {
            sample = highPass.HighPass(sample, _highPass, sampleRate);
        }
        // The envelope comes after the filters, so its release also fades whatever they still ring
        // with.
        mix[first + i] += sample * _envelope.Level(time, _gate) * _gain;
    }
}

} // namespace sfx
