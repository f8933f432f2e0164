#include "OffscreenFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <memory>

namespace rendertest {
namespace {

using eng::Image;
using eng::SceneObject;
using eng::Vector2;

class RenderScene : public OffscreenFixture {};

TEST_F(RenderScene, ImagesLandWhereTheirRectanglesAreAndTheRestIsCleared) {
    AddImage({-200.0f, 0.0f}, {200.0f, 200.0f}, kRed);
    AddImage({200.0f, 0.0f}, {200.0f, 200.0f}, kBlue);
    const auto shot = Shot();
    EXPECT_EQ(AtDesign(shot, {-200.0f, 0.0f}), kRed);
    EXPECT_EQ(AtDesign(shot, {-295.0f, 95.0f}), kRed); // just inside the corner
    EXPECT_EQ(AtDesign(shot, {200.0f, 0.0f}), kBlue);
    EXPECT_EQ(AtDesign(shot, {0.0f, 0.0f}), kBlack);
    EXPECT_EQ(AtDesign(shot, {-200.0f, 110.0f}), kBlack);
}

TEST_F(RenderScene, LaterSiblingsDrawOnTopAndReorderingChangesIt) {
    Image* first = AddImage({-50.0f, 0.0f}, {200.0f, 200.0f}, kRed);
    AddImage({50.0f, 0.0f}, {200.0f, 200.0f}, kBlue);
    EXPECT_EQ(AtDesign(Shot(), {0.0f, 0.0f}), kBlue);
    first->transform()->SetAsLastSibling();
    const auto shot = Shot();
    EXPECT_EQ(AtDesign(shot, {0.0f, 0.0f}), kRed);
    EXPECT_EQ(AtDesign(shot, {120.0f, 0.0f}), kBlue); // the part of blue outside red
}

TEST_F(RenderScene, CanvasesDrawBySortingOrderWhateverTheirHierarchyOrder) {
    // The root canvas (order 0) was made first; a later canvas with order -1 still goes under it, and a
    // nested canvas that overrides sorting with order 5 goes over everything.
    SceneObject* under = SceneObject::Create("Under");
    under->AddComponent<eng::Canvas>()->sortingOrder = -1;
    AddImage({0.0f, 0.0f}, {300.0f, 300.0f}, kBlue, under->transform());
    AddImage({0.0f, 0.0f}, {200.0f, 200.0f}, kRed);
    SceneObject* nested = SceneObject::Create("Nested", canvas);
    auto* nestedCanvas = nested->AddComponent<eng::Canvas>();
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = 5;
    AddImage({0.0f, 0.0f}, {100.0f, 100.0f}, kGreen, nested->transform());
    AddImage({0.0f, 0.0f}, {60.0f, 60.0f}, kWhite); // a later sibling, but in the lower canvas

    const auto shot = Shot();
    EXPECT_EQ(AtDesign(shot, {140.0f, 0.0f}), kBlue);
    EXPECT_EQ(AtDesign(shot, {90.0f, 0.0f}), kRed);
    EXPECT_EQ(AtDesign(shot, {0.0f, 0.0f}), kGreen);

    nestedCanvas->overrideSorting = false; // now it draws in its place inside the root canvas
    EXPECT_EQ(AtDesign(Shot(), {0.0f, 0.0f}), kWhite);
}

TEST_F(RenderScene, CanvasGroupAlphaMultipliesIntoBlending) {
    struct Case {
        float outer;
        float inner;
        bool innerIgnoresParents;
        int expectedRed; // white at that alpha over black
    };
    for (const Case& c : {Case{0.5f, 1.0f, false, 128}, Case{0.5f, 0.5f, false, 64},
                          Case{0.5f, 0.5f, true, 128}, Case{0.0f, 1.0f, false, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.outer << " x " << c.inner << (c.innerIgnoresParents ? " ignoring" : ""));
        SceneObject* outer = SceneObject::Create("Outer", canvas);
        outer->AddComponent<eng::CanvasGroup>()->alpha = c.outer;
        SceneObject* inner = SceneObject::Create("Inner", outer->transform());
        auto* group = inner->AddComponent<eng::CanvasGroup>();
        group->alpha = c.inner;
        group->ignoreParentGroups = c.innerIgnoresParents;
        AddImage({0.0f, 0.0f}, {100.0f, 100.0f}, kWhite, inner->transform());
        const eng::Color32 pixel = AtDesign(Shot(), {0.0f, 0.0f});
        EXPECT_NEAR(pixel.r, c.expectedRed, 2);
        EXPECT_EQ(pixel.r, pixel.b);
        eng::Destroy(outer);
        test.StepFrames(1);
    }
}

TEST_F(RenderScene, GroupAboveACanvasWithItsOwnSortingFadesItToo) {
    SceneObject* faded = SceneObject::Create("Faded", canvas);
    faded->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
    SceneObject* nested = SceneObject::Create("Nested", faded->transform());
    auto* nestedCanvas = nested->AddComponent<eng::Canvas>();
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = 3;
    AddImage({0.0f, 0.0f}, {100.0f, 100.0f}, kWhite, nested->transform());
    EXPECT_NEAR(AtDesign(Shot(), {0.0f, 0.0f}).g, 128, 2);
}

TEST_F(RenderScene, FilledImagesShowOnlyTheirShare) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        Vector2 filled; // probes in the 200 × 200 image
        Vector2 empty;
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {M::Horizontal, 0, true, {-50.0f, 0.0f}, {50.0f, 0.0f}},
        {M::Horizontal, 1, true, {50.0f, 0.0f}, {-50.0f, 0.0f}},
        {M::Vertical, 0, true, {0.0f, -50.0f}, {0.0f, 50.0f}},
        {M::Vertical, 1, true, {0.0f, 50.0f}, {0.0f, -50.0f}},
        // Half a turn from the bottom edge: clockwise sweeps the left half, anticlockwise the right.
        {M::Radial360, 0, true, {-50.0f, 0.0f}, {50.0f, 0.0f}},
        {M::Radial360, 0, false, {50.0f, 0.0f}, {-50.0f, 0.0f}},
        {M::Radial360, 1, true, {0.0f, -50.0f}, {0.0f, 50.0f}},
    };
    Image* image = AddImage({0.0f, 0.0f}, {200.0f, 200.0f}, kRed);
    image->type = Image::Type::Filled;
    image->fillAmount = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin
                                        << (c.clockwise ? " clockwise" : " anticlockwise"));
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        const auto shot = Shot();
        EXPECT_EQ(AtDesign(shot, c.filled), kRed);
        EXPECT_EQ(AtDesign(shot, c.empty), kBlack);
    }
}

TEST_F(RenderScene, RadialFillCoversItsAngle) {
    Image* image = AddImage({0.0f, 0.0f}, {200.0f, 200.0f}, kRed);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillAmount = 0.3f; // 108° clockwise from straight down: past the lower-left corner
    const auto shot = Shot();
    EXPECT_EQ(AtDesign(shot, {-80.0f, -80.0f}), kRed);  // 225°, inside the sweep
    EXPECT_EQ(AtDesign(shot, {-80.0f, 15.0f}), kRed);   // 169°, inside
    EXPECT_EQ(AtDesign(shot, {-80.0f, 60.0f}), kBlack); // 143°, outside
    EXPECT_EQ(AtDesign(shot, {20.0f, -80.0f}), kBlack); // right of the start edge
    image->fillAmount = 0.0f;
    EXPECT_EQ(AtDesign(Shot(), {-80.0f, -80.0f}), kBlack);
}

TEST_F(RenderScene, RotatedImageCoversItsRotatedCorners) {
    Image* image = AddImage({0.0f, 0.0f}, {200.0f, 200.0f}, kRed);
    image->transform()->SetLocalRotation(45.0f);
    const auto shot = Shot();
    // A diamond reaching 141 units along the axes; the unrotated square's corners are outside it.
    EXPECT_EQ(AtDesign(shot, {0.0f, 130.0f}), kRed);
    EXPECT_EQ(AtDesign(shot, {130.0f, 0.0f}), kRed);
    EXPECT_EQ(AtDesign(shot, {90.0f, 90.0f}), kBlack);
    EXPECT_EQ(AtDesign(shot, {-90.0f, -90.0f}), kBlack);
}

TEST_F(RenderScene, ScaledParentScalesTheImage) {
    SceneObject* parent = SceneObject::Create("Parent", canvas);
    parent->transform()->SetLocalPosition({100.0f, 0.0f});
    parent->transform()->SetLocalScale({2.0f, 0.5f, 1.0f});
    AddImage({20.0f, 0.0f}, {100.0f, 100.0f}, kBlue, parent->transform()); // centre at x 140, 200 × 50
    const auto shot = Shot();
    EXPECT_EQ(AtDesign(shot, {230.0f, 0.0f}), kBlue);
    EXPECT_EQ(AtDesign(shot, {140.0f, 35.0f}), kBlack);
}

TEST_F(RenderScene, SlicedImageKeepsItsBorderWidthWhenStretched) {
    // A 9 × 9 texture: a 3-cell green frame around blue; its sprite is sliced at 3 cells.
    auto texture = std::make_shared<eng::Texture2D>(9, 9, kGreen);
    for (int y = 3; y < 6; ++y) {
        for (int x = 3; x < 6; ++x) {
            texture->SetPixel32(x, y, kBlue);
        }
    }
    texture->Apply();
    Image* image = AddImage({0.0f, 0.0f}, {400.0f, 200.0f}, kWhite);
    image->SetSprite(eng::Sprite::Create(texture, {0.5f, 0.5f}, 0.1f, {3, 3, 3, 3})); // border = 30 units
    image->type = Image::Type::Sliced;
    const auto shot = Shot();
    EXPECT_EQ(AtDesign(shot, {-185.0f, 0.0f}), kGreen); // inside the left border
    EXPECT_EQ(AtDesign(shot, {-165.0f, 0.0f}), kBlue);  // just past it
    EXPECT_EQ(AtDesign(shot, {0.0f, 85.0f}), kGreen);
    EXPECT_EQ(AtDesign(shot, {0.0f, 65.0f}), kBlue);
    image->type = Image::Type::Simple; // stretched whole, the frame grows with it
    EXPECT_EQ(AtDesign(Shot(), {-165.0f, 0.0f}), kGreen);
}

TEST_F(RenderScene, InactiveAndDisabledGraphicsAreNotDrawn) {
    Image* hidden = AddImage({-100.0f, 0.0f}, {100.0f, 100.0f}, kRed);
    hidden->gameObject()->SetActive(false);
    Image* disabled = AddImage({100.0f, 0.0f}, {100.0f, 100.0f}, kRed);
    disabled->SetEnabled(false);
    SceneObject* loose = SceneObject::Create("NoCanvas"); // an image outside every canvas
    loose->transform()->SetRect({100.0f, 100.0f});
    loose->AddComponent<Image>()->SetColor(eng::Color::White());
    const auto shot = Shot();
    EXPECT_EQ(AtDesign(shot, {-100.0f, 0.0f}), kBlack);
    EXPECT_EQ(AtDesign(shot, {100.0f, 0.0f}), kBlack);
    EXPECT_EQ(AtDesign(shot, {0.0f, 0.0f}), kBlack);
}

// World objects under cameras.
class WorldScene : public OffscreenFixture {
protected:
    eng::Camera* AddCamera(float depth, unsigned mask, eng::Color background) {
        SceneObject* object = SceneObject::Create("Camera");
        object->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
        auto* camera = object->AddComponent<eng::Camera>();
        camera->depth = depth;
        camera->cullingMask = mask;
        camera->backgroundColor = background;
        return camera;
    }
    eng::SpriteRenderer* AddSprite(Vector2 position, float z, eng::Color32 color, int layer = 0) {
        auto texture = std::make_shared<eng::Texture2D>(1, 1, color);
        SceneObject* object = SceneObject::Create("Sprite");
        object->SetLayer(layer);
        object->transform()->SetLocalPosition({position.x, position.y, z});
        auto* renderer = object->AddComponent<eng::SpriteRenderer>();
        renderer->sprite = eng::Sprite::Create(texture, {0.5f, 0.5f}, 0.01f); // 100 × 100 units
        return renderer;
    }
    // World units map like design units while the camera shows 640 units up and down.
    static eng::Color32 AtWorld(const eng::TexturePtr& shot, Vector2 world) { return AtDesign(shot, world); }
};

TEST_F(WorldScene, FirstCameraClearsAndCullingMaskHidesALayer) {
    AddCamera(0.0f, ~(1u << 8), eng::Color::FromHex(0x202020));
    AddSprite({-100.0f, 0.0f}, 0.0f, kRed);
    AddSprite({100.0f, 0.0f}, 0.0f, kBlue, 8);
    auto shot = Shot();
    EXPECT_EQ(AtWorld(shot, {-100.0f, 0.0f}), kRed);
    EXPECT_EQ(AtWorld(shot, {100.0f, 0.0f}), (eng::Color32{0x20, 0x20, 0x20, 255}));

    // A second camera for layer 8 that keeps what the first drew.
    eng::Camera* second = AddCamera(1.0f, 1u << 8, eng::Color::Black());
    second->clearsScreen = false;
    shot = Shot();
    EXPECT_EQ(AtWorld(shot, {-100.0f, 0.0f}), kRed);
    EXPECT_EQ(AtWorld(shot, {100.0f, 0.0f}), kBlue);
}

TEST_F(WorldScene, SpritesDrawBySortingOrderThenDepthThenHierarchy) {
    AddCamera(0.0f, ~0u, eng::Color::Black());
    eng::SpriteRenderer* a = AddSprite({0.0f, 0.0f}, 0.0f, kRed);
    eng::SpriteRenderer* b = AddSprite({0.0f, 0.0f}, 0.0f, kBlue);
    EXPECT_EQ(AtWorld(Shot(), {0.0f, 0.0f}), kBlue); // hierarchy order
    b->transform()->SetLocalPosition({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(AtWorld(Shot(), {0.0f, 0.0f}), kRed); // larger z is further back
    a->sortingOrder = -1;
    EXPECT_EQ(AtWorld(Shot(), {0.0f, 0.0f}), kBlue); // sorting order before depth
}

TEST_F(WorldScene, CameraPositionAndSizeFrameTheWorld) {
    eng::Camera* camera = AddCamera(0.0f, ~0u, eng::Color::Black());
    AddSprite({300.0f, 0.0f}, 0.0f, kGreen);
    camera->transform()->SetLocalPosition({300.0f, 0.0f, -10.0f});
    camera->orthographicSize = 320.0f; // twice the magnification
    const auto shot = Shot();
    // One unit per pixel now: the 100-unit sprite spans 50 pixels each side of the centre.
    EXPECT_EQ(shot->GetPixel32(180, 320), kGreen);
    EXPECT_EQ(shot->GetPixel32(180 + 45, 320), kGreen);
    EXPECT_EQ(shot->GetPixel32(180 + 55, 320), kBlack);
}

// The interface fits the surface whatever its shape.
TEST_F(RenderScene, DesignSpaceFitsAndCentresOnAnySurface) {
    AddImage({-350.0f, 0.0f}, {20.0f, 20.0f}, kRed); // at the left design edge
    AddImage({0.0f, 630.0f}, {20.0f, 20.0f}, kBlue); // at the top design edge
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{400, 400}, std::pair{300, 800}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        UseSurface(w, h);
        EXPECT_EQ(eng::Screen::width(), w);
        const auto shot = Shot();
        ASSERT_EQ(shot->Width(), w);
        EXPECT_EQ(AtDesign(shot, {-350.0f, 0.0f}), kRed);
        EXPECT_EQ(AtDesign(shot, {0.0f, 630.0f}), kBlue);
        const float scale = std::min(w / 720.0f, h / 1280.0f);
        const int left = static_cast<int>(w / 2.0f - 360.0f * scale);
        EXPECT_EQ(shot->GetPixel32(left + 1, h / 2), kRed);
        if (left > 2) {
            EXPECT_EQ(shot->GetPixel32(left - 2, h / 2), kBlack); // the bar beside the design space
        }
    }
}

} // namespace
} // namespace rendertest
