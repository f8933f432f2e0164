#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <string_view>
#include <vector>

namespace eng {

/// Place of a scene object: parent, ordered children (sibling order is drawing order), local position,
/// scale and z-rotation (degrees, counter-clockwise). Units are design pixels, y up. An interface object
/// also has a rectangle (size and normalized pivot); `HasRect` tells interface from world objects.
class Transform : public Component {
public:
    [[nodiscard]] Transform* parent() const { return _parent; }
    /// Re-parents (null = scene root), as the last child. With `worldPositionStays` the world position,
    /// scale and rotation are kept; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    [[nodiscard]] int childCount() const { return static_cast<int>(_children.size()); }
    /// The child at a sibling index, or null when out of range.
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& Children() const { return _children; }
    [[nodiscard]] int GetSiblingIndex() const;
    /// Moves among the siblings (clamped); later siblings draw on top.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// The descendant at a slash path ("Panel/Button"), inactive ones included, or null.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    /// True when this is `ancestor` or below it.
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;
    /// The topmost parent (itself for a root).
    [[nodiscard]] Transform* root() const;

    [[nodiscard]] Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { _localPosition = position; }
    [[nodiscard]] Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { _localScale = scale; }
    /// Local rotation about z, degrees.
    [[nodiscard]] float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }

    /// World position through the parents (z adds up).
    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 position);
    /// World scale through the parents (x, y multiply; rotation is ignored as for a lossy scale).
    [[nodiscard]] Vector3 lossyScale() const;
    /// World rotation about z, degrees.
    [[nodiscard]] float rotation() const;

    /// A point in this transform's local space to world space, and back.
    [[nodiscard]] Vector2 TransformPoint(Vector2 local) const;
    [[nodiscard]] Vector2 InverseTransformPoint(Vector2 world) const;

    /// Interface rectangle.
    [[nodiscard]] bool HasRect() const { return _hasRect; }
    void SetRect(Vector2 size, Vector2 pivot = {0.5f, 0.5f});
    [[nodiscard]] Vector2 sizeDelta() const { return _size; }
    void SetSizeDelta(Vector2 size);
    [[nodiscard]] Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    /// The rectangle in local space (pivot at the origin).
    [[nodiscard]] Rect LocalRect() const;
    /// Whether a world point falls inside the interface rectangle (false without one).
    [[nodiscard]] bool ContainsWorldPoint(Vector2 world) const;

private:
    friend class SceneObject;
    friend class Engine;

    Transform() = default;
    void DetachFromParent();
    void AttachTo(Transform* parent, int index);
    std::vector<Transform*>& SiblingList() const;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Vector3 _localScale = Vector3::One();
    float _localRotation = 0.0f;
    bool _hasRect = false;
    Vector2 _size;
    Vector2 _pivot{0.5f, 0.5f};
};

} // namespace eng
