/*
 * Finds which colliders overlap each frame and reports the contacts that are new. RunPhase has
 * FindOverlaps build a sorted list of pairs, subtracts the previous step's contacts, stores the
 * new list and only then calls the hooks through SendEnter. Pairs hold handle keys, not pointers,
 * so each collider is looked up again before use. The step walks member scratch vectors while
 * hooks run, so RunPhase and SendEnter must not be re-entered from a hook.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace eng {

namespace {

// Packs a handle into one sortable number, index in the high half: index 3, generation 2 gives
// 0x0000000300000002. HandleOf reverses it.
[[nodiscard]] std::uint64_t Key(const Object* object) {
    const ObjectHandle handle = object->Handle();
    return (static_cast<std::uint64_t>(handle.index) << 32) | handle.generation;
}

[[nodiscard]] ObjectHandle HandleOf(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
}

// Live, and not about to be destroyed: such a collider takes part in contacts.
[[nodiscard]] bool TakesPart(const Collider2D& collider) {
    return collider.isActiveAndEnabled() && !collider.IsDestroyRequested() &&
           !collider.gameObject()->IsDestroyRequested();
}

// The cast is unchecked, so pass only keys that were made from colliders.
[[nodiscard]] Collider2D* ResolveCollider(std::uint64_t key) {
    return static_cast<Collider2D*>(Object::Resolve(HandleOf(key)));
}

} // namespace

Physics2D::Physics2D(Engine& /*engine*/) {}

// The smaller key goes first, so (a, b) and (b, a) are one pair and sorting and searching see a
// single form.
Physics2D::Pair Physics2D::MakePair(const Collider2D* a, const Collider2D* b) {
    const std::uint64_t x = Key(a);
    const std::uint64_t y = Key(b);
    return x < y ? Pair{x, y} : Pair{y, x};
}

void Physics2D::Register(Collider2D* collider) {
    _colliders.push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    std::erase(_colliders, collider);
    const std::uint64_t key = Key(collider);
    // Erasing keeps the remaining pairs sorted, as AreTouching's binary search needs. With its
    // contacts gone, a collider that is enabled again while still overlapping begins them anew.
    std::erase_if(_contacts, [key](const Pair& pair) { return pair.low == key || pair.high == key; });
}

bool Physics2D::AreTouching(const Collider2D* a, const Collider2D* b) const {
    return a && b && std::binary_search(_contacts.begin(), _contacts.end(), MakePair(a, b));
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint, unsigned layerMask) {
    const Physics2D* physics = Engine::Current().FindSystem<Physics2D>();
    if (!physics) {
        return nullptr;
    }
    for (Collider2D* collider : physics->_colliders) {
        // Bit n of the mask stands for layer n: mask 4 accepts layer 2 only.
        const bool onMask = (layerMask >> collider->gameObject()->layer()) & 1u;
        if (onMask && TakesPart(*collider) && collider->OverlapPoint(worldPoint)) {
            return collider;
        }
    }
    return nullptr;
}

void Physics2D::RunPhase(FramePhase /*phase*/) {
    FindOverlaps();
    _begun.clear();
    // Both inputs must be sorted by Pair's order; the result is the pairs that overlap now but did
    // not after the last step.
    std::set_difference(_overlaps.begin(), _overlaps.end(), _contacts.begin(), _contacts.end(),
                        std::back_inserter(_begun));
    // Swapped before any hook runs, so AreTouching already sees this step's contacts and
    // Unregister edits the current list.
    _contacts.swap(_overlaps);
    // Hooks may switch colliders off (which edits _contacts) or on; _begun stays as found.
    for (const Pair& pair : _begun) {
        Collider2D* first = ResolveCollider(pair.low);
        Collider2D* second = ResolveCollider(pair.high);
        if (!first || !second || !TakesPart(*first) || !TakesPart(*second)) {
            continue;
        }
        SendEnter(*first->gameObject(), *second);
        // The first object's hooks may have switched the second collider off, so it is tested
        // again.
        if (TakesPart(*second)) {
            SendEnter(*second->gameObject(), *first);
        }
    }
}

// Sort and sweep on x: only boxes whose x ranges meet are compared.
void Physics2D::FindOverlaps() {
    _proxies.clear();
    for (const Collider2D* collider : _colliders) {
        if (!TakesPart(*collider)) {
            continue;
        }
        const Rect box = collider->WorldBounds();
        if (box.width > 0.0f && box.height > 0.0f) {
            _proxies.push_back({box.x, box.x + box.width, box.y, box.y + box.height, collider});
        }
    }
    std::sort(_proxies.begin(), _proxies.end(),
              [](const Proxy& a, const Proxy& b) { return a.minX < b.minX; });
    _overlaps.clear();
    for (std::size_t i = 0; i < _proxies.size(); ++i) {
        const Proxy& a = _proxies[i];
        // Sorted by minX, so the first box starting at or beyond a.maxX ends the scan. With x
        // ranges 0..2, 1..3 and 2..4, the first box is compared with the second only; touching
        // edges do not count.
        for (std::size_t j = i + 1; j < _proxies.size() && _proxies[j].minX < a.maxX; ++j) {
            const Proxy& b = _proxies[j];
            const bool reportable = a.collider->isTrigger || b.collider->isTrigger;
            const bool overlapY = b.minY < a.maxY && a.minY < b.maxY;
            if (reportable && overlapY && a.collider->gameObject() != b.collider->gameObject()) {
                _overlaps.push_back(MakePair(a.collider, b.collider));
            }
        }
    }
    std::sort(_overlaps.begin(), _overlaps.end());
}

void Physics2D::SendEnter(SceneObject& receiver, Collider2D& other) {
    // Hooks may add or remove components: walk a snapshot, re-checking each behaviour.
    _receivers.clear();
    for (const auto& component : receiver.Components()) {
        if (dynamic_cast<Behaviour*>(component.get())) {
            _receivers.push_back(component->Handle());
        }
    }
    for (const ObjectHandle handle : _receivers) {
        auto* behaviour = static_cast<Behaviour*>(Object::Resolve(handle));
        if (!behaviour || !behaviour->isActiveAndEnabled()) {
            continue;
        }
        try {
            // A std::exception from one hook is logged below, and the remaining behaviours still
            // get their call.
            behaviour->OnTriggerEnter2D(&other);
        } catch (const std::exception& e) {
            Log::Error("eng.Physics2D", TypeName(typeid(*behaviour)) + ".OnTriggerEnter2D on '" +
                                            behaviour->name() + "': " + e.what());
        }
    }
}

} // namespace eng
