#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

/// Reads RIFF WAVE bytes into float samples at the file's own rate and channel count. Takes PCM of 8
/// (unsigned), 16, 24 or 32 bits and 32-bit float, plain or in the extensible format, mono or stereo.
class WavDecoder {
public:
    /// Decoded samples: interleaved when stereo, full scale = 1.
    struct Pcm {
        int sampleRate = 0;
        int channels = 0;
        std::vector<float> samples;
    };

    /// The file's samples; nullopt with the reason in `error` when the bytes are not a WAV file this
    /// decoder takes (not a WAV, truncated, unsupported format).
    [[nodiscard]] static std::optional<Pcm> Decode(std::span<const std::uint8_t> bytes, std::string& error);
};

} // namespace eng
