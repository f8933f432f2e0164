#pragma once

namespace sfx {

/// Attack-decay-sustain-release gain curve of one note. The attack is a raised cosine and the release
/// ends exactly at zero, so no note starts or stops with a click.
class Envelope {
public:
    /// Attack and release in seconds; `decay` is the time (s) to fall 40 dB of the way to `sustain` (0..1).
    [[nodiscard]] static Envelope Adsr(double attack, double decay, double sustain, double release);
    /// A struck or plucked note: no sustain, it only dies away (`decay` as in Adsr).
    [[nodiscard]] static Envelope Pluck(double attack, double decay, double release = 0.03);

    /// Gain 0..1 at `time` seconds after the note starts, for a note held `gate` seconds.
    [[nodiscard]] double Level(double time, double gate) const;
    /// Seconds the note keeps sounding after its gate ends.
    [[nodiscard]] double Release() const { return _release; }

private:
    Envelope(double attack, double decay, double sustain, double release);
    [[nodiscard]] double HeldLevel(double time) const;

    double _attack;
    double _decay;
    double _sustain;
    double _release;
};

} // namespace sfx
