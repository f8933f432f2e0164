/*
 * Scales a whole clip by a single gain, the smaller of what the loudness target asks for and what
 * the peak ceiling allows. The levels reported afterwards are the measured ones plus that gain,
 * not a second measurement.
 */
#include "tools/sfx/Normalizer.h"

#include "tools/sfx/LoudnessMeter.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {

double PeakDb(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return 20.0 * std::log10(peak);
}

} // namespace

Normalizer::Normalizer(double targetLufs, double ceilingDb, double sampleRate)
    : _targetLufs(targetLufs), _ceilingDb(ceilingDb), _sampleRate(sampleRate) {}

Normalizer::Result Normalizer::Apply(std::vector<double>& samples) const {
    const double before = LoudnessMeter(_sampleRate).Measure(samples);
    const double peakBefore = PeakDb(samples);
    // Silent or empty clips measure minus infinity, which would make the gain infinite, so they
    // return unscaled.
    if (!std::isfinite(before) || !std::isfinite(peakBefore)) {
        return {before, before, 0.0, peakBefore, false};
    }
    const double loudnessGain = _targetLufs - before;
    // For target -17, loudness -20, ceiling -1.2 and peak -2, 3 dB is wanted but 0.8 dB allowed:
    // the factor is about 1.096 and peakLimited is true.
    const double gainDb = std::min(loudnessGain, _ceilingDb - peakBefore);
    const double factor = std::pow(10.0, gainDb / 20.0);
    for (double& sample : samples) {
        sample *= factor;
    }
    return {before, before + gainDb, gainDb, peakBefore + gainDb, gainDb < loudnessGain};
}

} // namespace sfx
