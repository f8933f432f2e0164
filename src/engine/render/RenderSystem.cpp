/*
 * Turns the scene into one ordered recording of triangles per frame and sends it to the renderer
 * when it differs from the last one sent. In the render phase RecordFrame has Gather fill the
 * lists of cameras, world items and canvases, sorts them, and lets DrawCamera and DrawInterface
 * write vertices into _frame; SendFrame then submits _frame and swaps it with _shown. The end of
 * the frame presents what was sent. _mesh, _visible and _trailPoints are scratch storage that the
 * next draw overwrites, so their content has to reach _frame before that.
 */
#include "engine/render/RenderSystem.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/PngCodec.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/Affine2.h"
#include "engine/render/ImageMesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace eng {

namespace {

constexpr const char* kRenderSystemModule = "eng.Render";

// Screen pixels (origin lower left, y up) to the surface's pixels (origin top left, y down).
Affine2 ScreenToDevice(int screenHeight) {
    // With a height of 600, y = 0 maps to 600 and y = 600 to 0.
    return Affine2::ScaleThenMove(1.0f, -1.0f, 0.0f, static_cast<float>(screenHeight));
}

// The design space of the interface to the surface, as Screen::CanvasToScreen maps it.
Affine2 CanvasToDevice() {
    const float scale = Screen::CanvasScale();
    // The map has no rotation, so the scale and the place where the design origin lands describe
    // it completely.
    const Vector2 centre = Screen::CanvasToScreen({0.0f, 0.0f});
    return Affine2::ScaleThenMove(scale, scale, centre.x, centre.y).Then(ScreenToDevice(Screen::height()));
}

// World space to the surface through a camera, as Camera::WorldToScreenPoint maps it.
Affine2 WorldToDevice(const Camera& camera) {
    const float pixelsPerUnit = 1.0f / camera.UnitsPerPixel();
    const Vector3 centre = camera.transform()->position();
    // The offset puts the camera's position in the middle of the screen. At 100 pixels per unit, a
    // width of 800 and a camera at x = 2 it is 400 - 200 = 200, so world x = 2 lands on 200 + 200
    // = 400.
    return Affine2::ScaleThenMove(pixelsPerUnit, pixelsPerUnit,
                                  Screen::width() * 0.5f - centre.x * pixelsPerUnit,
                                  Screen::height() * 0.5f - centre.y * pixelsPerUnit)
        .Then(ScreenToDevice(Screen::height()));
}

// The nearest whole-pixel position (half away from zero), without a call into libm per vertex.
Vector2 NearestPixel(Vector2 p) {
    const auto nearest = [](float v) {
        // The cast cuts towards zero, so the half is added on the side of the sign: 2.6 goes
        // through 3.1 to 3, and -2.6 through -3.1 to -3. The value has to fit an int.
        return static_cast<float>(static_cast<int>(v + (v < 0.0f ? -0.5f : 0.5f)));
    };
    return {nearest(p.x), nearest(p.y)};
}

// The components of an object after its transform (which is always first).
std::span<const std::unique_ptr<Component>> AfterTransform(const SceneObject& object) {
    // Needs at least one component in the list, which the transform provides.
    return std::span(object.Components()).subspan(1);
}

// What the interface walk needs from one object: the alpha of its canvas groups times what comes from
// above (a group that ignores its parents starts afresh, as CanvasGroup::EffectiveAlpha has it), and
// whether a canvas of its own sorting starts there.
struct InterfaceNode {
    float alpha = 1.0f;
    bool sortsOnItsOwn = false;
};

// Folds the groups and canvases of this one object into a node; the caller carries the result down
// the tree. With 0.5 from above, a group of 0.8 gives 0.4, or 0.8 when it ignores its parents.
InterfaceNode ReadInterfaceNode(const SceneObject& object, float parentAlpha) {
    InterfaceNode node;
    float own = 1.0f;
    bool ignoresParents = false;
    for (const auto& component : AfterTransform(object)) {
        switch (DrawRoles::Of(*component)) {
        case DrawRoles::Role::CanvasGroup: {
            const auto& group = static_cast<const CanvasGroup&>(*component);
            // Groups multiply in component order up to and including the first that ignores its
            // parents; groups after that one on the same object no longer count.
            if (group.isActiveAndEnabled() && !ignoresParents) {
                own *= group.alpha;
                ignoresParents = group.ignoreParentGroups;
            }
            break;
        }
        case DrawRoles::Role::Canvas: {
            const auto& canvas = static_cast<const Canvas&>(*component);
            // The same test by which Gather lists a canvas, so a subtree that the walk leaves out
            // here is one that gets its own turn. The two must stay in step, or a canvas would be
            // drawn twice or not at all.
            node.sortsOnItsOwn =
                node.sortsOnItsOwn || (canvas.isActiveAndEnabled() && canvas.SortingRoot() == &canvas);
            break;
        }
        default:
            break;
        }
    }
    node.alpha = ignoresParents ? own : parentAlpha * own;
    return node;
}

// The alpha of every canvas group on and above an object.
float GroupAlphaAt(const Transform* transform) {
    // Recurses up to the root first and multiplies on the way back down; past the root the alpha
    // is 1. RecordFrame needs this because DrawInterface starts at a canvas and does not see the
    // groups above it.
    return transform ? ReadInterfaceNode(*transform->gameObject(), GroupAlphaAt(transform->parent())).alpha
                     : 1.0f;
}

} // namespace

// _renderer starts as a null renderer and SetRenderer replaces a null pointer by one too, so the
// other methods use it without a check.
RenderSystem::RenderSystem(Engine& /*engine*/) : _renderer(std::make_unique<NullRenderer>()) {}

// Defined here because destroying the vector of TrailPoint needs the complete type, which the
// header only forward-declares.
RenderSystem::~RenderSystem() = default;

unsigned RenderSystem::Phases() const {
    // RunPhase treats whatever is not Render as the end of the frame, so a phase added to this
    // mask needs a branch of its own there.
    return static_cast<unsigned>(FramePhase::Render) | static_cast<unsigned>(FramePhase::EndOfFrame);
}

void RenderSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Render) {
        RecordFrame();
        // The scene is recorded even when nothing is sent, since the recording itself is what gets
        // compared with the last one.
        if (_redrawNeeded || !_frame.DrawsTheSameAs(_shown)) {
            SendFrame();
        }
        return;
    }
    // When nothing was sent there is nothing new to show, and the surface keeps the frame it has.
    if (_sentSincePresent) {
        _renderer->Present();
        _sentSincePresent = false;
    }
    _renderer->ReleaseUnusedTextures();
    _textRuns.ReleaseUnused();
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
    _renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    // The new renderer has received nothing yet, so the next frame must be sent even if it equals
    // _shown, and there is nothing to present until then.
    _redrawNeeded = true;
    _sentSincePresent = false;
    SyncScreenSize();
}

void RenderSystem::SetResolution(PixelSize size) {
    _renderer->SetResolution(size);
    _redrawNeeded = true; // a new drawing texture holds nothing yet
    SyncScreenSize();
}

void RenderSystem::SyncScreenSize() {
    const PixelSize size = _renderer->OutputSize();
    // An empty output size leaves Screen at its last size, and an unchanged one skips the call.
    if (size.width > 0 && size.height > 0 &&
        (size.width != Screen::width() || size.height != Screen::height())) {
        Screen::SetSize(size.width, size.height);
    }
}

// Sends without comparing. If the frame's render step follows and the scene has not changed, it
// finds the same recording in _shown and sends nothing more.
void RenderSystem::DrawFrame() {
    RecordFrame();
    SendFrame();
}

void RenderSystem::RecordFrame() {
    // Comes first because the maps to the surface built below read the size from Screen.
    SyncScreenSize();
    _cameras.clear();
    _world.clear();
    _canvases.clear();
    _order = 0;
    for (Transform* root : Engine::Current().Roots()) {
        Gather(root, false);
    }
    // std::sort does not keep the order of equal elements, so the number given by Gather settles
    // ties; without it, cameras of equal depth could change places between frames.
    std::sort(_cameras.begin(), _cameras.end(), [](const CameraItem& x, const CameraItem& y) {
        return x.camera->depth != y.camera->depth ? x.camera->depth < y.camera->depth : x.order < y.order;
    });
    std::sort(_canvases.begin(), _canvases.end(), [](const CanvasItem& x, const CanvasItem& y) {
        return x.sortingOrder != y.sortingOrder ? x.sortingOrder < y.sortingOrder : x.order < y.order;
    });

    _frame.Begin();
    // Without a camera nothing else would clear the surface, and the canvases would be drawn over
    // the previous frame.
    if (_cameras.empty()) {
        _frame.Clear(Color::Black());
    }
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        const Camera& camera = *_cameras[i].camera;
        if (i == 0 || camera.clearsScreen) {
            _frame.Clear(camera.backgroundColor);
        }
        DrawCamera(camera);
    }
    // Set once per frame, before the walks below, which read it for their images, texts, particles
    // and trails.
    _canvasToDevice = CanvasToDevice();
    for (const CanvasItem& item : _canvases) {
        DrawInterface(item.canvas->transform(), *item.canvas, GroupAlphaAt(item.canvas->transform()));
    }
    _frame.End();
    // The last field is `sent`; it stays false unless SendFrame follows.
    _stats = {_frame.DrawCalls(), _frame.Triangles(), static_cast<int>(_cameras.size()),
              static_cast<int>(_canvases.size()), false};
}

void RenderSystem::SendFrame() {
    _frame.Submit(*_renderer);
    // Swapping avoids copying the lists. _frame then holds an older recording, which stays there
    // until the next RecordFrame calls Begin, so submitting has to come before the swap.
    std::swap(_frame, _shown);
    _redrawNeeded = false;
    _sentSincePresent = true;
    _stats.sent = true;
}

// Walks depth first and leaves out the whole subtree of an inactive object. `inInterface` is
// passed by value, so a canvas sets it for the components after it and for its descendants, but
// not for its siblings.
void RenderSystem::Gather(Transform* transform, bool inInterface) {
    SceneObject* object = transform->gameObject();
    if (!object->activeInHierarchy()) {
        return;
    }
    // One number per active object, shared by its components: parents come before children and
    // earlier siblings before later ones.
    const int order = _order++;
    for (const auto& component : AfterTransform(*object)) {
        Component* c = component.get();
        const DrawRoles::Role role = DrawRoles::Of(*c);
        switch (role) {
        case DrawRoles::Role::Sprite: {
            auto* sprite = static_cast<SpriteRenderer*>(c);
            // There is no test of `inInterface` here: DrawInterface has no case for sprites, so
            // the cameras draw them even below a canvas. The null check on the sprite is what lets
            // DrawSprite dereference it.
            if (sprite->isActiveAndEnabled() && sprite->sprite) {
                _world.push_back({sprite, role, order, sprite->sortingOrder, transform->position().z});
            }
            break;
        }
        case DrawRoles::Role::Particles: {
            auto* particles = static_cast<ParticleSystem*>(c);
            // Systems below an active canvas are left to DrawInterface; listing them here as well
            // would draw them twice.
            if (!inInterface && particles->isActiveAndEnabled()) {
                _world.push_back({particles, role, order, 0, transform->position().z});
            }
            break;
        }
        case DrawRoles::Role::Trail: {
            auto* trail = static_cast<TrailRenderer*>(c);
            if (!inInterface && trail->isActiveAndEnabled()) {
                _world.push_back({trail, role, order, trail->sortingOrder, transform->position().z});
            }
            break;
        }
        case DrawRoles::Role::Camera: {
            auto* camera = static_cast<Camera*>(c);
            if (camera->isActiveAndEnabled()) {
                _cameras.push_back({camera, order});
            }
            break;
        }
        case DrawRoles::Role::Canvas: {
            auto* canvas = static_cast<Canvas*>(c);
            if (canvas->isActiveAndEnabled()) {
                inInterface = true;
                // An active canvas that does not sort on its own is not listed; its elements are
                // drawn during the walk of the canvas around it.
                if (canvas->SortingRoot() == canvas) {
                    _canvases.push_back({canvas, order, canvas->sortingOrder});
                }
            }
            break;
        }
        default:
            break; // interface elements are drawn by their canvas
        }
    }
    for (Transform* child : transform->Children()) {
        Gather(child, inInterface);
    }
}

void RenderSystem::DrawCamera(const Camera& camera) {
    _visible.clear();
    for (std::size_t i = 0; i < _world.size(); ++i) {
        const int layer = _world[i].drawn->gameObject()->layer();
        // The layer number picks a bit of the mask: layer 3 tests the value 8. It has to lie in
        // 0..31 for the shift to be defined.
        if (camera.cullingMask & (1u << layer)) {
            // Indices are kept instead of items, so sorting for this camera leaves _world as it
            // was for the next one.
            _visible.push_back(static_cast<int>(i));
        }
    }
    std::sort(_visible.begin(), _visible.end(), [this](int x, int y) {
        const WorldItem& p = _world[static_cast<std::size_t>(x)];
        const WorldItem& q = _world[static_cast<std::size_t>(y)];
        if (p.sortingOrder != q.sortingOrder) {
            return p.sortingOrder < q.sortingOrder;
        }
        if (p.z != q.z) {
            return p.z > q.z;
        }
        return p.order < q.order;
    });
    const Affine2 toDevice = WorldToDevice(camera);
    for (int index : _visible) {
        const WorldItem& item = _world[static_cast<std::size_t>(index)];
        // World items get full alpha; canvas groups act on the interface walk alone.
        DrawWorldItem(*item.drawn, item.role, toDevice, 1.0f);
    }
}

// Shared by the cameras and the interface walk, which differ in the map and alpha they pass. The
// role decides the cast, so it must be the one DrawRoles::Of gave for this object. Sprites take no
// alpha because they come from the cameras, where it is 1.
void RenderSystem::DrawWorldItem(const Behaviour& drawn, DrawRoles::Role role, const Affine2& worldToDevice,
                                 float alpha) {
    switch (role) {
    case DrawRoles::Role::Sprite:
        DrawSprite(static_cast<const SpriteRenderer&>(drawn), worldToDevice);
        break;
    case DrawRoles::Role::Particles:
        DrawParticles(static_cast<const ParticleSystem&>(drawn), worldToDevice, alpha);
        break;
    case DrawRoles::Role::Trail:
        DrawTrail(static_cast<const TrailRenderer&>(drawn), worldToDevice, alpha);
        break;
    default:
        break;
    }
}

void RenderSystem::DrawSprite(const SpriteRenderer& renderer, const Affine2& toDevice) {
    const Sprite& sprite = *renderer.sprite;
    const Vector2 size = sprite.Size();
    Rect uv = ImageMesh::SpriteUv(&sprite);
    if (renderer.flipX) {
        // Flips the texture coordinates and not the quad, so the pivot stays in place. With x =
        // 0.25 and width 0.5 the rectangle becomes x = 0.75 and width -0.5: the left edge reads
        // 0.75 and the right edge 0.25.
        uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    }
    if (renderer.flipY) {
        uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    }
    _mesh.Clear();
    // Places the quad so that the pivot falls on the object's origin: a width of 2 with pivot 0.5
    // reaches from -1 to 1.
    _mesh.AddQuad({-sprite.Pivot().x * size.x, -sprite.Pivot().y * size.y, size.x, size.y}, uv);
    Emit(_mesh, Affine2::LocalToWorld(*renderer.transform()).Then(toDevice), renderer.color, sprite.Texture(),
         false);
}

void RenderSystem::DrawInterface(Transform* transform, const Canvas& root, float parentAlpha) {
    SceneObject* object = transform->gameObject();
    if (!object->activeInHierarchy()) {
        return;
    }
    float alpha = parentAlpha;
    // The root's own groups are already in `parentAlpha` through GroupAlphaAt, and reading them
    // again would count them twice. The root also sorts on its own, so the test below would end
    // its walk at once.
    if (transform != root.transform()) {
        const InterfaceNode node = ReadInterfaceNode(*object, parentAlpha);
        if (node.sortsOnItsOwn) {
            return; // a canvas with its own sorting draws at its own turn
        }
        alpha = node.alpha;
    }
    for (const auto& component : AfterTransform(*object)) {
        const Component* c = component.get();
        const DrawRoles::Role role = DrawRoles::Of(*c);
        switch (role) {
        case DrawRoles::Role::Image:
            if (const auto* image = static_cast<const Image*>(c); image->isActiveAndEnabled()) {
                DrawImage(*image, alpha);
            }
            break;
        case DrawRoles::Role::Text:
            if (const auto* label = static_cast<const Text*>(c); label->isActiveAndEnabled()) {
                DrawText(*label, alpha);
            }
            break;
        case DrawRoles::Role::Particles:
        case DrawRoles::Role::Trail:
            // Particles and trails placed in the interface.
            if (const auto* drawn = static_cast<const Behaviour*>(c); drawn->isActiveAndEnabled()) {
                // Positions in the interface are in design space, so the canvas map takes the
                // place of a camera's.
                DrawWorldItem(*drawn, role, _canvasToDevice, alpha);
            }
            break;
        default:
            break;
        }
    }
    // Children come after the object's own elements and so are drawn over them.
    for (Transform* child : transform->Children()) {
        DrawInterface(child, root, alpha);
    }
}

void RenderSystem::DrawImage(const Image& image, float alpha) {
    Color color = image.color();
    color.a *= alpha;
    if (color.a <= 0.0f) {
        return;
    }
    ImageMesh::Build(image, _mesh);
    // Gives the reference below something to bind to when the image has no sprite; it has to live
    // until Emit returns.
    const TexturePtr none;
    const TexturePtr& texture = image.sprite() ? image.sprite()->Texture() : none;
    Emit(_mesh, Affine2::LocalToWorld(*image.transform()).Then(_canvasToDevice), color, texture, false);
}

void RenderSystem::DrawText(const Text& label, float alpha) {
    Color color = label.color();
    color.a *= alpha;
    if (color.a <= 0.0f) {
        return;
    }
    const TextRun* run = _textRuns.Get(label, Screen::CanvasScale());
    // Without a run there is nothing to draw for this label.
    if (!run) {
        return;
    }
    const Rect rect = label.transform()->LocalRect();
    const Vector2 anchor = TextRunCache::AnchorPoint(label.alignment);
    // The anchor says which share of the free space lies before the run: a rectangle 200 wide, a
    // run of 80 and an anchor of 0.5 leave 60 on the left. For a run of 260 the space is -60, and
    // the text sticks out by 30 on both sides.
    const Vector2 corner{rect.x + (rect.width - run->size.x) * anchor.x,
                         rect.y + (rect.height - run->size.y) * anchor.y};
    _mesh.Clear();
    _mesh.AddQuad({corner.x, corner.y, run->size.x, run->size.y}, {0.0f, 0.0f, 1.0f, 1.0f});
    Emit(_mesh, Affine2::LocalToWorld(*label.transform()).Then(_canvasToDevice), color, run->texture, true);
}

void RenderSystem::Emit(const Mesh& mesh, const Affine2& toDevice, Color color, const TexturePtr& texture,
                        bool keepSize) {
    // The call to front() below also relies on there being a vertex.
    if (mesh.IsEmpty()) {
        return;
    }
    // One colour for every corner: SDL's software renderer draws quads with equal corner colours exactly.
    const Color32 tint = Color32::From(color);
    const auto& source = mesh.Vertices();
    // Indices count from the start of the block reserved last, so the vertices and indices of one
    // mesh are written before the next Reserve.
    RenderVertex* out = _frame.Reserve(texture, static_cast<int>(source.size()));
    // Axis-aligned geometry lands on whole pixels. Text moves as one piece first, so that glyphs drawn at
    // their own pixel size keep exactly that size (a size a hair off would make SDL stretch the run) and
    // stay sharp; other corners round one by one, so that pieces sharing an edge (the nine slices of a
    // panel) share its pixel and leave no seam between them.
    const bool aligned = toDevice.IsAxisAligned();
    Vector2 shift;
    if (aligned && keepSize) {
        const Vector2 first = toDevice.Apply(source.front().position);
        // Text corners at 10.4 and 50.4 get a shift of -0.4 and land on 10 and 50, which keeps the
        // width of 40.
        shift = NearestPixel(first) - first;
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        Vector2 p = toDevice.Apply(source[i].position) + shift;
        if (aligned) {
            // After a shift this removes the float remainder. Without one it is the rounding
            // itself: two slices that meet at 20.5 both go to 21.
            p = NearestPixel(p);
        }
        // A mesh has v = 0 at the bottom of the texture and a RenderVertex at the top, so 0.25
        // becomes 0.75.
        out[i] = {p.x, p.y, tint, source[i].uv.x, 1.0f - source[i].uv.y};
    }
    for (int index : mesh.Indices()) {
        _frame.AddIndex(index);
    }
}

// Writes the whole system as one block with one texture, four vertices per particle. It does not
// go through Emit, so the corners are not rounded to whole pixels.
void RenderSystem::DrawParticles(const ParticleSystem& system, const Affine2& worldToDevice, float alpha) {
    const std::vector<Particle>& particles = system.particles();
    if (particles.empty()) {
        return;
    }
    const TexturePtr none;
    const TexturePtr& texture = system.sprite ? system.sprite->Texture() : none;
    const Rect uv = ImageMesh::SpriteUv(system.sprite.get());
    RenderVertex* out = _frame.Reserve(texture, static_cast<int>(particles.size() * 4));
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& particle = particles[i];
        const Vector2 centre = system.WorldPosition(particle).xy();
        const float half = particle.size * 0.5f;
        Color color = particle.color;
        color.a *= alpha;
        const Color32 tint = Color32::From(color);
        const auto corners =
            Mesh::QuadCorners({centre.x - half, centre.y - half, particle.size, particle.size}, uv);
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const Vector2 p = worldToDevice.Apply(corners[k].position);
            // Particle i owns vertices i * 4 to i * 4 + 3, so particle 2 fills 8 to 11; the
            // indices below use the same offset.
            out[i * 4 + k] = {p.x, p.y, tint, corners[k].uv.x, 1.0f - corners[k].uv.y};
        }
        for (int index : Mesh::kQuadIndices) {
            _frame.AddIndex(static_cast<int>(i * 4) + index);
        }
    }
}

void RenderSystem::DrawTrail(const TrailRenderer& trail, const Affine2& worldToDevice, float alpha) {
    // Works on a copy, because the strip may need one more point than the trail has stored.
    _trailPoints.assign(trail.points().begin(), trail.points().end());
    if (trail.emitting) {
        const Vector3 head = trail.transform()->position();
        // Extends the strip to where the object is now, with age 0. A head that lies exactly on
        // the last point is left out, as it would add a segment without length.
        if (_trailPoints.empty() || Vector3::Distance(_trailPoints.back().position, head) > 0.0f) {
            _trailPoints.push_back({head, 0.0f});
        }
    }
    const int count = static_cast<int>(_trailPoints.size());
    if (count < 2) {
        return;
    }
    // Two vertices per point, across the direction of travel there (averaged over its two segments).
    RenderVertex* out = _frame.Reserve(nullptr, count * 2);
    // Used until a direction is known. Where the neighbours of a point coincide, the value of the
    // point before it stays in force, which also avoids dividing by zero.
    Vector2 across{0.0f, 1.0f};
    for (int i = 0; i < count; ++i) {
        // The clamped indices let the first and last point use the one segment they have.
        const Vector2 before = _trailPoints[static_cast<std::size_t>(std::max(i - 1, 0))].position.xy();
        const Vector2 after =
            _trailPoints[static_cast<std::size_t>(std::min(i + 1, count - 1))].position.xy();
        const Vector2 along = after - before;
        if (along.Length() > 0.0f) {
            // The direction turned by a quarter and scaled to length 1: (3, 4) has length 5 and
            // gives (-0.8, 0.6).
            across = Vector2{-along.y, along.x} / along.Length();
        }
        const TrailPoint& point = _trailPoints[static_cast<std::size_t>(i)];
        const Vector2 offset = across * (trail.WidthAt(point.age) * 0.5f);
        Color color = trail.ColorAt(point.age);
        color.a *= alpha;
        const Color32 tint = Color32::From(color);
        const Vector2 left = worldToDevice.Apply(point.position.xy() + offset);
        const Vector2 right = worldToDevice.Apply(point.position.xy() - offset);
        out[i * 2] = {left.x, left.y, tint, 0.0f, 0.0f};
        out[i * 2 + 1] = {right.x, right.y, tint, 0.0f, 0.0f};
    }
    // Each pair of neighbouring points makes a quad of two triangles over vertices i * 2 to i * 2
    // + 3; three points give two quads and 12 indices.
    for (int i = 0; i + 1 < count; ++i) {
        for (int index : {0, 1, 2, 1, 3, 2}) {
            _frame.AddIndex(i * 2 + index);
        }
    }
}

TexturePtr RenderSystem::CaptureScreen(RectInt rect) {
    if (rect.width <= 0 || rect.height <= 0) {
        Log::Error(kRenderSystemModule, "cannot capture an empty rectangle");
        return nullptr;
    }
    if (!_sentSincePresent && !_renderer->KeepsFrameAfterPresent()) {
        _shown.Submit(*_renderer); // a window's back buffer need not hold what it shows
        // Marks the frame as sent, so further captures before the next Present do not submit it
        // again.
        _sentSincePresent = true;
    }
    auto texture = std::make_shared<Texture2D>(rect.width, rect.height);
    const int screenHeight = _renderer->OutputSize().height;
    // Turns the lower-left origin into the surface's top-left one: on a height of 600, a rectangle
    // at y = 100 with height 50 starts at row 450.
    _renderer->ReadPixels({rect.x, screenHeight - (rect.y + rect.height), rect.width, rect.height}, *texture,
                          0, 0);
    // Comes after the pixels are in, since renderers upload a texture again after Apply.
    texture->Apply();
    return texture;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    const PixelSize size = _renderer->OutputSize();
    const TexturePtr shot = CaptureScreen({0, 0, size.width, size.height});
    // A renderer with an empty output size makes CaptureScreen return null, which gives false here
    // before any file is written.
    return shot && PngCodec::WriteFile(*shot, path);
}

} // namespace eng
