#pragma once

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <ostream>

namespace eng {
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace eng

namespace rendertest {

constexpr eng::Color32 kBlack{0, 0, 0, 255};
constexpr eng::Color32 kRed{255, 0, 0, 255};
constexpr eng::Color32 kGreen{0, 255, 0, 255};
constexpr eng::Color32 kBlue{0, 0, 255, 255};
constexpr eng::Color32 kWhite{255, 255, 255, 255};

/// An engine drawing offscreen (360 × 640 unless resized: half the design size) with one root canvas.
class OffscreenFixture : public ::testing::Test {
protected:
    OffscreenFixture();
    ~OffscreenFixture() override;

    /// Draws from now on into a surface of this size.
    void UseSurface(int width, int height);
    /// A plain-colour image (or a sprite's) under `parent` (the root canvas when null).
    eng::Image* AddImage(eng::Vector2 position, eng::Vector2 size, eng::Color32 color,
                         eng::Transform* parent = nullptr);
    /// Draws a frame and returns the whole screen (cell = screen pixel, origin lower left).
    eng::TexturePtr Shot();
    /// The screen pixel under a design point of the interface.
    [[nodiscard]] static eng::Color32 AtDesign(const eng::TexturePtr& shot, eng::Vector2 design);

    eng::testing::TestEngine test;
    eng::RenderSystem& rendering;
    eng::Transform* canvas = nullptr;
};

} // namespace rendertest
