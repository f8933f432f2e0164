/*
 * Checks the sound tools in memory: the envelope's level over time, the pitch formula, the
 * synthesizer's samples and the WAV encoder's bytes. Each test calls its own part directly, and
 * the synth test renders a one-voice recipe for each waveform. The expected numbers follow from
 * 44100 samples a second and from equal temperament.
 */
#include "tools/sfx/Synth.h"
#include "tools/sfx/Envelope.h"
#include "tools/sfx/Pitch.h"
#include "tools/sfx/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

TEST(Envelope, StartsAndEndsSilentWithoutJumps) {
    struct Case {
        const char* what;
        sfx::Envelope envelope;
        double gate;
    };
    const std::vector<Case> cases = {
        {"adsr held", sfx::Envelope::Adsr(0.01, 0.1, 0.5, 0.05), 0.3},
        {"released during attack", sfx::Envelope::Adsr(0.05, 0.1, 0.5, 0.02), 0.01},
        {"pluck", sfx::Envelope::Pluck(0.002, 0.3), 0.25},
        {"no attack, no release", sfx::Envelope::Adsr(0.0, 0.1, 1.0, 0.0), 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double end = c.gate + c.envelope.Release();
        EXPECT_EQ(c.envelope.Level(-0.001, c.gate), 0.0);
        EXPECT_NEAR(c.envelope.Level(end, c.gate), 0.0, 1e-12);
        // With no release the level drops to zero in one step at the gate, so continuity there is
        // asked only of envelopes that fade out.
        if (c.envelope.Release() > 0.0) {
            EXPECT_NEAR(c.envelope.Level(c.gate - 1e-6, c.gate), c.envelope.Level(c.gate + 1e-6, c.gate),
                        1e-3);
        }
        for (double t = 0.0; t < end; t += 1e-4) {
            const double level = c.envelope.Level(t, c.gate);
            ASSERT_GE(level, 0.0) << t;
            ASSERT_LE(level, 1.0) << t;
        }
    }
}

TEST(Pitch, PentatonicDegreesClimbThroughOctaves) {
    EXPECT_DOUBLE_EQ(sfx::Pitch::Midi(69), 440.0);
    // Degrees 2 to 5 lie 4, 7, 9 and 12 semitones above the root, so degree 2 is 440 * 2^(4/12) =
    // 554.37 Hz.
    EXPECT_NEAR(sfx::Pitch::Pentatonic(69, 2), 554.37, 0.01); // major third
    EXPECT_NEAR(sfx::Pitch::Pentatonic(69, 3), 659.26, 0.01); // fifth
    EXPECT_NEAR(sfx::Pitch::Pentatonic(69, 4), 739.99, 0.01); // sixth
    EXPECT_NEAR(sfx::Pitch::Pentatonic(69, 5), 880.0, 0.01);  // next octave
}

TEST(Synth, RendersEachWaveAtItsPitchWithinFullScale) {
    const sfx::Synth synth;
    for (sfx::Waveform wave :
         {sfx::Waveform::Sine, sfx::Waveform::Triangle, sfx::Waveform::Square, sfx::Waveform::Saw}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const std::vector<double> samples =
            synth.Render(sfx::SoundRecipe("tone").Add(sfx::Voice(wave, 441.0, 0.0, 0.5)));
        ASSERT_NEAR(samples.size(), 0.53 * 44100.0, 2.0);
        // Upward zero crossings in the steady middle: 441 Hz gives one every 100 samples.
        int crossings = 0;
        double peak = 0.0;
        // Starts at 0.1 s and covers 0.2 s, away from both ends of the tone. 441 * 0.2 = 88.2
        // periods, hence 88 crossings give or take one for the phase.
        for (std::size_t i = 4410; i < 4410 + 8820; ++i) {
            crossings += samples[i - 1] < 0.0 && samples[i] >= 0.0;
            peak = std::max(peak, std::abs(samples[i]));
        }
        EXPECT_NEAR(crossings, 88, 1);
        EXPECT_GT(peak, 0.5);
        EXPECT_LT(peak, 1.3) << "band-limiting overshoot stays small";
    }
}

TEST(WavWriter, ClampsInsteadOfWrappingAndSizesTheHeader) {
    const std::vector<std::uint8_t> bytes = sfx::WavWriter::Encode({0.0, 1.5, -1.5, 0.5}, 44100);
    ASSERT_EQ(bytes.size(), 44u + 8u);
    // Samples follow the 44-byte header, low byte first. The cast restores the sign: 0x8001 reads
    // as -32767.
    const auto sample = [&](std::size_t index) {
        return static_cast<std::int16_t>(bytes[44 + 2 * index] | (bytes[45 + 2 * index] << 8));
    };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 32767);
    EXPECT_EQ(sample(2), -32767);
    // 0.5 * 32767 = 16383.5, so the encoder has to round here; cutting off the fraction would give
    // 16383.
    EXPECT_EQ(sample(3), 16384);
    EXPECT_EQ(bytes[40] | (bytes[41] << 8), 8) << "data chunk size";
}

} // namespace
