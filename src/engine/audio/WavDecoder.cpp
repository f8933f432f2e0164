/*
 * Turns the bytes of a RIFF WAVE file into interleaved floats. Decode walks the chunks in order,
 * passes the format body to ReadFormat and the first data body to ReadData, and skips the other
 * kinds. The format must come before the data, because ReadData needs it to cut the bytes into
 * samples. ReadFormat's checks are what let ReadData divide by the block size and read samples
 * without further tests. Both helpers return a reason on failure and an empty string on success.
 */
#include "engine/audio/WavDecoder.h"

#include <cmath>
#include <cstring>

namespace eng {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 384000;

struct Format {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Builds the value byte by byte, so it reads little-endian on any host and `p` need not be
// aligned.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsTag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

std::string TagName(const std::uint8_t* p) {
    std::string name(reinterpret_cast<const char*>(p), 4);
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return "'" + name + "'";
}

bool IsSupportedSize(const Format& format) {
    if (format.encoding == kFormatFloat) {
        return format.bits == 32;
    }
    return format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
}

// Fills `format` from a fmt chunk's body; the reason when it is one we do not play.
std::string ReadFormat(std::span<const std::uint8_t> body, Format& format) {
    if (body.size() < 16) {
        return "format chunk too short";
    }
    const std::uint8_t* p = body.data();
    format.encoding = U16(p);
    format.channels = U16(p + 2);
    format.sampleRate = U32(p + 4);
    format.blockAlign = U16(p + 12);
    format.bits = U16(p + 14);
    if (format.encoding == kFormatExtensible) {
        if (body.size() < 40) {
            return "extensible format chunk too short";
        }
        // Replaces the extensible marker, so the checks below and ReadSample only deal with plain
        // PCM or float.
        format.encoding = U16(p + 24); // the sub-format GUID starts with the plain format code
    }
    if (format.encoding != kFormatPcm && format.encoding != kFormatFloat) {
        return "unsupported encoding (format code " + std::to_string(format.encoding) + ")";
    }
    if (!IsSupportedSize(format)) {
        return "unsupported sample size (" + std::to_string(format.bits) + " bits)";
    }
    if (format.channels != 1 && format.channels != 2) {
        return "unsupported channel count (" + std::to_string(format.channels) + ")";
    }
    if (format.sampleRate == 0 || format.sampleRate > kMaxSampleRate) {
        return "unsupported sample rate (" + std::to_string(format.sampleRate) + " Hz)";
    }
    // 16-bit stereo must give 2 * 16 / 8 = 4. Together with the checks above this rules out a zero
    // block size, which ReadData divides by, and padded frames, which its fixed sample stride
    // would misread.
    if (format.blockAlign != format.channels * format.bits / 8) {
        return "inconsistent block size";
    }
    return {};
}

float ReadSample(const std::uint8_t* p, const Format& format) {
    switch (format.bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
        // becomes 0.9921875.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
        // Copies the sign bit, bit 23, through the top byte: FF FF FF becomes 0xFFFFFFFF, which is
        // -1 and not 16777215.
        const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                  (static_cast<std::uint32_t>(p[2]) << 16) |
                                  ((p[2] & 0x80u) ? 0xFF000000u : 0u);
        return static_cast<float>(static_cast<std::int32_t>(raw)) / 8388608.0f;
    }
    default:
        break;
    }
    if (format.encoding == kFormatFloat) {
        float value = 0.0f;
        std::memcpy(&value, p, sizeof value);
        // NaN and infinity become silence; finite values beyond full scale pass unchanged.
        return std::isfinite(value) ? value : 0.0f;
    }
    // The division is done in double, which holds every 32-bit integer exactly, so rounding
    // happens once, in the cast to float.
    return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
}

// A trailing partial frame is dropped: some writers pad or cut the last frame.
std::string ReadData(std::span<const std::uint8_t> body, const Format& format, WavDecoder::Pcm& pcm) {
    // With 4 bytes per frame, a body of 10 bytes gives 2 frames and the last 2 bytes are ignored.
    const std::size_t frames = body.size() / format.blockAlign;
    if (frames == 0) {
        return "no samples";
    }
    const std::size_t bytesPerSample = format.bits / 8u;
    const std::size_t count = frames * format.channels;
    pcm.sampleRate = static_cast<int>(format.sampleRate);
    pcm.channels = format.channels;
    pcm.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        pcm.samples[i] = ReadSample(body.data() + i * bytesPerSample, format);
    }
    return {};
}

} // namespace

std::optional<WavDecoder::Pcm> WavDecoder::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::uint8_t* p = bytes.data();
    const std::size_t size = bytes.size();
    // The size test comes first, so both tag reads stay inside the bytes. The length stored after
    // "RIFF" is not consulted.
    if (size < 12 || !IsTag(p, "RIFF") || !IsTag(p + 8, "WAVE")) {
        error = "not a WAV file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* header = p + pos;
        const std::uint32_t chunkSize = U32(header + 4);
        pos += 8;
        // Compares with the bytes left instead of adding to `pos`, so a huge stored size cannot
        // wrap around and pass. The loop condition keeps `size - pos` from going below zero.
        if (chunkSize > size - pos) {
            error = "truncated " + TagName(header) + " chunk";
            return std::nullopt;
        }
        const std::span<const std::uint8_t> body = bytes.subspan(pos, chunkSize);
        if (IsTag(header, "fmt ")) {
            format.emplace();
            if (error = ReadFormat(body, *format); !error.empty()) {
                return std::nullopt;
            }
        } else if (IsTag(header, "data")) {
            if (!format) {
                error = "data chunk before the format chunk";
                return std::nullopt;
            }
            Pcm pcm;
            if (error = ReadData(body, *format, pcm); !error.empty()) {
                return std::nullopt;
            }
            return pcm;
        }
        // A 5-byte body moves on by 6. If the file ends without that pad byte, `pos` lands one
        // past `size`, and the test after the loop does not take it for a truncated header.
        pos += chunkSize + (chunkSize & 1u); // chunks are padded to an even size
    }
    // Here 1 to 7 bytes are left, too few for a chunk header.
    if (pos < size) {
        error = "truncated chunk header";
    } else {
        error = format ? "no data chunk" : "no format chunk";
    }
    return std::nullopt;
}

} // namespace eng
