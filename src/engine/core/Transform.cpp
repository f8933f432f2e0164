/*
 * Keeps the parent and child links of the scene and converts between local and world space. Only
 * local values are stored; world position, scale and rotation are worked out on demand by walking
 * up the parents, so nothing needs updating when a parent moves. A transform without a parent is
 * listed among the engine's roots instead of in a child list. Detaching and attaching are separate
 * steps that must be paired.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Turns counter-clockwise: (1, 0) by 90 degrees gives (0, 1), up to rounding. The zero case
// returns the input exactly and skips the trigonometry.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

// For a root this is the engine's own list, so reordering through the reference changes the
// engine's root order directly. The cast is needed because Roots() is read here as const.
std::vector<Transform*>& Transform::SiblingList() const {
    return _parent ? _parent->_children : const_cast<std::vector<Transform*>&>(Engine::Current().Roots());
}

// Afterwards the transform is in no sibling list although its null parent looks like that of a
// root, so AttachTo has to follow before it is used as part of the scene.
void Transform::DetachFromParent() {
    if (_parent) {
        std::erase(_parent->_children, this);
    } else {
        Engine::Current().RemoveRoot(this);
    }
    _parent = nullptr;
}

void Transform::AttachTo(Transform* parent, int index) {
    _parent = parent;
    if (!parent) {
        Engine::Current().AddRoot(this, index);
        return;
    }
    auto& list = parent->_children;
    // A negative index, or one past the end, means last; callers here pass -1 for that.
    if (index < 0 || index > static_cast<int>(list.size())) {
        list.push_back(this);
    } else {
        list.insert(list.begin() + index, this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // IsChildOf also counts the transform itself, so it cannot become its own parent. A cycle
    // would make the loops that climb the parents run forever.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("eng.Transform",
                   "cannot put '" + name() + "' under its own descendant '" + parent->name() + "'");
        return;
    }
    // World values depend on the old parents, so they must be read before detaching.
    const Vector3 worldPosition = position();
    const float worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    AttachTo(parent, -1);
    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::One();
        // Local scale is world scale over parent scale: 2 under a parent of 4 becomes 0.5. A
        // parent axis of 0 cannot be divided out, so the world value is kept as it is.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        _localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
        _localRotation = worldRotation - (parent ? parent->rotation() : 0.0f);
        SetPosition(worldPosition);
    }
    // The new parents may be active where the old ones were not, or the reverse.
    Engine::Current().RefreshActivation(gameObject());
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? _children[static_cast<std::size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = SiblingList();
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    std::erase(list, this);
    // Clamped after the removal, so the limit is the end of the remaining list: among three
    // siblings, index 5 becomes 2.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto& list = SiblingList();
    std::erase(list, this);
    list.push_back(this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) {
            slash = path.size();
        }
        const std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        // Leading, doubled and trailing slashes are ignored.
        if (part.empty()) {
            continue;
        }
        // Follows only the first child with the name and does not go back to try a later one,
        // unlike SceneObject::Find.
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->name() == part) {
                next = child;
                break;
            }
        }
        current = next;
    }
    // Still being at the start means the path held no names, which counts as not found.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return const_cast<Transform*>(t);
}

// Each level scales, then rotates, then moves. With scale 2, rotation 90 and position (10, 0), the
// point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vector2 Transform::TransformPoint(Vector2 local) const {
    Vector2 p = local;
    for (const Transform* t = this; t; t = t->_parent) {
        p = Rotate(Vector2::Scale(p, {t->_localScale.x, t->_localScale.y}), t->_localRotation) +
            t->_localPosition.xy();
    }
    return p;
}

// Undoes the outermost parent first, then this level in reverse order: move, rotate, scale. An
// axis scaled to 0 has no inverse and yields 0.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    Vector2 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = Rotate(p - _localPosition.xy(), -_localRotation);
    const float sx = _localScale.x == 0.0f ? 0.0f : 1.0f / _localScale.x;
    const float sy = _localScale.y == 0.0f ? 0.0f : 1.0f / _localScale.y;
    return {p.x * sx, p.y * sy};
}

Vector3 Transform::position() const {
    const Vector2 xy = _parent ? _parent->TransformPoint(_localPosition.xy()) : _localPosition.xy();
    float z = 0.0f;
    for (const Transform* t = this; t; t = t->_parent) {
        // Depth is a plain sum, unaffected by the parents' scale; SetPosition relies on this when
        // it subtracts the parent's z.
        z += t->_localPosition.z;
    }
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vector3 world) {
    if (!_parent) {
        _localPosition = world;
        return;
    }
    const Vector2 local = _parent->InverseTransformPoint(world.xy());
    _localPosition = {local.x, local.y, world.z - _parent->position().z};
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = Vector3::One();
    for (const Transform* t = this; t; t = t->_parent) {
        scale = Vector3::Scale(scale, t->_localScale);
    }
    return scale;
}

float Transform::rotation() const {
    float degrees = 0.0f;
    for (const Transform* t = this; t; t = t->_parent) {
        degrees += t->_localRotation;
    }
    return degrees;
}

void Transform::SetRect(Vector2 size, Vector2 pivot) {
    _hasRect = true;
    _size = size;
    _pivot = pivot;
}

void Transform::SetSizeDelta(Vector2 size) {
    _hasRect = true;
    _size = size;
}

void Transform::SetPivot(Vector2 pivot) {
    _hasRect = true;
    _pivot = pivot;
}

Rect Transform::LocalRect() const {
    // A size of 100 by 40 with a centred pivot starts at (-50, -20).
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

bool Transform::ContainsWorldPoint(Vector2 world) const {
    if (!_hasRect) {
        return false;
    }
    // Without this check a collapsed axis would map world points to local 0, which can lie inside
    // the rectangle and count as a hit.
    for (const Transform* t = this; t; t = t->_parent) {
        if (t->_localScale.x == 0.0f || t->_localScale.y == 0.0f) {
            return false; // collapsed: nothing to hit
        }
    }
    return LocalRect().Contains(InverseTransformPoint(world));
}

} // namespace eng
