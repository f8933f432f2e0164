#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sfx {

/// Writes mono 16-bit PCM WAV files (the canonical 44-byte RIFF header, little-endian).
class WavWriter {
public:
    /// The file's bytes for `samples` (full scale = 1.0; beyond it clamps, never wraps) at `sampleRate` Hz.
    [[nodiscard]] static std::vector<std::uint8_t> Encode(const std::vector<double>& samples, int sampleRate);
    /// Writes the file; false on failure (logged with the path).
    [[nodiscard]] static bool WriteFile(const std::vector<double>& samples, int sampleRate,
                                        const std::filesystem::path& path);
};

} // namespace sfx
