/*
 * Moves a stored state part of the way towards each input; HighPass runs LowPass, so calling both
 * for one sample advances that shared state twice.
 */
#include "tools/sfx/OnePoleFilter.h"

#include <cmath>
#include <numbers>

namespace sfx {

double OnePoleFilter::LowPass(double input, double cutoff, double sampleRate) {
    const double coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / sampleRate);
    _state += coefficient * (input - _state);
    return _state;
}

double OnePoleFilter::HighPass(double input, double cutoff, double sampleRate) {
    return input - LowPass(input, cutoff, sampleRate);
}

} // namespace sfx
