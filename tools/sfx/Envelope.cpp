/*
 * Works out a note's gain from the time alone and keeps no progress, so times may be asked for in
 * any order. Level picks the phase: HeldLevel gives attack and decay while the gate is open, and
 * after it the level reached at the gate is faded out.
 */
#include "tools/sfx/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

namespace {
// ln(100): the decay time is where the curve has fallen 40 dB towards the sustain level.
constexpr double kDecayRate = 4.605170185988091;
} // namespace

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : _attack(std::max(attack, 0.0)), _decay(std::max(decay, 1e-4)), _sustain(std::clamp(sustain, 0.0, 1.0)),
      _release(std::max(release, 0.0)) {}

Envelope Envelope::Adsr(double attack, double decay, double sustain, double release) {
    return Envelope(attack, decay, sustain, release);
}

Envelope Envelope::Pluck(double attack, double decay, double release) {
    return Envelope(attack, decay, 0.0, release);
}

double Envelope::Level(double time, double gate) const {
    if (time < 0.0) {
        return 0.0;
    }
    if (time < gate) {
        return HeldLevel(time);
    }
    const double sinceRelease = time - gate;
    if (sinceRelease >= _release) {
        return 0.0;
    }
    const double remaining = 1.0 - sinceRelease / _release;
    // Fading from the level at the gate avoids a jump when a note is let go during its attack.
    // Halfway through the release the factor is 0.5 * 0.5 = 0.25.
    return HeldLevel(gate) * remaining * remaining;
}

double Envelope::HeldLevel(double time) const {
    if (time < _attack) {
        return 0.5 - 0.5 * std::cos(std::numbers::pi * time / _attack);
    }
    // With sustain 0.5, one decay time after the attack leaves exp(-4.605) = 0.01 of the way, so
    // the level is 0.505.
    const double decayed = std::exp(-kDecayRate * (time - _attack) / _decay);
    return _sustain + (1.0 - _sustain) * decayed;
}

} // namespace sfx
