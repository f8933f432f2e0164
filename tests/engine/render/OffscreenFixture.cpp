/*
 * Sets up an engine that draws into memory, so tests can place images on a root canvas, draw a
 * frame and check single pixels. The screen size is shared static state that follows the current
 * surface, so a shot must be probed before the surface changes.
 */
#include "OffscreenFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/graphics/Screen.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace rendertest {

// `rendering` refers into the engine owned by `test`, so `test` must stay declared before it.
OffscreenFixture::OffscreenFixture() : rendering(test.engine().GetSystem<eng::RenderSystem>()) {
    UseSurface(360, 640);
    eng::SceneObject* root = eng::SceneObject::Create("Canvas");
    root->transform()->SetRect({eng::Screen::kDesignWidth, eng::Screen::kDesignHeight});
    root->AddComponent<eng::Canvas>();
    canvas = root->transform();
}

OffscreenFixture::~OffscreenFixture() {
    // The screen size outlives the fixture, so the design size is put back for later tests.
    eng::Screen::SetSize(static_cast<int>(eng::Screen::kDesignWidth),
                         static_cast<int>(eng::Screen::kDesignHeight));
}

void OffscreenFixture::UseSurface(int width, int height) {
    auto renderer = eng::OffscreenRenderer::Create(width, height);
    // ASSERT_NE returns only from this function: on failure the previous renderer stays and the
    // caller carries on.
    ASSERT_NE(renderer, nullptr);
    rendering.SetRenderer(std::move(renderer));
}

eng::Image* OffscreenFixture::AddImage(eng::Vector2 position, eng::Vector2 size, eng::Color32 color,
                                       eng::Transform* parent) {
    eng::SceneObject* object = eng::SceneObject::Create("Image", parent ? parent : canvas);
    object->transform()->SetLocalPosition(position);
    object->transform()->SetRect(size);
    auto* image = object->AddComponent<eng::Image>();
    image->SetColor(color.ToColor());
    return image;
}

eng::TexturePtr OffscreenFixture::Shot() {
    rendering.DrawFrame();
    return rendering.CaptureScreen({0, 0, eng::Screen::width(), eng::Screen::height()});
}

eng::Color32 OffscreenFixture::AtDesign(const eng::TexturePtr& shot, eng::Vector2 design) {
    // On the 360 × 640 surface, design (-295, 95) maps to (32.5, 367.5), which floors to pixel
    // (32, 367).
    const eng::Vector2 screen = eng::Screen::CanvasToScreen(design);
    return shot->GetPixel32(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
}

} // namespace rendertest
