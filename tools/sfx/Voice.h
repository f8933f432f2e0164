#pragma once

#include "tools/sfx/Envelope.h"
#include "tools/sfx/Waveform.h"

#include <cstdint>
#include <vector>

namespace sfx {

/// One note of a sound recipe: an oscillator with its envelope, pitch glide, vibrato, optional FM and
/// filters. Built fluently: `Voice(Waveform::Sine, 880, 0.1, 0.2).Shape(...).Glide(440, 0.05).Gain(0.5)`.
class Voice {
public:
    /// A note of `wave` at `frequency` Hz that starts at `start` s and is held `gate` s (then released).
    Voice(Waveform wave, double frequency, double start, double gate);

    /// Replaces the envelope (default: 5 ms attack, full sustain, 30 ms release).
    Voice& Shape(const Envelope& envelope);
    /// Exponential pitch glide to `frequency` Hz over the first `seconds` of the note.
    Voice& Glide(double frequency, double seconds);
    /// Linear gain of the note in the mix.
    Voice& Gain(double gain);
    /// Sine phase modulation at `ratio` × the note's frequency; the index moves from `index` to
    /// `indexEnd` exponentially over the note, which is what makes a bell bright at first and pure later
    /// (an `indexEnd` of 0 keeps the index).
    Voice& Fm(double ratio, double index, double indexEnd);
    /// Gentle low-pass (two one-pole stages, 12 dB per octave) whose cutoff moves exponentially from `cutoff`
    /// to `cutoffEnd` Hz over the note (a `cutoffEnd` of 0 keeps the cutoff).
    Voice& LowPass(double cutoff, double cutoffEnd);
    /// One-pole high-pass at `cutoff` Hz.
    Voice& HighPass(double cutoff);
    /// Pitch wobble of `cents` depth at `rate` Hz.
    Voice& Vibrato(double rate, double cents);
    /// Duty cycle of a square wave (0.5 = square, 0.25 = the thin chiptune pulse).
    Voice& PulseWidth(double width);
    /// Seed of a noise voice; give each noise voice of a recipe its own.
    Voice& Seed(std::uint32_t seed);

    /// Second at which the note has fully died away.
    [[nodiscard]] double End() const;
    /// Adds the note into `mix` (sample 0 = second 0), growing it when the note reaches past its end.
    void RenderInto(std::vector<double>& mix, double sampleRate) const;

private:
    [[nodiscard]] double FrequencyAt(double time) const;

    Waveform _wave;
    double _frequency;
    double _start;
    double _gate;
    Envelope _envelope = Envelope::Adsr(0.005, 1.0, 1.0, 0.03);
    double _glideTo = 0.0;
    double _glideSeconds = 0.0;
    double _gain = 1.0;
    double _fmRatio = 0.0;
    double _fmIndex = 0.0;
    double _fmIndexEnd = 0.0;
    double _lowPass = 0.0;
    double _lowPassEnd = 0.0;
    double _highPass = 0.0;
    double _vibratoRate = 0.0;
    double _vibratoCents = 0.0;
    double _pulseWidth = 0.5;
    std::uint32_t _seed = 1;
};

} // namespace sfx
