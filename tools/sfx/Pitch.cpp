/*
 * Note numbers become frequencies that double every 12 notes; scale degrees are turned into note
 * numbers first.
 */
#include "tools/sfx/Pitch.h"

#include <array>
#include <cmath>

namespace sfx {

double Pitch::Midi(double note, double cents) {
    return 440.0 * std::pow(2.0, (note - 69.0 + cents / 100.0) / 12.0);
}

double Pitch::Pentatonic(int root, unsigned degree) {
    static constexpr std::array<int, 5> kSteps = {0, 2, 4, 7, 9};
    // Degree 7 on root 60 gives 60 + 12 + 4 = 76.
    return Midi(root + 12 * static_cast<int>(degree / 5) + kSteps[degree % 5]);
}

} // namespace sfx
