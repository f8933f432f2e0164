#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <vector>

namespace eng {

class Collider2D;
class Engine;
class SceneObject;

/// Trigger contacts between live 2-D colliders, found after LateUpdate each frame. A pair of colliders on
/// different objects, at least one of them a trigger, whose world boxes overlap with positive area is in
/// contact; when a contact begins, OnTriggerEnter2D(other) goes to every live behaviour of the first
/// object, then of the second (if its collider is still live). A pair that separates and touches again
/// begins again; a collider switched off or destroyed leaves all its contacts. Owned by the engine; made
/// when the first collider becomes live.
class Physics2D final : public EngineSystem {
public:
    static constexpr unsigned kAllLayers = 0xFFFFFFFFu;

    explicit Physics2D(Engine& engine);

    [[nodiscard]] unsigned Phases() const override { return static_cast<unsigned>(FramePhase::Triggers); }
    void RunPhase(FramePhase phase) override;

    /// The first live collider (in the order they became live) whose shape holds a world point, on a
    /// layer of the mask; null when none.
    [[nodiscard]] static Collider2D* OverlapPoint(Vector2 worldPoint, unsigned layerMask = kAllLayers);

    /// Pairs in contact after the last step.
    [[nodiscard]] std::size_t ContactCount() const { return _contacts.size(); }
    /// Whether two colliders were in contact after the last step.
    [[nodiscard]] bool AreTouching(const Collider2D* a, const Collider2D* b) const;

private:
    friend class Collider2D;

    struct Pair {
        std::uint64_t low;
        std::uint64_t high;
        auto operator<=>(const Pair&) const = default;
    };
    struct Proxy {
        float minX, maxX, minY, maxY;
        const Collider2D* collider;
    };

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void FindOverlaps();
    void SendEnter(SceneObject& receiver, Collider2D& other);
    [[nodiscard]] static Pair MakePair(const Collider2D* a, const Collider2D* b);

    std::vector<Collider2D*> _colliders; // live ones, in the order they became live
    std::vector<Pair> _contacts;         // sorted
    // Scratch of a step, kept to avoid allocating every frame.
    std::vector<Proxy> _proxies;
    std::vector<Pair> _overlaps;
    std::vector<Pair> _begun;
    std::vector<ObjectHandle> _receivers;
};

} // namespace eng
