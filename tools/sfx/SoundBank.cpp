#include "tools/sfx/SoundBank.h"

#include "tools/sfx/Pitch.h"
#include "tools/sfx/TapTimbres.h"

#include <array>
#include <string>

namespace sfx {

namespace {

using W = Waveform;

// C major throughout, so effects that overlap a tap or each other never clash.
constexpr int C3 = 48, C4 = 60, D4 = 62, E4 = 64, G4 = 67, A4 = 69, C5 = 72, D5 = 74, E5 = 76, G5 = 79,
              B5 = 83, C6 = 84, E6 = 88, G6 = 91, A6 = 93, C7 = 96, E7 = 100, G7 = 103;

double Hz(int note) {
    return Pitch::Midi(note);
}

// A struck chime: harmonic FM that starts bright and mellows.
Voice Chime(int note, double start, double ring, double gain) {
    return Voice(W::Sine, Hz(note), start, ring)
        .Fm(2.0, 1.4, 0.08)
        .Shape(Envelope::Pluck(0.002, ring * 1.2, 0.08))
        .Gain(gain);
}

// A tiny glassy sparkle: inharmonic FM, very short.
Voice Sparkle(int note, double start, double gain) {
    return Voice(W::Sine, Hz(note), start, 0.3)
        .Fm(3.51, 1.0, 0.05)
        .LowPass(9000.0, 5000.0)
        .Shape(Envelope::Pluck(0.001, 0.35, 0.06))
        .Gain(gain);
}

// A soft brass-like note: a saw whose filter opens on the attack and closes as it sustains.
Voice Brass(int note, double start, double gate, double gain) {
    return Voice(W::Saw, Hz(note), start, gate)
        .Shape(Envelope::Adsr(0.02, 0.4, 0.55, 0.3))
        .LowPass(2600.0, 900.0)
        .Gain(gain);
}

// A mellow melody note: triangle with a little sine on the octave.
SoundRecipe& AddMellow(SoundRecipe& recipe, int note, double start, double gate, const Envelope& envelope,
                       double gain) {
    recipe.Add(Voice(W::Triangle, Hz(note), start, gate).Shape(envelope).Gain(gain));
    return recipe.Add(Voice(W::Sine, 2.0 * Hz(note), start, gate).Shape(envelope).Gain(0.2 * gain));
}

SoundRecipe Button() {
    // A soft pop: a sine that drops fast in pitch, with a breath of noise for the contact.
    return SoundRecipe("button")
        .Add(Voice(W::Sine, 720.0, 0.0, 0.045).Glide(260.0, 0.035).Shape(Envelope::Pluck(0.001, 0.06, 0.02)))
        .Add(Voice(W::Noise, 0.0, 0.0, 0.006)
                 .Shape(Envelope::Pluck(0.0005, 0.008, 0.004))
                 .LowPass(3000.0, 0.0)
                 .Seed(7)
                 .Gain(0.15));
}

SoundRecipe GameClear() {
    // Up the major chord to the octave, which rings on as a full chord.
    SoundRecipe recipe("game_clear");
    const std::array<int, 3> run = {C5, E5, G5};
    for (std::size_t i = 0; i < run.size(); ++i) {
        AddMellow(recipe, run[i], 0.1 * static_cast<double>(i), 0.09, Envelope::Pluck(0.003, 0.35, 0.05),
                  0.5);
    }
    const Envelope held = Envelope::Adsr(0.005, 0.6, 0.35, 0.35);
    AddMellow(recipe, C6, 0.3, 0.65, held, 0.5)
        .Add(Voice(W::Sine, Hz(C6), 0.3, 0.65).Shape(held).Vibrato(5.5, 8.0).Gain(0.2));
    AddMellow(recipe, E5, 0.3, 0.65, held, 0.2);
    AddMellow(recipe, G5, 0.3, 0.65, held, 0.2);
    return recipe.Add(Chime(C7, 0.3, 0.6, 0.12));
}

SoundRecipe GameContinue() {
    // Up a fourth with a little scoop into the second note: "let's go on".
    const Envelope envelope = Envelope::Adsr(0.003, 0.15, 0.45, 0.08);
    return SoundRecipe("game_continue")
        .Add(Voice(W::Square, Hz(G5), 0.0, 0.08)
                 .PulseWidth(0.3)
                 .Shape(envelope)
                 .LowPass(4500.0, 0.0)
                 .Gain(0.3))
        .Add(Voice(W::Triangle, Hz(G4), 0.0, 0.08).Shape(envelope).Gain(0.3))
        .Add(Voice(W::Square, Hz(B5), 0.11, 0.2)
                 .Glide(Hz(C6), 0.02)
                 .PulseWidth(0.3)
                 .Shape(envelope)
                 .LowPass(4500.0, 1800.0)
                 .Gain(0.3))
        .Add(Voice(W::Triangle, Hz(C5), 0.11, 0.2).Shape(envelope).Gain(0.3))
        .Add(Chime(C7, 0.11, 0.25, 0.08));
}

SoundRecipe GameFail() {
    // A calm walk down to the tonic, so losing never sounds harsh.
    SoundRecipe recipe("game_fail");
    const std::array<int, 3> walk = {G4, E4, D4};
    for (std::size_t i = 0; i < walk.size(); ++i) {
        AddMellow(recipe, walk[i], 0.24 * static_cast<double>(i), 0.2, Envelope::Adsr(0.01, 0.3, 0.5, 0.06),
                  0.5);
    }
    recipe.Add(Voice(W::Triangle, Hz(C4), 0.72, 0.45)
                   .Shape(Envelope::Adsr(0.01, 0.5, 0.45, 0.3))
                   .Vibrato(5.0, 12.0)
                   .LowPass(2200.0, 900.0)
                   .Gain(0.55));
    return recipe.Add(
        Voice(W::Sine, Hz(C3), 0.72, 0.45).Shape(Envelope::Adsr(0.02, 0.5, 0.4, 0.3)).Gain(0.25));
}

SoundRecipe Incorrect() {
    // Two low squares a few hertz apart beat against each other: a buzz, softened by the filter.
    const auto buzz = [](double hz, double glideTo) {
        return Voice(W::Square, hz, 0.0, 0.24)
            .Glide(glideTo, 0.24)
            .Shape(Envelope::Adsr(0.008, 0.2, 0.6, 0.07))
            .LowPass(1100.0, 450.0)
            .Gain(0.45);
    };
    return SoundRecipe("incorrect").Add(buzz(118.0, 104.0)).Add(buzz(124.0, 109.0));
}

SoundRecipe Lack() {
    // "Uh-uh": down a fourth, short and muted.
    const Envelope envelope = Envelope::Adsr(0.005, 0.12, 0.4, 0.05);
    const auto note = [&](int pitch, double start, double gate) {
        return Voice(W::Square, Hz(pitch), start, gate).Shape(envelope).LowPass(2200.0, 1200.0).Gain(0.35);
    };
    return SoundRecipe("lack")
        .Add(note(D5, 0.0, 0.09))
        .Add(Voice(W::Triangle, Hz(D4), 0.0, 0.09).Shape(envelope).Gain(0.3))
        .Add(note(A4, 0.14, 0.14))
        .Add(Voice(W::Triangle, Hz(A4) / 2.0, 0.14, 0.14).Shape(envelope).Gain(0.3));
}

SoundRecipe NextSection() {
    // Filtered noise swelling past the listener, then a two-note chime where the new section opens.
    return SoundRecipe("next_section")
        .Add(Voice(W::Noise, 0.0, 0.0, 0.45)
                 .Shape(Envelope::Adsr(0.3, 0.25, 0.0, 0.12))
                 .LowPass(350.0, 5000.0)
                 .HighPass(180.0)
                 .Seed(31)
                 .Gain(0.6))
        .Add(Chime(E6, 0.38, 0.55, 0.35))
        .Add(Chime(A6, 0.52, 0.7, 0.3))
        .Add(Sparkle(E7, 0.52, 0.06));
}

SoundRecipe PixelEarn() {
    // Heard dozens of times in a row: tiny, high and soft-edged.
    return SoundRecipe("pixel_earn")
        .Add(Voice(W::Sine, Hz(C7), 0.0, 0.04).Glide(Hz(E7), 0.025).Shape(Envelope::Pluck(0.002, 0.07, 0.02)))
        .Add(Voice(W::Sine, Hz(C6), 0.0, 0.03).Shape(Envelope::Pluck(0.002, 0.04, 0.015)).Gain(0.2));
}

SoundRecipe ShowerGameClear() {
    // Two quick runs up the major chord, the second an octave higher, over a soft held chord.
    SoundRecipe recipe("shower_game_clear");
    const std::array<int, 6> run = {C6, E6, G6, C7, E7, G7};
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double step = 0.06 * static_cast<double>(i);
        recipe.Add(Sparkle(run[i], step, 0.3));
        recipe.Add(Sparkle(run[i] - 12, 0.36 + step, 0.22));
    }
    const Envelope pad = Envelope::Adsr(0.1, 0.8, 0.4, 0.4);
    for (int note : {C5, E5, G5}) {
        recipe.Add(Voice(W::Triangle, Hz(note), 0.0, 0.9).Shape(pad).Gain(0.12));
    }
    return recipe.Add(Chime(C7, 0.78, 0.6, 0.25));
}

SoundRecipe ShowerO() {
    // The catch: a bright plink that flicks up into its pitch.
    return SoundRecipe("shower_o")
        .Add(Voice(W::Sine, Hz(E6), 0.0, 0.2)
                 .Glide(Hz(A6), 0.015)
                 .Fm(2.0, 1.2, 0.1)
                 .Shape(Envelope::Pluck(0.001, 0.25, 0.04)))
        .Add(Voice(W::Sine, 2.0 * Hz(A6), 0.0, 0.06).Shape(Envelope::Pluck(0.001, 0.06, 0.02)).Gain(0.2));
}

SoundRecipe ShowerX() {
    // A dull thud: a falling low sine (the body) and a dark noise burst (the impact).
    return SoundRecipe("shower_x")
        .Add(Voice(W::Sine, 170.0, 0.0, 0.2).Glide(55.0, 0.14).Shape(Envelope::Pluck(0.002, 0.26, 0.05)))
        .Add(Voice(W::Triangle, 340.0, 0.0, 0.05)
                 .Glide(110.0, 0.05)
                 .Shape(Envelope::Pluck(0.001, 0.05, 0.02))
                 .Gain(0.3))
        .Add(Voice(W::Noise, 0.0, 0.0, 0.04)
                 .Shape(Envelope::Pluck(0.001, 0.05, 0.02))
                 .LowPass(700.0, 250.0)
                 .Seed(53)
                 .Gain(0.5));
}

SoundRecipe StageClear() {
    // The fanfare: a brass pickup up the chord into a full held C major, bass under it, sparkles over it.
    SoundRecipe recipe("stage_clear");
    const std::array<int, 3> pickup = {G4, C5, E5};
    for (std::size_t i = 0; i < pickup.size(); ++i) {
        recipe.Add(Brass(pickup[i], 0.13 * static_cast<double>(i), 0.1, 0.3));
    }
    recipe.Add(Brass(G5, 0.39, 0.16, 0.3));
    for (int note : {C5, E5, G5, C6}) {
        recipe.Add(Brass(note, 0.6, 1.1, 0.16));
    }
    recipe.Add(Voice(W::Triangle, Hz(C3), 0.6, 1.1).Shape(Envelope::Adsr(0.01, 0.6, 0.5, 0.3)).Gain(0.4));
    recipe.Add(Voice(W::Sine, Hz(C6), 0.6, 1.1)
                   .Shape(Envelope::Adsr(0.03, 0.8, 0.4, 0.3))
                   .Vibrato(5.5, 10.0)
                   .Gain(0.15));
    const std::array<int, 4> sparkles = {C7, E7, G7, C7};
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        recipe.Add(Sparkle(sparkles[i], 0.62 + 0.09 * static_cast<double>(i), 0.12));
    }
    return recipe.Add(Chime(G6, 1.05, 0.7, 0.12)).Add(Chime(C7, 1.2, 0.7, 0.12));
}

} // namespace

std::vector<SoundRecipe> SoundBank::Effects() {
    return {Button(),      GameClear(), GameContinue(),    GameFail(), Incorrect(), Lack(),
            NextSection(), PixelEarn(), ShowerGameClear(), ShowerO(),  ShowerX(),   StageClear()};
}

std::vector<SoundRecipe> SoundBank::Taps() {
    std::vector<SoundRecipe> taps;
    for (int skin = 0; skin < TapTimbres::kSkinCount; ++skin) {
        for (unsigned tap = 0; tap < kTapsPerSkin; ++tap) {
            const std::string name = "skin" + std::to_string(skin) + "_tap" + std::to_string(tap);
            taps.push_back(TapTimbres::Make(skin, name, Pitch::Pentatonic(TapTimbres::Root(skin), tap)));
        }
    }
    return taps;
}

std::vector<SoundRecipe> SoundBank::All() {
    std::vector<SoundRecipe> all = Effects();
    for (SoundRecipe& tap : Taps()) {
        all.push_back(std::move(tap));
    }
    return all;
}

} // namespace sfx
