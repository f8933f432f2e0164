#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawRoles.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextRunCache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Behaviour;
class Camera;
class Canvas;
class Engine;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
class TrailRenderer;
class Transform;
struct TrailPoint;

/// Draws the scene each frame through a renderer (the null renderer until one is set).
///
/// Order: cameras by ascending depth (the first clears the screen with its background colour, later
/// ones only when `clearsScreen`), each drawing the world objects of the layers in its mask (sprite
/// renderers, particle systems and trails outside canvases) by sorting order (particles: 0), then z
/// (larger z further back), then hierarchy order. Then the canvases by effective sorting order (ties in
/// hierarchy order), each depth first in sibling order: images, text labels, and particle systems and
/// trails placed in the interface, their alpha multiplied by the canvas groups above them. Interface
/// coordinates are the design space mapped by `Screen::CanvasToScreen`; world coordinates go through each
/// camera. Particles are squares of their size and colour (textured by the system's sprite); a trail is
/// a strip through its points, coloured and as wide as its age says.
///
/// The frame is recorded in the render step and shown at the end of the frame, so a screen capture from
/// an end-of-frame routine sees the finished frame. A frame whose recording draws exactly what the last
/// one sent did is neither sent nor shown: the surface (an offscreen one, or the window, which keeps its
/// content) already holds it. A new renderer, or a window that was exposed or resized, draws again.
class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    [[nodiscard]] unsigned Phases() const override;
    void RunPhase(FramePhase phase) override;

    /// Draws with this renderer from now on (null = the null renderer); the screen takes its size.
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    [[nodiscard]] Renderer& renderer() const { return *_renderer; }
    /// Asks the renderer to draw at this resolution (see `Renderer::SetResolution`); the screen takes
    /// the size it then draws at.
    void SetResolution(PixelSize size);

    /// Draws the scene now, as the frame's render step does, even when it looks as the last frame did
    /// (nothing is shown until the frame ends).
    void DrawFrame();
    /// Makes the next frame draw even if nothing changed (the window lost what it showed).
    void RedrawNextFrame() { _redrawNeeded = true; }
    /// A rectangle of the drawn screen (screen pixels, origin lower left) copied into a new applied
    /// texture of its size; parts off the screen stay clear. Null (logged) for an empty rectangle.
    [[nodiscard]] TexturePtr CaptureScreen(RectInt rect);
    /// The whole drawn screen written as a PNG file; false (logged) on failure.
    bool SaveScreenshot(const std::string& path);

    /// What the last frame drew.
    struct FrameStats {
        int drawCalls = 0;
        std::int64_t triangles = 0;
        int cameras = 0;
        int canvases = 0;
        /// Whether it was sent to the renderer (false: the screen already showed it).
        bool sent = false;
    };
    [[nodiscard]] const FrameStats& LastFrame() const { return _stats; }
    /// The text runs of the labels (re-rendered only when a label changes).
    [[nodiscard]] TextRunCache& textRuns() { return _textRuns; }

private:
    struct CameraItem {
        Camera* camera;
        int order;
    };
    struct WorldItem {
        Behaviour* drawn; // a sprite renderer, particle system or trail
        DrawRoles::Role role;
        int order;
        int sortingOrder;
        float z;
    };
    struct CanvasItem {
        Canvas* canvas;
        int order;
        int sortingOrder;
    };

    void SyncScreenSize();
    /// Records the frame into `_frame`.
    void RecordFrame();
    /// Sends `_frame` to the renderer; it becomes what the surface shows.
    void SendFrame();
    void Gather(Transform* transform, bool inInterface);
    void DrawCamera(const Camera& camera);
    void DrawWorldItem(const Behaviour& drawn, DrawRoles::Role role, const Affine2& worldToDevice,
                       float alpha);
    void DrawSprite(const SpriteRenderer& sprite, const Affine2& toDevice);
    void DrawParticles(const ParticleSystem& particles, const Affine2& worldToDevice, float alpha);
    void DrawTrail(const TrailRenderer& trail, const Affine2& worldToDevice, float alpha);
    void DrawInterface(Transform* transform, const Canvas& root, float parentAlpha);
    void DrawImage(const Image& image, float alpha);
    void DrawText(const Text& label, float alpha);
    /// Places a mesh through the map into the batch; `keepSize` moves it onto whole pixels as one piece.
    void Emit(const Mesh& mesh, const Affine2& toDevice, Color color, const TexturePtr& texture,
              bool keepSize);

    std::unique_ptr<Renderer> _renderer;
    DrawList _frame; // this frame's recording
    DrawList _shown; // the recording last sent: what the surface shows
    bool _redrawNeeded = true;
    bool _sentSincePresent = false;
    Mesh _mesh;
    TextRunCache _textRuns;
    FrameStats _stats;

    // Gathered each frame; kept to reuse their storage.
    std::vector<CameraItem> _cameras;
    std::vector<WorldItem> _world;
    std::vector<int> _visible;
    std::vector<CanvasItem> _canvases;
    std::vector<TrailPoint> _trailPoints;
    int _order = 0;
    Affine2 _canvasToDevice; // the design space onto the surface, this frame
};

} // namespace eng
