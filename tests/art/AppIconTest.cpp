#include "tools/art/AppIcon.h"

#include "ui/art/Theme.h"

#include <gtest/gtest.h>

namespace {

using art::AppIcon;

// The cell at a place given in fractions of the icon from the lower left (texture rows run up).
eng::Color At(const eng::Texture2D& icon, float x, float y) {
    return icon.GetPixel(static_cast<int>(x * icon.Width()), static_cast<int>(y * icon.Height()));
}

TEST(AppIcon, EverySizeIsASquareTileWithClearRoundedCorners) {
    for (const int size : AppIcon::SIZES) {
        const eng::TexturePtr icon = AppIcon::Render(size);
        ASSERT_NE(icon, nullptr) << size;
        EXPECT_EQ(icon->Width(), size);
        EXPECT_EQ(icon->Height(), size);
        // Rounded corners stay see-through; the tile's face and the heart's middle are opaque.
        EXPECT_LT(At(*icon, 0.02f, 0.98f).a, 0.05f) << size;
        EXPECT_LT(At(*icon, 0.98f, 0.98f).a, 0.05f) << size;
        EXPECT_GT(At(*icon, 0.10f, 0.5f).a, 0.99f) << size;
        EXPECT_GT(At(*icon, 0.5f, 0.45f).a, 0.99f) << size;
    }
    EXPECT_EQ(AppIcon::Render(8), nullptr);
}

TEST(AppIcon, ARedHeartSitsOnABlueTileAtEverySize) {
    for (const int size : AppIcon::SIZES) {
        const eng::TexturePtr icon = AppIcon::Render(size);
        ASSERT_NE(icon, nullptr);
        const eng::Color heart = At(*icon, 0.5f, 0.45f);
        const eng::Color tile = At(*icon, 0.10f, 0.5f);
        EXPECT_GT(heart.r, heart.b + 0.3f)
            << size << " heart " << heart.r << "," << heart.g << "," << heart.b;
        EXPECT_GT(tile.b, tile.r + 0.2f) << size << " tile " << tile.r << "," << tile.g << "," << tile.b;
    }
}

} // namespace
