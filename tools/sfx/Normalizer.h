#pragma once

#include <vector>

namespace sfx {

/// Brings a clip to a common loudness, then lowers it further if its peak would pass the ceiling (so a
/// very spiky sound ends up a little quieter rather than distorted).
class Normalizer {
public:
    /// What a normalisation did to one clip.
    struct Result {
        double loudnessBefore; ///< LUFS as rendered
        double loudnessAfter;  ///< LUFS as written
        double gainDb;         ///< gain applied
        double peakDb;         ///< sample peak after the gain, dBFS
        bool peakLimited;      ///< the ceiling, not the loudness target, set the gain
    };

    /// Aims at `targetLufs` with sample peaks at most `ceilingDb` dBFS, for signals at `sampleRate` Hz.
    Normalizer(double targetLufs, double ceilingDb, double sampleRate);

    /// Scales `samples` in place; silence is left alone.
    Result Apply(std::vector<double>& samples) const;

private:
    double _targetLufs;
    double _ceilingDb;
    double _sampleRate;
};

} // namespace sfx
