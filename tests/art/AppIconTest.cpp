#include "AppIcon.h"

#include "scene/art/Theme.h"

#include <gtest/gtest.h>

namespace {

using art::AppIcon;

// Alpha of a cell given in fractions of the icon from the lower left (texture rows run up).
float AlphaAt(const eng::Texture2D& icon, float x, float y) {
    return icon.GetPixel(static_cast<int>(x * icon.Width()), static_cast<int>(y * icon.Height())).a;
}

TEST(AppIcon, EverySizeIsASquareTileWithClearRoundedCorners) {
    for (const int size : AppIcon::SIZES) {
        const eng::TexturePtr icon = AppIcon::Render(size);
        ASSERT_NE(icon, nullptr) << size;
        EXPECT_EQ(icon->Width(), size);
        EXPECT_EQ(icon->Height(), size);
        // Rounded corners stay see-through; the tile's face and the heart's middle are opaque.
        EXPECT_LT(AlphaAt(*icon, 0.02f, 0.98f), 0.05f) << size;
        EXPECT_LT(AlphaAt(*icon, 0.98f, 0.98f), 0.05f) << size;
        EXPECT_GT(AlphaAt(*icon, 0.15f, 0.5f), 0.99f) << size;
        EXPECT_GT(AlphaAt(*icon, 0.5f, 0.5f), 0.99f) << size;
    }
    EXPECT_EQ(AppIcon::Render(8), nullptr);
}

TEST(AppIcon, TheHeartSitsOnTheSkyTile) {
    const eng::TexturePtr icon = AppIcon::Render(128);
    ASSERT_NE(icon, nullptr);
    const eng::Color heart = icon->GetPixel(64, 60);
    const eng::Color tile = icon->GetPixel(18, 64);
    EXPECT_GT(heart.r, heart.b + 0.3f) << "heart " << heart.r << "," << heart.g << "," << heart.b;
    EXPECT_GT(tile.b, tile.r + 0.2f) << "tile " << tile.r << "," << tile.g << "," << tile.b;
}

} // namespace
