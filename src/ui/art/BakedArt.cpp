/*
 * Supplies sprite textures, either read from PNG files in a folder or painted on the spot. One
 * function-local state holds the folder in use, the names read from it and whether a broken folder
 * was already logged. Texture tries the file first when a folder is set; if ReadBaked rejects the
 * file, the call falls through to painting, so a bad folder costs time but not the picture.
 */
#include "ui/art/BakedArt.h"

#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"

#include <system_error>

namespace art {

namespace {

constexpr std::string_view MODULE = "art.BakedArt";

struct State {
    std::filesystem::path folder;
    std::vector<std::string> read;
    bool brokenLogged = false;
};

State& Current() {
    static State state;
    return state;
}

void ReportBroken(const std::string& problem) {
    State& state = Current();
    if (state.brokenLogged) {
        return;
    }
    state.brokenLogged = true;
    eng::Log::Error(MODULE, "the application package's art is broken (" + problem +
                                "): painting the sprites it lacks instead, which slows their first use; "
                                "rebuild the package");
}

// The baked texture, or null when the folder has none of that size (reported).
eng::TexturePtr ReadBaked(std::string_view name, int width, int height) {
    const std::filesystem::path file = Current().folder / BakedArt::FileName(name);
    // The error_code overload does not throw when the file system fails; the check then yields
    // false and the sprite counts as missing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        ReportBroken(file.string() + " is missing");
        return nullptr;
    }
    eng::TexturePtr texture = eng::PngCodec::ReadFile(file.string());
    if (!texture) {
        ReportBroken(file.string() + " is unreadable");
        return nullptr;
    }
    if (texture->Width() != width || texture->Height() != height) {
        ReportBroken(file.string() + " is " + std::to_string(texture->Width()) + " x " +
                     std::to_string(texture->Height()) + ", the kit draws it " + std::to_string(width) +
                     " x " + std::to_string(height));
        return nullptr;
    }
    texture->filterMode = eng::FilterMode::Bilinear;
    // Reached after the size check, so a sprite that had to be painted is not listed by Read().
    Current().read.emplace_back(name);
    return texture;
}

} // namespace

void BakedArt::UseFolder(std::filesystem::path folder) {
    State& state = Current();
    if (folder != state.folder) {
        // Replacing the whole state empties the list of names and allows one more broken-folder
        // log. Passing the folder already in use changes nothing, so repeated calls are harmless.
        state = State{};
        state.folder = std::move(folder);
    }
}

const std::filesystem::path& BakedArt::Folder() {
    return Current().folder;
}

std::filesystem::path BakedArt::FileName(std::string_view name) {
    return std::string(name) + ".png";
}

eng::TexturePtr BakedArt::Texture(std::string_view name, int width, int height, float scale,
                                  const std::function<void(Painter&)>& draw) {
    if (!Current().folder.empty()) {
        if (eng::TexturePtr baked = ReadBaked(name, width, height)) {
            return baked;
        }
    }
    return Painter::Bake(width, height, scale, draw);
}

const std::vector<std::string>& BakedArt::Read() {
    return Current().read;
}

} // namespace art
