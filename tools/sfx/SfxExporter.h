#pragma once

#include "tools/sfx/Normalizer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sfx {

/// Renders the whole sound bank, brings every clip to the same loudness and writes one WAV per sound.
class SfxExporter {
public:
    /// Common loudness of every clip (LUFS, short-block gated).
    static constexpr double kTargetLufs = -17.0;
    /// Highest sample peak of any clip (dBFS); a little under -1 so rounding to 16 bits cannot pass -1.
    static constexpr double kCeilingDb = -1.2;

    /// One written file.
    struct Entry {
        std::string name;          ///< sound name, the file is name + ".wav"
        double seconds;            ///< length
        Normalizer::Result levels; ///< loudness and peak as written
    };

    /// Writes every sound into `folder` (created when missing). Returns one entry per file in the
    /// bank's order; empty when a file cannot be written (logged).
    [[nodiscard]] static std::vector<Entry> Export(const std::filesystem::path& folder);
};

} // namespace sfx
