#pragma once

namespace sfx {

/// Equal-tempered note frequencies.
class Pitch {
public:
    /// Frequency in Hz of MIDI note `note` (69 = A4 = 440 Hz), shifted by `cents`.
    [[nodiscard]] static double Midi(double note, double cents = 0.0);
    /// The `degree`-th note (0-based, from 5 on in the octaves above) of the major pentatonic scale on
    /// `root`.
    [[nodiscard]] static double Pentatonic(int root, unsigned degree);
};

} // namespace sfx
