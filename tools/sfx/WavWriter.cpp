/*
 * Builds a whole WAV file in memory and then writes it out in one go. Encode appends the header
 * fields in the fixed order that the format demands, followed by the samples; WriteFile only adds
 * the disk access and the error report.
 */
#include "tools/sfx/WavWriter.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

namespace sfx {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBytesPerSample = 2;

void PutTag(std::vector<std::uint8_t>& bytes, std::string_view tag) {
    bytes.insert(bytes.end(), tag.begin(), tag.end());
}

// Shifts out the lowest byte first, whatever the host's byte order: 44100 (0xAC44) in 4 bytes
// becomes 44 AC 00 00.
void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Scaling by 32767 keeps both signs symmetric, so -1.0 gives -32767 and -32768 is not used.
// Clamping must come before the cast, which could not hold larger values.
std::int16_t Quantize(double sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
}

} // namespace

std::vector<std::uint8_t> WavWriter::Encode(const std::vector<double>& samples, int sampleRate) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataSize);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36.
    PutLittleEndian(bytes, 36 + dataSize, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, kPcmFormat, 2);
    PutLittleEndian(bytes, kChannels, 2);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second: 44100 Hz mono at 2 bytes is 88200.
    PutLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate) * kChannels * kBytesPerSample, 4);
    PutLittleEndian(bytes, kChannels * kBytesPerSample, 2);
    PutLittleEndian(bytes, 8 * kBytesPerSample, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataSize, 4);
    for (double sample : samples) {
        PutLittleEndian(bytes, static_cast<std::uint16_t>(Quantize(sample)), 2);
    }
    return bytes;
}

bool WavWriter::WriteFile(const std::vector<double>& samples, int sampleRate,
                          const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = Encode(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails late; a
    // failed open shows up there too.
    file.close();
    if (!file) {
        eng::Log::Error("sfx.WavWriter", "cannot write " + path.string());
        return false;
    }
    return true;
}

} // namespace sfx
