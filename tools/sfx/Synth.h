#pragma once

#include "tools/sfx/SoundRecipe.h"

#include <vector>

namespace sfx {

/// Renders recipes to mono samples: mixes the notes, removes DC and fades both edges so a clip never
/// starts or ends on a click. Levels are left as mixed; loudness is the normalizer's job.
class Synth {
public:
    /// The rate every sound of the game is made at (Hz).
    static constexpr int kSampleRate = 44100;

    /// A synth rendering at `sampleRate` Hz.
    explicit Synth(double sampleRate = kSampleRate);

    /// The recipe's samples (unscaled, roughly -1..1 when the recipe's gains are sensible).
    [[nodiscard]] std::vector<double> Render(const SoundRecipe& recipe) const;

private:
    void RemoveDc(std::vector<double>& samples) const;
    void FadeEdges(std::vector<double>& samples) const;

    double _sampleRate;
};

} // namespace sfx
