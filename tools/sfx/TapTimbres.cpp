#include "tools/sfx/TapTimbres.h"

#include <array>
#include <cmath>

namespace sfx {

namespace {

using W = Waveform;

// Every tap fits in well under 0.6 s: the game plays one per correct tap, several a second.

SoundRecipe SoftSine(const std::string& name, double f) {
    return SoundRecipe(name)
        .Add(Voice(W::Sine, f, 0.0, 0.3).Shape(Envelope::Pluck(0.006, 0.45, 0.05)))
        .Add(Voice(W::Sine, 2.0 * f, 0.0, 0.2).Shape(Envelope::Pluck(0.004, 0.2, 0.04)).Gain(0.12));
}

SoundRecipe Marimba(const std::string& name, double f) {
    // The bar's strong partial four times up gives the wooden knock; it dies much faster than the tone.
    return SoundRecipe(name)
        .Add(Voice(W::Sine, f, 0.0, 0.34).Shape(Envelope::Pluck(0.002, 0.5, 0.05)))
        .Add(Voice(W::Sine, 3.93 * f, 0.0, 0.08).Shape(Envelope::Pluck(0.001, 0.07, 0.02)).Gain(0.35))
        .Add(Voice(W::Sine, 9.2 * f, 0.0, 0.03).Shape(Envelope::Pluck(0.0005, 0.025, 0.01)).Gain(0.08))
        .Add(Voice(W::Noise, 0.0, 0.0, 0.006)
                 .Shape(Envelope::Pluck(0.0005, 0.008, 0.004))
                 .LowPass(2500.0, 0.0)
                 .Seed(101)
                 .Gain(0.12));
}

SoundRecipe GlassBell(const std::string& name, double f) {
    // An inharmonic modulator ratio is what makes FM sound like glass rather than a string.
    return SoundRecipe(name)
        .Add(Voice(W::Sine, f, 0.0, 0.5).Shape(Envelope::Pluck(0.002, 0.7, 0.06)).Fm(3.51, 2.2, 0.15))
        .Add(Voice(W::Sine, 2.0 * f, 0.0, 0.3).Shape(Envelope::Pluck(0.002, 0.3, 0.05)).Gain(0.15));
}

SoundRecipe Chiptune(const std::string& name, double f) {
    // The octave blip at the start is the classic console "ping"; the low-pass keeps the pulse friendly.
    return SoundRecipe(name).Add(Voice(W::Square, 2.0 * f, 0.0, 0.14)
                                     .Glide(f, 0.02)
                                     .PulseWidth(0.25)
                                     .Shape(Envelope::Adsr(0.002, 0.12, 0.35, 0.04))
                                     .LowPass(6000.0, 2500.0)
                                     .Gain(0.5));
}

SoundRecipe MusicBox(const std::string& name, double f) {
    return SoundRecipe(name)
        .Add(Voice(W::Sine, f, 0.0, 0.45).Shape(Envelope::Pluck(0.001, 0.8, 0.05)))
        .Add(Voice(W::Sine, 3.0 * f, 0.0, 0.15).Shape(Envelope::Pluck(0.001, 0.15, 0.03)).Gain(0.2))
        .Add(Voice(W::Sine, 5.4 * f, 0.0, 0.04).Shape(Envelope::Pluck(0.0005, 0.04, 0.01)).Gain(0.12));
}

SoundRecipe WoodBlock(const std::string& name, double f) {
    return SoundRecipe(name)
        .Add(Voice(W::Sine, 1.25 * f, 0.0, 0.12).Glide(f, 0.012).Shape(Envelope::Pluck(0.0008, 0.12, 0.03)))
        .Add(Voice(W::Sine, 2.71 * f, 0.0, 0.04).Shape(Envelope::Pluck(0.0005, 0.04, 0.01)).Gain(0.3))
        .Add(Voice(W::Noise, 0.0, 0.0, 0.01)
                 .Shape(Envelope::Pluck(0.0005, 0.012, 0.005))
                 .LowPass(3500.0, 0.0)
                 .HighPass(500.0)
                 .Seed(505)
                 .Gain(0.25));
}

SoundRecipe Kalimba(const std::string& name, double f) {
    // A tine settles onto its pitch from slightly sharp; its high partial rings only for a moment.
    return SoundRecipe(name)
        .Add(Voice(W::Sine, f * 1.01, 0.0, 0.38).Glide(f, 0.03).Shape(Envelope::Pluck(0.002, 0.6, 0.05)))
        .Add(Voice(W::Sine, 5.95 * f, 0.0, 0.06).Shape(Envelope::Pluck(0.001, 0.06, 0.02)).Gain(0.25))
        .Add(Voice(W::Triangle, 2.0 * f, 0.0, 0.12).Shape(Envelope::Pluck(0.002, 0.12, 0.03)).Gain(0.1));
}

SoundRecipe SynthPluck(const std::string& name, double f) {
    // Two detuned saws through a closing filter: the analogue pluck.
    const auto saw = [&](double cents) {
        return Voice(W::Saw, f * std::pow(2.0, cents / 1200.0), 0.0, 0.36)
            .Shape(Envelope::Pluck(0.004, 0.5, 0.06))
            .LowPass(4500.0, 350.0)
            .Gain(0.35);
    };
    return SoundRecipe(name).Add(saw(-9.0)).Add(saw(9.0)).Add(
        Voice(W::Sine, 0.5 * f, 0.0, 0.3).Shape(Envelope::Pluck(0.004, 0.35, 0.06)).Gain(0.25));
}

SoundRecipe SteelDrum(const std::string& name, double f) {
    // A pan's note rings on its octave and twelfth; the quick FM at the strike is its metallic bite.
    return SoundRecipe(name)
        .Add(Voice(W::Sine, 0.985 * f, 0.0, 0.42)
                 .Glide(f, 0.02)
                 .Fm(1.0, 1.6, 0.05)
                 .Shape(Envelope::Pluck(0.003, 0.65, 0.06)))
        .Add(Voice(W::Sine, 2.0 * f, 0.0, 0.3).Shape(Envelope::Pluck(0.003, 0.4, 0.05)).Gain(0.45))
        .Add(Voice(W::Sine, 3.0 * f, 0.0, 0.15).Shape(Envelope::Pluck(0.002, 0.18, 0.03)).Gain(0.2));
}

SoundRecipe Harp(const std::string& name, double f) {
    // A plucked string: a soft triangle with a quickly fading second partial, darkened so it stays round.
    return SoundRecipe(name)
        .Add(Voice(W::Triangle, f, 0.0, 0.45)
                 .Shape(Envelope::Pluck(0.002, 0.55, 0.06))
                 .LowPass(5000.0, 1800.0))
        .Add(Voice(W::Sine, 2.0 * f, 0.0, 0.2).Shape(Envelope::Pluck(0.002, 0.2, 0.04)).Gain(0.2));
}

SoundRecipe Celesta(const std::string& name, double f) {
    // Hammered bars: the fourth partial gives the sparkle and dies first.
    return SoundRecipe(name)
        .Add(Voice(W::Sine, f, 0.0, 0.4).Shape(Envelope::Pluck(0.001, 0.5, 0.05)))
        .Add(Voice(W::Sine, 4.0 * f, 0.0, 0.12).Shape(Envelope::Pluck(0.0008, 0.12, 0.03)).Gain(0.25))
        .Add(Voice(W::Sine, 8.0 * f, 0.0, 0.04).Shape(Envelope::Pluck(0.0005, 0.04, 0.01)).Gain(0.05));
}

SoundRecipe Ocarina(const std::string& name, double f) {
    // A breathy, nearly pure tone with a gentle swell instead of a strike.
    return SoundRecipe(name)
        .Add(Voice(W::Sine, f, 0.0, 0.3).Shape(Envelope::Adsr(0.025, 0.08, 0.6, 0.08)))
        .Add(Voice(W::Sine, 2.0 * f, 0.0, 0.3).Shape(Envelope::Adsr(0.025, 0.08, 0.5, 0.08)).Gain(0.06))
        .Add(Voice(W::Noise, 0.0, 0.0, 0.12)
                 .Shape(Envelope::Pluck(0.01, 0.1, 0.02))
                 .LowPass(3000.0, 0.0)
                 .HighPass(800.0)
                 .Seed(909)
                 .Gain(0.05));
}

using Timbre = SoundRecipe (*)(const std::string&, double);

struct Instrument {
    int root;
    Timbre timbre;
};

constexpr std::array<Instrument, TapTimbres::kSkinCount> kInstruments = {{
    {72, SoftSine},   // C5
    {67, Marimba},    // G4
    {84, GlassBell},  // C6
    {72, Chiptune},   // C5
    {79, MusicBox},   // G5
    {79, WoodBlock},  // G5
    {74, Kalimba},    // D5
    {69, SynthPluck}, // A4
    {72, SteelDrum},  // C5
    {67, Harp},       // G4
    {84, Celesta},    // C6
    {76, Ocarina},    // E5
}};

const Instrument& InstrumentOf(int skin) {
    return skin >= 0 && skin < TapTimbres::kSkinCount ? kInstruments[static_cast<std::size_t>(skin)]
                                                      : kInstruments[0];
}

} // namespace

int TapTimbres::Root(int skin) {
    return InstrumentOf(skin).root;
}

SoundRecipe TapTimbres::Make(int skin, const std::string& name, double frequency) {
    return InstrumentOf(skin).timbre(name, frequency);
}

} // namespace sfx
