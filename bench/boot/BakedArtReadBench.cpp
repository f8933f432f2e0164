// What the baked art costs the game at first use, read from the package the build made: the start
// screen's sprites, every sprite file by file, and the same sprites as one atlas would hold them (packed
// into one PNG here), which shows why the package keeps one PNG per sprite: an atlas makes the first
// sprite asked for cost the decoding of all of them.
#include "engine/graphics/PngCodec.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& ArtFolder() {
    static const fs::path folder = fs::path(GLINTRA_PACKAGE_DIR) / "art";
    return folder;
}

std::vector<fs::path> KitFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(ArtFolder())) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Reads every file; false when one failed.
bool ReadAll(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        eng::TexturePtr texture = eng::PngCodec::ReadFile(file.string());
        if (!texture) {
            return false;
        }
        benchmark::DoNotOptimize(texture);
    }
    return true;
}

void BM_ReadStartScreenArt(benchmark::State& state) {
    std::vector<fs::path> files;
    for (const char* name :
         {"curtain", "panel", "loading_cell", "shadow", "button_primary", "button_secondary"}) {
        files.push_back(ArtFolder() / (std::string(name) + ".png"));
    }
    for (auto _ : state) {
        if (!ReadAll(files)) {
            state.SkipWithError("the package has no baked start-screen art");
            return;
        }
    }
}

void BM_ReadWholeKitFileByFile(benchmark::State& state) {
    const std::vector<fs::path> files = KitFiles();
    for (auto _ : state) {
        if (files.empty() || !ReadAll(files)) {
            state.SkipWithError("the package has no baked art");
            return;
        }
    }
    state.counters["sprites"] = static_cast<double>(files.size());
}

// The kit's sprites stacked into one texture, side by side in rows as wide as the widest sprite allows.
std::vector<std::uint8_t> OneAtlas(const std::vector<fs::path>& files) {
    std::vector<eng::TexturePtr> sprites;
    for (const fs::path& file : files) {
        sprites.push_back(eng::PngCodec::ReadFile(file.string()));
    }
    constexpr int WIDTH = 2048;
    int x = 0;
    int y = 0;
    int row = 0;
    std::vector<std::pair<int, int>> places;
    for (const eng::TexturePtr& sprite : sprites) {
        if (x + sprite->Width() > WIDTH) {
            x = 0;
            y += row;
            row = 0;
        }
        places.emplace_back(x, y);
        x += sprite->Width();
        row = std::max(row, sprite->Height());
    }
    eng::Texture2D atlas(WIDTH, y + row);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        for (int sy = 0; sy < sprites[i]->Height(); ++sy) {
            for (int sx = 0; sx < sprites[i]->Width(); ++sx) {
                atlas.SetPixel32(places[i].first + sx, places[i].second + sy, sprites[i]->GetPixel32(sx, sy));
            }
        }
    }
    return eng::PngCodec::Encode(atlas);
}

void BM_ReadWholeKitAsOneAtlas(benchmark::State& state) {
    const std::vector<fs::path> files = KitFiles();
    if (files.empty()) {
        state.SkipWithError("the package has no baked art");
        return;
    }
    const fs::path file = fs::temp_directory_path() / "glintra-bench-atlas.png";
    {
        const std::vector<std::uint8_t> bytes = OneAtlas(files);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    for (auto _ : state) {
        eng::TexturePtr atlas = eng::PngCodec::ReadFile(file.string());
        benchmark::DoNotOptimize(atlas);
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
    fs::remove(file);
}

BENCHMARK(BM_ReadStartScreenArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWholeKitFileByFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWholeKitAsOneAtlas)->Unit(benchmark::kMillisecond);

} // namespace
