#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
/// Shared handle of an immutable clip; every voice playing it keeps it alive.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A decoded sound in the mixer's format: 32-bit float, 44.1 kHz, stereo interleaved (left, right),
/// full scale = 1. Files of other rates are resampled linearly and mono is copied to both sides on load.
class AudioClip {
public:
    /// Frames per second of every clip and of the mixer.
    static constexpr int kSampleRate = 44100;
    /// Channels of every clip and of the mixer.
    static constexpr int kChannels = 2;

    /// Reads and converts a WAV file (8/16/24/32-bit PCM or 32-bit float, mono or stereo, any rate);
    /// null on failure (logged with the path and the reason). The clip is named after the file's stem.
    [[nodiscard]] static AudioClipPtr LoadWav(const std::filesystem::path& path);
    /// Decodes WAV file bytes; `name` names the clip and the log line on failure. Null on failure.
    [[nodiscard]] static AudioClipPtr FromMemory(const std::vector<std::uint8_t>& bytes, std::string name);
    /// A clip from float samples (interleaved when stereo) at any rate; null on bad arguments (logged).
    [[nodiscard]] static AudioClipPtr Create(std::string name, std::vector<float> samples, int channels,
                                             int sampleRate);

    /// The clip's name (a file's stem, or the name given).
    [[nodiscard]] const std::string& name() const { return _name; }
    /// Sample frames (one value per channel) at 44.1 kHz.
    [[nodiscard]] std::size_t samples() const { return _data.size() / kChannels; }
    /// Length in seconds.
    [[nodiscard]] float length() const { return static_cast<float>(samples()) / kSampleRate; }
    /// Frames per second (always kSampleRate).
    [[nodiscard]] int frequency() const { return kSampleRate; }
    /// Channels (always kChannels).
    [[nodiscard]] int channels() const { return kChannels; }
    /// The interleaved stereo samples.
    [[nodiscard]] const std::vector<float>& Data() const { return _data; }

private:
    AudioClip(std::string name, std::vector<float> stereo);
    // `source` names the file or buffer in the log line.
    [[nodiscard]] static AudioClipPtr DecodeWav(const std::vector<std::uint8_t>& bytes, std::string name,
                                                const std::string& source);

    std::string _name;
    std::vector<float> _data;
};

} // namespace eng
