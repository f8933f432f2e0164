/*
 * Builds WAV files byte by byte and checks what AudioClip makes of them: good ones must come out
 * as 44100 Hz stereo floats, bad ones as null with one logged error. Samples are packed into byte
 * vectors, wrapped in chunks and joined under a RIFF header. Good files are written to disk and
 * read with LoadWav, while broken ones go straight to FromMemory. Expected samples are spelled out
 * in the case tables, not computed by the helpers. One test bypasses WAV parsing and hands samples
 * to Create, to check rate conversion alone.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF requires whatever the host's byte order: 0x1234 is stored as 34 12.
void Put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
    }
}

// Reads exactly four characters, so a shorter tag needs padding, as in "fmt " with its trailing
// space. The terminating zero is not written.
void PutTag(Bytes& out, const char* tag) {
    // Byte by byte: GCC 12 at -O2 misreads a four-byte range insert as an overflow.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// The case tables fill this by position, as in {3, 2, 44100, 32, true}, so reordering the fields
// would silently change what those cases mean.
struct Format {
    std::uint16_t code = 1; // 1 PCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    bool extensible = false;
};

Bytes Chunk(const char* tag, const Bytes& body) {
    Bytes out;
    PutTag(out, tag);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // Chunks start on even offsets, so an odd body gets a zero byte that the size field above does
    // not count. The five-byte LIST body records size 5 but takes 8 + 5 + 1 = 14 bytes.
    if (body.size() % 2 == 1) {
        out.push_back(0);
    }
    return out;
}

// The body is 16 bytes for a plain format and 40 for an extensible one. In the extensible form the
// first field only marks the layout, and the real code moves into the sub-format further on.
Bytes FormatChunk(const Format& f) {
    Bytes body;
    Put16(body, f.extensible ? 0xFFFE : f.code);
    Put16(body, f.channels);
    Put32(body, f.rate);
    // Bytes per second, multiplied out before the division so that odd sample sizes lose nothing
    // early: 44100 * 2 * 16 / 8 = 176400.
    Put32(body, f.rate * f.channels * f.bits / 8);
    Put16(body, static_cast<std::uint16_t>(f.channels * f.bits / 8));
    Put16(body, f.bits);
    if (f.extensible) {
        // Counts the extension bytes that follow: 2 for the valid bits, 4 for the speaker mask and
        // 16 for the GUID.
        Put16(body, 22);
        Put16(body, f.bits);
        Put32(body, f.channels == 2 ? 3 : 4); // speaker mask
        Put16(body, f.code);                  // the sub-format GUID begins with the plain code
        const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), rest, rest + 14);
    }
    return Chunk("fmt ", body);
}

// A RIFF WAVE file of the given chunks, in order.
Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    PutTag(body, "WAVE");
    for (const Bytes& chunk : chunks) {
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
    Bytes out;
    PutTag(out, "RIFF");
    // The size covers the WAVE tag and the chunks, but not the eight bytes of RIFF tag and size in
    // front of them.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A plain file: an odd-sized chunk the decoder must skip (with its pad byte), the format, the data.
Bytes Wav(const Format& format, const Bytes& data) {
    return Riff({Chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'x'}), FormatChunk(format), Chunk("data", data)});
}

Bytes Pcm16(const std::vector<int>& samples) {
    Bytes out;
    for (int s : samples) {
        // Going through int16_t keeps the two's complement pattern, so -32768 becomes 0x8000 and
        // is stored as 00 80.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    return out;
}

Bytes Pcm24(const std::vector<int>& samples) {
    Bytes out;
    for (int s : samples) {
        // Only the low three bytes are kept, and they still carry the sign: -0x800000 is
        // 0xFF800000 as 32 bits and is stored as 00 00 80.
        const auto u = static_cast<std::uint32_t>(s);
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>((u >> 8) & 0xFF));
        out.push_back(static_cast<std::uint8_t>((u >> 16) & 0xFF));
    }
    return out;
}

Bytes Float32(const std::vector<float>& samples) {
    Bytes out;
    for (float s : samples) {
        std::uint32_t bits = 0;
        // Copies the bit pattern; a cast would convert the value, turning 0.25 into 0.
        std::memcpy(&bits, &s, 4);
        Put32(out, bits);
    }
    return out;
}

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A size mismatch returns from this helper before the loop can index past the shorter vector.
    // The calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "sample " << i;
    }
}

struct LoadCase {
    const char* label;
    Format format;
    Bytes data;
    std::vector<float> stereo; // expected after conversion, interleaved L, R
};

// GoogleTest finds this by argument type and prints the label in place of a dump of the
// parameter's bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.label;
}

class AudioClipLoad : public ::testing::TestWithParam<LoadCase> {
protected:
    eng::testing::TestEngine test;
};

TEST_P(AudioClipLoad, ConvertsToFloatStereoAt44100) {
    const LoadCase& c = GetParam();
    const auto path = test.TempDir() / "tone.wav";
    const Bytes bytes = Wav(c.format, c.data);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadWav opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    eng::LogCapture log;
    const eng::AudioClipPtr clip = eng::AudioClip::LoadWav(path);
    ASSERT_NE(clip, nullptr) << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    // samples() counts frames, not single values, hence half the interleaved size.
    EXPECT_EQ(clip->samples(), c.stereo.size() / 2);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.stereo.size() / 2) / 44100.0f);
    ExpectSamples(clip->Data(), c.stereo);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

// Eight-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5 and 0 gives -1.
// Wider integers are signed and divided by their negative full scale: 16384 / 32768 = 0.5. Mono
// values appear twice, once per side.
INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipLoad,
    ::testing::Values(
        LoadCase{"Pcm8Mono",
                 {1, 1, 44100, 8},
                 Bytes{128, 255, 0, 192},
                 {0, 0, 127 / 128.f, 127 / 128.f, -1, -1, .5f, .5f}},
        LoadCase{"Pcm16Stereo",
                 {1, 2, 44100, 16},
                 Pcm16({0, 16384, -32768, 32767}),
                 {0, .5f, -1, 32767 / 32768.f}},
        // 22.05 kHz doubles: even frames are the source frames, odd ones halfway, the last one holds.
        LoadCase{"Pcm16Mono22050",
                 {1, 1, 22050, 16},
                 Pcm16({0, 16384, -16384}),
                 {0, 0, .25f, .25f, .5f, .5f, 0, 0, -.5f, -.5f, -.5f, -.5f}},
        LoadCase{"Pcm8Stereo22050",
                 {1, 2, 22050, 8},
                 Bytes{128, 255, 0, 128},
                 {0, 127 / 128.f, -.5f, 127 / 256.f, -1, 0, -1, 0}},
        LoadCase{"Pcm24Mono", {1, 1, 44100, 24}, Pcm24({0x400000, -0x800000}), {.5f, .5f, -1, -1}},
        LoadCase{"FloatStereoExtensible", {3, 2, 44100, 32, true}, Float32({.25f, -.75f}), {.25f, -.75f}}),
    [](const auto& info) { return std::string(info.param.label); });

// 480 frames at 48000 Hz last 10 ms, which is 441 frames at 44100 Hz. Output frame j lies at
// source position j * 48000 / 44100, and since the ramp rises by 0.001 per frame its value shows
// that position directly: frame 147 falls on source frame 160 and must read 0.16.
TEST(AudioClipConvert, DownsamplesLinearlyFrom48000) {
    std::vector<float> ramp(480);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<float>(i) / 1000.0f;
    }
    const eng::AudioClipPtr clip = eng::AudioClip::Create("ramp", ramp, 1, 48000);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->samples(), 441u);
    EXPECT_NEAR(clip->length(), 0.01f, 1e-6f);
    for (std::size_t j = 0; j < 440; ++j) {
        const double expected = j * 48000.0 / 44100.0 / 1000.0;
        ASSERT_NEAR(clip->Data()[2 * j], expected, 1e-5) << "frame " << j;
        ASSERT_EQ(clip->Data()[2 * j], clip->Data()[2 * j + 1]);
    }
}

struct BadCase {
    const char* label;
    Bytes bytes;
    const char* reason;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.label;
}

// Takes its bytes by value, so the caller's vector is untouched. A keep beyond the size would
// append zeros instead of cutting.
Bytes Cut(Bytes bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

class AudioClipBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(AudioClipBad, GivesNullAndOneErrorNamingTheFileAndReason) {
    eng::LogCapture log;
    EXPECT_EQ(eng::AudioClip::FromMemory(GetParam().bytes, "sounds/bad.wav"), nullptr);
    // Stops here on any other count, so the messages below can take the first log line without
    // finding the log empty.
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("sounds/bad.wav")) << log.Lines().front();
    EXPECT_TRUE(log.Contains(GetParam().reason)) << log.Lines().front();
}

const Format kMono16{1, 1, 44100, 16};
const Bytes kGoodData = Pcm16({1, 2, 3, 4, 5, 6});

// The cuts rely on fixed offsets: 12 bytes of RIFF header, 8 + 16 of format chunk and 8 of data
// header put the first sample at 44. Keeping 44 + 7 leaves 7 of 12 data bytes, 24 leaves 4 of 16
// format bytes, and 16 leaves a chunk tag without its size.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipBad,
    ::testing::Values(
        BadCase{"Garbage", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'},
                "not a WAV file"},
        BadCase{"Empty", Bytes{}, "not a WAV file"},
        BadCase{"CutInData", Cut(Riff({FormatChunk(kMono16), Chunk("data", kGoodData)}), 44 + 7),
                "truncated 'data' chunk"},
        BadCase{"CutInFormat", Cut(Riff({FormatChunk(kMono16), Chunk("data", kGoodData)}), 24),
                "truncated 'fmt' chunk"},
        BadCase{"CutInChunkHeader", Cut(Riff({FormatChunk(kMono16), Chunk("data", kGoodData)}), 16),
                "truncated chunk header"},
        BadCase{"NoData", Riff({FormatChunk(kMono16)}), "no data chunk"},
        BadCase{"DataBeforeFormat", Riff({Chunk("data", kGoodData), FormatChunk(kMono16)}),
                "data chunk before the format chunk"},
        BadCase{"EmptyData", Riff({FormatChunk(kMono16), Chunk("data", {})}), "no samples"},
        BadCase{"Adpcm", Wav({2, 1, 44100, 4}, kGoodData), "unsupported encoding"},
        BadCase{"Pcm12", Wav({1, 1, 44100, 12}, kGoodData), "unsupported sample size"},
        BadCase{"Float64", Wav({3, 1, 44100, 64}, kGoodData), "unsupported sample size"},
        BadCase{"ThreeChannels", Wav({1, 3, 44100, 16}, kGoodData), "unsupported channel count"},
        BadCase{"ZeroRate", Wav({1, 1, 0, 16}, kGoodData), "unsupported sample rate"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClipFile, MissingFileGivesNullAndAnErrorNamingIt) {
    eng::LogCapture log;
    EXPECT_EQ(eng::AudioClip::LoadWav("/nonexistent/glintra/missing.wav"), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("/nonexistent/glintra/missing.wav"));
}

} // namespace
