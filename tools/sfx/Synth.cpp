/*
 * Turns a recipe into samples: the voices are summed into one buffer, a high-pass takes out the
 * DC, and both edges are faded. The fades come last because the filter would otherwise move the
 * edge samples away from zero.
 */
#include "tools/sfx/Synth.h"

#include "tools/sfx/OnePoleFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

namespace {
constexpr double kDcCutoff = 20.0;
constexpr double kFadeInSeconds = 0.002;
constexpr double kFadeOutSeconds = 0.008;
} // namespace

Synth::Synth(double sampleRate) : _sampleRate(sampleRate) {}

std::vector<double> Synth::Render(const SoundRecipe& recipe) const {
    // Rounded up so that a partial last sample still has room; RenderInto grows the buffer if a
    // voice's own rounding goes further.
    std::vector<double> samples(static_cast<std::size_t>(std::ceil(recipe.Length() * _sampleRate)), 0.0);
    for (const Voice& voice : recipe.Voices()) {
        voice.RenderInto(samples, _sampleRate);
    }
    RemoveDc(samples);
    FadeEdges(samples);
    return samples;
}

void Synth::RemoveDc(std::vector<double>& samples) const {
    OnePoleFilter filter;
    for (double& sample : samples) {
        sample = filter.HighPass(sample, kDcCutoff, _sampleRate);
    }
}

// Half-cosine ramps, 88 samples in and 352 out at 44100 Hz. Gain is 0 at i = 0, so the outermost
// samples become zero; a clip shorter than a ramp gets the ramp cut to its size.
void Synth::FadeEdges(std::vector<double>& samples) const {
    const auto fade = [&](std::size_t length, auto&& indexOf) {
        length = std::min(length, samples.size());
        for (std::size_t i = 0; i < length; ++i) {
            const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / length);
            samples[indexOf(i)] *= gain;
        }
    };
    fade(static_cast<std::size_t>(kFadeInSeconds * _sampleRate), [](std::size_t i) { return i; });
    fade(static_cast<std::size_t>(kFadeOutSeconds * _sampleRate),
         [&](std::size_t i) { return samples.size() - 1 - i; });
}

} // namespace sfx
