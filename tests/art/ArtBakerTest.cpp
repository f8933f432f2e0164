/*
 * Checks that the sprite PNGs in the package match what the kit paints now, and runs the bake
 * itself on temporary folders. The first test is read-only: it walks the kit's sprites and looks
 * each one up by file name in the package folder. The other two run under a TestEngine and write
 * below its temporary directory. A bake needs the kit to be painting, so the test that points
 * BakedArt at a folder also clears that setting before it ends.
 */
#include "tools/art/ArtBaker.h"

#include "engine/graphics/PngCodec.h"
#include "engine/testing/TestEngine.h"
#include "ui/art/BakedArt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using art::ArtBaker;
using art::BakedArt;

// Returns stems, so "panel.png" becomes "panel" and the set compares directly with sprite names.
// Subfolders are not searched, and a missing folder throws.
std::set<std::string> PngsIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            names.insert(entry.path().stem().string());
        }
    }
    return names;
}

// The build baked the package; the kit paints the same cells today, or the package is stale.
TEST(ArtBake, ThePackageHoldsEveryKitSpriteAsTheKitPaintsIt) {
    const fs::path folder = fs::path(GLINTRA_PACKAGE_DIR) / BakedArt::FOLDER;
    const std::vector<eng::SpritePtr> kit = ArtBaker::KitSprites();
    ASSERT_GT(kit.size(), 100u);
    std::set<std::string> names;
    for (const eng::SpritePtr& sprite : kit) {
        SCOPED_TRACE(sprite->name);
        ASSERT_TRUE(names.insert(sprite->name).second) << "two sprites share a file";
        const eng::TexturePtr baked =
            eng::PngCodec::ReadFile((folder / BakedArt::FileName(sprite->name)).string());
        ASSERT_TRUE(baked);
        const eng::Texture2D& painted = *sprite->Texture();
        ASSERT_EQ(baked->Width(), painted.Width());
        ASSERT_EQ(baked->Height(), painted.Height());
        EXPECT_TRUE(baked->Pixels() == painted.Pixels()) << "painted differently from the package";
        EXPECT_EQ(sprite->TextureRect().width, painted.Width()) << "a sprite is its whole texture";
    }
    // Comparing whole sets also catches a PNG with no sprite behind it, which the loop above
    // cannot notice.
    EXPECT_EQ(PngsIn(folder), names) << "the package holds exactly the kit";
    EXPECT_FALSE(names.contains("plain_rect"));
    for (const char* kept :
         {"curtain", "panel", "icon_heart", "skin_apple", "skin_thumb_11", "column_button_ff6b6bff"}) {
        EXPECT_TRUE(names.contains(kept)) << kept;
    }
}

TEST(ArtBake, RewritesTheFolderAndRemovesSpritesTheKitNoLongerHas) {
    eng::testing::TestEngine test;
    const fs::path folder = test.TempDir() / "art";
    fs::create_directories(folder);
    std::ofstream(folder / "retired_sprite.png") << "old";
    std::ofstream(folder / "notes.txt") << "kept";
    std::string error;
    ASSERT_TRUE(ArtBaker::Bake(folder, error)) << error;
    EXPECT_FALSE(fs::exists(folder / "retired_sprite.png"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt")) << "only PNGs are the bake's";
    EXPECT_EQ(PngsIn(folder).size(), ArtBaker::KitSprites().size());
}

TEST(ArtBake, RefusesWhileTheKitReadsABakedFolder) {
    eng::testing::TestEngine test;
    BakedArt::UseFolder(test.TempDir() / "package-art");
    std::string error;
    EXPECT_FALSE(ArtBaker::Bake(test.TempDir() / "out", error));
    EXPECT_NE(error.find("baking must paint"), std::string::npos) << error;
    // The refusal has to come before the output folder is created.
    EXPECT_FALSE(fs::exists(test.TempDir() / "out"));
    // The checks above are EXPECTs, so this reset runs even when one fails, and a later bake is
    // not refused because of this test.
    BakedArt::UseFolder({});
}

} // namespace
