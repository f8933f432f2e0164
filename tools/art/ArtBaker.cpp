/*
 * Collects the sprites the art kit keeps and writes each one's texture as a PNG, then deletes the
 * PNGs that this run did not write. The set of names in KitSprites makes each sprite appear once,
 * and the set of paths in Bake decides what is stale. Failures come back as false with a text in
 * `error`.
 */
#include "tools/art/ArtBaker.h"

#include "engine/graphics/PngCodec.h"
#include "ui/art/BakedArt.h"
#include "ui/art/ButtonSkinCatalog.h"
#include "ui/art/Icons.h"
#include "ui/art/SkinIcons.h"
#include "ui/art/UiSprites.h"

#include <set>
#include <system_error>

namespace art {

namespace {

// Adds the sprite unless one of that name is there already (skins share colours).
void Add(std::vector<eng::SpritePtr>& sprites, std::set<std::string>& names, eng::SpritePtr sprite) {
    // A null sprite is dropped before its name is read. insert().second is false for a name
    // already in the set, so the first sprite of a name wins.
    if (sprite && names.insert(sprite->name).second) {
        sprites.push_back(std::move(sprite));
    }
}

} // namespace

std::vector<eng::SpritePtr> ArtBaker::KitSprites() {
    std::vector<eng::SpritePtr> sprites;
    // Seeding the set with this name makes Add turn that sprite down.
    std::set<std::string> names{"plain_rect"};
    for (const UiSprites::Entry& entry : UiSprites::All()) {
        Add(sprites, names, entry.sprite);
    }
    for (int i = 0; i < static_cast<int>(E_Icon::COUNT); ++i) {
        Add(sprites, names, Icons::Get(static_cast<E_Icon>(i)));
    }
    for (int i = 0; i < static_cast<int>(E_SkinIcon::COUNT); ++i) {
        Add(sprites, names, SkinIcons::Get(static_cast<E_SkinIcon>(i)));
    }
    for (const SkinArt& skin : ButtonSkinCatalog::All()) {
        for (const eng::Color color : skin.columnColors) {
            Add(sprites, names, UiSprites::ColumnButton(color));
        }
        Add(sprites, names, skin.Thumb());
    }
    return sprites;
}

bool ArtBaker::Bake(const std::filesystem::path& folder, std::string& error) {
    if (!BakedArt::Folder().empty()) {
        error = "the kit reads baked art from " + BakedArt::Folder().string() + "; baking must paint";
        return false;
    }
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = "cannot create " + folder.string() + ": " + failure.message();
        return false;
    }
    // Built as folder / name, the same form the directory iterator yields, so the paths can be
    // compared directly below.
    std::set<std::filesystem::path> written;
    for (const eng::SpritePtr& sprite : KitSprites()) {
        const std::filesystem::path file = folder / BakedArt::FileName(sprite->name);
        if (!eng::PngCodec::WriteFile(*sprite->Texture(), file.string())) {
            error = "cannot write " + file.string();
            return false;
        }
        written.insert(file);
    }
    // Reached only once every sprite is written, so a failed run deletes nothing. Files with other
    // extensions are kept.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        if (entry.path().extension() == ".png" && !written.contains(entry.path())) {
            std::filesystem::remove(entry.path(), failure);
        }
    }
    if (failure) {
        error = "cannot tidy " + folder.string() + ": " + failure.message();
        return false;
    }
    return true;
}

} // namespace art
