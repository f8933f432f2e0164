/*
 * Checks the art that is drawn by code: icons, kit sprites, the loading picture and the button
 * skins. Inspect reads the alpha of a sprite's cells, and the helpers built on it decide whether a
 * sprite has content, stays inside its box and has a border that can be stretched. The icon, kit
 * sprite and skin tests walk the whole enum or catalog, so a new entry is checked without touching
 * them. Other tests ask for sizes, ids and columns out of range and count the logged errors. The
 * last one compares the catalog's sound paths with the files in the built package.
 */
#include "engine/core/Log.h"
#include "ui/art/ButtonSkinCatalog.h"
#include "ui/art/Icons.h"
#include "ui/art/SkinIcons.h"
#include "ui/art/UiSprites.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <string>

namespace {

// Cells with alpha 255 count in both opaque and visible; partly clear ones only in visible.
struct AlphaReport {
    int opaque = 0;
    int visible = 0;
    float edgeMax = 0.0f; // the strongest alpha on the outermost ring of cells
};

// Walks only the sprite's own rectangle, so neighbours that share its texture don't affect the
// counts.
AlphaReport Inspect(const eng::Sprite& sprite) {
    AlphaReport report;
    const eng::RectInt r = sprite.TextureRect();
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const std::uint8_t a = sprite.Texture()->GetPixel32(x, y).a;
            report.opaque += a == 255 ? 1 : 0;
            report.visible += a > 0 ? 1 : 0;
            const bool edge = x == r.x || y == r.y || x == r.x + r.width - 1 || y == r.y + r.height - 1;
            if (edge) {
                // Scaled to 0..1: an edge alpha of 127 gives 0.498 and passes the limit of 0.5 in
                // ExpectIcon, while 128 gives 0.502 and fails.
                report.edgeMax = std::max(report.edgeMax, a / 255.0f);
            }
        }
    }
    return report;
}

// The sums must be strictly smaller than the size, so that at least one cell is left between the
// borders to stretch. In a sprite 24 wide, 11 + 12 passes and 12 + 12 fails.
void ExpectBorderFits(const eng::Sprite& sprite, const std::string& name) {
    const eng::SpriteBorder b = sprite.Border();
    const eng::RectInt r = sprite.TextureRect();
    EXPECT_GE(std::min({b.left, b.right, b.top, b.bottom}), 0) << name;
    EXPECT_LT(b.left + b.right, r.width) << name;
    EXPECT_LT(b.bottom + b.top, r.height) << name;
}

// An icon drawn past its box shows as solid ink cut off at the texture's edge; only the soft shadow may
// reach the edge, and faintly.
void ExpectIcon(const eng::SpritePtr& sprite, const std::string& name) {
    // A failed ASSERT leaves only this helper, so the calling loop still goes on to the next icon.
    ASSERT_TRUE(sprite) << name;
    ASSERT_TRUE(sprite->Texture()) << name;
    const AlphaReport report = Inspect(*sprite);
    EXPECT_GT(report.opaque, 0) << name;
    EXPECT_LT(report.edgeMax, 0.5f) << name << " is cut off at its edge";
    ExpectBorderFits(*sprite, name);
}

TEST(ArtIcons, EveryIconIsDrawnInsideItsBoxAndCached) {
    for (int i = 0; i < static_cast<int>(art::E_Icon::COUNT); ++i) {
        const auto icon = static_cast<art::E_Icon>(i);
        const std::string name(art::Icons::Name(icon));
        ExpectIcon(art::Icons::Get(icon), name);
        // Compares pointers, not pixels: a second request must return the very same sprite.
        EXPECT_EQ(art::Icons::Get(icon), art::Icons::Get(icon)) << name;
    }
    for (int i = 0; i < static_cast<int>(art::E_SkinIcon::COUNT); ++i) {
        const auto icon = static_cast<art::E_SkinIcon>(i);
        const std::string name(art::SkinIcons::Name(icon));
        ExpectIcon(art::SkinIcons::Get(icon), name);
        EXPECT_EQ(art::SkinIcons::Get(icon), art::SkinIcons::Get(icon)) << name;
    }
}

TEST(ArtIcons, DrawnAtAnySizeStillFitsItsBox) {
    for (const int size : {24, 64, 200}) {
        for (const art::E_Icon icon : {art::E_Icon::Heart, art::E_Icon::Gear, art::E_Icon::SelectionFrame}) {
            const eng::SpritePtr sprite = art::Icons::Render(icon, size);
            ASSERT_TRUE(sprite);
            EXPECT_EQ(sprite->TextureRect().width, size);
            ExpectIcon(sprite, std::string(art::Icons::Name(icon)) + "@" + std::to_string(size));
        }
    }
}

TEST(ArtIcons, BadRequestsAreRefusedAndLogged) {
    eng::LogCapture log;
    // COUNT is one past the last icon, a size of 4 is too small to draw, and -1 lies before the
    // first skin icon. Each call returns null and logs one error, which makes three.
    EXPECT_EQ(art::Icons::Get(art::E_Icon::COUNT), nullptr);
    EXPECT_EQ(art::Icons::Render(art::E_Icon::Heart, 4), nullptr);
    EXPECT_EQ(art::SkinIcons::Get(static_cast<art::E_SkinIcon>(-1)), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
}

TEST(ArtUiSprites, EveryKitSpriteHasContentAndItsNineSliceFits) {
    const auto all = art::UiSprites::All();
    ASSERT_FALSE(all.empty());
    for (const art::UiSprites::Entry& entry : all) {
        const std::string name(entry.name);
        ASSERT_TRUE(entry.sprite) << name;
        const AlphaReport report = Inspect(*entry.sprite);
        EXPECT_GT(report.visible, 0) << name;
        // A translucent sprite must show something but have no cell at full alpha; the others need
        // at least one solid cell.
        if (entry.translucent) {
            EXPECT_EQ(report.opaque, 0) << name;
        } else {
            EXPECT_GT(report.opaque, 0) << name;
        }
        ExpectBorderFits(*entry.sprite, name);
    }
}

// The inner loop starts at i + 1, so each of the 36 pairs of places is compared once.
TEST(ArtUiSprites, LoadingPictureHasNineDistinctPlacesAndChasingColours) {
    for (int i = 0; i < 9; ++i) {
        for (int j = i + 1; j < 9; ++j) {
            EXPECT_NE(art::UiSprites::LoadingCellOffset(i), art::UiSprites::LoadingCellOffset(j))
                << i << "," << j;
        }
    }
    // Each frame moves the colours one place on; after eight frames they are back.
    EXPECT_NE(art::UiSprites::LoadingColors(0), art::UiSprites::LoadingColors(1));
    EXPECT_EQ(art::UiSprites::LoadingColors(0), art::UiSprites::LoadingColors(8));
    // A frame before zero wraps backwards: -1 is the same as 7, one step before the cycle starts
    // again.
    EXPECT_EQ(art::UiSprites::LoadingColors(-1), art::UiSprites::LoadingColors(7));
}

TEST(ArtButtonSkins, EverySkinIsCompletelyDrawn) {
    const auto& skins = art::ButtonSkinCatalog::All();
    // Together with the multiple of four required below, this means at least twelve skins.
    ASSERT_GE(skins.size(), 9u);
    // The skin screen lays four cells a row and drops the rest; every skin must get a cell.
    EXPECT_EQ(skins.size() % 4, 0u);
    for (size_t i = 0; i < skins.size(); ++i) {
        const art::SkinArt& skin = skins[i];
        const std::string name = "skin " + std::to_string(i);
        // The id equals the index in the catalog, with no gaps. Reordering or removing a skin
        // changes the ids after it and the sound names expected below.
        EXPECT_EQ(skin.id, static_cast<int>(i)) << name;
        for (int column = 0; column < 4; ++column) {
            // The plain buttons carry no picture.
            EXPECT_EQ(skin.ColumnIcon(column) != nullptr, i > 0) << name << " column " << column;
        }
        ASSERT_EQ(skin.tapSounds.size(), static_cast<size_t>(art::ButtonSkinCatalog::TAP_SOUNDS)) << name;
        for (int k = 0; k < art::ButtonSkinCatalog::TAP_SOUNDS; ++k) {
            // Skin 2 with k = 3, for example, must name Sounds/skin2_tap3.wav.
            EXPECT_EQ(skin.tapSounds[static_cast<size_t>(k)],
                      "Sounds/skin" + std::to_string(i) + "_tap" + std::to_string(k) + ".wav");
        }
        ASSERT_TRUE(skin.Thumb()) << name;
        EXPECT_GT(Inspect(*skin.Thumb()).opaque, 0) << name;
        // Looks the skin up again through Find and compares pointers, so a thumbnail drawn anew
        // for each call would fail.
        EXPECT_EQ(skin.Thumb(), art::ButtonSkinCatalog::Find(skin.id)->Thumb()) << "made once, " << name;
    }
}

TEST(ArtButtonSkins, LookupsOutsideTheCatalogAreRefused) {
    eng::LogCapture log;
    // Valid ids run from 0 to count - 1, so -1 and count are the nearest misses on either side,
    // and the last lines check that count - 1 is still found.
    const int count = static_cast<int>(art::ButtonSkinCatalog::All().size());
    EXPECT_EQ(art::ButtonSkinCatalog::Find(-1), nullptr);
    EXPECT_EQ(art::ButtonSkinCatalog::Find(count), nullptr);
    // Skin 1 exists, but its columns are 0 to 3, so column 4 is what gets refused.
    EXPECT_EQ(art::ButtonSkinCatalog::ComposeButton(1, 4, 100), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
    ASSERT_NE(art::ButtonSkinCatalog::Find(count - 1), nullptr);
    EXPECT_EQ(art::ButtonSkinCatalog::Find(count - 1)->id, count - 1);
}

} // namespace

TEST(ArtButtonSkins, EveryTapSoundIsInTheApplicationPackage) {
    // The synthesizer writes the package's sounds at build time; a skin whose notes are missing would tap
    // in silence.
    for (const art::SkinArt& skin : art::ButtonSkinCatalog::All()) {
        for (const std::string& sound : skin.tapSounds) {
            // The catalog's paths are relative to the package folder, which is why they are joined
            // to it here. Only the presence of each file is checked, not its contents.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GLINTRA_PACKAGE_DIR) / sound)) << sound;
        }
    }
}
