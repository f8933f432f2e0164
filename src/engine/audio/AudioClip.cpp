/*
 * Turns WAV bytes or raw float samples into immutable clips in the mixer's one format. Loading
 * from a file or from memory leads through DecodeWav into Create, which checks the samples, widens
 * mono to stereo, resamples and then builds the clip. The check must come first because the
 * resampler counts on at least one frame. Failures are logged and come back as null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

constexpr const char* kAudioClipModule = "eng.Audio";

// Each mono sample is written to both sides, so 0.1, 0.2 becomes 0.1, 0.1, 0.2, 0.2; stereo input
// passes through unchanged.
std::vector<float> ToStereo(std::vector<float> samples, int channels) {
    if (channels == AudioClip::kChannels) {
        return samples;
    }
    std::vector<float> stereo(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        stereo[2 * i] = samples[i];
        stereo[2 * i + 1] = samples[i];
    }
    return stereo;
}

// Linear interpolation between neighbouring source frames; the last frame holds at the end.
std::vector<float> Resample(const std::vector<float>& stereo, int sampleRate) {
    if (sampleRate == AudioClip::kSampleRate) {
        return stereo;
    }
    const std::size_t inFrames = stereo.size() / 2;
    // Source frames per output frame: at 22050 Hz the step is 0.5, so 100 frames become 200, and
    // output frame 3 sits at 1.5, halfway between source frames 1 and 2.
    const double step = static_cast<double>(sampleRate) / AudioClip::kSampleRate;
    // At least one frame is kept, since a very short clip at a high rate could round to none.
    const auto outFrames = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(inFrames / step)));
    std::vector<float> out(outFrames * 2);
    for (std::size_t j = 0; j < outFrames; ++j) {
        const double position = j * step;
        const auto i0 = std::min(static_cast<std::size_t>(position), inFrames - 1);
        // At the last frame both neighbours are the same one, so the blend returns its value
        // instead of reading beyond the buffer.
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const auto t = static_cast<float>(position - static_cast<double>(i0));
        for (std::size_t c = 0; c < 2; ++c) {
            const float a = stereo[2 * i0 + c];
            const float b = stereo[2 * i1 + c];
            out[2 * j + c] = a + (b - a) * t;
        }
    }
    return out;
}

// The reason the samples cannot make a clip, or empty.
std::string CheckSamples(const std::vector<float>& samples, int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        return "unsupported channel count (" + std::to_string(channels) + ")";
    }
    if (sampleRate <= 0) {
        return "bad sample rate (" + std::to_string(sampleRate) + " Hz)";
    }
    // A stereo count must be even, as an odd one would leave a left sample without its right.
    if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) {
        return "no samples or a partial frame";
    }
    return {};
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> stereo)
    : _name(std::move(name)), _data(std::move(stereo)) {}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    if (const std::string error = CheckSamples(samples, channels, sampleRate); !error.empty()) {
        Log::Error(kAudioClipModule, "cannot make clip '" + name + "': " + error);
        return nullptr;
    }
    std::vector<float> stereo = Resample(ToStereo(std::move(samples), channels), sampleRate);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(stereo)));
}

AudioClipPtr AudioClip::FromMemory(const std::vector<std::uint8_t>& bytes, std::string name) {
    // Copied first, because name is moved from in the call below and the log line still needs it.
    const std::string source = name;
    return DecodeWav(bytes, std::move(name), source);
}

AudioClipPtr AudioClip::LoadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error(kAudioClipModule, "cannot load '" + path.string() + "': cannot open the file");
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    return DecodeWav(bytes, path.stem().string(), path.string());
}

AudioClipPtr AudioClip::DecodeWav(const std::vector<std::uint8_t>& bytes, std::string name,
                                  const std::string& source) {
    std::string error;
    std::optional<WavDecoder::Pcm> pcm = WavDecoder::Decode(bytes, error);
    if (!pcm) {
        Log::Error(kAudioClipModule, "cannot load '" + source + "': " + error);
        return nullptr;
    }
    return Create(std::move(name), std::move(pcm->samples), pcm->channels, pcm->sampleRate);
}

} // namespace eng
