/*
 * Exports the game's sound effects once into a temporary folder and checks the files as a player
 * would load them: which exist, their format, length, peak, loudness and whether two runs give the
 * same bytes. The suite shares that one export, and the tests only read it. Files go through a WAV
 * parser and a level measure written here, and through sox where it is installed, so a mistake in
 * the exporter is not hidden by its own code. ExpectedSounds() is the list the tests walk.
 */
#include "tools/sfx/LoudnessMeter.h"
#include "tools/sfx/SfxExporter.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 12> kEffects = {
    "button",       "game_clear", "game_continue",     "game_fail", "incorrect", "lack",
    "next_section", "pixel_earn", "shower_game_clear", "shower_o",  "shower_x",  "stage_clear"};

// The name is the file name without its extension; both length limits are inclusive.
struct Expected {
    std::string name;
    double minSeconds;
    double maxSeconds;
};

// Gives 12 effects plus 12 skins with 5 taps each, 72 sounds in all. A sound added to or dropped
// from the exporter must be changed here too, as the counts are compared exactly.
std::vector<Expected> ExpectedSounds() {
    std::vector<Expected> sounds;
    for (const char* effect : kEffects) {
        sounds.push_back({effect, 0.05, 3.0});
    }
    for (int skin = 0; skin < 12; ++skin) { // one tap set per button skin the game ships
        for (int tap = 0; tap < 5; ++tap) {
            sounds.push_back({"skin" + std::to_string(skin) + "_tap" + std::to_string(tap), 0.15, 0.6});
        }
    }
    return sounds;
}

// A file that cannot be opened gives an empty vector, which ParseWav then rejects as too short.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number of up to 4 bytes by starting at the highest one: the bytes 44 AC 00
// 00 give 0xAC44, which is 44100. The caller must make sure that the bytes are there.
std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool TagAt(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Parsed by hand on purpose: the test must not trust the writer's idea of the format.
struct Wav {
    std::uint16_t format, channels, bitsPerSample, blockAlign;
    std::uint32_t sampleRate, byteRate;
    std::vector<double> samples;
};

std::optional<Wav> ParseWav(const std::vector<std::uint8_t>& bytes) {
    // 44 bytes is the smallest plain layout: 12 for the RIFF header, 24 for the format chunk and 8
    // for the data chunk's header. The size field at offset 4 does not count the first 8 bytes of
    // the file.
    if (bytes.size() < 44 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE") ||
        Le(bytes, 4, 4) != bytes.size() - 8) {
        return std::nullopt;
    }
    std::optional<Wav> wav;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file holds is refused before its body is read.
        if (body + size > bytes.size()) {
            return std::nullopt;
        }
        // The data chunk is accepted only after this one, as its samples cannot be read without
        // the bit depth. Other chunks are stepped over.
        if (TagAt(bytes, at, "fmt ") && size >= 16) {
            wav = Wav{static_cast<std::uint16_t>(Le(bytes, body, 2)),
                      static_cast<std::uint16_t>(Le(bytes, body + 2, 2)),
                      static_cast<std::uint16_t>(Le(bytes, body + 14, 2)),
                      static_cast<std::uint16_t>(Le(bytes, body + 12, 2)),
                      Le(bytes, body + 4, 4),
                      Le(bytes, body + 8, 4),
                      {}};
        } else if (TagAt(bytes, at, "data") && wav && wav->bitsPerSample == 16) {
            for (std::size_t i = body; i + 1 < body + size; i += 2) {
                // The cast to a signed type restores negative samples: 0xFFFF becomes -1 and
                // 0x8000 becomes -32768, which scales to -1.0.
                wav->samples.push_back(static_cast<std::int16_t>(Le(bytes, i, 2)) / 32768.0);
            }
            return wav;
        }
        // RIFF chunks start at even offsets, so an odd size is followed by one padding byte that
        // the size does not count.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// Full scale is 0 dB and a peak of 0.1 is -20 dB. A clip of zeros gives minus infinity, which
// fails the lower limit in the test.
double PeakDb(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return 20.0 * std::log10(peak);
}

// Plain RMS over the blocks within 20 dB of the loudest: a second opinion that shares no code with the meter.
double GatedRmsDb(const std::vector<double>& samples) {
    // 2205 samples are 50 ms at 44100 Hz. A shorter clip is measured as one block of its own
    // length. Blocks start a quarter of a block apart, so they overlap.
    const std::size_t block = std::min<std::size_t>(2205, samples.size());
    std::vector<double> powers;
    for (std::size_t begin = 0; begin + block <= samples.size(); begin += block / 4) {
        double sum = 0.0;
        for (std::size_t i = begin; i < begin + block; ++i) {
            sum += samples[i] * samples[i];
        }
        powers.push_back(sum / static_cast<double>(block));
    }
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double sum = 0.0;
    int count = 0;
    for (double power : powers) {
        // These are powers, so a factor of 0.01 is 20 dB. Quiet tails are left out this way and do
        // not make a short sound with a long fade look soft.
        if (power > loudest * 0.01) {
            sum += power;
            ++count;
        }
    }
    return 10.0 * std::log10(sum / count);
}

class TempFolder {
public:
    // The process id keeps parallel runs apart, and leftovers under the same name are deleted
    // first. The folder itself is not created here; whoever uses the path has to do that.
    explicit TempFolder(const std::string& tag)
        : _path(fs::temp_directory_path() / ("glintra_sfx_" + tag + "_" + std::to_string(::getpid()))) {
        fs::remove_all(_path);
    }
    ~TempFolder() { fs::remove_all(_path); }
    // A copy would delete the folder in its destructor while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

class SfxExportTest : public testing::Test {
protected:
    // Exporting once for the whole suite saves repeating the work for each test. Tests must not
    // change these files, or the others would see it.
    static void SetUpTestSuite() {
        folder = new TempFolder("export");
        entries = sfx::SfxExporter::Export(folder->Path() / "Sounds");
    }
    static void TearDownTestSuite() {
        // Deleting the object also removes the exported files from disk.
        delete folder;
        folder = nullptr;
    }
    static fs::path FileOf(const std::string& name) { return folder->Path() / "Sounds" / (name + ".wav"); }

    static inline TempFolder* folder = nullptr;
    static inline std::vector<sfx::SfxExporter::Entry> entries;
};

TEST_F(SfxExportTest, WritesExactlyTheGameSoundsAsCleanClips) {
    const std::vector<Expected> expected = ExpectedSounds();
    ASSERT_EQ(entries.size(), expected.size());
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& item : fs::directory_iterator(folder->Path() / "Sounds")) {
        ++files;
    }
    // The names are checked one by one below, so an equal count here rules out extra files such as
    // temporaries.
    EXPECT_EQ(files, expected.size()) << "no stray files beside the sounds";

    for (const Expected& sound : expected) {
        SCOPED_TRACE(sound.name);
        const std::optional<Wav> wav = ParseWav(ReadBytes(FileOf(sound.name)));
        ASSERT_TRUE(wav.has_value()) << "missing or not a RIFF/WAVE file";
        EXPECT_EQ(wav->format, 1) << "PCM";
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->sampleRate, 44100u);
        EXPECT_EQ(wav->bitsPerSample, 16);
        EXPECT_EQ(wav->blockAlign, 2);
        // 44100 samples a second at 2 bytes for the single channel give 88200.
        EXPECT_EQ(wav->byteRate, 88200u);
        const double seconds = static_cast<double>(wav->samples.size()) / 44100.0;
        EXPECT_GE(seconds, sound.minSeconds);
        EXPECT_LE(seconds, sound.maxSeconds);
        const double peak = PeakDb(wav->samples);
        EXPECT_GT(peak, -20.0) << "practically silent";
        EXPECT_LT(peak, -1.0) << "peak must stay below -1 dBFS";
        // A clip that starts or stops away from zero clicks.
        EXPECT_LT(std::abs(wav->samples.front()), 1e-3);
        EXPECT_LT(std::abs(wav->samples.back()), 1e-3);
    }
}

TEST_F(SfxExportTest, EveryFileIsAboutAsLoudAsTheOthers) {
    const sfx::LoudnessMeter meter(44100.0);
    std::vector<double> loudness;
    std::vector<double> rms;
    for (const Expected& sound : ExpectedSounds()) {
        const std::optional<Wav> wav = ParseWav(ReadBytes(FileOf(sound.name)));
        ASSERT_TRUE(wav.has_value()) << sound.name;
        loudness.push_back(meter.Measure(wav->samples));
        rms.push_back(GatedRmsDb(wav->samples));
    }
    const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*loudest - *quietest, 2.0) << "weighted loudness spread (LU)";
    // Together with the spread this bounds every sound: the loudest is at most 0.5 from the
    // target, so the quietest lies less than 2.5 below it.
    EXPECT_NEAR(*loudest, sfx::SfxExporter::kTargetLufs, 0.5);
    // Unweighted level may differ by timbre (the ear hears bright sounds louder), but not wildly.
    const auto [rmsLow, rmsHigh] = std::minmax_element(rms.begin(), rms.end());
    EXPECT_LT(*rmsHigh - *rmsLow, 6.0) << "unweighted RMS spread (dB)";
}

TEST_F(SfxExportTest, AnotherRunWritesTheSameBytesAndNoTwoSoundsAreAlike) {
    const TempFolder again("again");
    ASSERT_FALSE(sfx::SfxExporter::Export(again.Path()).empty());
    std::vector<std::vector<std::uint8_t>> contents;
    for (const Expected& sound : ExpectedSounds()) {
        contents.push_back(ReadBytes(FileOf(sound.name)));
        EXPECT_EQ(contents.back(), ReadBytes(again.Path() / (sound.name + ".wav"))) << sound.name;
    }
    // Sorting puts equal contents side by side, so comparing neighbours is enough to find any
    // pair. It comes after the comparison by name, because it loses the order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(std::adjacent_find(contents.begin(), contents.end()), contents.end());
}

// Returns what the command writes to standard output, or an empty string if it cannot be started.
// The exit status is not looked at.
std::string Shell(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            output += buffer.data();
        }
        ::pclose(pipe);
    }
    return output;
}

// Takes the number after the first colon behind the label; stod skips the spaces between them. A
// missing label gives NAN.
double StatValue(const std::string& stat, const std::string& label) {
    const std::size_t at = stat.find(label);
    return at == std::string::npos ? NAN : std::stod(stat.substr(stat.find(':', at) + 1));
}

TEST_F(SfxExportTest, SoxReadsTheFilesAsWeMeantThem) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "sox is not installed";
    }
    // Quoted for the shell, so a temporary path containing spaces stays one argument.
    const std::string file = "'" + FileOf("stage_clear").string() + "'";
    EXPECT_EQ(Shell("sox --i -r " + file), "44100\n");
    EXPECT_EQ(Shell("sox --i -c " + file), "1\n");
    EXPECT_EQ(Shell("sox --i -b " + file), "16\n");
    EXPECT_EQ(Shell("sox --i -e " + file), "Signed Integer PCM\n");
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [](const sfx::SfxExporter::Entry& e) { return e.name == "stage_clear"; });
    ASSERT_NE(entry, entries.end());
    EXPECT_NEAR(std::stod(Shell("sox --i -D " + file)), entry->seconds, 1e-3);

    // The stat effect reports on standard error, hence the redirection; -n means that no output
    // file is written.
    const std::string stat = Shell("sox " + file + " -n stat 2>&1");
    // The lowest sample is negative, so it is negated, and the larger of the two magnitudes is the
    // peak.
    const double peak = std::max(StatValue(stat, "Maximum amplitude"), -StatValue(stat, "Minimum amplitude"));
    EXPECT_GT(peak, 0.1);
    // This is -1 dB as an amplitude, about 0.891.
    EXPECT_LT(peak, std::pow(10.0, -1.0 / 20.0));
    EXPECT_NEAR(20.0 * std::log10(peak), entry->levels.peakDb, 0.05);
}

TEST(SfxExportFailure, AnUnwritableFolderIsReportedNotCrashedOn) {
    const TempFolder folder("blocked");
    fs::create_directories(folder.Path());
    // A regular file stands where a parent folder would be needed, so creating the folder fails
    // whatever rights the user has.
    std::ofstream(folder.Path() / "file") << "x";
    const eng::LogCapture log;
    EXPECT_TRUE(sfx::SfxExporter::Export(folder.Path() / "file" / "Sounds").empty());
    EXPECT_TRUE(log.Contains("sfx.Exporter"));
}

} // namespace
